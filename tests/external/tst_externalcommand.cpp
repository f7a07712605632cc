/*
 * Unit-tests the code that turns a stored program entry into a process start with a program, an
 * argument list, a working folder and environment values. It covers four pieces: splitArguments
 * and quoteArgument, buildCommandLine, parseCompilerLocation, and the writing and reading of
 * entries in the settings file. buildCommandLine picks an entry by the file's extension and fills
 * its placeholders. parseCompilerLocation finds a file, line and column in one line of compiler
 * output. Most tests are data-driven, one row per case. The splitting test also round-trips each
 * expected word through quoteArgument, which ties the quoter to the splitter.
 */
#include "external/argumentsplitter.h"
#include "external/compilerlocation.h"
#include "external/externalcommand.h"
#include "platform/inifile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestExternalCommand : public QObject {
    Q_OBJECT
private slots:
    void splitsLikeAShell_data();
    void splitsLikeAShell();
    void buildsCommand_data();
    void buildsCommand();
    void hostileFileNamesStayOneArgument_data();
    void hostileFileNamesStayOneArgument();
    void noEntryForExtension();
    void programPathWithBlanks();
    void environmentCarriesTheValues();
    void readsCompilerLocations_data();
    void readsCompilerLocations();
    void entriesInSettingsFile();
};

void TestExternalCommand::splitsLikeAShell_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("blanks and tabs") << "a  b\tc " << QStringList{"a", "b", "c"};
    QTest::newRow("double quotes") << R"(gcc "a b.c" x)" << QStringList{"gcc", "a b.c", "x"};
    // Inside single quotes nothing is special: the double quotes and the backslash before n come
    // through unchanged.
    QTest::newRow("single quotes literal") << R"('a "b" \n')" << QStringList{R"(a "b" \n)"};
    QTest::newRow("escapes in double quotes") << R"("a\"b\\c\$d\e")" << QStringList{R"(a"b\c$d\e)"};
    QTest::newRow("backslash outside quotes") << R"(a\ b c\;)" << QStringList{"a b", "c;"};
    // Quoted and unquoted pieces with no blank between them join into one word: -o, x y and z give
    // -ox yz.
    QTest::newRow("joined quoting") << R"(-o"x y"'z')" << QStringList{"-ox yz"};
    QTest::newRow("empty quotes are a word") << R"(a "" b)" << QStringList{"a", "", "b"};
    // No shell operator is interpreted; semicolons, pipes, &&, $( ), > and back quotes are
    // ordinary characters, and words break only at blanks.
    QTest::newRow("shell operators are text") << "a;b | c && $(d) > e `f`" << QStringList{"a;b", "|", "c", "&&", "$(d)", ">", "e", "`f`"};
    QTest::newRow("open quote runs to end") << R"(a "b c)" << QStringList{"a", "b c"};
    // A backslash followed by a line break removes both, so a and b are separated only by the
    // blank before the backslash.
    QTest::newRow("continued line") << "a \\\nb" << QStringList{"a", "b"};
    QTest::newRow("nothing") << "   " << QStringList{};
}

void TestExternalCommand::splitsLikeAShell()
{
    QFETCH(QString, line);
    QFETCH(QStringList, words);
    QCOMPARE(splitArguments(line), words);
    // Each word written back by quoteArgument() splits into itself again.
    QStringList quoted;
    for (const QString &w : words)
        quoted << quoteArgument(w);
    QCOMPARE(splitArguments(quoted.join(u' ')), words);
}

