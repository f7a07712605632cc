// The document without any window: names, format on write, stamps and numbered copies.
#include "document/document.h"
#include "support/testfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

// Tests Document on its own, with no window: which names count as untitled, the default format of
// a new document, how write and writeCopy turn UTF-8 text into bytes on disk, taking the file
// stamp from disk, and the numbering of history and autosave copies. Each test makes its own
// QTemporaryDir and Document, so no state is shared between tests. Only
// namingAnUntitledDocumentDropsItsCopies changes the process working folder, because an untitled
// document's history copy is named relative to it.
class TestDocument : public QObject {
    Q_OBJECT
private slots:
    void untitledNames_data();
    void untitledNames();
    void newDocumentIsAnsiWithCrLf();
    void writeFollowsTheFormat_data();
    void writeFollowsTheFormat();
    void fileStampFromDisk();
    void historyAndAutosaveNumbers();
    void namingAnUntitledDocumentDropsItsCopies();
};

void TestDocument::untitledNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("untitled");
    QTest::newRow("made by untitledName") << Document::untitledName(3) << true;
    QTest::newRow("with extension") << Document::untitledName(2, ".txt") << true;
    QTest::newRow("a real file") << "/home/x/brief.txt" << false;
    // A full path whose last part looks like an untitled name is still a real file, and the
    // comparison is case-sensitive, as the next row shows.
    QTest::newRow("file named so in a folder") << "/home/x/Unbenannt1" << false;
    QTest::newRow("other case") << "unbenannt1" << false;
}

void TestDocument::untitledNames()
{
    QFETCH(QString, name);
    QFETCH(bool, untitled);
    Document d;
    d.setFileName(name);
    QCOMPARE(d.isUntitled(), untitled);
    // Checks the naming rule itself: number 2 with extension ".txt" gives "Unbenannt2.txt", so the
    // rows above test against the same scheme.
    QCOMPARE(Document::untitledName(2, ".txt"), QString("Unbenannt2.txt"));
}

void TestDocument::newDocumentIsAnsiWithCrLf()
{
    const Document d;
    QCOMPARE(d.format().encoding, TextFormat::Encoding::Ansi);
    QCOMPARE(d.format().lineBreak, TextFormat::LineBreak::Windows);
    QVERIFY(!d.isModified());
    QVERIFY(!d.fileStamp().isValid());
    QCOMPARE(d.backupNumber(), 0);
    QCOMPARE(d.autosaveNumber(), 0);
}

void TestDocument::writeFollowsTheFormat_data()
{
    QTest::addColumn<int>("lineBreak");
    QTest::addColumn<QByteArray>("utf8");
    QTest::addColumn<QByteArray>("onDisk");
    QTest::addColumn<bool>("becomesUtf8");
    // Each row gives the text as UTF-8, the exact bytes expected on disk, and whether writing
    // switches the document to UTF-8 with BOM. This first row keeps CR LF and stores the umlauts
    // as single windows-1252 bytes.
    QTest::newRow("ANSI umlaut, CR LF") << int(TextFormat::LineBreak::Windows) << QByteArray("Gr\xc3\xbc\xc3\x9f" "e\r\nx")
                                        << QByteArray("Gr\xfc\xdf" "e\r\nx") << false;
    // CR LF in the text is turned into LF when the format asks for Unix breaks.
    QTest::newRow("Unix breaks") << int(TextFormat::LineBreak::Unix) << QByteArray("a\r\nb\r\n") << QByteArray("a\nb\n")
                                 << false;
    // Text that windows-1252 cannot hold is written as UTF-8 with the byte order mark EF BB BF in
    // front, and only here does becomesUtf8 hold.
    QTest::newRow("outside ANSI: UTF-8 with BOM") << int(TextFormat::LineBreak::Windows) << QByteArray("\xe2\x82\xac \xce\xb1")
                                                  << QByteArray("\xef\xbb\xbf\xe2\x82\xac \xce\xb1") << true;
}

