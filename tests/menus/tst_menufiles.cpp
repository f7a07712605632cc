/*
 * Unit tests for the shortcut and menu-file helpers, none of which needs a window. They cover
 * parsing shortcut text in portable and German notation and writing it back, and converting keys
 * to and from 16-bit integer codes. They also cover applying menu ini sections to item states,
 * reading and writing the key file, finding duplicate shortcuts, sorting the overview and building
 * the escaped HTML table. Ini input is built in memory by iniOf, except for the size and binary
 * checks, which use real files in a temporary folder. The data-driven tests pair a _data method
 * that adds rows with its namesake, which fetches them.
 */
#include "menus/menufiles.h"
#include "menus/menunames.h"
#include "menus/shortcuts.h"
#include "platform/inifile.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {
// Modifiers as plain ints, so they combine with Qt::Key values by | into the single int the tested
// functions use.
constexpr int kCtrl = int(Qt::ControlModifier);
constexpr int kShift = int(Qt::ShiftModifier);
constexpr int kAlt = int(Qt::AltModifier);

// Builds an ini file from text in memory, without touching the disk.
IniFile iniOf(const char *text)
{
    IniFile f;
    f.loadFromData(QByteArray(text));
    return f;
}
} // namespace

class TestMenuFiles : public QObject {
    Q_OBJECT
private slots:
    void parsesShortcutTexts_data();
    void parsesShortcutTexts();
    void writesPortableNotation();
    void keyCodesRoundTrip_data();
    void keyCodesRoundTrip();
    void keysWithoutCode();
    void unusableCodes_data();
    void unusableCodes();
    void appliesMenuFile();
    void readsKeyFile();
    void writtenKeysReadBack();
    void damagedFilesAreIgnored();
    void editorsEmptyLaterDuplicates();
    void overviewFindsDuplicatePairs();
    void sortsOverview();
    void htmlIsEscaped();
};

void TestMenuFiles::parsesShortcutTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("key");
    // Each row gives a text and the expected int key; 0 marks text that must be refused.
    QTest::newRow("portable") << "Ctrl+S" << (kCtrl | Qt::Key_S);
    QTest::newRow("German Strg") << "Strg+S" << (kCtrl | Qt::Key_S);
    // Case and blanks are ignored, so " strg + umschalt + s " equals Ctrl+Shift+S.
    QTest::newRow("case and blanks") << " strg + umschalt + s " << (kCtrl | kShift | Qt::Key_S);
    QTest::newRow("German key names") << "Umschalt+Entf" << (kShift | Qt::Key_Delete);
    QTest::newRow("Bild ab") << "Strg+Bild ab" << (kCtrl | Qt::Key_PageDown);
    QTest::newRow("Pos1") << "Alt+Pos1" << (kAlt | Qt::Key_Home);
    QTest::newRow("three modifiers") << "Ctrl+Alt+C" << (kCtrl | kAlt | Qt::Key_C);
    QTest::newRow("function key") << "F8" << int(Qt::Key_F8);
    // "++" is the Plus key after the separator, not an empty key.
    QTest::newRow("plus as key") << "Ctrl++" << (kCtrl | Qt::Key_Plus);
    QTest::newRow("umlaut") << "Strg+ä" << (kCtrl | Qt::Key_Adiaeresis);
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("unknown modifier") << "Hyper+S" << 0;
    QTest::newRow("unknown key") << "Ctrl+Foo" << 0;
    QTest::newRow("no key") << "Ctrl+" << 0;
    // F36 lies past Qt's last function key, F35.
    QTest::newRow("F36") << "F36" << 0;
    // Only a single chord is accepted; a sequence of two gives 0.
    QTest::newRow("two chords") << "Ctrl+K, Ctrl+B" << 0;
    QTest::newRow("garbage") << "\x01\x02" << 0;
}

void TestMenuFiles::parsesShortcutTexts()
{
    QFETCH(QString, text);
    QFETCH(int, key);
    QCOMPARE(parseShortcut(text), key);
}

