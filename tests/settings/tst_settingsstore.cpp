/*
 * Tests the settings store end to end: folder setup on first and later runs, reading the settings
 * file at start and writing it at end, backup refresh and restore, and the handling of damaged,
 * unreadable or read-only files. It also tests the pure helpers for window clamping, form section
 * names and day numbers. The file tests call prepare(), which resolves folders under the shared
 * program folder and resets the global editor settings, and then call setupFolders() before any
 * read or write. init() gives every test a fresh TestHome.
 */
#include "platform/inifile.h"
#include "settings/editorsettings.h"
#include "settings/folders.h"
#include "settings/formstatecore.h"
#include "settings/settingsstore.h"
#include "settings/windowgeometry.h"
#include "support/testfiles.h"
#include "support/testhome.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Lists the files next to the settings file whose names start with its file name followed by
// ".defekt", which are the copies kept of a damaged file; folders are not counted.
QStringList damagedCopies(const QString &settingsFile)
{
    const QFileInfo fi(settingsFile);
    return QDir(fi.path()).entryList({fi.fileName() + QStringLiteral(".defekt*")}, QDir::Files);
}
} // namespace

class TestSettingsStore : public QObject {
    Q_OBJECT
private:
    // Replaced by a new TestHome in init() and destroyed in cleanup(), so each test starts from
    // its own home.
    std::unique_ptr<TestHome> home;
    // One temporary program folder serves the whole test object; init() rewrites its data files
    // before every test.
    QTemporaryDir program;

    // A program folder with data files to copy, and the folders resolved for it.
    Folders prepare()
    {
        // The store functions share the global folders and editor settings, so they are set here,
        // and the settings go back to defaults so values from an earlier test do not leak.
        const Folders f = Folders::resolve(program.path(), QStringLiteral("quillon"));
        setFolders(f);
        editorSettings() = EditorSettings();
        return f;
    }

private slots:
    void init()
    {
        home = std::make_unique<TestHome>();
        // Each file holds "inhalt " plus its own name, so a copy can be matched to its source by
        // content; other.txt has an extension that none of the target folders take.
        for (const char *n : {"a.dci", "b.dci", "c.def", "d.struc", "tokens.key", "other.txt"})
            writeFile(program.filePath(QLatin1String(n)), QByteArray("inhalt ") + n);
    }
    void cleanup() { home.reset(); }

    void firstRunCreatesFoldersAndCopies()
    {
        const Folders f = prepare();
        // An empty list means no problems were reported.
        QVERIFY(setupFolders(f).isEmpty());
        for (const QString &p : {f.templates, f.textBlocks, f.highlighters, f.autoSave, f.macros, f.codeTemplates, f.settings})
            QVERIFY2(QDir(p).exists(), qPrintable(p));
        QVERIFY(QDir(f.profile).exists());
        // entryList sorts by name, so these lists are exact: .dci files go to the code templates,
        // .def and .struc to the highlighters, tokens.key to settings, and other.txt to none of
        // these three.
        QCOMPARE(QDir(f.codeTemplates).entryList(QDir::Files), QStringList({"a.dci", "b.dci"}));
        QCOMPARE(QDir(f.highlighters).entryList(QDir::Files), QStringList({"c.def", "d.struc"}));
        QCOMPARE(QDir(f.settings).entryList(QDir::Files), QStringList({"tokens.key"}));
        QCOMPARE(readFile(f.settings + "tokens.key"), QByteArray("inhalt tokens.key"));
        // The settings folder path ends in a separator, since the file name is appended to it
        // directly.
        QCOMPARE(f.settingsFile, f.settings + "quillon.ini");
    }

    void laterRunLeavesMissingFoldersAlone()
    {
        const Folders f = prepare();
        // This first call counts as the first run; after it, the deleted folder and file must not
        // come back.
        setupFolders(f);
        QVERIFY(QDir(f.macros).removeRecursively());
        QFile::remove(f.settings + "tokens.key");
        QVERIFY(setupFolders(f).isEmpty());
        QVERIFY(!QDir(f.macros).exists());
        QVERIFY(!QFile::exists(f.settings + "tokens.key"));
    }

