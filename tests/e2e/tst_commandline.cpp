// The program started from a terminal: help, version, wrong calls and the batch commands on
// real files, with the exit codes and messages a script sees.
#include "search/replacescript.h"
#include "support/testfiles.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Result of one run. exitCode stays -1 when the run timed out or ended abnormally, so any
// comparison with a real exit code fails.
struct ProgramRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the built program to its end on the home folder `home` in the given language.
ProgramRun runQuillon(const QStringList &args, const QString &home, const QString &lang = QStringLiteral("de_DE.UTF-8"))
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // QUILLON_HOME points the program at a folder under the temporary dir. terminalAnswers checks
    // afterwards that this folder still does not exist.
    env.insert(QStringLiteral("QUILLON_HOME"), home);
    // The offscreen platform lets the program start without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("LANG"), lang);
    // LC_ALL overrides LANG, so both are set to make the locale reliable. The tests expect German
    // messages by default and English ones with "C".
    env.insert(QStringLiteral("LC_ALL"), lang);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(QUILLON_BINARY_DIR "/quillon"), args);
    // Waits at most 60 s. On timeout the child is killed and reaped, and an empty ProgramRun is
    // returned (exit code -1, no output).
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    // An abnormal end counts as -1, like a timeout. Output is decoded as UTF-8, which the German
    // quotation marks in the expected messages rely on.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// C source with no indentation and LF breaks, the input of the structure and dry-run tests.
const QByteArray kUnindentedC = "int main()\n{\nif (a) {\nb = 1;\n}\nreturn 0;\n}\n";
// The expected result, indented four blanks per brace level and written with CRLF. The tests strip
// the CR before comparing, because the input file uses LF.
const QByteArray kIndentedC = "int main()\r\n{\r\n    if (a) {\r\n        b = 1;\r\n    }\r\n    return 0;\r\n}\r\n";
} // namespace

// Each slot runs the program as a separate process on files in one temporary dir that all slots
// share. Every slot writes its files fresh before using them.
class TestCommandLine : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // A folder that no test creates, so its existence after a run shows that the program made its
    // user folders.
    QString home() const { return dir.path() + QStringLiteral("/home"); }
    // Path of a test file directly in the temporary dir; for example, file("main.c") gives
    // "<dir>/main.c".
    QString file(const char *name) const { return dir.path() + u'/' + QLatin1String(name); }