void TestMenuFiles::writesPortableNotation()
{
    // Modifiers come out in a fixed order, Ctrl, Alt, Shift, whatever order the bits were set in.
    QCOMPARE(shortcutText(kShift | kAlt | kCtrl | Qt::Key_S), QStringLiteral("Ctrl+Alt+Shift+S"));
    QCOMPARE(shortcutText(kCtrl | Qt::Key_Plus), QStringLiteral("Ctrl++"));
    // Output uses the portable names, so "Bild ab" parses but prints as PgDown.
    QCOMPARE(shortcutText(kCtrl | Qt::Key_PageDown), QStringLiteral("Ctrl+PgDown"));
    QCOMPARE(shortcutText(0), QString());
    // Each text survives parse then print unchanged, umlaut keys included.
    for (const char *text : {"Ctrl++", "Shift+Del", "Ctrl+Alt+Shift+F12", "Alt+Backspace", "Ctrl+Ä", "Esc"})
        QCOMPARE(shortcutText(parseShortcut(QString::fromUtf8(text))), QString::fromUtf8(text));
    // The first key, when set, is followed by one blank and the second key follows it with none,
    // so Ctrl+L alone leaves a trailing blank, Left with Alt+Left gives "Left Alt+Left", and no
    // keys leave "Nichts - ".
    QCOMPARE(keyEntryDisplayName(QStringLiteral("Zeile löschen"), kCtrl | Qt::Key_L, 0),
             QStringLiteral("Zeile löschen - Ctrl+L "));
    QCOMPARE(keyEntryDisplayName(QStringLiteral("Links"), Qt::Key_Left, kAlt | Qt::Key_Left),
             QStringLiteral("Links - Left Alt+Left"));
    QCOMPARE(keyEntryDisplayName(QStringLiteral("Nichts"), 0, 0), QStringLiteral("Nichts - "));
}

void TestMenuFiles::keyCodesRoundTrip_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("code");
    // The rows show the code layout: the low byte names the key, and 0x2000, 0x4000 and 0x8000 add
    // Shift, Ctrl and Alt. For example, Ctrl+S is 0x4000 | 0x53, and all three modifiers on Delete
    // give 0xE02E.
    QTest::newRow("Ctrl+S") << (kCtrl | Qt::Key_S) << 0x4053;
    QTest::newRow("digit") << (kCtrl | Qt::Key_7) << 0x4037;
    QTest::newRow("Shift+F3") << (kShift | Qt::Key_F3) << 0x2072;
    QTest::newRow("F24") << int(Qt::Key_F24) << 0x87;
    QTest::newRow("Alt+Left") << (kAlt | Qt::Key_Left) << 0x8025;
    QTest::newRow("all modifiers") << (kCtrl | kAlt | kShift | Qt::Key_Delete) << 0xE02E;
    QTest::newRow("PageUp") << int(Qt::Key_PageUp) << 0x21;
    QTest::newRow("Home") << int(Qt::Key_Home) << 0x24;
    QTest::newRow("Insert") << (kShift | Qt::Key_Insert) << 0x202D;
    QTest::newRow("Backspace") << (kAlt | Qt::Key_Backspace) << 0x8008;
    QTest::newRow("Return") << (kCtrl | Qt::Key_Return) << 0x400D;
    QTest::newRow("Tab") << (kCtrl | Qt::Key_Tab) << 0x4009;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << 0x1B;
    QTest::newRow("Space") << (kCtrl | Qt::Key_Space) << 0x4020;
    // Punctuation keys get codes of their own that differ from their Qt values, e.g. Plus is 0xBB.
    QTest::newRow("plus") << (kCtrl | Qt::Key_Plus) << 0x40BB;
    QTest::newRow("minus") << (kCtrl | Qt::Key_Minus) << 0x40BD;
    QTest::newRow("less") << (kCtrl | Qt::Key_Less) << 0x40E2;
    QTest::newRow("Ö") << (kCtrl | Qt::Key_Odiaeresis) << 0x40C0;
    // No key and code 0 map onto each other.
    QTest::newRow("none") << 0 << 0;
}

void TestMenuFiles::keyCodesRoundTrip()
{
    QFETCH(int, key);
    QFETCH(int, code);
    // Both directions are checked, so every row must round-trip.
    QCOMPARE(shortcutCode(key), std::optional<int>(code));
    QCOMPARE(shortcutFromCode(code), std::optional<int>(key));
}

