// Reading the server's version file, the addresses below the server and the texts.
#include "info/versioncheck.h"
#include "platform/inifile.h"

#include <QtTest>

// Checks the pure helpers behind the update check: parsing the version file fetched from the
// server, formatting a version number, building the version-file and archive addresses from a
// server base, reading the server from settings, and reading the installed version text. Each
// data-driven slot pairs a _data table with a test function that fetches one row at a time. In the
// serverVersion table a negative version means the parser must return no value.
class TestVersionCheck : public QObject {
    Q_OBJECT
private slots:
    void serverVersion_data();
    void serverVersion();
    void versionNumberText();
    void addresses_data();
    void addresses();
    void serverFromSettings();
    void installedVersion();
};

void TestVersionCheck::serverVersion_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<double>("version"); // -1: no number
    QTest::newRow("5,20 and a line break") << QByteArray("5,20\n") << 5.2;
    QTest::newRow("CR LF") << QByteArray("5,12\r\n") << 5.12;
    QTest::newRow("whole number") << QByteArray("6") << 6.0;
    // Only the first number counts: everything after the blank, including the second line, is
    // ignored, so the result is 5.3.
    QTest::newRow("text after the number ignored") << QByteArray("5,3 beta\n7,0") << 5.3;
    // The decimal separator is a comma, and a point ends the number after its whole part, so
    // "5.20" yields 5.0.
    QTest::newRow("point ends the number") << QByteArray("5.20") << 5.0;
    // An empty whole part before the comma reads as zero, giving 0.5.
    QTest::newRow("leading comma") << QByteArray(",5") << 0.5;
    QTest::newRow("empty") << QByteArray() << -1.0;
    QTest::newRow("an HTML page") << QByteArray("<html>5,2</html>") << -1.0;
    QTest::newRow("two commas") << QByteArray("5,2,1") << -1.0;
}

void TestVersionCheck::serverVersion()
{
    QFETCH(QByteArray, file);
    QFETCH(double, version);
    const std::optional<double> parsed = parseServerVersion(file);
    // A negative expected value selects the must-fail branch, and the return keeps the dereference
    // below from running on an empty optional.
    if (version < 0) {
        QVERIFY(!parsed);
        return;
    }
    QVERIFY(parsed);
    QCOMPARE(*parsed, version);
}

void TestVersionCheck::versionNumberText()
{
    // The bool chooses comma or point as the separator, and each case here prints two decimals, so
    // 5.2 becomes 5,20 or 5.20.
    QCOMPARE(::versionNumberText(5.2, true), QStringLiteral("5,20"));
    QCOMPARE(::versionNumberText(5.2, false), QStringLiteral("5.20"));
    QCOMPARE(::versionNumberText(0.1, true), QStringLiteral("0,10"));
}

void TestVersionCheck::addresses_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("versionFile");
    QTest::addColumn<QString>("archive");
    QTest::newRow("with slash") << "https://example.org/quillon/" << "https://example.org/quillon/download/quillon.ver"
                                << "https://example.org/quillon/download/quillon.zip";
    // A server without a trailing slash gets one inserted before download/, so both rows end in
    // the same path.
    QTest::newRow("slash added") << "http://127.0.0.1:8080" << "http://127.0.0.1:8080/download/quillon.ver"
                                 << "http://127.0.0.1:8080/download/quillon.zip";
}

void TestVersionCheck::addresses()
{
    QFETCH(QString, server);
    QFETCH(QString, versionFile);
    QFETCH(QString, archive);
    const UpdateAddresses a = updateAddresses(server, QStringLiteral("quillon.zip"));
    QCOMPARE(a.versionFile.toString(), versionFile);
    QCOMPARE(a.archive.toString(), archive);
}

void TestVersionCheck::serverFromSettings()
{
    IniFile ini;
    // An empty IniFile still yields a default server, and that default must use https.
    QVERIFY(updateServer(ini).startsWith(QStringLiteral("https://")));
    ini.loadFromData("[Update]\nServer=http://updates.example/\n");
    QCOMPARE(updateServer(ini), QStringLiteral("http://updates.example/"));
}

void TestVersionCheck::installedVersion()
{
    const InstalledVersion v = ::installedVersion();
    // "major.minor.release Build: n", and the number from major and minor.
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+ Build: \\d+")).match(v.text).hasMatch(), qPrintable(v.text));
    // Takes the text before the first blank, for example 1.2.3 from "1.2.3 Build: 4", splits it at
    // the points and rebuilds 1.2 to compare with the number field.
    const QStringList parts = v.text.section(u' ', 0, 0).split(u'.');
    QCOMPARE(v.number, (parts[0] + u'.' + parts[1]).toDouble());
}

QTEST_GUILESS_MAIN(TestVersionCheck)
#include "tst_versioncheck.moc"
