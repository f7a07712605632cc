// The counts kept from edits must always equal a count of the whole text.

#include "document/livetextcounts.h"
#include "document/textstats.h"
#include "support/appfixture.h"

#include <QKeyEvent>
#include <QRandomGenerator>
#include <QtTest>

namespace {

// One edit as the editor reports it: at byte pos, removed bytes are deleted, then inserted is
// placed at the same pos.
struct Edit {
    qsizetype pos;
    qsizetype removed;
    QByteArray inserted;
};
using Edits = QList<Edit>;

// A document that tells the counts of its edits, as the editor's notifications do.
struct Text {
    QByteArray bytes;
    LiveTextCounts counts;
    // reset gives the counts only the starting length. Any text they need later is read through
    // reader().
    explicit Text(const QByteArray &b) : bytes(b) { counts.reset(b.size()); }
    void apply(const Edit &e)
    {
        // counts is told of each change before bytes changes, and gets only positions and lengths.
        // The reference bytes and the counts move in step, one edit at a time.
        counts.deleted(e.pos, e.removed);
        bytes.remove(e.pos, e.removed);
        counts.inserted(e.pos, e.inserted.size());
        bytes.insert(e.pos, e.inserted);
    }
    LiveTextCounts::Reader reader() const
    {
        // The lambda captures this, so it is valid only while the Text lives. sliced requires from
        // and length to lie inside bytes.
        return [this](qsizetype from, qsizetype length) { return QByteArrayView(bytes).sliced(from, length); };
    }
};

// Typed as a keyboard sends it, umlauts included.
void type(QWidget *w, const QString &text)
{
    for (QChar c : text) {
        // Each character goes out as a key event with key code 0 and the character as its text.
        // Umlauts therefore arrive as typed input even though they have no key code.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &release);
    }
}

// Two bracket counts are taken as equal when bracketCountText renders them the same.
bool sameBrackets(const BracketCounts &a, const BracketCounts &b) { return bracketCountText(a) == bracketCountText(b); }

QByteArray big(int size)
{
    QByteArray out;
    // Whole copies of the line pair are appended until size is reached, so the result can exceed
    // size by up to one pattern length.
    while (out.size() < size)
        out += "Größe, \"in \"\"Quotes\"\", lang\" (a) {b} [c] <d>\r\nx,y ,, z\r\n";
    return out;
}

} // namespace

Q_DECLARE_METATYPE(Edits)

class TestLiveTextCounts : public QObject {
    Q_OBJECT
private slots:
    void editsMatchRecount_data();
    void editsMatchRecount();
    void randomEditsMatchRecount();
    void typingInWindowMatchesRecount();
};

void TestLiveTextCounts::editsMatchRecount_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<Edits>("edits");

    // Each row starts from text and applies its edits in order. In "trailing comma", "a,b" grows
    // to "a,b," and then "a,b, ", and the two removals bring it back to "a,b".
    QTest::newRow("typing into empty") << QByteArray() << Edits{{0, 0, "a"}, {1, 0, ","}, {2, 0, " "}, {3, 0, "b"}};
    QTest::newRow("umlauts and CR LF") << QByteArray("Äpfel, Birnen\r\n") << Edits{{0, 0, "Öl "}, {4, 2, ""}, {15, 0, "\r\nß,"}, {0, 4, ""}};
    QTest::newRow("trailing comma") << QByteArray("a,b") << Edits{{3, 0, ","}, {4, 0, " "}, {4, 1, ""}, {3, 1, ""}};
    QTest::newRow("quote opens and closes") << QByteArray("a b, c d") << Edits{{2, 0, "\""}, {7, 0, "\""}, {2, 1, ""}, {3, 0, "\"\""}};
    QTest::newRow("NUL ends the text") << QByteArray("a b c") << Edits{{2, 0, QByteArray(1, '\0')}, {2, 1, ""}, {0, 0, QByteArray(1, '\0')}};
    QTest::newRow("brackets") << QByteArray("f(x) { [a] <b> }") << Edits{{1, 1, ""}, {0, 0, "(("}, {5, 3, "}}"}};
    // Quotes are inserted near both ends, so one pair spans almost the whole text. The later edits
    // remove the first quote, cut 20000 bytes from the middle and put another big text in front.
    QTest::newRow("quote far away in a big text") << big(100000) << Edits{{5, 0, "\""}, {99990, 0, "\""}, {5, 1, ""}, {50000, 20000, ""}, {0, 0, big(40000)}};
    // big(30000) may be longer than 30000, so left cuts it to exactly 30000 and the first edit
    // deletes all of it.
    QTest::newRow("delete everything") << big(30000).left(30000) << Edits{{0, 30000, ""}, {0, 0, "neu"}};
}