void TestExternalCommand::buildsCommand_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("workingFolder");

    const QString ab = QStringLiteral("/src/a b.pas");
    // The file name with its blank reaches the program as one argument; the working folder is the
    // program's folder with a trailing slash.
    QTest::newRow("blank in name stays one argument")
        << QStringList{".pas /usr/bin/fpc %l"} << ab << "/usr/bin/fpc" << QStringList{ab} << "/usr/bin/";
    // A # after the placeholder has the value split at its blanks: /src/a b.pas becomes the two
    // arguments /src/a and b.pas.
    QTest::newRow("# splits the value") << QStringList{".pas /usr/bin/fpc %l#"} << ab << "/usr/bin/fpc"
                                        << QStringList{"/src/a", "b.pas"} << "/usr/bin/";
    // A # elsewhere in the entry has the same effect and is removed from the text, so f#pc still
    // names the program fpc.
    QTest::newRow("# anywhere") << QStringList{".pas /usr/bin/f#pc %l"} << ab << "/usr/bin/fpc"
                                << QStringList{"/src/a", "b.pas"} << "/usr/bin/";
    // Only the first %l is replaced; the second is passed on as the literal text %l.
    QTest::newRow("only the first %l") << QStringList{".pas fpc %l %l"} << ab << "fpc" << QStringList{ab, "%l"} << "";
    // A file ending in .c is run by the .cpp entry when that entry comes first, so the order of
    // the list decides between such entries.
    QTest::newRow(".c takes the .cpp listed first")
        << QStringList{".cpp g++ %l", ".c gcc %l"} << "/src/x.c" << "g++" << QStringList{"/src/x.c"} << "";
    QTest::newRow("extension compared lower-cased")
        << QStringList{".c gcc %l"} << "/src/X.C" << "gcc" << QStringList{"/src/X.C"} << "";
    // A file without an extension takes the first entry of the list.
    QTest::newRow("no extension takes the first entry")
        << QStringList{".sh sh %l", ".c gcc %l"} << "/src/Makefile" << "sh" << QStringList{"/src/Makefile"} << "";
    // Eight placeholders give seven arguments: with base /src, %v and %p are /src/, %r is a b.txt,
    // and the unquoted %d is empty and drops out, unlike the quoted "%d" of the next row, which
    // stays as an empty argument.
    QTest::newRow("eight placeholders in their order")
        << QStringList{".txt tool %l %e %f %s %v %d %p %r"} << "/src/a b.txt" << "tool"
        << QStringList{"/src/a b.txt", "/src/a b", "a b.txt", "a b", "/src/", "/src/", "a b.txt"} << "";
    QTest::newRow("quoted empty drive stays")
        << QStringList{".txt tool \"%d\" %l"} << "/src/a.txt" << "tool" << QStringList{"", "/src/a.txt"} << "";
    QTest::newRow("placeholders inside words")
        << QStringList{".c gcc -o%e -DNAME=%s %l"} << "/src/m y.c" << "gcc" << QStringList{"-o/src/m y", "-DNAME=m y", "/src/m y.c"} << "";
    // Replaced values are not searched for placeholders again, so the %e and %f inside the file
    // name stay literal.
    QTest::newRow("values are not scanned again")
        << QStringList{".c tool %l %e"} << "/src/%e%f.c" << "tool" << QStringList{"/src/%e%f.c", "/src/%e%f"} << "";
    QTest::newRow("options before the placeholders")
        << QStringList{".c /usr/bin/gcc -Wall -I/opt/inc %l"} << "/src/a.c" << "/usr/bin/gcc"
        << QStringList{"-Wall", "-I/opt/inc", "/src/a.c"} << "/usr/bin/";
    QTest::newRow("quoted program") << QStringList{".c '/opt/my cc/cc' -c %l"} << "/src/a.c" << "/opt/my cc/cc"
                                    << QStringList{"-c", "/src/a.c"} << "/opt/my cc/";
    // %v in the program position puts the program beside the file: /src/ plus build.sh gives
    // /src/build.sh, and that folder becomes the working folder.
    QTest::newRow("program beside the file") << QStringList{".c %vbuild.sh %f"} << "/src/a.c" << "/src/build.sh"
                                             << QStringList{"a.c"} << "/src/";
    // An entry without any placeholder still yields a command, but one with an empty program and
    // no arguments.
    QTest::newRow("no placeholder: nothing to start")
        << QStringList{".c gcc -Wall"} << "/src/a.c" << "" << QStringList{} << "";
}

