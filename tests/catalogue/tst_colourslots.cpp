/*
 * Checks the colour-slot table used for highlighting: the defaults applied when there is no
 * settings file, the bit encoding of font styles in stored values, and writing and reading a
 * colour scheme as an INI file. The tests that touch files first create a fresh TestHome and
 * resolve the folders, because loadColourScheme and colourSchemeFile work from the folder paths.
 * Slots and editor settings are shared state reached through the colourSlot() and editorSettings()
 * references. So the tests overwrite values before each load to show that the load really replaced
 * them.
 */
#include "highlight/colourslots.h"
#include "highlight/highlighter.h"
#include "platform/inifile.h"
#include "settings/editorsettings.h"
#include "settings/folders.h"
#include "support/testhome.h"

#include <QtTest>

class TestColourSlots : public QObject {
    Q_OBJECT
private slots:
    void defaultsWithoutSettings();
    void styleEncoding_data();
    void styleEncoding();
    void schemeRoundTrip();
};

void TestColourSlots::defaultsWithoutSettings()
{
    TestHome home;
    setFolders(Folders::resolve(QStringLiteral(QUILLON_DATA), QStringLiteral("quillon")));
    // Preset a value that is not the default, so the comparisons after the load prove it was reset
    // rather than left as it was.
    colourSlot(SlotComment) = {1, 0};
    editorSettings().fontName = QStringLiteral("X");
    loadColourScheme(); // the main settings file does not exist
    QCOMPARE(colourSlot(SlotComment).colour, 32768u);
    // Slots keep the style as stored bits; decodeStyle turns them into font style flags before
    // comparing.
    QCOMPARE(decodeStyle(colourSlot(SlotComment).style), int(fsItalic));
    QCOMPARE(colourSlot(SlotKeywords).colour, 8388608u);
    QCOMPARE(decodeStyle(colourSlot(SlotKeywords).style), int(fsBold));
    QCOMPARE(colourSlot(SlotNumbers).colour, 16711680u);
    QCOMPARE(colourSlot(SlotStrings).colour, 8388736u);
    QCOMPARE(colourSlot(SlotSpace).colour, 16777215u);
    QCOMPARE(colourSlot(SlotReserved3).colour, 8404992u);
    QCOMPARE(editorSettings().fontName, QStringLiteral("Courier New"));
    QCOMPARE(editorSettings().fontSize, 9);
    QCOMPARE(colourSlotName(SlotSpace), QStringLiteral("Leerzeichen"));
    // An unknown name gives -1 rather than a slot index.
    QCOMPARE(colourSlotByName("reserved2"), int(SlotReserved2));
    QCOMPARE(colourSlotByName("Nope"), -1);
}

void TestColourSlots::styleEncoding_data()
{
    // Each row gives a stored value, the font style it decodes to and what encodeStyle writes
    // back. Bit 1 and bits above 16 carry no style: 1|2|4|8|16|32|256 = 319 decodes to all four
    // styles and is written back as 2+4+8+16 = 30.
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("fontStyle");
    QTest::addColumn<int>("written");
    QTest::newRow("none") << 0 << 0 << 0;
    QTest::newRow("1 is no style") << 1 << 0 << 0;
    QTest::newRow("bold") << 2 << int(fsBold) << 2;
    QTest::newRow("italic") << 4 << int(fsItalic) << 4;
    QTest::newRow("underline") << 8 << int(fsUnderline) << 8;
    QTest::newRow("bold + strike-out") << 18 << int(fsBold | fsStrikeOut) << 18;
    QTest::newRow("all, foreign bits dropped") << (1 | 2 | 4 | 8 | 16 | 32 | 256) << int(fsBold | fsItalic | fsUnderline | fsStrikeOut) << 30;
}

void TestColourSlots::styleEncoding()
{
    QFETCH(int, stored);
    QFETCH(int, fontStyle);
    QFETCH(int, written);
    QCOMPARE(decodeStyle(stored), fontStyle);
    // The round trip is the identity only for values made of the four style bits.
    QCOMPARE(encodeStyle(decodeStyle(stored)), written);
}

void TestColourSlots::schemeRoundTrip()
{
    TestHome home;
    setFolders(Folders::resolve(QStringLiteral(QUILLON_DATA), QStringLiteral("quillon")));
    // Gives saveColourScheme an existing settings folder to write the scheme file into.
    QDir().mkpath(folders().settings);
    loadColourScheme();
    colourSlot(SlotOperators) = {0x010203, 18};
    editorSettings().fontSize = 13;
    editorSettings().fontName = QStringLiteral("Mono");
    const QString file = colourSchemeFile(QStringLiteral("ObjectPascal"));
    // A scheme file is the settings folder plus the given name with the suffix ".colschem".
    QCOMPARE(file, folders().settings + QStringLiteral("ObjectPascal.colschem"));
    QVERIFY(saveColourScheme(file));
    const IniFile ini(file);
    QCOMPARE(ini.readInteger("Editor", "OperationenFarbe", 0), 0x010203);
    QCOMPARE(ini.readInteger("Editor", "Operationenstil", 0), 18);
    QCOMPARE(ini.readInteger("Editor", "Groesse", 0), 13);
    QCOMPARE(ini.readString("Editor", "Schriftart"), QStringLiteral("Mono"));
    // The Editor section of a saved scheme holds exactly 26 keys.
    QCOMPARE(ini.keys("Editor").size(), 26);

    // A missing file changes nothing; an existing one sets what it holds and defaults the rest.
    colourSlot(SlotOperators) = {7, 0};
    loadColourScheme(folders().settings + QStringLiteral("Nothing.colschem"));
    QCOMPARE(colourSlot(SlotOperators).colour, 7u);
    IniFile partial(folders().settings + QStringLiteral("Part.colschem"));
    partial.writeInteger("Editor", "SymboleFarbe", 99);
    partial.writeInteger("Editor", "Symbolestil", 1);
    QVERIFY(partial.updateFile());
    loadColourScheme(partial.fileName());
    QCOMPARE(colourSlot(SlotSymbols).colour, 99u);
    // The stored 1 comes back as 0, the same as encodeStyle(decodeStyle(1)).
    QCOMPARE(colourSlot(SlotSymbols).style, 0);
    // Keys missing from the partial file fall back to the defaults. That includes the operator
    // colour and the font size, which was set to 13 before.
    QCOMPARE(colourSlot(SlotOperators).colour, 8421376u);
    QCOMPARE(editorSettings().fontSize, 9);
    loadColourScheme(file);
    QCOMPARE(colourSlot(SlotOperators).colour, 0x010203u);
    // The stored 18 is 2+16, so it decodes to bold plus strike-out.
    QCOMPARE(decodeStyle(colourSlot(SlotOperators).style), int(fsBold | fsStrikeOut));
}

QTEST_MAIN(TestColourSlots)
#include "tst_colourslots.moc"