void TestDocument::writeFollowsTheFormat()
{
    QFETCH(int, lineBreak);
    QFETCH(QByteArray, utf8);
    QFETCH(QByteArray, onDisk);
    QFETCH(bool, becomesUtf8);
    QTemporaryDir dir;
    Document d;
    d.setLineBreak(TextFormat::LineBreak(lineBreak));

    // A copy is written the same way but leaves the document's format alone.
    const QString copy = dir.filePath("copy.txt");
    QVERIFY(d.writeCopy(copy, utf8));
    QCOMPARE(readFile(copy), onDisk);
    QCOMPARE(d.format().encoding, TextFormat::Encoding::Ansi);

    const QString name = dir.filePath("doc.txt");
    QString error;
    QVERIFY(d.write(name, utf8, &error));
    QVERIFY(error.isEmpty());
    QCOMPARE(readFile(name), onDisk);
    // Unlike writeCopy, a successful write adopts the encoding it had to use, so a later save
    // stays UTF-8.
    QCOMPARE(d.format().encoding, becomesUtf8 ? TextFormat::Encoding::Utf8Bom : TextFormat::Encoding::Ansi);
    QCOMPARE(d.format().lineBreak, TextFormat::LineBreak(lineBreak));

    // A folder that is gone: a German error, the format as it was.
    const TextFormat before = d.format();
    QVERIFY(!d.write(dir.filePath("gone/doc.txt"), utf8, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(d.format(), before);
}

void TestDocument::fileStampFromDisk()
{
    QTemporaryDir dir;
    Document d;
    d.setFileName(dir.filePath("missing.txt"));
    const QDateTime old(QDate(2001, 2, 3), QTime(4, 5, 6));
    d.setFileStamp(old);
    // A missing file yields false and leaves the stamp set by hand untouched.
    QVERIFY(!d.takeFileStampFromDisk());
    QCOMPARE(d.fileStamp(), old);

    d.setFileName(dir.filePath("here.txt"));
    writeFile(d.fileName(), {});
    QVERIFY(d.takeFileStampFromDisk());
    // Once the file exists, the stamp is exactly its modification time as QFileInfo reports it.
    QCOMPARE(d.fileStamp(), QFileInfo(d.fileName()).lastModified());
}

void TestDocument::historyAndAutosaveNumbers()
{
    QTemporaryDir dir;
    const QString autoFolder = dir.filePath("auto/");
    QVERIFY(QDir().mkpath(autoFolder));
    Document d;
    d.setFileName(dir.filePath("foo.pas"));

    // The number goes between the base name and the extension, so foo.pas becomes foo.0.pas.
    QCOMPARE(d.historyCopyName(), dir.filePath("foo.0.pas"));
    QCOMPARE(d.historyCopyName(), dir.filePath("foo.0.pas")); // asking does not count
    d.historyCopyWritten();
    // Only historyCopyWritten advances the counter, so callers ask for the name, write the file,
    // then report it.
    QCOMPARE(d.historyCopyName(), dir.filePath("foo.1.pas"));
    QCOMPARE(d.backupNumber(), 1);

    for (int n = 0; n < 3; ++n) {
        const QString name = d.takeAutosaveName(autoFolder);
        // Unlike historyCopyName, takeAutosaveName advances the number on each call, giving
        // foo-auto.0.pas, foo-auto.1.pas and foo-auto.2.pas in the given folder.
        QCOMPARE(name, autoFolder + QStringLiteral("foo-auto.%1.pas").arg(n));
        writeFile(name, {});
    }
    QCOMPARE(d.autosaveNumber(), 3);
    // Deletes every numbered autosave file and resets the counter to 0, while the history counter
    // stays at 1.
    d.dropAutosaveCopies(autoFolder);
    QCOMPARE(d.autosaveNumber(), 0);
    QVERIFY(QDir(autoFolder).isEmpty());
    QCOMPARE(d.backupNumber(), 1); // history copies are not touched
}

void TestDocument::namingAnUntitledDocumentDropsItsCopies()
{
    QTemporaryDir dir;
    const QString autoFolder = dir.filePath("auto/");
    QVERIFY(QDir().mkpath(autoFolder));
    QDir::setCurrent(dir.path()); // an untitled document's history copies lie in the working folder

    Document d;
    d.setFileName(Document::untitledName(0));
    writeFile(d.takeAutosaveName(autoFolder), {});
    writeFile(d.historyCopyName(), {});
    d.historyCopyWritten();
    // Without an extension the numbers are simply appended, as Unbenannt0-auto.0 and Unbenannt0.0.
    QVERIFY(QFileInfo::exists(autoFolder + "Unbenannt0-auto.0"));
    QVERIFY(QFileInfo::exists(dir.filePath("Unbenannt0.0")));

    // A document that had a real name keeps its old copies.
    d.forgetUntitledCopies(dir.filePath("old.txt"), autoFolder);
    QCOMPARE(d.autosaveNumber(), 1);
    QCOMPARE(d.backupNumber(), 1);

    d.setFileName(dir.filePath("brief.txt"));
    // The first argument is the name the document had before; only an untitled old name makes both
    // counters return to 0 and deletes the files, even though the document is now called
    // brief.txt.
    d.forgetUntitledCopies(Document::untitledName(0), autoFolder);
    QCOMPARE(d.autosaveNumber(), 0);
    QCOMPARE(d.backupNumber(), 0);
    QVERIFY(!QFileInfo::exists(autoFolder + "Unbenannt0-auto.0"));
    QVERIFY(!QFileInfo::exists(dir.filePath("Unbenannt0.0")));
}

QTEST_GUILESS_MAIN(TestDocument)
#include "tst_document.moc"