void TestExternalCommand::buildsCommand()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, file);
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(QString, workingFolder);
    QString error;
    // The third argument is the base folder that %r and relativepath are computed from.
    const std::optional<ExternalCommand> c = buildCommandLine(entries, file, QStringLiteral("/src"), &error);
    QVERIFY2(c, qPrintable(error));
    QCOMPARE(c->program, program);
    QCOMPARE(c->arguments, arguments);
    QCOMPARE(c->workingFolder, workingFolder);
}

// Whatever the name holds, the program gets it as one argument and no shell ever sees it.
void TestExternalCommand::hostileFileNamesStayOneArgument_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("semicolon") << "/src/x; touch pwned.c";
    QTest::newRow("command substitution") << "/src/$(touch pwned).c";
    QTest::newRow("back quotes") << "/src/`touch pwned`.c";
    QTest::newRow("quotes") << R"(/src/a" 'b.c)";
    QTest::newRow("line break") << "/src/a\ntouch pwned.c";
    QTest::newRow("redirection") << "/src/a > b | c.c";
}

void TestExternalCommand::hostileFileNamesStayOneArgument()
{
    QFETCH(QString, file);
    QString error;
    const auto c = buildCommandLine({QStringLiteral(".c /usr/bin/gcc -c %l")}, file, QStringLiteral("/"), &error);
    QVERIFY(c);
    QCOMPARE(c->program, QStringLiteral("/usr/bin/gcc"));
    // The whole name, with its semicolons, quotes, back quotes, line break or redirection, is
    // exactly the second argument, so nothing in it was split or interpreted.
    QCOMPARE(c->arguments, (QStringList{QStringLiteral("-c"), file}));
}

void TestExternalCommand::noEntryForExtension()
{
    QString error;
    QVERIFY(!buildCommandLine({QStringLiteral(".pas fpc %l")}, QStringLiteral("/src/a.py"), QStringLiteral("/"), &error));
    // The message names the extension with its dot; for a file without one the extension is empty,
    // which leaves two blanks in the text.
    QCOMPARE(error, QStringLiteral("Keine Anwendung mit Erweiterung .py verknüpft!"));
    // An empty list fails even for a file without extension, where a list with entries would fall
    // back to its first one.
    QVERIFY(!buildCommandLine({}, QStringLiteral("/src/a"), QStringLiteral("/"), &error));
    QCOMPARE(error, QStringLiteral("Keine Anwendung mit Erweiterung  verknüpft!"));
}

// A program that exists needs no quotes around the blanks of its path.
void TestExternalCommand::programPathWithBlanks()
{
    QTemporaryDir dir;
    const QString program = dir.path() + QStringLiteral("/my tools/run it");
    QVERIFY(QDir().mkpath(dir.path() + QStringLiteral("/my tools")));
    QFile f(program);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    // The entry leaves the blanks in the program path unquoted, and the test expects the existing
    // file to be taken as the whole program; passing nullptr for the error is accepted.
    const auto c = buildCommandLine({".c " + program + " %l"}, QStringLiteral("/src/a.c"), QStringLiteral("/"), nullptr);
    QVERIFY(c);
    QCOMPARE(c->program, program);
    QCOMPARE(c->arguments, QStringList{QStringLiteral("/src/a.c")});
    QCOMPARE(c->workingFolder, dir.path() + QStringLiteral("/my tools/"));
    // execute equals the program path exactly, with no quotes added around its blanks.
    QCOMPARE(c->execute, program);
}

void TestExternalCommand::environmentCarriesTheValues()
{
    const auto c = buildCommandLine({QStringLiteral(".c cc %f")}, QStringLiteral("/home/u/src/a b.c"),
                                    QStringLiteral("/home/u"), nullptr);
    QVERIFY(c);
    // Each placeholder value is also given as a named environment entry; drive is empty, and
    // relativepath is the file relative to the base /home/u.
    const QList<QPair<QString, QString>> expected = {
        {"longname", "/home/u/src/a b.c"}, {"longnamewithoutext", "/home/u/src/a b"}, {"shortname", "a b.c"},
        {"shortnamewithoutext", "a b"},    {"pathname", "/home/u/src/"},              {"drive", ""},
        {"pathonly", "/home/u/src/"},      {"relativepath", "src/a b.c"},
    };
    QCOMPARE(c->environment, expected);
    QCOMPARE(c->execute, QStringLiteral("cc"));
}

