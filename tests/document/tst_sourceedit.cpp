/*
 * Tests SourceEdit, a QScintilla editor that holds its text as UTF-8 bytes with one line-break
 * style, while its public positions count characters and every break as CR LF. Most tests build a
 * bare SourceEdit, load bytes with loadUtf8 or loadFile, set the break with setLineBreak, and
 * check the mapping through select, selText, wholeText and textLines. Other tests send keys, mouse
 * moves or drag events to the viewport and read Scintilla's state back with SendScintilla. Option
 * tests pass bit masks to applyEditorOptions. Tests that depend on pixels or paints show the
 * widget and wait until it is exposed.
 */
#include "document/sourceedit.h"
#include "document/textlines.h"
#include "settings/editorsettings.h"

#include "support/testfiles.h"

#include <Qsci/qscilexercpp.h>

#include <QAccessible>
#include <QClipboard>
#include <QMimeData>
#include <QPaintEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {
using Sci = QsciScintillaBase;

// CR LF and lone CR first become LF, then each LF becomes CR LF, so mixed input gives uniform
// breaks without doubling. "a\r\nb\rc" becomes "a\nb\nc" and then "a\r\nb\r\nc".
QString crlf(QString s)
{
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

// Types text as key presses, also characters QTest's key table does not know.
void type(QWidget *w, const QString &text)
{
    // Each character is sent with key code 0 and itself as text, so umlauts reach the editor as
    // typed input.
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &release);
    }
}

QByteArray withEol(const QString &lines, const QByteArray &eol)
{
    // The lines are written with LF, turned into UTF-8, and then each LF is replaced by eol. This
    // gives the file bytes for one break style.
    QByteArray b = lines.toUtf8();
    b.replace("\n", eol);
    return b;
}
} // namespace

class TestSourceEdit : public QObject {
    Q_OBJECT
private slots:
    void positionsCountBreaksAsTwo_data();
    void positionsCountBreaksAsTwo();
    void positionsOnManyLines();
    void wholeTextOfBigDocument_data();
    void wholeTextOfBigDocument();
    void caret();
    void editsKeepBreaksUniformAndUndo();
    void typingWithLeanNotifications();
    void selectionModes();
    void mouseDragFollowsMode();
    void bookmarks();
    void loadFileKeepsDocumentSettings();
    void loadFailureKeepsText();
    void bigDocumentsStyledAsShown();
    void typingRedrawsOnlyTheLine_data();
    void typingRedrawsOnlyTheLine();
    void signals_();
    void optionSwitches_data();
    void optionSwitches();
    void homeKeyGoesToFirstNonBlankWhenEnhanced_data();
    void homeKeyGoesToFirstNonBlankWhenEnhanced();
    void undoGrouping_data();
    void undoGrouping();
    void dropsFollowTheDragOptions_data();
    void dropsFollowTheDragOptions();
    void rightClickMovesCaretWhenAsked_data();
    void rightClickMovesCaretWhenAsked();
    void altDragSelectsColumnsOnlyWithTheOption_data();
    void altDragSelectsColumnsOnlyWithTheOption();
    void trimmingIsTheSavesJob();
    void lineNumberMarginFitsTheLineCount();
};

void TestSourceEdit::positionsCountBreaksAsTwo_data()
{
    QTest::addColumn<QByteArray>("eol");
    QTest::newRow("CR LF") << QByteArray("\r\n");
    QTest::newRow("LF") << QByteArray("\n");
    QTest::newRow("CR") << QByteArray("\r");
}

// Every position of wholeText() (breaks as CR LF) selects the same characters through the
// byte-based editor, with umlauts and a surrogate pair shifting the bytes.
void TestSourceEdit::positionsCountBreaksAsTwo()
{
    QFETCH(QByteArray, eol);
    // Two-byte umlauts and an emoji that takes two UTF-16 units make character positions and byte
    // positions drift apart within lines.
    const QString lines = QStringLiteral("Größe ä\nÜbel 😀 x\n\nöl\n");
    SourceEdit e;
    e.loadUtf8(withEol(lines, eol));
    e.setLineBreak(QString::fromLatin1(eol));
    const QString text = crlf(lines);
    QCOMPARE(e.wholeText(), text);
    QCOMPARE(e.textLength(), int(text.size()));
    // The final break leaves an empty last line, five lines in all.
    QCOMPARE(e.textLines(), QStringList({"Größe ä", "Übel 😀 x", "", "öl", ""}));

    auto expected = [&](int p) { // a position inside CR LF means the end of the line
        return (p > 0 && p < text.size() && text[p - 1] == u'\r' && text[p] == u'\n') ? p - 1 : p;
    };
    // Every start p and every third end q are tried. Positions between the two halves of a
    // surrogate pair are skipped.
    for (int p = 0; p <= text.size(); ++p) {
        if (p > 0 && p < text.size() && text[p].isLowSurrogate())
            continue;
        for (int q = p; q <= text.size(); q += 3) {
            if (q < text.size() && q > 0 && text[q].isLowSurrogate())
                continue;
            e.select(p, q);
            // For "ab\r\nc", p = 3 lies between CR and LF and maps to 2, the end of the first
            // line.
            QCOMPARE(e.selStart(), expected(p));
            QCOMPARE(e.selEnd(), expected(q));
            QCOMPARE(e.selText(), text.mid(expected(p), expected(q) - expected(p)));
        }
    }
}