void TestLiveTextCounts::editsMatchRecount()
{
    QFETCH(QByteArray, text);
    QFETCH(Edits, edits);

    Text t(text);
    QCOMPARE(t.counts.items(t.reader()), countDelimitedItems(QByteArrayView(t.bytes)));
    for (const Edit &e : edits) {
        t.apply(e);
        // After every edit the kept length must equal the byte count, and both counts must equal a
        // full recount.
        QCOMPARE(t.counts.length(), t.bytes.size());
        QCOMPARE(t.counts.items(t.reader()), countDelimitedItems(QByteArrayView(t.bytes)));
        QVERIFY(sameBrackets(t.counts.brackets(t.reader()), countBrackets(QByteArrayView(t.bytes))));
    }
}

// Many small edits of the characters the counting cares about, over pieces of every size.
void TestLiveTextCounts::randomEditsMatchRecount()
{
    // A fixed seed makes any failing sequence repeat on every run.
    QRandomGenerator rng(20261213);
    // Bytes are picked singly, so the two UTF-8 bytes of ä can end up apart. NUL is appended
    // separately from the literal.
    const QByteArray alphabet = QByteArray("ab \"\",,\r\n()<ä\t", 16) + QByteArray(1, '\0');
    Text t(big(60000));
    for (int round = 0; round < 1500; ++round) {
        // pos may equal the size, which is an insertion at the very end.
        const qsizetype pos = rng.bounded(int(t.bytes.size() + 1));
        // One round in four removes up to 19999 bytes, the others 0 to 2. The min with size − pos
        // keeps the range inside the text.
        const qsizetype removed = rng.bounded(4) == 0 ? std::min<qsizetype>(rng.bounded(20000), t.bytes.size() - pos)
                                                      : std::min<qsizetype>(rng.bounded(3), t.bytes.size() - pos);
        QByteArray inserted;
        // One round in eight inserts up to 29999 bytes, the others 0 to 3.
        const int n = rng.bounded(8) == 0 ? rng.bounded(30000) : rng.bounded(4);
        for (int i = 0; i < n; ++i)
            inserted += alphabet.at(rng.bounded(int(alphabet.size())));
        t.apply({pos, removed, inserted});
        // Full recounts of about 60000 bytes are costly, so they run every seventh round and after
        // each insertion of more than 1000 bytes.
        if (round % 7 == 0 || n > 1000) {
            QCOMPARE(t.counts.items(t.reader()), countDelimitedItems(QByteArrayView(t.bytes)));
            QVERIFY(sameBrackets(t.counts.brackets(t.reader()), countBrackets(QByteArrayView(t.bytes))));
        }
    }
}

// Through the window: keys, deletions, undo and redo; the status bar shows the whole count.
void TestLiveTextCounts::typingInWindowMatchesRecount()
{
    AppFixture app;
    DocumentWindow *w = app.openDocument(QStringLiteral("zaehlen.txt"), big(40000));
    SourceEdit *ed = w->editor;
    ed->setFocus();
    // Panel 2 must show the selection text for no selection, with the whole length and item count.
    // Panel 3 must show the bracket counts. Both are compared with recounts of the editor's UTF-8
    // text.
    auto check = [&](const char *step) {
        app.settle();

        const QByteArrayView text = ed->utf8View();
        QVERIFY2(app.main->panelText(2) == selectionPanelText(0, 0, ed->textLength(), countDelimitedItems(text)),
                 qPrintable(QString::fromUtf8(step) + u' ' + app.main->panelText(2)));
        QVERIFY2(app.main->panelText(3) == bracketCountText(countBrackets(text)), step);
    };
    check("loaded");
    // Once the first check fails, later steps would only repeat the failure, so the test stops.
    if (QTest::currentTestFailed())
        return;
    type(ed, QStringLiteral("Grüße, \"offen ("));
    check("typed");
    QTest::keyClick(ed, Qt::Key_Return);
    QTest::keyClick(ed, Qt::Key_Backspace);
    QTest::keyClick(ed, Qt::Key_Backspace);
    check("deleted");
    // The caret moves far from the earlier typing, so the counts must handle an edit deep inside
    // the text.
    ed->setCaretXY(1, 200);
    type(ed, QStringLiteral("\" ,"));
    check("typed far down");
    ed->selectAll();
    QTest::keyClick(ed, Qt::Key_Delete);
    check("emptied");
    // One undo reverses the deletion; the next two go back further, and the redo reapplies one
    // step.
    ed->undo();
    check("undone");
    ed->undo();
    ed->undo();
    check("undone more");
    ed->redo();
    check("redone");
    // A file loaded into the window is counted from scratch.
    QFile f(w->document().fileName());
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("neu, \"anders\" (x)\r\n");
    f.close();
    app.prompts.answer(MsgAnswer::Yes); // the edited text may go
    // reload reads the rewritten file, and the panels must match the new text.
    w->reload();
    check("reloaded");
}

QTEST_MAIN(TestLiveTextCounts)
#include "tst_livetextcounts.moc"