    void editorSectionWrittenInOrderWithDefaults()
    {
        const Folders f = prepare();
        setupFolders(f);
        // No settings file exists yet, so the start reads nothing, reports nothing and leaves the
        // defaults in place.
        QVERIFY(readSettingsAtStart().isEmpty());
        QVERIFY(writeSettingsAtEnd().isEmpty());
        const IniFile ini(f.settingsFile);
        const QStringList expectedKeys = {"Tabwidth", "Rand", "Autosave", "Highlighterwahl", "Backup", "ExtraLineSpacing",
                                          "Farbe", "AktivelineFarbe", "HorizScrollbar", "VertScrollbar", "Wordwrap",
                                          "NurLesen", "NoQuestionOverwrite", "DokuatStart", "LinkerRand",
                                          "SelectionAsText", "Kommentare", "Klammern", "RundeKlammern", "Haupttoolpalette",
                                          "Editortoolpalette", "KeineErweiterung", "Highlightersuchpalette",
                                          "StrukterEinruecken"};
        // Only the leading keys are compared, so further keys after these in the Editor section do
        // not fail the test; the order checked is the order of writing.
        QCOMPARE(ini.keys("Editor").mid(0, expectedKeys.size()), expectedKeys);
        const QStringList expectedValues = {"4", "80", "0", "0", "1", "0", QString::number(int(0xFF000005)),
                                            QString::number(0x0000FFFF), "1", "1", "0", "0", "0", "0", "0", "0", "0",
                                            "0", "0", "1", "1", "1", "1", "0"};
        for (int i = 0; i < expectedKeys.size(); ++i)
            QCOMPARE(ini.readString("Editor", expectedKeys[i]), expectedValues[i]);
        // Besides the Editor section, the end also writes defaults into the Einstellungen section.
        QCOMPARE(ini.readString("Einstellungen", "editoptions"), QStringLiteral("59755005"));
        QCOMPARE(ini.readString("Einstellungen", "Theme"), QStringLiteral("Windows"));
    }

    void valuesSurviveARunAndOtherSectionsStay()
    {
        const Folders f = prepare();
        setupFolders(f);
        // The file starts with a section the store does not handle and holds an unknown key in
        // Editor, which checks that writing merges rather than replaces.
        writeFile(f.settingsFile, "[Highlighter]\nAnzahl=3\n[Editor]\nTabwidth=8\nEigenerSchluessel=x\n[Einstellungen]\neditoptions=5\n");
        QVERIFY(readSettingsAtStart().isEmpty());
        QCOMPARE(editorSettings().tabWidth, 8);
        // editoptions is read from the Einstellungen section into editOptions, an unsigned field.
        QCOMPARE(editorSettings().editOptions, 5u);
        editorSettings().rand = 100;
        QVERIFY(writeSettingsAtEnd().isEmpty());
        const IniFile ini(f.settingsFile);
        // The foreign section keeps its place at the front and its value, and the unknown key in
        // Editor survives; Tabwidth keeps the 8 that was read, and Rand gets the changed 100.
        QCOMPARE(ini.sections().first(), QStringLiteral("Highlighter"));
        QCOMPARE(ini.readInteger("Highlighter", "Anzahl", 0), 3);
        QCOMPARE(ini.readString("Editor", "EigenerSchluessel"), QStringLiteral("x"));
        QCOMPARE(ini.readInteger("Editor", "Tabwidth", 0), 8);
        QCOMPARE(ini.readInteger("Editor", "Rand", 0), 100);
    }

    void windowClamping_data()
    {
        QTest::addColumn<QRect>("stored");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("fits") << QRect(10, 20, 800, 600) << QRect(10, 20, 800, 600);
        // On a 1920 by 1080 screen the expected limits are these: width and height at most 1888
        // and 1048, which is 32 less than the screen; left and top from 0 up to 1888 and 1048, so
        // at least 32 pixels stay on screen; width and height at least 32. Here 5000 by 4000
        // shrinks to 1888 by 1048.
        QTest::newRow("larger than screen") << QRect(0, 0, 5000, 4000) << QRect(0, 0, 1888, 1048);
        QTest::newRow("negative left and top") << QRect(-50, -7, 800, 600) << QRect(0, 0, 800, 600);
        // Left 3000 and top 2000 move back to 1888 and 1048 while the size of 800 by 600 stays, so
        // the window may reach past the screen edge.
        QTest::newRow("off to the right and below") << QRect(3000, 2000, 800, 600) << QRect(1888, 1048, 800, 600);
        // Width 3 and height 0 both grow to the minimum of 32.
        QTest::newRow("too small") << QRect(5, 5, 3, 0) << QRect(5, 5, 32, 32);
    }
    void windowClamping()
    {
        QFETCH(QRect, stored);
        QFETCH(QRect, expected);
        QCOMPARE(clampWindowGeometry(stored, QSize(1920, 1080)), expected);
    }