void TestSourceEdit::wholeTextOfBigDocument_data() { positionsCountBreaksAsTwo_data(); }

// wholeText() and setWholeText() on 20 MiB give what the plain whole-string conversions give,
// also around a broken UTF-8 sequence before a break and a stray break of another style.
void TestSourceEdit::wholeTextOfBigDocument()
{
    QFETCH(QByteArray, eol);
    // Each repeat holds a UTF-8 sequence cut short before a break, and a stray LF and CR that may
    // not match the document's style.
    const QByteArray pattern = "Größe ä" + eol + "Übel 😀 x" + eol + eol + "broken \xC3" + eol
                               + "stray \n\r and a longer line of plain words, as most lines of a file are; ";
    // 20 << 20 is 20 MiB. Dividing by the pattern size and adding one makes the text at least that
    // long.
    const int repeats = (20 << 20) / int(pattern.size()) + 1;
    const QByteArray utf8 = pattern.repeated(repeats);
    SourceEdit e;
    e.loadUtf8(utf8);
    e.setLineBreak(QString::fromLatin1(eol));

    // The pattern ends in no break, so the whole is the pattern's conversion repeated.
    QString naive = QString::fromUtf8(pattern);
    // Only the document's own break style is expanded to CR LF. Breaks of other styles stay in the
    // expected text as they are.
    if (eol != "\r\n")
        naive.replace(QLatin1Char(eol[0]), QLatin1String("\r\n"));
    // Converting once and repeating is valid because the pattern ends in plain text. No break pair
    // or UTF-8 sequence spans two repeats.
    naive = naive.repeated(repeats);
    QCOMPARE(e.wholeText(), naive);
    e.setWholeText(naive); // every break, stray ones included, becomes the document's
    QByteArray uniform = naive.toUtf8();
    // CR LF must be replaced before lone CR; the other order would turn one CR LF into two breaks.
    uniform.replace("\r\n", "\n").replace('\r', '\n').replace("\n", eol);
    QVERIFY(e.utf8Text() == uniform);
    // Lines decoded one by one are the lines of the whole text decoded at once, the broken
    // sequence before a break included.
    QCOMPARE(e.textLines(), TextLines::split(QString::fromUtf8(uniform), TextLines::FinalBreak::StartsLine));

    // Lines encoded straight into the document's form give what joining them first gives,
    // lines with breaks of their own included.
    const QStringList lines = TextLines::split(naive);
    // Encoding the lines one by one must give the same bytes as joining them first and then
    // encoding, with the same flag passed to both.
    QVERIFY(e.documentBytesOfLines(lines, false) == e.documentBytes(TextLines::join(lines, false)));
    const QStringList odd{"a\nb", "", "ä\r", "😀"};
    QCOMPARE(e.documentBytesOfLines(odd, true), e.documentBytes(TextLines::join(odd, true)));
    // With true, a break follows every line including the last, so three lines give three breaks.
    QCOMPARE(e.documentBytesOfLines({"ä", "", "😀"}, true), e.documentBytes(QStringLiteral("ä\r\n\r\n😀\r\n")));
    // An empty list gives no bytes, even with the flag set.
    QCOMPARE(e.documentBytesOfLines({}, true), QByteArray());
}

void TestSourceEdit::positionsOnManyLines()
{
    SourceEdit e;
    QString lines;
    // 5000 lines of "Zeile i äöü" make positions late in the text depend on many umlauts before
    // them.
    for (int i = 0; i < 5000; ++i)
        lines += QStringLiteral("Zeile %1 äöü\n").arg(i);
    e.loadUtf8(withEol(lines, "\n"));
    e.setLineBreak(QStringLiteral("\n"));
    const QString text = crlf(lines);
    QCOMPARE(e.textLength(), int(text.size()));
    for (int i : {0, 1, 17, 2500, 4999}) {
        const QString needle = QStringLiteral("Zeile %1 ").arg(i);
        const int p = int(text.indexOf(needle));
        // The extra 3 covers the three umlauts after the needle.
        e.select(p, p + needle.size() + 3);
        QCOMPARE(e.selText(), needle + QStringLiteral("äöü"));
        QCOMPARE(e.selStart(), p);
        // caretY counts lines from 1, so the line with index i is line i + 1.
        QCOMPARE(e.caretY(), i + 1);
    }
}

void TestSourceEdit::caret()
{
    SourceEdit e;
    e.loadUtf8("äb\r\nÖöxyz\r\n");
    e.setLineBreak(QStringLiteral("\r\n"));
    e.setCaretXY(3, 2);
    QCOMPARE(e.caretY(), 2);
    QCOMPARE(e.caretX(), 3);
    QCOMPARE(e.selStart(), 6);
    e.setCaretXY(99, 1); // past the end of the line: its end
    QCOMPARE(e.caretX(), 3);
    e.setSelStart(5);
    QCOMPARE(e.caretX(), 2);
    e.setSelEnd(8);
    QCOMPARE(e.selText(), QStringLiteral("öxy"));
}

