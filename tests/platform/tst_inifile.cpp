/*
 * Checks IniFile, which reads and writes ini text while keeping every line it does not change byte
 * for byte. Section and key names match without regard to case, and integers accept decimal, $ hex
 * and 0x hex. A value with line breaks is written on one line behind a \ml: marker. Most tests
 * load bytes with loadFromData, change a value and compare toData with exact bytes, then load
 * those bytes again to see that a second round gives the same result.
 */
#include "platform/inifile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

class TestIniFile : public QObject {
    Q_OBJECT
private slots:
    void lookupIgnoresCase();
    void keepsUnknownContentInOrder();
    void oddLinesComeBackByteForByte_data();
    void oddLinesComeBackByteForByte();
    void writingIsStable_data();
    void writingIsStable();
    void writtenValuesStayOneLine_data();
    void writtenValuesStayOneLine();
    void integers_data();
    void integers();
    void ansiFallback();
    void writesAtomicallyAndReportsFailure();
    void lineBreaksInValues_data();
    void lineBreaksInValues();
};

void TestIniFile::lookupIgnoresCase()
{
    IniFile ini;
    ini.loadFromData("[Editor]\nTabWidth=8\n");
    QCOMPARE(ini.readInteger("editor", "TABWIDTH", 4), 8);
    ini.writeInteger("EDITOR", "tabwidth", 3);
    // Writing through names in other case replaces the value in the existing line and keeps its
    // stored spelling, "[Editor]" and "TabWidth".
    QCOMPARE(ini.toData(), QByteArray("[Editor]\nTabWidth=3\n"));
}

void TestIniFile::keepsUnknownContentInOrder()
{
    const QByteArray in = "; head\n[B]\nx=1\n; note\n\n[A]\ny=2\nz=\n";
    IniFile ini;
    ini.loadFromData(in);
    QCOMPARE(ini.toData(), in);
    ini.writeString("B", "new", "v");
    ini.writeString("C", "k", "a=b");
    // The new key lands after B's last nonblank line, before the blank line that precedes [A]. The
    // unknown section C is appended at the end, and "a=b" survives whole because only the first =
    // separates key from value.
    QCOMPARE(ini.toData(), QByteArray("; head\n[B]\nx=1\n; note\nnew=v\n\n[A]\ny=2\nz=\n[C]\nk=a=b\n"));
    QCOMPARE(ini.sections(), QStringList({"B", "A", "C"}));
    ini.deleteKey("b", "X");
    ini.eraseSection("a");
    QCOMPARE(ini.keys("B"), QStringList({"new"}));
    QVERIFY(!ini.sectionExists("A"));
    QCOMPARE(ini.readString("C", "k"), QString("a=b"));
}

void TestIniFile::oddLinesComeBackByteForByte_data()
{
    QTest::addColumn<QByteArray>("in");
    QTest::addColumn<QByteArray>("afterWrite"); // after changing k to 2
    // " =x=y" has only a blank before its first =, so it counts as no key: keys("S") stays k
    // alone, yet the line is kept.
    QTest::newRow("no key before =") << QByteArray("[S]\n =x=y\nk=1\n") << QByteArray("[S]\n =x=y\nk=2\n");
    QTest::newRow("CR before CR LF") << QByteArray("[S]\r\na\r\r\nk=1\r\n")
                                     << QByteArray("[S]\r\na\r\r\nk=2\r\n");
    // Each line keeps its own ending, so a stray CR, a CR LF line in an LF file or a bare LF in a
    // CR LF file come back as they were, and k's rewritten line keeps its ending too.
    QTest::newRow("CR in a LF file") << QByteArray("; c\r\n[S]\nk=1\n") << QByteArray("; c\r\n[S]\nk=2\n");
    QTest::newRow("bare LF in a CR LF file") << QByteArray("[S]\r\n; c\nk=1\r\n")
                                             << QByteArray("[S]\r\n; c\nk=2\r\n");
}