    void sectionName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("section");
        QTest::newRow("plain") << "Suchdialog" << "Suchdialog";
        // The section is the text before the first underscore, so numbered copies of a form share
        // one section; a name that starts with an underscore gives an empty section.
        QTest::newRow("numbered copy") << "Dlg_2" << "Dlg";
        QTest::newRow("first underscore") << "A_b_c" << "A";
        QTest::newRow("leading underscore") << "_x" << "";
    }
    void sectionName()
    {
        QFETCH(QString, name);
        QFETCH(QString, section);
        QCOMPARE(formSectionName(name), section);
    }

    void dateAsDays_data()
    {
        QTest::addColumn<QDateTime>("dt");
        QTest::addColumn<double>("days");
        // Day 0 is 1899-12-30 at midnight, so 1900-01-01 is day 2; the time of day is the
        // fraction, with 12:00 giving 12/24 = 0.5 and 06:00 giving 6/24 = 0.25.
        QTest::newRow("day zero") << QDateTime(QDate(1899, 12, 30), QTime(0, 0)) << 0.0;
        QTest::newRow("1900-01-01") << QDateTime(QDate(1900, 1, 1), QTime(0, 0)) << 2.0;
        QTest::newRow("noon") << QDateTime(QDate(2000, 1, 1), QTime(12, 0)) << 36526.5;
        QTest::newRow("six in the morning") << QDateTime(QDate(2024, 2, 29), QTime(6, 0)) << 45351.25;
    }
    void dateAsDays()
    {
        QFETCH(QDateTime, dt);
        QFETCH(double, days);
        // Both directions are checked, so the conversion must round-trip without drift.
        QCOMPARE(dateTimeToDays(dt), days);
        QCOMPARE(daysToDateTime(days), dt);
    }

    void backupRefreshedWhenMarked()
    {
        const Folders f = prepare();
        setupFolders(f);
        // The file carries the [Check] WroteSuccesful=1 marker, while the older backup differs in
        // a=0, so a refresh must overwrite the backup with the current file.
        writeFile(f.settingsFile, "[Check]\nWroteSuccesful=1\n[X]\na=1\n");
        writeFile(settingsBackupName(f.settingsFile), "[X]\na=0\n");
        const BackupCheck r = refreshOrRestoreBackup(f.settingsFile);
        QVERIFY(!r.restored);
        // The backup name replaces the .ini suffix with .bak in the same folder.
        QCOMPARE(settingsBackupName(f.settingsFile), f.settings + "quillon.bak");
        QCOMPARE(readFile(f.settings + "quillon.bak"), readFile(f.settingsFile));
    }

    void damagedFileRestoredFromBackup()
    {
        const Folders f = prepare();
        setupFolders(f);
        const QByteArray good = "[Check]\nWroteSuccesful=1\n[X]\na=1\n";
        // Without the [Check] marker the file counts as damaged, while the backup has the marker,
        // so the backup is restored over the file.
        const QByteArray damaged = "[X]\na=2\n";
        writeFile(f.settingsFile, damaged);
        writeFile(f.settings + "quillon.bak", good);
        const BackupCheck r = refreshOrRestoreBackup(f.settingsFile);
        QVERIFY(r.restored);
        QVERIFY(r.problems.isEmpty());
        QCOMPARE(readFile(f.settingsFile), good);
        // The replaced file is kept, not lost.
        QCOMPARE(readFile(r.keptCopy), damaged);
    }

    void damagedFileWithoutBackupStays()
    {
        const Folders f = prepare();
        setupFolders(f);
        // A damaged file with no backup is left unchanged, and no backup is made from it.
        writeFile(f.settingsFile, "[X]\na=2\n");
        const BackupCheck r = refreshOrRestoreBackup(f.settingsFile);
        QVERIFY(!r.restored);
        QCOMPARE(readFile(f.settingsFile), QByteArray("[X]\na=2\n"));
        QVERIFY(!QFile::exists(f.settings + "quillon.bak"));
    }

    // Damaged content: the start reports it naming the file, keeps what it could read and a
    // copy of the whole file; the end writes a clean file.
    void damagedSettingsFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("hint");
        // The explicit length of 31 keeps the embedded NUL bytes, which would otherwise end the
        // literal at the first \x00. Every row starts with a valid Tabwidth=6, which the test
        // expects to survive the damage.
        QTest::newRow("binary") << QByteArray("[Editor]\nTabwidth=6\n\x00\x01\x02\xff\xfe[Mai\x00n\n", 31) << "Binärdaten";
        QTest::newRow("truncated") << QByteArray("[Editor]\nTabwidth=6\nRand=120\nHorizScr") << "Zeile 4";
        // A value that is not a number is reported by its key name.
        QTest::newRow("not a number") << QByteArray("[Editor]\nTabwidth=6\nRand=abc\n") << "Rand";
    }
    void damagedSettingsFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, hint);
        const Folders f = prepare();
        setupFolders(f);
        writeFile(f.settingsFile, content);
        const QStringList problems = readSettingsAtStart();
        QCOMPARE(problems.size(), 1);
        // The problem names the file with native separators, as a user would see it.
        QVERIFY2(problems.first().contains(QDir::toNativeSeparators(f.settingsFile)), qPrintable(problems.first()));
        QVERIFY2(problems.first().contains(hint), qPrintable(problems.first()));
        QCOMPARE(editorSettings().tabWidth, 6);
        // Exactly one ".defekt" copy is made, and it holds all of the original bytes, not only the
        // part that could be read.
        QCOMPARE(damagedCopies(f.settingsFile).size(), 1);
        QCOMPARE(readFile(f.settings + damagedCopies(f.settingsFile).first()), content);

        // The end rewrites the file from the settings in memory, so the NUL bytes are gone and
        // Tabwidth 6 is kept.
        QVERIFY(writeSettingsAtEnd().isEmpty());
        const QByteArray written = readFile(f.settingsFile);
        QVERIFY(!written.contains('\0'));
        QCOMPARE(IniFile(f.settingsFile).readInteger("Editor", "Tabwidth", 0), 6);
        // The next start finds nothing to complain about and makes no further copy.
        QVERIFY(readSettingsAtStart().isEmpty());
        QCOMPARE(damagedCopies(f.settingsFile).size(), 1);
    }

    void unreadableSettingsFileIsNotOverwritten()
    {
        const Folders f = prepare();
        setupFolders(f);
        // mkpath creates a folder at the file's own path.
        QVERIFY(QDir().mkpath(f.settingsFile)); // a folder where the file should be cannot be read
        const QStringList atStart = readSettingsAtStart();
        QCOMPARE(atStart.size(), 1);
        QVERIFY(atStart.first().contains(QDir::toNativeSeparators(f.settingsFile)));
        // Nothing could be read, so Tabwidth keeps its default of 4.
        QCOMPARE(editorSettings().tabWidth, 4);
        const QStringList atEnd = writeSettingsAtEnd();
        QCOMPARE(atEnd.size(), 1);
        QVERIFY(atEnd.first().contains(QDir::toNativeSeparators(f.settingsFile)));
        // The write is reported as failed, and the folder is still in place.
        QVERIFY(QFileInfo(f.settingsFile).isDir());
    }

    void settingsFolderThatCannotBeWritten()
    {
        const Folders f = prepare();
        // A plain file stands where the settings folder should be.
        QDir().mkpath(QFileInfo(QDir::cleanPath(f.settings)).path());
        writeFile(QDir::cleanPath(f.settings), "kein Ordner");
        // setupFolders reports the folder it cannot create.
        QVERIFY(!setupFolders(f).isEmpty());
        // Finding no file to read is not counted as a problem at start.
        QVERIFY(readSettingsAtStart().isEmpty());
        const QStringList problems = writeSettingsAtEnd();
        QCOMPARE(problems.size(), 1);
        QVERIFY2(problems.first().contains(QDir::toNativeSeparators(f.settingsFile)), qPrintable(problems.first()));
    }

    void readOnlySettingsFileIsLeftAlone()
    {
        const Folders f = prepare();
        setupFolders(f);
        const QByteArray content = "[Editor]\nTabwidth=6\n";
        writeFile(f.settingsFile, content);
        // Owner and group may only read, so the store must notice that it cannot write.
        QFile::setPermissions(f.settingsFile, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
        QVERIFY(readSettingsAtStart().isEmpty());
        editorSettings().tabWidth = 9;
        const QStringList problems = writeSettingsAtEnd();
        // Write permission is given back before the checks, because a failing check leaves the
        // test at once and would otherwise leave a read-only file in the temporary home.
        QFile::setPermissions(f.settingsFile, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(problems.size(), 1);
        QVERIFY(problems.first().contains(QStringLiteral("schreibgeschützt")));
        QVERIFY(problems.first().contains(QDir::toNativeSeparators(f.settingsFile)));
        // The file keeps its earlier content, and the changed tabWidth of 9 is not written.
        QCOMPARE(readFile(f.settingsFile), content);
    }
};

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
