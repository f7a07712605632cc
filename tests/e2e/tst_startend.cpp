/*
 * Runs the real program as a child process on a fresh temporary home folder, stops it with SIGTERM
 * and then inspects what it left there. The first test waits for the settings folder to appear,
 * then checks the whole folder set, that every shipped file of three kinds in the binary folder
 * was copied, and the exact order and values of the leading Editor keys in the settings file. The
 * second seeds a settings file whose highlighter count is far larger than the rows present. It
 * checks that the program still ends normally on SIGTERM, and checks the count it leaves and the
 * row that was there.
 */
#include "platform/inifile.h"
#include "support/programprocess.h"
#include "support/testfiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

// Starts the real program on an empty home folder, ends it with SIGTERM and checks what it
// left on disk: the folders, the first-run copies and the settings file.
class TestStartEnd : public QObject {
    Q_OBJECT
private slots:
    void firstRunThenSigterm()
    {
        QTemporaryDir home;
        const QString binDir = QStringLiteral(QUILLON_BINARY_DIR);
        QProcess quillon;
        startProgram(quillon, home.path());
        QVERIFY2(quillon.waitForStarted(10000), qPrintable(quillon.errorString()));

        const QString root = home.path() + QStringLiteral("/Quillon/");
        QElapsedTimer t;
        t.start();
        // Polls every 50 ms for up to 30 s and stops early if the program has ended, so a crash at
        // start shows as the failing check below instead of a long wait.
        while (!QDir(root + "Einstellungen").exists() && t.elapsed() < 30000 && quillon.state() == QProcess::Running)
            QTest::qWait(50);
        QVERIFY2(QDir(root + "Einstellungen").exists(), "the settings folder was not created");
        QTest::qWait(1000); // let the main window come up and take over the signals
        ::kill(pid_t(quillon.processId()), SIGTERM);
        QVERIFY2(quillon.waitForFinished(30000), "the program did not end on SIGTERM");
        // NormalExit means the program caught SIGTERM and ended on its own; a process killed by
        // the unhandled signal would report CrashExit.
        QCOMPARE(quillon.exitStatus(), QProcess::NormalExit);

        for (const char *f : {"Vorlagen", "Textbloecke", "Highlighter", "AutoSave", "Makros", "CodeVorlagen", "Einstellungen"})
            QVERIFY2(QDir(root + QLatin1String(f)).exists(), f);

        // Every shipped file of these kinds was copied.
        const std::pair<QStringList, const char *> copies[] = {
            {{"*.dci"}, "CodeVorlagen"}, {{"*.def", "*.struc"}, "Highlighter"}, {{"tokens.key"}, "Einstellungen"}};
        // For each kind both folders are listed with the same patterns and compared as lists, so a
        // missing, extra or renamed copy fails.
        for (const auto &[patterns, folder] : copies) {
            const QStringList shipped = QDir(binDir).entryList(patterns, QDir::Files);
            // An empty shipped list would make the comparison below pass with nothing copied, so
            // it is rejected first.
            QVERIFY2(!shipped.isEmpty(), qPrintable(patterns.join(' ')));
            const QStringList copied = QDir(root + QLatin1String(folder)).entryList(patterns, QDir::Files);
            QCOMPARE(copied, shipped);
        }

        const QString settingsFile = root + QStringLiteral("Einstellungen/quillon.ini");
        QVERIFY(QFile::exists(settingsFile));
        const IniFile ini(settingsFile);
        const std::pair<const char *, const char *> editor[] = {
            {"Tabwidth", "4"}, {"Rand", "80"}, {"Autosave", "0"}, {"Highlighterwahl", "0"}, {"Backup", "1"},
            {"ExtraLineSpacing", "0"}, {"Farbe", "-16777211"}, {"AktivelineFarbe", "65535"}, {"HorizScrollbar", "1"},
            {"VertScrollbar", "1"}, {"Wordwrap", "0"}, {"NurLesen", "0"}, {"NoQuestionOverwrite", "0"},
            {"DokuatStart", "0"}, {"LinkerRand", "0"}, {"SelectionAsText", "0"}, {"Kommentare", "0"},
            {"Klammern", "0"}, {"RundeKlammern", "0"}, {"Haupttoolpalette", "1"}, {"Editortoolpalette", "1"},
            {"KeineErweiterung", "1"}, {"Highlightersuchpalette", "1"}, {"StrukterEinruecken", "0"}};
        const QStringList keys = ini.keys(QStringLiteral("Editor"));
        // Keys are compared by position, so the Editor section must begin with exactly these keys
        // in this order; further keys after them are allowed.
        QVERIFY(keys.size() >= int(std::size(editor)));
        for (int i = 0; i < int(std::size(editor)); ++i) {
            QCOMPARE(keys[i], QLatin1String(editor[i].first));
            QCOMPARE(ini.readString(QStringLiteral("Editor"), keys[i]), QLatin1String(editor[i].second));
        }
        QCOMPARE(ini.readString(QStringLiteral("Einstellungen"), QStringLiteral("editoptions")), QStringLiteral("59755005"));
        QCOMPARE(ini.readString(QStringLiteral("Einstellungen"), QStringLiteral("Theme")), QStringLiteral("Windows"));
    }

    // A damaged count in the settings file: the start neither hangs nor ignores SIGTERM while
    // it shows its warning, and the table is written back with the rows that exist.
    void damagedCountThenSigterm()
    {
        QTemporaryDir home;
        const QString settings = home.path() + QStringLiteral("/Quillon/Einstellungen/");
        const QString settingsFile = settings + QStringLiteral("quillon.ini");
        writeFile(settingsFile, "[Highlighter]\r\nAnzahl=2000000000\r\n[Eintrag0]\r\nBezeichnung=Pascal\r\nFilter=*.pas\r\n");

        QProcess quillon;
        startProgram(quillon, home.path());
        QVERIFY(quillon.waitForStarted(10000));
        // The fixed wait expects the start to have reached its warning by then; the state check
        // confirms the program has not ended by itself.
        QTest::qWait(8000); // its warning is open now
        QCOMPARE(quillon.state(), QProcess::Running);
        ::kill(pid_t(quillon.processId()), SIGTERM);
        QVERIFY2(quillon.waitForFinished(30000), "the program did not end on SIGTERM");
        QCOMPARE(quillon.exitStatus(), QProcess::NormalExit);
        QCOMPARE(quillon.exitCode(), 0);
        const IniFile ini(settingsFile);
        // The default of -1 tells a missing key apart from a count that was actually written.
        QCOMPARE(ini.readInteger(QStringLiteral("Highlighter"), QStringLiteral("Anzahl"), -1), 0);
        QCOMPARE(ini.readString(QStringLiteral("Eintrag0"), QStringLiteral("Bezeichnung")), QStringLiteral("Pascal"));
    }
};

QTEST_GUILESS_MAIN(TestStartEnd)
#include "tst_startend.moc"