void TestIniFile::oddLinesComeBackByteForByte()
{
    QFETCH(QByteArray, in);
    QFETCH(QByteArray, afterWrite);
    IniFile ini;
    ini.loadFromData(in);
    QCOMPARE(ini.toData(), in);
    QCOMPARE(ini.keys("S"), QStringList({"k"}));
    ini.writeInteger("S", "k", 2);
    QCOMPARE(ini.toData(), afterWrite);
    IniFile again;
    again.loadFromData(ini.toData());
    QCOMPARE(again.toData(), afterWrite);
}

// Found by fuzzing: what is written reads back with the same values and writes the same again.
void TestIniFile::writingIsStable_data()
{
    QTest::addColumn<QByteArray>("in");
    QTest::addColumn<QString>("value"); // of S/k
    QTest::newRow("open last line in a CR LF file")
        << QByteArray("; x\r;c\n[S]\r\nk=1\r\nlast") << QString("1");
    // A second header [s] naming S in other case, followed by lines without =, still leaves k
    // readable as 1.
    QTest::newRow("repeated section header") << QByteArray("[S]\r\nk=1\r\n[s]\r\na\nb\n") << QString("1");
    QTest::newRow("value ending in CR") << QByteArray("[S]\nk=v\r\r\n") << QString("v");
    QTest::newRow("value ending in CR, no break") << QByteArray("[S]\nk=v\r") << QString("v");
    // Its CR once tipped an even count towards CR LF on reading back.
    QTest::newRow("open last line with its own CR") << QByteArray("w\r\nv\r\n[S]\nk=1\n[A2\r") << QString("1");
    // Found by fuzzing: the text began with U+FEFF after the mark, and each writing lost one.
    QTest::newRow("U+FEFF as text after the mark")
        << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBF\n[S]\nk=1\n") << QString("1");
}

void TestIniFile::writingIsStable()
{
    QFETCH(QByteArray, in);
    QFETCH(QString, value);
    IniFile ini;
    ini.loadFromData(in);
    QCOMPARE(ini.readString("S", "k"), value);
    const QByteArray once = ini.toData();
    IniFile again;
    again.loadFromData(once);
    QCOMPARE(again.readString("S", "k"), value);
    // The toData of a reload equals the first toData, so repeated saves do not drift.
    QCOMPARE(again.toData(), once);
}

void TestIniFile::writtenValuesStayOneLine_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("readBack");
    QTest::newRow("LF") << "a\nb" << "a\nb";
    QTest::newRow("section injected") << "x\r\n[Check]\r\nWroteSuccesful=1" << "x\r\n[Check]\r\nWroteSuccesful=1";
    QTest::newRow("trailing CR") << "v\r" << "v\r";
}

void TestIniFile::writtenValuesStayOneLine()
{
    QFETCH(QString, value);
    QFETCH(QString, readBack);
    IniFile ini;
    ini.loadFromData("[S]\r\nk=1\r\n");
    ini.writeString("S", "Suchtext", value);
    IniFile again;
    again.loadFromData(ini.toData());
    // Breaks in the written value never start new lines in the file: the injected [Check] does not
    // become a section, no extra keys appear, and the value reads back whole.
    QCOMPARE(again.sections(), QStringList({"S"}));
    QCOMPARE(again.keys("S"), QStringList({"k", "Suchtext"}));
    QCOMPARE(again.readString("S", "Suchtext"), readBack);
}

void TestIniFile::integers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("asBool");
    QTest::newRow("decimal") << "42" << 42 << true;
    QTest::newRow("zero") << "0" << 0 << false;
    // -16777211 is 0xFF000005 read as a signed 32-bit int: 0x100000000 − 0xFF000005 = 0xFFFFFB =
    // 16777211.
    QTest::newRow("negative") << "-16777211" << int(0xFF000005) << true;
    QTest::newRow("delphi hex") << "$FF000005" << int(0xFF000005) << true;
    QTest::newRow("c hex") << "0x0000FFFF" << 0xFFFF << true;
    // Text that is no number gives the default 7 for readInteger and the default true for
    // readBool.
    QTest::newRow("garbage") << "abc" << 7 << true;
    QTest::newRow("empty") << "" << 7 << true;
}

