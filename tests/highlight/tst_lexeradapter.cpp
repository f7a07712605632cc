/*
 * Checks LexerAdapter, which lets a GeneralHighlighter style a QsciScintilla editor. Each test
 * builds a highlighter, gives an editor a LexerAdapter over it, forces styling with SCI_COLOURISE
 * and reads styles back with SCI_GETSTYLEAT. styleOf maps an attribute to its Scintilla style
 * through indexOfAttribute and LexerAdapter::styleForAttribute, so no expectation hard-codes a
 * style number. All positions are byte offsets into UTF-8 text, which is why bytePos converts
 * before searching. The tests cover multi-byte characters, comment state carried from line to line
 * across a large document, and changes to one highlighter reaching every editor that uses it.
 */
#include "highlight/lexeradapter.h"
#include "highlight/generalhighlighter.h"

#include <Qsci/qsciscintilla.h>
#include <QtTest>

namespace {
using SB = QsciScintillaBase;

int styleAt(QsciScintilla &ed, long pos)
{
    return int(ed.SendScintilla(SB::SCI_GETSTYLEAT, (unsigned long)pos));
}

void colourise(QsciScintilla &ed, long from, long to)
{
    // An end of -1 styles to the end of the document.
    ed.SendScintilla(SB::SCI_COLOURISE, (unsigned long)from, to);
}

// Byte position of the first occurrence of `needle` (UTF-8) in the editor.
long bytePos(QsciScintilla &ed, const QString &needle)
{
    // Gives -1 when the needle is absent, and rebuilds the whole UTF-8 text on each call.
    return ed.text().toUtf8().indexOf(needle.toUtf8());
}

int styleOf(GeneralHighlighter &h, HighlighterAttribute *a)
{
    return LexerAdapter::styleForAttribute(h.indexOfAttribute(a));
}
} // namespace

class TstLexerAdapter : public QObject {
    Q_OBJECT
private slots:
    void stylesWithUmlautsAndLineState();
    void openingCommentRecoloursTheRest();
    void changesRepaintEveryEditor();
};

void TstLexerAdapter::stylesWithUmlautsAndLineState()
{
    GeneralHighlighter h;
    h.setComments(commentBit(CsAnsiStyle) | commentBit(CsCStyle));
    h.setKeyWordList({"end"});
    QsciScintilla ed;
    auto *lexer = new LexerAdapter(&h, &ed);
    ed.setLexer(lexer);
    // The text mixes 2-byte letters, a 4-byte emoji inside the comment and CRLF line ends, so
    // character and byte positions differ.
    ed.setText(QStringLiteral("äöü (* Grüße\r\nmehr 😀 *) end 'ß'\r\nx"));
    colourise(ed, 0, -1);

    const int comment = styleOf(h, h.commentAttri());
    const int ident = styleOf(h, h.identifierAttri());
    const int key = styleOf(h, h.keyAttri());
    const int str = styleOf(h, h.stringAttri());
    const int symbol = styleOf(h, h.symbolAttri());
    QCOMPARE(styleAt(ed, 0), symbol); // "ä" is an unknown character, both of its bytes
    QCOMPARE(styleAt(ed, 1), symbol);
    QCOMPARE(styleAt(ed, bytePos(ed, "(*")), comment);
    // Offset 6 in "Grüße" is the "e": G at 0, r at 1, ü at 2–3, ß at 4–5. It is therefore past two
    // 2-byte letters and must still be comment.
    QCOMPARE(styleAt(ed, bytePos(ed, "Grüße") + 6), comment);
    QCOMPARE(styleAt(ed, bytePos(ed, "mehr")), comment);
    // The closing ")" byte belongs to the comment.
    QCOMPARE(styleAt(ed, bytePos(ed, "*)") + 1), comment);
    QCOMPARE(styleAt(ed, bytePos(ed, "end")), key);
    QCOMPARE(styleAt(ed, bytePos(ed, "end") + 2), key);
    // In "'ß'", the closing quote is at byte 3 (ß takes bytes 1–2), and it must be string.
    QCOMPARE(styleAt(ed, bytePos(ed, "'ß'") + 3), str);
    QCOMPARE(styleAt(ed, bytePos(ed, "x")), ident);
    QCOMPARE(lexer->description(comment), QStringLiteral("Comment"));
    // Each line's end range is kept (plus one, so 0 stays "not styled yet").
    QCOMPARE(ed.SendScintilla(SB::SCI_GETLINESTATE, 0UL), long(RsAnsi + 1));
    QCOMPARE(ed.SendScintilla(SB::SCI_GETLINESTATE, 1UL), long(RsUnKnown + 1));
}