void TestSourceEdit::editsKeepBreaksUniformAndUndo()
{
    SourceEdit e;
    e.loadUtf8("a\nb\n");
    e.setLineBreak(QStringLiteral("\n"));
    QVERIFY(!e.isModified());
    QVERIFY(!e.isUndoAvailable());

    e.select(3, 4); // "b"
    // The inserted text mixes CR LF and a lone CR, and each becomes the document's LF.
    e.setSelText(QStringLiteral("x\r\ny\rz"));
    QCOMPARE(e.utf8Text(), QByteArray("a\nx\ny\nz\n"));
    // "a" with its break counts 3, and x, y, z with two breaks counted as two each count 7, giving
    // 10.
    QCOMPARE(e.selStart(), 10); // the caret after the inserted text
    QVERIFY(e.isModified());
    e.undo();
    QCOMPARE(e.utf8Text(), QByteArray("a\nb\n"));
    // Undoing back to the save point clears the modified flag.
    QVERIFY(!e.isModified());

    e.setWholeText(QStringLiteral("Ä\r\nÖ"));
    // setWholeText stores CR LF as the document's LF.
    QCOMPARE(e.utf8Text(), QByteArray("Ä\nÖ"));
    e.undo(); // setWholeText is one step
    QCOMPARE(e.utf8Text(), QByteArray("a\nb\n"));
    e.append(QStringLiteral("\r\nend"));
    // append adds at the end and insertAt(text, 0, 0) inserts at the very start. Both convert
    // breaks to LF.
    e.insertAt(QStringLiteral("1\r\n"), 0, 0);
    QCOMPARE(e.utf8Text(), QByteArray("1\na\nb\n\nend"));

    QSignalSpy modified(&e, &QsciScintilla::modificationChanged);
    // loadUtf8 replaces the text and clears both undo history and the modified flag. The last
    // modificationChanged carries false.
    e.loadUtf8("neu");
    QVERIFY(!e.isModified());
    QVERIFY(!e.isUndoAvailable());
    QVERIFY(modified.count() >= 1);
    QCOMPARE(modified.last().at(0).toBool(), false);
}

// Without the insert/delete notifications (no accessibility client) the modified flag, its
// signal and undo still work: they come from save-point notifications and Scintilla itself.
// QScintilla's textChanged() is one of the insert/delete notifications and does not fire.
// Nor does QScintilla's accessible text interface exist then (its offsets cost O(n)).
void TestSourceEdit::typingWithLeanNotifications()
{
    SourceEdit e;
    e.loadUtf8("abc");
    e.show();
    QVERIFY(QTest::qWaitForWindowExposed(&e));
    // The default mask leaves out the insert, delete and user notifications, but keeps the
    // before-change ones and fold changes.
    const long lean = e.SendScintilla(Sci::SCI_GETMODEVENTMASK);
    QCOMPARE(lean & (Sci::SC_MOD_INSERTTEXT | Sci::SC_MOD_DELETETEXT | Sci::SC_PERFORMED_USER), 0L);
    // Announced changes carry no offset work and keep the status counts.
    QCOMPARE(lean & (Sci::SC_MOD_BEFOREINSERT | Sci::SC_MOD_BEFOREDELETE),
             long(Sci::SC_MOD_BEFOREINSERT | Sci::SC_MOD_BEFOREDELETE));
    QVERIFY(lean & Sci::SC_MOD_CHANGEFOLD); // folding still follows the text

    QSignalSpy modified(&e, &QsciScintilla::modificationChanged);
    QSignalSpy changed(&e, &QsciScintilla::textChanged);
    // The caret goes to the end so the typed characters append.
    e.SendScintilla(Sci::SCI_DOCUMENTEND);
    type(&e, QStringLiteral("xö"));
    QCOMPARE(e.utf8Text(), QByteArray("abcxö"));
    QVERIFY(e.isModified());
    // Two keys give a single modificationChanged(true), and textChanged stays silent.
    QCOMPARE(modified.count(), 1);
    QCOMPARE(modified.at(0).at(0).toBool(), true);
    QCOMPARE(changed.count(), 0);
    e.undo();
    // Each key was its own undo step, so two undos reach the save point again.
    e.undo();
    QCOMPARE(e.utf8Text(), QByteArray("abc"));
    QVERIFY(!e.isModified());

    // No client listens: the editor has no text interface whose offsets would be counted.
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&e);
    QVERIFY(iface);
    QVERIFY(!iface->textInterface());

    // Full modification events switch the mask to all events, and textChanged fires again.
    e.setFullModificationEvents(true);
    QCOMPARE(e.SendScintilla(Sci::SCI_GETMODEVENTMASK), long(Sci::SC_MODEVENTMASKALL));
    type(&e, QStringLiteral("y"));
    QCOMPARE(changed.count(), 1);
}