void TestExternalCommand::readsCompilerLocations_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("lineNo");
    QTest::addColumn<int>("column");
    QTest::newRow("gcc") << "broken.c:3:13: error: expected expression before ';' token" << true << "broken.c" << 3 << 13;
    QTest::newRow("clang absolute") << "/tmp/a b/x.cpp:12:5: warning: unused" << true << "/tmp/a b/x.cpp" << 12 << 5;
    // An include-chain line names a line but no column, so the column is reported as 1, as in the
    // javac, fpc-without-column and python rows.
    QTest::newRow("included from") << "In file included from lib/m.h:7," << true << "lib/m.h" << 7 << 1;
    QTest::newRow("javac") << "A.java:1: error: illegal start of expression" << true << "A.java" << 1 << 1;
    QTest::newRow("fpc") << "a.pas(3,3) Error: Identifier not found \"x\"" << true << "a.pas" << 3 << 3;
    QTest::newRow("fpc without column") << "a.pas(5) Fatal: There were 1 errors" << true << "a.pas" << 5 << 1;
    QTest::newRow("python") << "  File \"/tmp/t.py\", line 2, in f" << true << "/tmp/t.py" << 2 << 1;
    // The last four rows must find nothing: a file name without a number, a source excerpt, a
    // summary naming a program path, and a time of day that could otherwise read as a line and a
    // column.
    QTest::newRow("gcc function header") << "broken.c: In function 'main':" << false << "" << 0 << 0;
    QTest::newRow("gcc source excerpt") << "    3 |     int x = ;" << false << "" << 0 << 0;
    QTest::newRow("fpc summary") << "Error: /usr/bin/ppcx64 returned an error exitcode" << false << "" << 0 << 0;
    QTest::newRow("clock time") << "built at 12:30" << false << "" << 0 << 0;
}

void TestExternalCommand::readsCompilerLocations()
{
    QFETCH(QString, line);
    QFETCH(bool, found);
    const std::optional<SourceLocation> at = parseCompilerLocation(line);
    QCOMPARE(at.has_value(), found);
    // Rows without a location carry only filler values in the other columns, so they are not
    // compared.
    if (!found)
        return;
    QTEST(at->file, "file");
    QTEST(at->line, "lineNo");
    QTEST(at->column, "column");
}

void TestExternalCommand::entriesInSettingsFile()
{
    IniFile ini;
    const QStringList three = {".c gcc -c %l", ".py python3 %l#", ".pas /usr/bin/fpc %l"};
    // Entries are stored as a count plus numbered extension and command keys counted from 0: the
    // second entry lands in Dateiendung1 and Application1, with its # kept.
    writeProgramEntries(ini, three);
    QCOMPARE(ini.readInteger("Einstellungen", "DateiAnzahl", 0), 3);
    QCOMPARE(ini.readString("Einstellungen", "Dateiendung1"), QStringLiteral(".py"));
    QCOMPARE(ini.readString("Einstellungen", "Application1"), QStringLiteral("python3 %l#"));
    QCOMPARE(readProgramEntries(ini), three);

    // Writing a shorter list removes the keys past its end, not just the count, as the missing
    // Application2 shows.
    writeProgramEntries(ini, {three.first()});
    QVERIFY(!ini.valueExists("Einstellungen", "Application2"));
    QCOMPARE(readProgramEntries(ini), QStringList{three.first()});

    // A count larger than the entries present: the list stops where they end.
    ini.writeInteger("Einstellungen", "DateiAnzahl", 4);
    QCOMPARE(readProgramEntries(ini), QStringList{three.first()});
}

QTEST_MAIN(TestExternalCommand)
#include "tst_externalcommand.moc"
