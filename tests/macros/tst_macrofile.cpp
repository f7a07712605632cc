/*
 * Checks the macro file format through MacroFile::encode, decode and load. Data is little-endian:
 * a u32 event count, then for each event a u16 command followed, depending on the command, by
 * nothing, a u32 number, a u32 length with that many text bytes, or a number and then a text.
 * Decoding stops at the announced count or at the end of the data, whichever comes first. On
 * failure the caller's Macro is left as it was, and a German reason names the event, counted from
 * 1; load puts the file's name in front of that reason.
 */
#include "macros/macro.h"
#include "support/testfiles.h"

#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(Macro)

namespace {
// Low byte first: u16(2304), which is 0x0900, gives the bytes 00 09; u32 writes its low half
// first.
QByteArray u16(quint16 v) { return QByteArray(1, char(v & 0xFF)) + char(v >> 8); }
QByteArray u32(quint32 v) { return u16(quint16(v & 0xFFFF)) + u16(quint16(v >> 16)); }
} // namespace

class TestMacroFile : public QObject {
    Q_OBJECT
private slots:
    void layoutIsDocumented();
    void roundTrip();
    void countLimitsAndEndOfData_data();
    void countLimitsAndEndOfData();
    void damagedDataFails_data();
    void damagedDataFails();
    void loadNamesTheFileAndKeepsTheMacro();
};

// The bytes of each layout as the file describes them.
void TestMacroFile::layoutIsDocumented()
{
    const Macro m{{2304, 0, {}}, {2024, -3, {}}, {2170, 0, "ä"}, {2367, 4, "ab"}};
    const QByteArray expected = u32(4) + u16(2304) + u16(2024) + u32(quint32(-3)) + u16(2170) + u32(2) + "\xC3\xA4" +
                                u16(2367) + u32(4) + u32(2) + "ab";
    QCOMPARE(MacroFile::encode(m), expected);
}

void TestMacroFile::roundTrip()
{
    const Macro m{{2170, 0, "Grüße, 😀"}, {2170, 0, ""}, {2326, 0, {}}, {2180, 0, {}}, {2003, 12, "x"},
                  {2025, 2147483647, {}}, {2422, 1, {}}, {2001, 0, QByteArray("a\0b", 3)}};
    // back starts non-empty so the check shows that decode replaces the macro instead of appending
    // to it.
    Macro back{{2013, 0, {}}};
    QString reason;
    QVERIFY(MacroFile::decode(MacroFile::encode(m), &back, &reason));
    QCOMPARE(back, m);
    QVERIFY(MacroFile::decode(MacroFile::encode({}), &back, &reason));
    QVERIFY(back.isEmpty());
}

void TestMacroFile::countLimitsAndEndOfData_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("events");
    const QByteArray two = u16(2304) + u16(2306);
    QTest::newRow("count reached before the end") << u32(1) + two << 1;
    QTest::newRow("end reached before the count") << u32(5) + two << 2;
    // A count far past the data is not an error; decoding just stops after the two events present.
    QTest::newRow("two billion announced") << u32(2000000000u) + two << 2;
    QTest::newRow("count zero") << u32(0) + two << 0;
}

void TestMacroFile::countLimitsAndEndOfData()
{
    QFETCH(QByteArray, data);
    QFETCH(int, events);
    Macro m;
    QString reason;
    QVERIFY2(MacroFile::decode(data, &m, &reason), qPrintable(reason));
    QCOMPARE(m.size(), events);
}

void TestMacroFile::damagedDataFails_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("reason");
    QTest::newRow("empty") << QByteArray() << "Die Datei ist leer oder zu kurz für eine Makrodatei.";
    // Three bytes cannot hold the u32 count.
    QTest::newRow("short header") << QByteArray("\1\0\0", 3) << "Die Datei ist leer oder zu kurz für eine Makrodatei.";
    QTest::newRow("unknown command") << u32(2) + u16(2304) + u16(7)
                                     << "Ereignis 2 hat die unbekannte Befehlsnummer 7.";
    QTest::newRow("half a command") << u32(2) + u16(2304) + "\x09"
                                    << "Ereignis 2 ist unvollständig: die Datei endet zu früh.";
    QTest::newRow("number cut short") << u32(1) + u16(2024) + "\1\0"
                                      << "Ereignis 1 ist unvollständig: die Datei endet zu früh.";
    QTest::newRow("text longer than the file") << u32(1) + u16(2170) + u32(4000000000u) + "abc"
                                               << "Ereignis 1 ist unvollständig: die Datei endet zu früh.";
    // Read as macro data, the first four bytes make the count, and the next two, 0x14 and 0x00,
    // the first command, 20.
    QTest::newRow("zip archive") << QByteArray("PK\3\4\x14\0\0\0\x08\0", 10)
                                 << "Ereignis 1 hat die unbekannte Befehlsnummer 20.";
}

void TestMacroFile::damagedDataFails()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, reason);
    const Macro before{{2304, 0, {}}};
    Macro m = before;
    QString got;
    QVERIFY(!MacroFile::decode(data, &m, &got));
    QCOMPARE(got, reason);
    QCOMPARE(m, before);
}

void TestMacroFile::loadNamesTheFileAndKeepsTheMacro()
{
    QTemporaryDir dir;
    const QString name = dir.filePath("kaputt.mac");
    // Count 3, command 2304, then the unknown 60000 as event 2.
    writeFile(name, u32(3) + u16(2304) + u16(60000));
    const Macro before{{2306, 0, {}}};
    Macro m = before;
    QString error;
    QVERIFY(!MacroFile::load(name, &m, &error));
    // A "\r" separates the line naming the file from the reason.
    QCOMPARE(error, "Das Makro " + name + " kann nicht geladen werden:\rEreignis 2 hat die unbekannte Befehlsnummer 60000.");
    QCOMPARE(m, before);
    QVERIFY(!MacroFile::load(dir.filePath("fehlt.mac"), &m, &error));
    QVERIFY(error.contains("fehlt.mac"));
}

QTEST_GUILESS_MAIN(TestMacroFile)
#include "tst_macrofile.moc"