void TestMenuFiles::keysWithoutCode()
{
    // Keys without a code: Ctrl+[, anything with Meta, F25, media keys and Ctrl+\; the failure
    // message names the key.
    for (int key : {kCtrl | Qt::Key_BracketLeft, int(Qt::MetaModifier) | Qt::Key_S, int(Qt::Key_F25),
                    int(Qt::Key_VolumeUp), kCtrl | Qt::Key_Backslash})
        QVERIFY2(!shortcutCode(key), qPrintable(shortcutText(key)));
    // Keypad codes read as the plain keys.
    QCOMPARE(shortcutFromCode(0x4060), std::optional<int>(kCtrl | Qt::Key_0));
    QCOMPARE(shortcutFromCode(0x406B), std::optional<int>(kCtrl | Qt::Key_Plus));
    // Shift+Backtab encodes with Tab's low byte, 0x09, under the Shift bit.
    QCOMPARE(shortcutCode(kShift | Qt::Key_Backtab), std::optional<int>(0x2009));
}

void TestMenuFiles::unusableCodes_data()
{
    QTest::addColumn<int>("code");
    // Each row must decode to nothing: below zero, above 16 bits, with a bit outside the three
    // modifier bits, with an unassigned key byte, and INT_MIN.
    QTest::newRow("negative") << -1;
    QTest::newRow("past 16 bits") << 0x10053;
    QTest::newRow("unknown bits") << 0x0153;
    QTest::newRow("unknown key code") << 0x4007;
    QTest::newRow("most negative") << int(0x80000000);
}

void TestMenuFiles::unusableCodes()
{
    QFETCH(int, code);
    QVERIFY(!shortcutFromCode(code));
}

void TestMenuFiles::appliesMenuFile()
{
    // Sections are item names. Speichern changes key, caption and visibility; keysettings changes
    // only visibility; Unparsable and Leer carry shortcuts that parse to nothing; Gibtsnicht
    // matches no item and must be skipped.
    const IniFile file = iniOf("[Speichern]\nShortcut=Strg+F2\nCaption=&Sichern\nVisible=0\n"
                               "[keysettings]\nVisible=1\n"
                               "[Unparsable]\nShortcut=Ctrl+Nonsense\n"
                               "[Leer]\nShortcut=\n"
                               "[Gibtsnicht]\nCaption=x\n");
    // A lambda, so each mode starts from the same fresh states.
    auto items = [] {
        return QList<MenuItemState>{
            {QStringLiteral("Speichern"), QStringLiteral("&Speichern"), kCtrl | Qt::Key_S, true},
            {QStringLiteral("keysettings"), QStringLiteral("&Tastenbelegung"), 0, false},
            {QStringLiteral("Hidden"), QStringLiteral("Versteckt"), Qt::Key_F4, false},
            {QStringLiteral("Unparsable"), QStringLiteral("U"), Qt::Key_F5, true},
            {QStringLiteral("Leer"), QStringLiteral("L"), Qt::Key_F6, true},
            {QStringLiteral("Sep"), QStringLiteral("-"), 0, false},
        };
    };
    QList<MenuItemState> main = items();
    // KeepCurrent leaves the items the file does not mention as they were.
    applyMenuFile(file, main, MissingVisibility::KeepCurrent);
    QCOMPARE(main[0].key, kCtrl | Qt::Key_F2);
    QCOMPARE(main[0].caption, QStringLiteral("&Sichern"));
    QVERIFY(!main[0].visible);
    QVERIFY(main[1].visible); // made visible by the file
    QCOMPARE(main[2].key, int(Qt::Key_F4)); // missing: current values
    QVERIFY(!main[2].visible);
    // A shortcut that the file names but that cannot be parsed clears the key instead of keeping
    // F5.
    QCOMPARE(main[3].key, 0); // unparsable: none
    QCOMPARE(main[4].key, 0);
    QVERIFY(!main[5].visible); // separators are not touched

    QList<MenuItemState> editor = items();
    // With Visible, unmentioned items are shown, while visibility from the file and separators
    // behave as in the other mode.
    applyMenuFile(file, editor, MissingVisibility::Visible);
    QVERIFY(editor[2].visible); // missing from the editor menu file: visible
    QVERIFY(!editor[0].visible);
    QVERIFY(!editor[5].visible);
}

