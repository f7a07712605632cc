/*
 * Tests the two data classes behind the clipboard features without a GUI. NumberedClipboards
 * builds a menu caption and a hint for each slot and keeps files named clipboardN.txt in a given
 * folder, which it writes as UTF-8 with CRLF breaks. On reading them back, it reports each failed
 * slot as a message string and leaves that slot empty. ClipboardHistory numbers its entries. Every
 * file test works in its own temporary folder.
 */
#include "clipboard/clipboardhistory.h"
#include "clipboard/numberedclipboards.h"
#include "support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestClipboardFiles : public QObject {
    Q_OBJECT
private slots:
    void caption_data();
    void caption();
    void filesRoundTrip_data();
    void filesRoundTrip();
    void filesThatAreNoText();
    void oneFailedSlotKeepsTheOthers();
    void historyNumbersStay();
};

void TestClipboardFiles::caption_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");
    // Captions trim the text, then show its first and last six characters around "...". Ampersands
    // are doubled so that the menu shows them instead of taking them as a shortcut mark.
    QTest::newRow("empty") << "" << "Zwischenablage &3" << "";
    QTest::newRow("long") << "Hallo Welt, wie geht es" << "Zwischenablage &3 Hallo ...eht es" << "Hallo Welt, wie geht es";
    QTest::newRow("short pieces overlap") << "abc" << "Zwischenablage &3 abc...abc" << "abc";
    // After trimming, "zwei\r\nZeilen" is 12 characters long, so the halves are "zwei\r\n" and
    // "Zeilen".
    QTest::newRow("trimmed first") << "  \tzwei\r\nZeilen\r\n" << "Zwischenablage &3 zwei\r\n...Zeilen"
                                   << "zwei\r\nZeilen";
    // Text made only of blanks still gets "..." in its caption but an empty hint.
    QTest::newRow("only blanks") << "   " << "Zwischenablage &3 ..." << "";
    QTest::newRow("ampersand shows") << "a&b" << "Zwischenablage &3 a&&b...a&&b" << "a&b";
}

void TestClipboardFiles::caption()
{
    QFETCH(QString, text);
    QFETCH(QString, caption);
    QFETCH(QString, hint);
    QCOMPARE(NumberedClipboards::caption(3, text), caption);
    QCOMPARE(NumberedClipboards::hint(text), hint);
}

void TestClipboardFiles::filesRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("restored");
    // Saving adds a final CRLF and turns a lone LF into CRLF, and loading gives that text back. An
    // empty slot is written as an empty file.
    QTest::newRow("gains a final break") << "abc" << QByteArray("abc\r\n") << "abc\r\n";
    QTest::newRow("empty slot, empty file") << "" << QByteArray() << "";
    QTest::newRow("umlauts as UTF-8") << "Grüße\nzwei" << QByteArray("Gr\xC3\xBC\xC3\x9F" "e\r\nzwei\r\n")
                                      << "Grüße\r\nzwei\r\n";
    QTest::newRow("empty lines kept") << "\r\n\r\nx\r\n" << QByteArray("\r\n\r\nx\r\n") << "\r\n\r\nx\r\n";
}

void TestClipboardFiles::filesRoundTrip()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, file);
    QFETCH(QString, restored);
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    NumberedClipboards clips;
    clips.setText(4, text);
    QVERIFY(clips.save(folder).isEmpty());
    QCOMPARE(readFile(folder + "clipboard4.txt"), file);
    // Slot 0 was never set and reads back empty.
    QCOMPARE(readFile(folder + "clipboard0.txt"), QByteArray());
    NumberedClipboards back;
    QVERIFY(back.load(folder).isEmpty());
    QCOMPARE(back.text(4), restored);
}

void TestClipboardFiles::filesThatAreNoText()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    // Bytes that are not valid UTF-8 are read as windows-1252, and their LF break becomes CRLF.
    writeFile(folder + "clipboard1.txt", "Gr\xFC\xDF" "e\n");           // windows-1252
    writeFile(folder + "clipboard2.txt", QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16));
    QFile huge(folder + "clipboard3.txt");
    // One byte over kMaxFileSize; the message gives the limit as 64 MB.
    QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(NumberedClipboards::kMaxFileSize + 1));
    huge.close();
    writeFile(folder + "clipboard9.txt", "neun");
    NumberedClipboards clips;
    const QStringList problems = clips.load(folder);
    // Problems come in slot order, and only the files that failed leave their slots empty.
    QCOMPARE(problems, (QStringList{
        "Zwischenablage 2: Die Datei " + folder + "clipboard2.txt enthält keinen Text und wurde nicht geladen.",
        "Zwischenablage 3: Die Datei " + folder + "clipboard3.txt ist mit 64 MB zu groß und wurde nicht geladen."}));
    QCOMPARE(clips.text(1), QString("Grüße\r\n"));
    QCOMPARE(clips.text(2), QString());
    QCOMPARE(clips.text(3), QString());
    QCOMPARE(clips.text(9), QString("neun\r\n"));
}

void TestClipboardFiles::oneFailedSlotKeepsTheOthers()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    // A folder with that name blocks the file for slot 3; the other nine slots are still written.
    QVERIFY(QDir().mkpath(folder + "clipboard3.txt")); // a folder in the way
    NumberedClipboards clips;
    for (int n = 0; n < NumberedClipboards::kCount; ++n)
        clips.setText(n, QString::number(n));
    QCOMPARE(clips.save(folder),
             QStringList{"Zwischenablage 3: Die Datei " + folder + "clipboard3.txt konnte nicht gespeichert werden."});
    QCOMPARE(readFile(folder + "clipboard2.txt"), QByteArray("2\r\n"));
    QCOMPARE(readFile(folder + "clipboard9.txt"), QByteArray("9\r\n"));
}

void TestClipboardFiles::historyNumbersStay()
{
    ClipboardHistory h;
    h.add("same", "a.txt");
    h.add("same", "a.txt");
    QCOMPARE(h.at(0).number, 1);
    QCOMPARE(h.at(1).number, 2);
    // Removing index 5, past the end, changes nothing.
    h.remove(0);
    h.remove(5);
    QCOMPARE(h.size(), 1);
    QCOMPARE(h.at(0).number, 2);
    // The history holds one entry before this add, so the new entry also gets number 2.
    h.add("drei", "b.txt");
    QCOMPARE(h.at(1).number, 2); // the count when it came, as the grid has always shown
}

QTEST_GUILESS_MAIN(TestClipboardFiles)
#include "tst_clipboardfiles.moc"