private slots:
    // Each row gives the arguments, the locale, the exit code and a text that stdout and stderr
    // must each contain. An empty text matches any output. Help and version end with 0, and every
    // misuse ends with 2.
    void terminalAnswers_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("outHas");
        QTest::addColumn<QString>("errHas");
        QTest::newRow("help german") << QStringList{"--help"} << "de_DE.UTF-8" << 0 << "--batch BEFEHL" << "";
        QTest::newRow("help lists commands") << QStringList{"-h"} << "de_DE.UTF-8" << 0 << "replace-script" << "";
        QTest::newRow("help english") << QStringList{"--help"} << "C" << 0 << "Exit codes" << "";
        QTest::newRow("version german") << QStringList{"--version"} << "de_DE.UTF-8" << 0 << "Editor für Quelltexte" << "";
        QTest::newRow("version english") << QStringList{"--version"} << "C" << 0 << "Quillon 0." << "";
        // Misuse rows expect a German message on stderr that names the offending word in „“
        // quotes.
        QTest::newRow("unknown option") << QStringList{"--frobnicate"} << "de_DE.UTF-8" << 2 << ""
                                        << "Unbekannte Option „--frobnicate“";
        QTest::newRow("batch without command") << QStringList{"--batch"} << "de_DE.UTF-8" << 2 << ""
                                               << "--batch braucht einen Befehl";
        QTest::newRow("unknown command") << QStringList{"--batch", "polish", "x.c"} << "de_DE.UTF-8" << 2 << ""
                                         << "Unbekannter Befehl „polish“";
        // The missing --script is reported as misuse, so x.c never has to exist. The same holds
        // for the rows that follow.
        QTest::newRow("missing value") << QStringList{"--batch", "replace-script", "x.c"} << "de_DE.UTF-8" << 2 << ""
                                       << "braucht die Option --script";
        QTest::newRow("no file") << QStringList{"--batch", "brace-indent"} << "de_DE.UTF-8" << 2 << ""
                                 << "Keine Datei angegeben";
        QTest::newRow("bad style") << QStringList{"--batch", "line-breaks", "--style", "vertical", "x.c"}
                                   << "de_DE.UTF-8" << 2 << "" << "Ungültiger Wert „vertical“ für --style";
    }
    void terminalAnswers()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, lang);
        const ProgramRun r = runQuillon(args, home(), lang);
        QFETCH(int, exitCode);
        QCOMPARE(r.exitCode, exitCode);
        QFETCH(QString, outHas);
        QFETCH(QString, errHas);
        // On failure the whole stream is printed as the message, not only the expected part.
        QVERIFY2(r.out.contains(outHas), qPrintable(r.out));
        QVERIFY2(r.err.contains(errHas), qPrintable(r.err));
        // Nothing of this creates the user's folders.
        QVERIFY(!QDir(home()).exists());
    }

    // A C file structured by the shipped rules of its language and by brace nesting, written back.
    void structureCFile_data()
    {
        QTest::addColumn<QStringList>("command");
        // The rows reach the same layout in three ways: rules picked by language name, the same
        // rules file given by path, and plain brace nesting.
        QTest::newRow("rules by language") << QStringList{"structure", "--language", "CandCPlusPlus"};
        QTest::newRow("rules file") << QStringList{"structure", "--rules", QStringLiteral(QUILLON_DATA "/CandCPlusPlus.struc")};
        QTest::newRow("brace indent") << QStringList{"brace-indent"};
    }
    void structureCFile()
    {
        QFETCH(QStringList, command);
        const QString c = file("main.c");
        // Rewritten for every row, because each row changes main.c in place.
        writeFile(c, kUnindentedC);
        // Produces, for example, --batch structure --language CandCPlusPlus <dir>/main.c.
        const ProgramRun r = runQuillon(QStringList{"--batch"} + command + QStringList{c}, home());
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        // Read as LF, written back with the file's own breaks.
        QCOMPARE(readFile(c), QByteArray(kIndentedC).replace("\r\n", "\n"));
    }

    void dryRunPrintsDiffAndKeepsFile()
    {
        const QString c = file("dry.c");
        writeFile(c, kUnindentedC);
        // With --dry-run the program prints a unified diff to stdout and leaves the file
        // untouched, as the next two checks show.
        const ProgramRun r = runQuillon({"--batch", "brace-indent", "--dry-run", c}, home());
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(readFile(c), kUnindentedC);
        // Both header lines show the path with native separators.
        const QString shown = QDir::toNativeSeparators(c);
        // In @@ -1,7 +1,7 @@ each side has seven lines: the first two and the last line are
        // context, and four lines are replaced.
        QCOMPARE(r.out, QStringLiteral("--- %1\n+++ %1\n@@ -1,7 +1,7 @@\n int main()\n {\n"
                                       "-if (a) {\n-b = 1;\n-}\n-return 0;\n"
                                       "+    if (a) {\n+        b = 1;\n+    }\n+    return 0;\n }\n")
                            .arg(shown));
        // An unchanged file gives no diff at all.
        writeFile(c, QByteArray(kIndentedC).replace("\r\n", "\n"));
        // A second run on text that is already indented must print nothing.
        QCOMPARE(runQuillon({"--batch", "brace-indent", "--dry-run", c}, home()).out, QString());
    }

    // One script over three files; a missing fourth is named and makes the exit code 1, the others are still done.
    void replaceScriptOverThreeFiles()
    {
        // A literal replacement, followed by a regular-expression record that turns each run of
        // digits into N.
        SearchRecord colour;
        colour.searchText = QStringLiteral("colour");
        colour.replaceText = QStringLiteral("color");
        SearchRecord digits;
        digits.searchText = QStringLiteral("[0-9]+");
        digits.replaceText = QStringLiteral("N");
        digits.regularExpression = true;
        const QString script = file("fix.obj");
        // save returns an error text, which is empty on success.
        QVERIFY(ReplaceScript::save(script, {colour, digits}).isEmpty());

        // r1 has both kinds of match, r2 has none, and r3 has two literal matches and a CRLF break
        // that must survive: "colour colour 22\r\n" becomes "color color N\r\n".
        const QStringList names = {file("r1.txt"), file("r2.txt"), file("r3.txt")};
        writeFile(names[0], "colour 1\n");
        writeFile(names[1], "no change\n");
        writeFile(names[2], "colour colour 22\r\n");
        const QString missing = file("gone.txt");
        // The missing file comes last. Exit code 1 marks a failed file, unlike 2 for misuse, and
        // the three files before it must still be rewritten.
        const ProgramRun r = runQuillon(QStringList{"--batch", "replace-script", "--script", script} + names + QStringList{missing}, home());
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(QDir::toNativeSeparators(missing)), qPrintable(r.err));
        QCOMPARE(readFile(names[0]), QByteArray("color N\n"));
        QCOMPARE(readFile(names[1]), QByteArray("no change\n"));
        QCOMPARE(readFile(names[2]), QByteArray("color color N\r\n"));
    }

    void formatConversions_data()
    {
        QTest::addColumn<QStringList>("command");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("lf to crlf") << QStringList{"line-breaks", "--style", "crlf"} << QByteArray("a\nb\n")
                                    << QByteArray("a\r\nb\r\n");
        // The style value is accepted both as a separate word and in the --style=cr form.
        QTest::newRow("crlf to cr") << QStringList{"line-breaks", "--style=cr"} << QByteArray("a\r\nb")
                                    << QByteArray("a\rb");
        // With width 4 one tab becomes four blanks; with width 2 four blanks become two tabs.
        QTest::newRow("tabs to blanks") << QStringList{"tabs-to-blanks", "--tab-width", "4"} << QByteArray("\tx\n")
                                        << QByteArray("    x\n");
        QTest::newRow("blanks to tabs") << QStringList{"blanks-to-tabs", "--tab-width", "2"} << QByteArray("    x\n")
                                        << QByteArray("\t\tx\n");
        // Each of the two single non-ASCII bytes becomes a two-byte UTF-8 sequence, and the three
        // BOM bytes EF BB BF go in front.
        QTest::newRow("ansi to utf-8 with bom") << QStringList{"encoding", "--to", "utf-8-bom"} << QByteArray("gr\xfc\xdf\n")
                                                << QByteArray("\xef\xbb\xbfgr\xc3\xbc\xc3\x9f\n");
        // The size 6 is given because the bytes contain NULs, where the plain char-pointer
        // constructor would stop. The output is the FF FE BOM followed by two little-endian bytes
        // per character.
        QTest::newRow("utf-8 to utf-16le") << QStringList{"encoding", "--to", "utf-16le"} << QByteArray("\xc3\xa4\n")
                                           << QByteArray("\xff\xfe\xe4\x00\n\x00", 6);
    }
    void formatConversions()
    {
        QFETCH(QStringList, command);
        QFETCH(QByteArray, before);
        const QString f = file("conv.txt");
        writeFile(f, before);
        const ProgramRun r = runQuillon(QStringList{"--batch"} + command + QStringList{f}, home());
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        // QTEST compares with the "after" column of the current row.
        QTEST(readFile(f), "after");
    }

    // A file that cannot be written back keeps its text; the message names it.
    void unwritableFileFails()
    {
        // root ignores folder permissions, so the write would succeed and the test would mean
        // nothing.
        if (::geteuid() == 0)
            QSKIP("root writes into read-only folders");
        const QString sub = file("locked");
        QDir().mkpath(sub);
        const QString f = sub + QStringLiteral("/x.c");
        writeFile(f, kUnindentedC);
        // Only the folder loses its write permission; the file keeps its own mode.
        QFile::setPermissions(sub, QFile::ReadOwner | QFile::ExeOwner);
        const ProgramRun r = runQuillon({"--batch", "brace-indent", f}, home());
        // Restored right after the run, before any check can fail and return, so that the
        // temporary dir can be removed at cleanup.
        QFile::setPermissions(sub, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(QDir::toNativeSeparators(f)), qPrintable(r.err));
        QCOMPARE(readFile(f), kUnindentedC);
    }

    // A Pascal program is indented by blocks; one nested too deeply is refused with the line named.
    void pascalStructure()
    {
        const QString f = file("p.pas");
        writeFile(f, "begin\nx := 1;\nend.\n");
        ProgramRun r = runQuillon({"--batch", "pascal-structure", f}, home());
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        // Either two or four blanks per block level are accepted.
        QVERIFY2(readFile(f).startsWith("begin\n  x := 1;") || readFile(f).startsWith("begin\n    x := 1;"),
                 readFile(f).constData());
        const QByteArray tooDeep = QByteArray(" begin\n").repeated(101);
        writeFile(f, tooDeep);
        r = runQuillon({"--batch", "pascal-structure", f}, home());
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(QDir::toNativeSeparators(f) + ": Tokenstack overflow in Zeile 101"), qPrintable(r.err));
        // The refused file stays unchanged, byte for byte.
        QCOMPARE(readFile(f), tooDeep);
    }
};

// The test needs no GUI of its own, because the program runs as a child process.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