void TestMenuFiles::readsKeyFile()
{
    const QStringList names{QStringLiteral("Zeile löschen - Ctrl+L "), QStringLiteral("A - "),
                            QStringLiteral("B - "), QStringLiteral("C - "), QStringLiteral("D - "),
                            QStringLiteral("E - "), QStringLiteral("F - ")};
    // Worked codes: 16460 is 0x404C, Ctrl+L, and 8306 is 0x2072, Shift+F3. -5, 4294967379 (past 32
    // bits) and "abc" are dropped, 0 stays as a clearing entry, and Unbekannt and the absent F are
    // not in the result.
    const IniFile file = iniOf("[Zeile löschen - Ctrl+L ]\nShortcut=16460\n" // 0x404C
                               "[A - ]\nShortcut=-5\n"
                               "[B - ]\nShortcut=4294967379\n"
                               "[C - ]\nShortcut=abc\n"
                               "[D - ]\nShortcut=0\n"
                               "[E - ]\nShortcut=8306\n"
                               "[Unbekannt]\nShortcut=83\n");
    const QList<std::pair<int, int>> keys = keysFromFile(file, names);
    // Each pair is an index into names and a key, in names order.
    const QList<std::pair<int, int>> expected{{0, kCtrl | Qt::Key_L}, {4, 0}, {5, kShift | Qt::Key_F3}};
    QCOMPARE(keys, expected);
}

void TestMenuFiles::writtenKeysReadBack()
{
    const QStringList names{QStringLiteral("Eins - Left "), QStringLiteral("Zwei - "), QStringLiteral("Drei - ")};
    // Ctrl+[ has no integer code, so its entry cannot be written; 0 is written and reads back as a
    // clearing entry.
    const QList<int> keys{kCtrl | kAlt | Qt::Key_Left, kCtrl | Qt::Key_BracketLeft, 0};
    IniFile out;
    writeKeys(out, names, keys);
    QVERIFY(!out.sectionExists(names[1].trimmed())); // no integer code: left out
    IniFile in;
    in.loadFromData(out.toData());
    const QList<std::pair<int, int>> expected{{0, kCtrl | kAlt | Qt::Key_Left}, {2, 0}};
    // Reading the written data back gives the indices and keys, minus the entry that was never
    // written.
    QCOMPARE(keysFromFile(in, names), expected);
}

void TestMenuFiles::damagedFilesAreIgnored()
{
    QTemporaryDir dir;
    IniFile file;
    // A missing file reports false.
    QVERIFY(!readMenuFile(dir.filePath(QStringLiteral("missing.ini")), file));

    QFile huge(dir.filePath(QStringLiteral("huge.ini")));
    QVERIFY(huge.open(QIODevice::WriteOnly));
    huge.write("[Speichern]\nShortcut=F2\n");
    // One byte past kMaxMenuFileSize is refused even though its start is valid, and the ini stays
    // empty.
    huge.resize(kMaxMenuFileSize + 1);
    huge.close();
    QVERIFY(!readMenuFile(huge.fileName(), file));
    QVERIFY(file.sections().isEmpty());

    QFile binary(dir.filePath(QStringLiteral("binary.ini")));
    QVERIFY(binary.open(QIODevice::WriteOnly));
    QByteArray junk;
    // Multiplying by 131, an odd number, steps through all 256 residues, so every byte value
    // appears in the junk.
    for (int i = 0; i < 5000; ++i)
        junk += char((i * 131 + 7) % 256);
    binary.write(junk + "\n[Speichern]\nCaption=" + QByteArray(2000, 'x') + "\n");
    binary.close();
    // The junk is tolerated: the valid section after it is still read.
    QVERIFY(readMenuFile(binary.fileName(), file));
    QList<MenuItemState> items{{QStringLiteral("Speichern"), QStringLiteral("&Speichern"), kCtrl | Qt::Key_S, true}};
    applyMenuFile(file, items, MissingVisibility::Visible);
    // The section has no Shortcut, so the key stays; the 2000-character caption is cut to
    // kMaxCaptionLength.
    QCOMPARE(items[0].key, kCtrl | Qt::Key_S);
    QCOMPARE(items[0].caption.size(), kMaxCaptionLength);
    QVERIFY(items[0].visible);
}