void TestSourceEdit::selectionModes()
{
    SourceEdit e;
    e.loadUtf8("abcd\r\näöüß\r\nwxyz\r\n");
    e.setFont(QFont(QStringLiteral("DejaVu Sans Mono"))); // blocks are cut by x position
    e.show();
    QVERIFY(QTest::qWaitForWindowExposed(&e));

    // Column mode maps to Scintilla's rectangular selection.
    e.setSelectionMode(SourceEdit::SelMode::Column);
    QCOMPARE(e.SendScintilla(Sci::SCI_GETSELECTIONMODE), long(Sci::SC_SEL_RECTANGLE));
    e.setCaretXY(2, 1);
    QTest::keyClick(&e, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&e, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(&e, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(e.selText(), QStringLiteral("bc\r\nöü"));
    e.setSelText(QStringLiteral("-"));
    QCOMPARE(e.wholeText(), QStringLiteral("a-d\r\näß\r\nwxyz\r\n"));

    e.setSelectionMode(SourceEdit::SelMode::Line);
    e.setCaretXY(2, 1);
    QTest::keyClick(&e, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(e.selText(), QStringLiteral("a-d\r\näß"));

    e.setSelectionMode(SourceEdit::SelMode::Normal);
    e.setCaretXY(2, 1);
    QTest::keyClick(&e, Qt::Key_Right);
    QVERIFY(!e.hasSelection()); // plain moves do not extend
    QTest::keyClick(&e, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(e.selText(), QStringLiteral("d"));
}

void TestSourceEdit::mouseDragFollowsMode()
{
    SourceEdit e;
    e.loadUtf8("abcd\r\näöüß\r\nwxyz\r\n");
    e.setFont(QFont(QStringLiteral("DejaVu Sans Mono")));
    e.resize(400, 300);
    e.show();
    QVERIFY(QTest::qWaitForWindowExposed(&e));
    // pointOf turns a byte position into a viewport point 2 pixels below the line top, so the hit
    // lands inside the line.
    auto pointOf = [&](long pos) {
        return QPoint(int(e.SendScintilla(Sci::SCI_POINTXFROMPOSITION, 0UL, pos)),
                      int(e.SendScintilla(Sci::SCI_POINTYFROMPOSITION, 0UL, pos)) + 2);
    };
    auto drag = [&](long from, long to) {
        e.setSelStart(0); // a press inside a selection would start a drag-and-drop
        QTest::mousePress(e.viewport(), Qt::LeftButton, {}, pointOf(from));
        // The move carries the left button as held, so the editor treats it as a drag.
        QMouseEvent move(QEvent::MouseMove, pointOf(to), e.viewport()->mapToGlobal(pointOf(to)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(e.viewport(), &move);
        QTest::mouseRelease(e.viewport(), Qt::LeftButton, {}, pointOf(to));
    };

    e.setSelectionMode(SourceEdit::SelMode::Column);
    drag(1, 6 + 6); // from after "a" to after "äöü" (bytes: line 2 starts at 6)
    QCOMPARE(e.selText(), QStringLiteral("bc\r\nöü"));

    e.setSelectionMode(SourceEdit::SelMode::Line);
    drag(2, 6 + 2);
    QCOMPARE(e.selText(), QStringLiteral("abcd\r\näöüß"));

    e.setSelectionMode(SourceEdit::SelMode::Normal);
    drag(2, 6 + 2);
    QCOMPARE(e.selText(), QStringLiteral("cd\r\nä"));
}

void TestSourceEdit::bookmarks()
{
    SourceEdit e;
    e.loadUtf8("a\nb\nc\n");
    // Marker 3 is drawn as the character '3'.
    QCOMPARE(e.SendScintilla(Sci::SCI_MARKERSYMBOLDEFINED, 3), long(Sci::SC_MARK_CHARACTER + '3'));
    e.setBookmark(3, 1);
    e.setBookmark(0, 1);
    QCOMPARE(e.bookmarkAtLine(1), 0);
    QCOMPARE(e.bookmarkAtLine(0), -1);
    e.setBookmark(0, 2); // a number moves, it is never set twice
    QCOMPARE(e.bookmarkAtLine(1), 3);
    QCOMPARE(e.bookmarkLine(0), 2);

    e.insertAt(QStringLiteral("new\n"), 0, 0); // bookmarks follow their lines
    QCOMPARE(e.bookmarkLine(3), 2);
    e.clearBookmark(3);
    QCOMPARE(e.bookmarkLine(3), -1);
    QCOMPARE(e.bookmarkAtLine(2), -1);

    // Loading new text drops all bookmarks.
    e.loadUtf8("x\ny\n");
    QCOMPARE(e.bookmarkLine(0), -1);
    QCOMPARE(e.bookmarkAtLine(0), -1);
}

// Loading swaps Scintilla's document; what the window set on the old one stays.
void TestSourceEdit::loadFileKeepsDocumentSettings()
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("mac.txt"));
    writeFile(name, QByteArray("\xFF\xFE" "a\0\r\0\xE4\0", 8)); // UTF-16 LE "a\rä"

    SourceEdit e;
    QsciLexerCPP lexer;
    e.setLexer(&lexer);
    e.setTabWidth(7);
    e.setIndentationsUseTabs(false);
    // Lexer, tab width, tab use and read-only are set before loading, so the test can see them
    // survive the document swap.
    e.setReadOnly(true);
    const long lexerId = e.SendScintilla(Sci::SCI_GETLEXER);
    QVERIFY(lexerId > 1); // a real lexer, not the container
    TextFormat format;
    QVERIFY(e.loadFile(name, &format));
    QCOMPARE(format.encoding, TextFormat::Encoding::Utf16LE);
    QCOMPARE(format.lineBreak, TextFormat::LineBreak::Mac);
    // For this UTF-16 file the codec name stays empty, and the encoding field holds the choice.
    QVERIFY(format.codec.isEmpty());
    QCOMPARE(e.wholeText(), QStringLiteral("a\r\nä"));
    // The file's lone CR gives Mac mode with break "\r", while wholeText still reports CR LF.
    QCOMPARE(e.lineBreak(), QByteArray("\r"));
    QCOMPARE(e.eolMode(), QsciScintilla::EolMac);
    QCOMPARE(e.tabWidth(), 7);
    // Saving writes the same bytes back.
    const QString copy = dir.filePath(QStringLiteral("copy.txt"));
    QVERIFY(e.saveFile(copy, format));
    QCOMPARE(readFile(copy), QByteArray("\xFF\xFE" "a\0\r\0\xE4\0", 8));
    QVERIFY(!e.indentationsUseTabs());
    QVERIFY(e.isReadOnly());
    // The editor stays in UTF-8 mode after reading a UTF-16 file.
    QVERIFY(e.isUtf8());
    QCOMPARE(e.SendScintilla(Sci::SCI_GETLEXER), lexerId);
    QVERIFY(!e.isModified());
}

void TestSourceEdit::loadFailureKeepsText()
{
    SourceEdit e;
    e.loadUtf8("keep");
    // "!" is inserted at the caret before "keep", which marks the text modified.
    e.setSelText(QStringLiteral("!"));
    QString error;
    // A missing file fails with an error message. The text, including the unsaved "!", and the
    // modified flag stay as they were.
    QVERIFY(!e.loadFile(QStringLiteral("/nonexistent/x.txt"), nullptr, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(e.utf8Text(), QByteArray("!keep"));
    QVERIFY(e.isModified());
}

// A lexer set on a big document styles what is shown, not the whole text at once.
void TestSourceEdit::bigDocumentsStyledAsShown()
{
    QByteArray text;
    // 1 MiB of comment and code lines, ended by a last comment line.
    while (text.size() < 1 << 20)
        text += "// Kommentar\nint x = 42;\n";
    text += "// Ende\n";
    SourceEdit e;
    e.resize(600, 400);
    e.show();
    QVERIFY(QTest::qWaitForWindowExposed(&e));
    e.loadUtf8(text);
    // Anchor 40 and caret 30 make a backward selection, so the test can see both ends survive
    // setLexer.
    e.SendScintilla(Sci::SCI_SETSEL, 40, 30);
    QsciLexerCPP lexer;
    e.setLexer(&lexer);
    // A lexer set on a big text not yet styled keeps the selection.
    QCOMPARE(e.SendScintilla(Sci::SCI_GETANCHOR), 40L);
    QCOMPARE(e.SendScintilla(Sci::SCI_GETCURRENTPOS), 30L);
    // The fold property reads 0, not the default of 1 passed in, so folding is set off.
    QCOMPARE(e.SendScintilla(Sci::SCI_GETPROPERTYINT, reinterpret_cast<quintptr>("fold"), 1L), 0L);
    // grab paints the widget, which styles only the visible start. The styled end must stay below
    // half the length.
    e.grab();
    const long length = e.SendScintilla(Sci::SCI_GETLENGTH);
    QVERIFY(e.SendScintilla(Sci::SCI_GETENDSTYLED) < length / 2);
    QCOMPARE(e.SendScintilla(Sci::SCI_GETSTYLEAT, 0), long(QsciLexerCPP::CommentLine));
    e.SendScintilla(Sci::SCI_DOCUMENTEND);
    // After moving to the end and painting again, length − 3 lies inside "// Ende" and is now
    // styled as a comment.
    e.grab();
    QCOMPARE(e.SendScintilla(Sci::SCI_GETSTYLEAT, length - 3), long(QsciLexerCPP::CommentLine));

    // Loading again keeps the lexer with its keywords.
    e.loadUtf8(text);
    e.grab();
    // "// Kommentar\n" is 13 bytes, so 13 is the "i" of "int" and 21 is the "4" of 42.
    QCOMPARE(e.SendScintilla(Sci::SCI_GETSTYLEAT, 13), long(QsciLexerCPP::Keyword)); // "int"
    QCOMPARE(e.SendScintilla(Sci::SCI_GETSTYLEAT, 21), long(QsciLexerCPP::Number));
}

void TestSourceEdit::typingRedrawsOnlyTheLine_data()
{
    QTest::addColumn<bool>("fromFile");
    QTest::addColumn<QByteArray>("end");
    // The rows cover text given by loadUtf8 versus text read from a file, and a last line with and
    // without a break.
    QTest::newRow("text set, no break at the end") << false << QByteArray("int last = 1;");
    QTest::newRow("file loaded, no break at the end") << true << QByteArray("int last = 1;");
    QTest::newRow("file loaded, break at the end") << true << QByteArray("int last = 1;\n");
}

// A key typed at the end of a C text redraws that line, not the whole view.
void TestSourceEdit::typingRedrawsOnlyTheLine()
{
    QFETCH(bool, fromFile);
    QFETCH(QByteArray, end);
    QByteArray text;
    // 200 blocks make 800 lines, far more than a 400-pixel view shows.
    for (int i = 0; i < 200; ++i)
        text += "if (x) {\n    y(); // " + QByteArray::number(i) + "\n}\n";
    text += end;
    SourceEdit e;
    e.resize(600, 400);
    QsciLexerCPP lexer;
    e.setLexer(&lexer);
    e.show();
    QVERIFY(QTest::qWaitForWindowExposed(&e));
    if (fromFile) {
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("ende.c"));
        writeFile(name, text);
        TextFormat format;
        QVERIFY(e.loadFile(name, &format));
    } else {
        e.loadUtf8(text);
    }
    e.SendScintilla(Sci::SCI_DOCUMENTEND);
    e.setFocus();
    QApplication::processEvents();

    // Each viewport paint is classed by its bounding rectangle: at least half the viewport height
    // counts as a whole repaint, anything less as a part.
    struct Paints : QObject {
        int whole = 0, parts = 0;
        bool eventFilter(QObject *o, QEvent *ev) override
        {
            if (ev->type() == QEvent::Paint) {
                const QRect r = static_cast<QPaintEvent *>(ev)->region().boundingRect();
                ++(r.height() >= static_cast<QWidget *>(o)->height() / 2 ? whole : parts);
            }
            // Returning false lets the paint go on.
            return false;
        }
    } paints;
    e.viewport()->installEventFilter(&paints);
    for (QChar c : QStringLiteral("abc de")) {
        type(&e, QString(c));
        QApplication::processEvents();
    }
    QVERIFY(e.text().endsWith(QLatin1String("abc de")));
    QCOMPARE(paints.whole, 0);
    // "abc de" is six keys, so at least six partial paints and no whole one.
    QVERIFY(paints.parts >= 6);
}

void TestSourceEdit::signals_()
{
    SourceEdit e;
    e.resize(400, 300);
    e.loadUtf8("one\ntwo\nthree\n");
    e.setLineBreak(QStringLiteral("\n"));
    e.show();
    QVERIFY(QTest::qWaitForWindowExposed(&e));

    QSignalSpy gutter(&e, &SourceEdit::gutterClicked);
    const int lineHeight = int(e.SendScintilla(Sci::SCI_TEXTHEIGHT, 0));
    QTest::mouseClick(e.viewport(), Qt::LeftButton, {}, QPoint(3, lineHeight + lineHeight / 2));
    QCOMPARE(gutter.count(), 1);
    QCOMPARE(gutter.at(0).at(0).toInt(), 1);

    QSignalSpy released(&e, &SourceEdit::keyReleased);
    // keyReleased reports Key_7 with Ctrl first; a release of Ctrl itself may follow.
    QTest::keyRelease(&e, Qt::Key_7, Qt::ControlModifier);
    QVERIFY(released.count() >= 1); // the key, then Ctrl itself
    QCOMPARE(released.at(0).at(0).toInt(), int(Qt::Key_7));
    QCOMPARE(released.at(0).at(1).value<Qt::KeyboardModifiers>(), Qt::ControlModifier);

    QSignalSpy pressed(&e, &SourceEdit::mousePressed);
    // A click in the text area of the first line emits mousePressed once.
    QTest::mouseClick(e.viewport(), Qt::LeftButton, {}, QPoint(200, 5));
    QCOMPARE(pressed.count(), 1);

    QSignalSpy files(&e, &SourceEdit::filesDropped);
    QSignalSpy dropped(&e, &SourceEdit::textDropped);
    QMimeData urls;
    // Of the two URLs, only the local file path is reported. The text stays unchanged.
    urls.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a b.txt")), QUrl(QStringLiteral("https://example.org/"))});
    // A drop goes where the drag entered.
    QDragEnterEvent fileEnter(QPoint(200, 5), Qt::CopyAction, &urls, Qt::LeftButton, {});
    QCoreApplication::sendEvent(e.viewport(), &fileEnter);
    QVERIFY(fileEnter.isAccepted());
    QDropEvent fileDrop(QPointF(200, 5), Qt::CopyAction, &urls, Qt::LeftButton, {});
    QCoreApplication::sendEvent(e.viewport(), &fileDrop);
    QCOMPARE(files.count(), 1);
    QCOMPARE(files.at(0).at(0).toStringList(), QStringList(QStringLiteral("/tmp/a b.txt")));
    QCOMPARE(e.utf8Text(), QByteArray("one\ntwo\nthree\n"));

    QMimeData text;
    text.setText(QStringLiteral("ä\r\nb"));
    QDragEnterEvent enter(QPoint(200, 5), Qt::CopyAction, &text, Qt::LeftButton, {});
    QCoreApplication::sendEvent(e.viewport(), &enter);
    QVERIFY(enter.isAccepted());
    // x 1000 is past the end of the line. The expected breaks show the dropped text converted to
    // LF.
    QDropEvent textDrop(QPointF(1000, 5), Qt::CopyAction, &text, Qt::LeftButton, {});
    QCoreApplication::sendEvent(e.viewport(), &textDrop);
    QCOMPARE(dropped.count(), 1);
    QVERIFY2(e.utf8Text().contains("ä\nb"), e.utf8Text().constData()); // the document's breaks
    QVERIFY(e.isModified());

    // Pasting from the clipboard also turns CR LF into the document's LF.
    QGuiApplication::clipboard()->setText(QStringLiteral("p\r\nq"));
    e.paste();
    QVERIFY2(e.utf8Text().contains("p\nq"), e.utf8Text().constData());
}

// Options that switch a property of the component: on and off each give the expected state.
void TestSourceEdit::optionSwitches_data()
{
    QTest::addColumn<int>("bit");
    QTest::addColumn<int>("message");
    QTest::addColumn<long>("whenOn");
    QTest::addColumn<long>("whenOff");
    using B = QsciScintillaBase;
    QTest::newRow("auto indent") << int(eoAutoIndent) << int(B::SCI_GETINDENT) << 0L << 0L; // checked below
    QTest::newRow("scroll width") << int(eoAutoSizeMaxScrollWidth) << int(B::SCI_GETSCROLLWIDTHTRACKING) << 1L << 0L;
    QTest::newRow("keep caret x") << int(eoKeepCaretX) << int(B::SCI_GETCARETSTICKY) << long(B::SC_CARETSTICKY_ON)
                                  << long(B::SC_CARETSTICKY_OFF);
    QTest::newRow("no caret") << int(eoNoCaret) << int(B::SCI_GETCARETSTYLE) << long(B::CARETSTYLE_INVISIBLE)
                              << long(B::CARETSTYLE_LINE);
    // This option is inverted in Scintilla: scrolling past the end means end-at-last-line is 0.
    QTest::newRow("past end of file") << int(eoScrollPastEof) << int(B::SCI_GETENDATLASTLINE) << 0L << 1L;
    QTest::newRow("past end of line") << int(eoScrollPastEol) << int(B::SCI_GETVIRTUALSPACEOPTIONS)
                                      << long(B::SCVS_RECTANGULARSELECTION | B::SCVS_USERACCESSIBLE)
                                      << long(B::SCVS_RECTANGULARSELECTION);
    QTest::newRow("special chars") << int(eoShowSpecialChars) << int(B::SCI_GETVIEWWS) << long(B::SCWS_VISIBLEALWAYS)
                                   << long(B::SCWS_INVISIBLE);
    QTest::newRow("smart tab delete") << int(eoSmartTabDelete) << int(B::SCI_GETBACKSPACEUNINDENTS) << 1L << 0L;
    QTest::newRow("tab indent") << int(eoTabIndent) << int(B::SCI_GETTABINDENTS) << 1L << 0L;
    // Tabs to spaces is inverted as well: use-tabs is 0 when the option is on.
    QTest::newRow("tabs to spaces") << int(eoTabsToSpaces) << int(B::SCI_GETUSETABS) << 0L << 1L;
}

void TestSourceEdit::optionSwitches()
{
    QFETCH(int, bit);
    QFETCH(int, message);
    QFETCH(long, whenOn);
    QFETCH(long, whenOff);
    SourceEdit e;
    // A fixed mask with the tested bit cleared, so only that bit changes between the two calls.
    const quint32 others = 59755005u & ~(1u << bit);
    e.applyEditorOptions(others | (1u << bit));
    // Auto indent is read through autoIndent(); that row's whenOn and whenOff go unused.
    if (bit == eoAutoIndent)
        QVERIFY(e.autoIndent());
    else
        QCOMPARE(e.SendScintilla(message), whenOn);
    e.applyEditorOptions(others);
    if (bit == eoAutoIndent)
        QVERIFY(!e.autoIndent());
    else
        QCOMPARE(e.SendScintilla(message), whenOff);
}

void TestSourceEdit::homeKeyGoesToFirstNonBlankWhenEnhanced_data()
{
    QTest::addColumn<bool>("enhanced");
    QTest::addColumn<int>("column");
    QTest::newRow("enhanced") << true << 4;
    QTest::newRow("plain") << false << 0;
}

void TestSourceEdit::homeKeyGoesToFirstNonBlankWhenEnhanced()
{
    QFETCH(bool, enhanced);
    QFETCH(int, column);
    SourceEdit e;
    e.applyEditorOptions(enhanced ? 0u : (1u << eoEnhanceHomeKey)); // start from the other state
    e.applyEditorOptions(enhanced ? (1u << eoEnhanceHomeKey) : 0u);
    // Four spaces, then "text", with the caret at column 8, the line end. Enhanced Home stops at
    // 4, the first non-blank; plain Home goes to 0.
    e.setText(QStringLiteral("    text"));
    e.setCursorPosition(0, 8);
    QTest::keyClick(&e, Qt::Key_Home);
    int line = 0, index = 0;
    e.getCursorPosition(&line, &index);
    QCOMPARE(index, column);
}

void TestSourceEdit::undoGrouping_data()
{
    QTest::addColumn<bool>("grouped");
    QTest::addColumn<QString>("afterUndo");
    // Grouped, one undo removes all of "abc". Otherwise it removes only "c".
    QTest::newRow("grouped") << true << "";
    QTest::newRow("each key") << false << "ab";
}

void TestSourceEdit::undoGrouping()
{
    QFETCH(bool, grouped);
    QFETCH(QString, afterUndo);
    SourceEdit e;
    e.applyEditorOptions(grouped ? (1u << eoGroupUndo) : 0u);
    QTest::keyClicks(&e, QStringLiteral("abc"));
    QCOMPARE(e.text(), QStringLiteral("abc"));
    e.undo();
    QCOMPARE(e.text(), afterUndo);
}

void TestSourceEdit::dropsFollowTheDragOptions_data()
{
    QTest::addColumn<quint32>("options");
    QTest::addColumn<bool>("files");
    QTest::addColumn<bool>("accepted");
    // Each row expecting rejection turns on only the other drop option, so a drop is accepted only
    // by its own option.
    QTest::newRow("text, text drops on") << (1u << eoDragDropEditing) << false << true;
    QTest::newRow("text, text drops off") << (1u << eoDropFiles) << false << false;
    QTest::newRow("files, file drops on") << (1u << eoDropFiles) << true << true;
    QTest::newRow("files, file drops off") << (1u << eoDragDropEditing) << true << false;
}

void TestSourceEdit::dropsFollowTheDragOptions()
{
    QFETCH(quint32, options);
    QFETCH(bool, files);
    QFETCH(bool, accepted);
    SourceEdit e;
    e.applyEditorOptions(options);
    QMimeData mime;
    if (files)
        mime.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/x.txt"))});
    else
        mime.setText(QStringLiteral("text"));
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // The event starts ignored, so isAccepted shows only the editor's answer.
    enter.ignore();
    QApplication::sendEvent(e.viewport(), &enter);
    QCOMPARE(enter.isAccepted(), accepted);
}

void TestSourceEdit::rightClickMovesCaretWhenAsked_data()
{
    QTest::addColumn<bool>("moves");
    QTest::newRow("on") << true;
    QTest::newRow("off") << false;
}

void TestSourceEdit::rightClickMovesCaretWhenAsked()
{
    QFETCH(bool, moves);
    SourceEdit e;
    // Without a context menu, a right click's only effect is the caret move being tested.
    e.setContextMenuPolicy(Qt::NoContextMenu);
    e.resize(400, 200);
    e.setText(QStringLiteral("erste Zeile\nzweite Zeile\n"));
    e.setCursorPosition(0, 0);
    e.applyEditorOptions(moves ? (1u << eoRightMouseMovesCursor) : 0u);
    // The target is 3 characters into the second line; only the line of the caret is compared.
    const long pos = e.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, 1) + 3;
    const QPoint at(int(e.SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0, pos)),
                    int(e.SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0, pos)) + 2);
    QTest::mousePress(e.viewport(), Qt::RightButton, Qt::NoModifier, at);
    QTest::mouseRelease(e.viewport(), Qt::RightButton, Qt::NoModifier, at);
    int line = 0, index = 0;
    e.getCursorPosition(&line, &index);
    QCOMPARE(line, moves ? 1 : 0);
}

void TestSourceEdit::altDragSelectsColumnsOnlyWithTheOption_data()
{
    QTest::addColumn<bool>("on");
    QTest::newRow("on") << true;
    QTest::newRow("off") << false;
}

void TestSourceEdit::altDragSelectsColumnsOnlyWithTheOption()
{
    QFETCH(bool, on);
    SourceEdit e;
    e.resize(400, 200);
    e.setText(QStringLiteral("erste Zeile\nzweite Zeile\ndritte Zeile\n"));
    e.applyEditorOptions(on ? (1u << eoAltSetsColumnMode) : 0u);
    // point maps a 0-based line and column to a viewport point 2 pixels below that line's top.
    auto point = [&e](int line, int col) {
        const long pos = e.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line) + col;
        return QPoint(int(e.SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0, pos)),
                      int(e.SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0, pos)) + 2);
    };
    QTest::mousePress(e.viewport(), Qt::LeftButton, Qt::AltModifier, point(0, 1));
    QTest::mouseMove(e.viewport(), point(2, 4));
    QTest::mouseRelease(e.viewport(), Qt::LeftButton, Qt::AltModifier, point(2, 4));
    QCOMPARE(e.SendScintilla(QsciScintillaBase::SCI_SELECTIONISRECTANGLE) != 0, on);
}