void TestIniFile::integers()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QFETCH(bool, asBool);
    IniFile ini;
    ini.loadFromData("[S]\nk=" + text.toUtf8() + "\n");
    QCOMPARE(ini.readInteger("S", "k", 7), value);
    QCOMPARE(ini.readBool("S", "k", true), asBool);
    ini.writeBool("S", "b", true);
    QCOMPARE(ini.readString("S", "b"), QString("1"));
}

void TestIniFile::ansiFallback()
{
    IniFile ini;
    ini.loadFromData("[S]\nname=M\xfcller\n"); // windows-1252, not UTF-8
    QCOMPARE(ini.readString("S", "name"), QString::fromUtf8("Müller"));
    // With a byte order mark, the same name in UTF-8 bytes (C3 BC for ü) reads the same, and the
    // CR LF ending does not end up in the value.
    ini.loadFromData("\xef\xbb\xbf[S]\nname=M\xc3\xbcller\r\n");
    QCOMPARE(ini.readString("S", "name"), QString::fromUtf8("Müller"));
}

void TestIniFile::writesAtomicallyAndReportsFailure()
{
    QTemporaryDir dir;
    const QString name = dir.filePath("q.ini");
    IniFile ini(name);
    // q.ini does not exist yet; updateFile creates it, and the second IniFile reads 2.5 back from
    // disk.
    ini.writeFloat("S", "f", 2.5);
    QVERIFY(ini.updateFile());
    IniFile again(name);
    QCOMPARE(again.readFloat("S", "f", 0), 2.5);

    // A file that exists but cannot be read is never replaced by what little we hold.
    const QString folderAsFile = dir.filePath("ordner.ini");
    // A folder under the .ini name exists but cannot be read as a file. Construction therefore
    // already sets lastError, and updateFile refuses and leaves the folder in place.
    QVERIFY(QDir().mkpath(folderAsFile));
    IniFile unreadable(folderAsFile);
    QVERIFY(!unreadable.lastError().isEmpty());
    unreadable.writeInteger("S", "k", 1);
    QVERIFY(!unreadable.updateFile());
    QVERIFY(QFileInfo(folderAsFile).isDir());

    // Missing parent folders make updateFile fail, and the failure is kept in lastError.
    IniFile broken(dir.filePath("missing/folder/q.ini"));
    broken.writeInteger("S", "k", 1);
    QVERIFY(!broken.updateFile());
    QVERIFY(!broken.lastError().isEmpty());
}

void TestIniFile::lineBreaksInValues_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("line"); // as the file holds it
    // A value without CR or LF is written as it stands, backslashes included.
    QTest::newRow("one line stays as it is") << "C:\\neu\\tmp" << QByteArray("k=C:\\neu\\tmp");
    QTest::newRow("CR LF") << "eins\r\nzwei" << QByteArray("k=\\ml:eins\\r\\nzwei");
    // Behind the marker a backslash is doubled, CR becomes \r and LF becomes \n: a, backslash, n,
    // LF, b is stored as \ml:a\\n\nb.
    QTest::newRow("LF and backslash") << "a\\n\nb" << QByteArray("k=\\ml:a\\\\n\\nb");
    QTest::newRow("break at the end") << "a\r" << QByteArray("k=\\ml:a\\r");
    // A value that merely starts like the marker gets the marker too, with its own backslash
    // doubled, so reading strips exactly one \ml: again.
    QTest::newRow("looks like the marker") << "\\ml:x" << QByteArray("k=\\ml:\\\\ml:x");
}

void TestIniFile::lineBreaksInValues()
{
    QFETCH(QString, value);
    QFETCH(QByteArray, line);
    IniFile ini;
    ini.loadFromData("[S]\nvorher=1\n");
    ini.writeString("S", "k", value);
    // A key written after k must land on the very next line, which shows that k's value took only
    // one line.
    ini.writeInteger("S", "nachher", 2);
    QCOMPARE(ini.toData(), "[S]\nvorher=1\n" + line + "\nnachher=2\n");
    IniFile back;
    back.loadFromData(ini.toData());
    QCOMPARE(back.readString("S", "k"), value);
    QCOMPARE(back.readInteger("S", "nachher", 0), 2);
}

QTEST_APPLESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