void TestMenuFiles::editorsEmptyLaterDuplicates()
{
    // Compared case-insensitively, the later "ctrl+s" is emptied and the first kept; the return
    // value counts emptied rows.
    QStringList shortcuts{QStringLiteral("Ctrl+S"), QStringLiteral("F2"), QString(), QStringLiteral("ctrl+s")};
    QCOMPARE(clearDuplicateShortcuts(shortcuts), 1); // found in the last row
    QCOMPARE(shortcuts, (QStringList{QStringLiteral("Ctrl+S"), QStringLiteral("F2"), QString(), QString()}));
    // Of three equal F1 rows the first stays and two are emptied; empty rows never count as
    // duplicates.
    QStringList three{QStringLiteral("F1"), QStringLiteral("F1"), QStringLiteral("F1"), QString(), QString()};
    QCOMPARE(clearDuplicateShortcuts(three), 2);
    QCOMPARE(three[0], QStringLiteral("F1"));
}

void TestMenuFiles::overviewFindsDuplicatePairs()
{
    // A pair holds the indices of both rows, compared case-insensitively with empty rows skipped:
    // "Ctrl+S" at 1 and "CTRL+S" at 4.
    const QStringList shortcuts{QString(), QStringLiteral("Ctrl+S"), QString(), QStringLiteral("F2"),
                                QStringLiteral("CTRL+S")};
    const QList<std::pair<int, int>> expected{{1, 4}};
    QCOMPARE(duplicateShortcutPairs(shortcuts), expected);
}

void TestMenuFiles::sortsOverview()
{
    // Each row is a group, a title, a key and a number; the numbers 0 to 3 give the starting
    // order.
    QList<OverviewRow> rows{{QStringLiteral("Menü"), QStringLiteral("b"), kCtrl | Qt::Key_A, 0},
                            {QStringLiteral("Menü"), QStringLiteral("c"), Qt::Key_F2, 1},
                            {QStringLiteral("Editor"), QStringLiteral("a"), kShift | Qt::Key_F1, 2},
                            {QStringLiteral("Editor"), QStringLiteral("d"), Qt::Key_B, 3}};
    auto titles = [&rows] {
        QString t;
        for (const OverviewRow &r : rows)
            t += r.title;
        return t;
    };
    sortOverview(rows, OverviewSort::ByTitle);
    QCOMPARE(titles(), QStringLiteral("abcd"));
    // By shortcut text: "B" < "Ctrl+A" < "F2" < "Shift+F1" gives d, b, c, a.
    sortOverview(rows, OverviewSort::ByShortcut); // "B", "Ctrl+A", "F2", "Shift+F1"
    QCOMPARE(titles(), QStringLiteral("dbca"));
    // By integer code, so plain keys come before modified ones: B, F2, Shift+F1, Ctrl+A gives d,
    // c, a, b.
    sortOverview(rows, OverviewSort::ByGroup); // 0x42, 0x71, 0x2070, 0x4041: plain keys first
    QCOMPARE(titles(), QStringLiteral("dcab"));
    // ByMenu brings back the starting order given by the numbers; sorting groups alphabetically
    // would put the Editor rows first.
    sortOverview(rows, OverviewSort::ByMenu);
    QCOMPARE(titles(), QStringLiteral("bcad"));
}

void TestMenuFiles::htmlIsEscaped()
{
    // A title, two headers, one row and a colour for that row.
    const QString html = htmlTable(QStringLiteral("T<1>"), {QStringLiteral("Nr:"), QStringLiteral("Titel")},
                                   {{QStringLiteral("1"), QStringLiteral("<b>&Öffnen\"")}}, {QStringLiteral("#DAE7FE")});
    QVERIFY(html.startsWith(QStringLiteral("<!DOCTYPE html>")));
    QVERIFY(html.contains(QStringLiteral("<title>T&lt;1&gt;</title>")));
    QVERIFY(html.contains(QStringLiteral("<th>Nr:</th><th>Titel</th>")));
    // Cell text is escaped, so the "<b>" in a title cannot become markup, while the colour becomes
    // a style on the row.
    QVERIFY(html.contains(QStringLiteral("<tr style=\"background-color:#DAE7FE\"><td>1</td><td>&lt;b&gt;&amp;Öffnen&quot;</td></tr>")));
    QVERIFY(!html.contains(QStringLiteral("<b>")));
}

// No widgets are made, so the test runs without a QApplication.
QTEST_APPLESS_MAIN(TestMenuFiles)
#include "tst_menufiles.moc"