void TestSourceEdit::trimmingIsTheSavesJob()
{
    SourceEdit e;
    // Trimming is off by default, turned on by its bit, and off again with the fixed mask below,
    // which lacks that bit.
    QVERIFY(!e.trimsTrailingSpaces());
    e.applyEditorOptions(1u << eoTrimTrailingSpaces);
    QVERIFY(e.trimsTrailingSpaces());
    e.applyEditorOptions(59755005u);
    QVERIFY(!e.trimsTrailingSpaces());
}

void TestSourceEdit::lineNumberMarginFitsTheLineCount()
{
    SourceEdit e;
    e.show();
    QVERIFY(QTest::qWaitForWindowExposed(&e));
    QFont font(QStringLiteral("Monospace"), 12);
    e.setMarginsFont(font);
    e.setGutterVisible(true); // as the window does after a font change
    const QFontMetrics digits(font);
    // By loading, by setting the text and by typing: the highest number always fits.
    e.loadUtf8(QByteArray("x\n").repeated(123455));
    QCOMPARE(e.lines(), 123456);
    QVERIFY(e.marginWidth(0) > digits.horizontalAdvance(QStringLiteral("123456")));
    e.setWholeText(QStringLiteral("a"));
    // small is the width for a single line, the baseline the later growth is compared with.
    const int small = e.marginWidth(0);
    // 99998 lines with breaks plus the empty last line make 99999.
    e.setWholeText(QString(QStringLiteral("a\r\n")).repeated(99998));
    QVERIFY(e.marginWidth(0) > digits.horizontalAdvance(QStringLiteral("99999")));
    e.SendScintilla(Sci::SCI_DOCUMENTEND);
    // Two Returns at the end give 100001 lines. QTRY_VERIFY waits, since the margin may widen only
    // after the key events are processed.
    QTest::keyClick(&e, Qt::Key_Return);
    QTest::keyClick(&e, Qt::Key_Return);
    QCOMPARE(e.lines(), 100001);
    QTRY_VERIFY(e.marginWidth(0) > digits.horizontalAdvance(QStringLiteral("100001")));
    QVERIFY(e.marginWidth(0) > small);
    e.setGutterVisible(false);
    // Hiding the gutter sets margin 0 to zero width.
    QCOMPARE(e.marginWidth(0), 0);
}

QTEST_MAIN(TestSourceEdit)
#include "tst_sourceedit.moc"