void TstLexerAdapter::openingCommentRecoloursTheRest()
{
    GeneralHighlighter h;
    h.setComments(commentBit(CsAnsiStyle));
    QsciScintilla ed;
    ed.setLexer(new LexerAdapter(&h, &ed));
    QByteArray text;
    // 100000 lines of 8 bytes each, so the tail lies far beyond any first screen.
    for (int i = 0; i < 100000; ++i)
        text += "x := y;\n";
    ed.setText(QString::fromLatin1(text));
    colourise(ed, 0, -1);
    // Byte position where the last line, index 99999, starts.
    const long lastLine = ed.SendScintilla(SB::SCI_POSITIONFROMLINE, 99999UL);
    const int comment = styleOf(h, h.commentAttri());
    const int ident = styleOf(h, h.identifierAttri());
    QCOMPARE(styleAt(ed, lastLine), ident);

    // Typing "(*" on the first line and styling only the first screen colours everything after.
    ed.SendScintilla(SB::SCI_INSERTTEXT, 0UL, "(*");
    colourise(ed, 0, 200);
    QCOMPARE(styleAt(ed, lastLine + 2), comment);
    QCOMPARE(styleAt(ed, ed.SendScintilla(SB::SCI_POSITIONFROMLINE, 50000UL)), comment);

    // Closing it again restores the old colours.
    ed.SendScintilla(SB::SCI_DELETERANGE, 0UL, 2L);
    colourise(ed, 0, 200);
    QCOMPARE(styleAt(ed, lastLine), ident);
    QCOMPARE(styleAt(ed, ed.SendScintilla(SB::SCI_POSITIONFROMLINE, 50000UL)), ident);
}

void TstLexerAdapter::changesRepaintEveryEditor()
{
    GeneralHighlighter h;
    // Two editors, each with its own adapter, share one highlighter, so a change to it must reach
    // both.
    QsciScintilla a, b;
    a.setLexer(new LexerAdapter(&h, &a));
    b.setLexer(new LexerAdapter(&h, &b));
    for (QsciScintilla *ed : {&a, &b}) {
        ed->setText(QStringLiteral("loop x"));
        colourise(*ed, 0, -1);
    }
    const int key = styleOf(h, h.keyAttri());
    // "loop" is not a keyword yet, so it starts out as identifier.
    QCOMPARE(styleAt(a, 0), styleOf(h, h.identifierAttri()));

    h.keyAttri()->setForeground(0x0000FF); // red in 0x00BBGGRR
    // The keyword is added after both editors were styled, and no colourise call follows; showing
    // and grabbing must restyle.
    h.setKeyWordList({"loop"});
    for (QsciScintilla *ed : {&a, &b}) {
        ed->resize(300, 100);
        ed->show();
        QVERIFY(QTest::qWaitForWindowExposed(ed));
        ed->grab(); // painting restyles what is shown
        QCOMPARE(styleAt(*ed, 0), key);
        QCOMPARE(ed->SendScintilla(SB::SCI_STYLEGETFORE, (unsigned long)key), long(0x0000FF));
        // A weight above the normal 400 means the key style is bold.
        QVERIFY(qAbs(ed->SendScintilla(SB::SCI_STYLEGETWEIGHT, (unsigned long)key)) > 400);
    }
    // A font set for the whole editor keeps each attribute's style.
    b.lexer()->setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 13));
    QVERIFY(qAbs(b.SendScintilla(SB::SCI_STYLEGETWEIGHT, (unsigned long)key)) > 400);
    // The editor font size reaches both the key style and style 0, while the key style stays bold.
    QCOMPARE(b.SendScintilla(SB::SCI_STYLEGETSIZE, (unsigned long)key), 13L);
    QCOMPARE(b.SendScintilla(SB::SCI_STYLEGETSIZE, 0UL), 13L);
    // Without fsBold the weight drops to normal or below.
    h.keyAttri()->setStyle(fsItalic | fsUnderline | fsStrikeOut);
    colourise(b, 0, -1);
    QVERIFY(qAbs(b.SendScintilla(SB::SCI_STYLEGETWEIGHT, (unsigned long)key)) <= 400);
    QCOMPARE(b.SendScintilla(SB::SCI_STYLEGETUNDERLINE, (unsigned long)key), 1L);
    QCOMPARE(b.SendScintilla(SB::SCI_STYLEGETITALIC, (unsigned long)key), 1L);
    // Struck-out words carry the strike indicator, other text does not.
    const auto struck = [&](long pos) {
        // Reads the adapter's strike indicator at a byte position: 1 where it is set, 0 where it
        // is not.
        return b.SendScintilla(SB::SCI_INDICATORVALUEAT, (unsigned long)LexerAdapter::strikeIndicator, pos);
    };
    // Position 0 is inside the keyword "loop"; position 5 is the identifier "x".
    QCOMPARE(struck(0), 1L);
    QCOMPARE(struck(5), 0L);
    // Restyling after dropping fsStrikeOut removes the indicator from the word.
    h.keyAttri()->setStyle(fsBold);
    colourise(b, 0, -1);
    QCOMPARE(struck(0), 0L);
}

QTEST_MAIN(TstLexerAdapter)
#include "tst_lexeradapter.moc"
