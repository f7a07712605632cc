/*
 * Checks indentPascal, which re-indents Pascal lines in place from a PascalTokenTable of rows
 * (opening, follow-up and end words with indents) and ignored phrases, and reports ok, the failing
 * line and an error text. Golden tests compare fixture files after indenting with the built-in
 * table or the shipped tokens.key. The other slots cover single lines, stack overflow, huge lines,
 * malformed token files and a hand-written table, with token files written into dir and read back
 * through readTokenTable.
 */
#include "structure/pascalstructurer.h"
#include "support/testfiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Reads a fixture as UTF-8 and drops one final newline, so the split does not end in an extra
// empty line; an unreadable file gives an empty list, which the callers' isEmpty checks catch.
QStringList readLines(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(f.readAll());
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text.split(u'\n');
}

} // namespace

class TestPascalStructurer : public QObject {
    Q_OBJECT
private slots:
    void unitGolden();
    void delphiUnitWithShippedTokens();
    void oneLineDeclarations_data();
    void oneLineDeclarations();
    void lines_data();
    void lines();
    void overflowLeavesTextUnchanged();
    void ignoredPhrasesLeaveNoRowBehind();
    void megabyteLine();
    void tokenFile_data();
    void tokenFile();
    void customTable();

private:
    QTemporaryDir dir;
};

void TestPascalStructurer::unitGolden()
{
    QStringList lines = readLines(QUILLON_FIXTURES "/structure/unit.pas");
    QVERIFY(!lines.isEmpty());
    const PascalIndentResult r = indentPascal(lines, builtInTokenTable());
    QVERIFY(r.ok);
    QCOMPARE(lines, readLines(QUILLON_FIXTURES "/structure/unit.expected.pas"));
}

void TestPascalStructurer::delphiUnitWithShippedTokens()
{
    // Exception classes declared in one line, interface forward declarations and the
    // "class var/property/constructor/destructor/operator/helper" members must leave the
    // unit where it was: nothing may drift right.
    const PascalTokenTable shipped = readTokenTable(QUILLON_DATA "/tokens.key");
    // Ten phrases: the built-in ones plus the six class-member phrases that customTable checks.
    QCOMPARE(shipped.ignored.size(), 10);
    QStringList lines = readLines(QUILLON_FIXTURES "/structure/invoices.pas");
    QVERIFY(!lines.isEmpty());
    const PascalIndentResult r = indentPascal(lines, shipped);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(lines, readLines(QUILLON_FIXTURES "/structure/invoices.expected.pas"));
}

void TestPascalStructurer::oneLineDeclarations_data()
{
    QTest::addColumn<QStringList>("in");
    QTest::addColumn<QStringList>("out");
    // A class or interface declaration finished on its own line opens no block, so the next line
    // keeps its own blanks.
    QTest::newRow("exception class") << QStringList{"  EFoo = class(Exception);", "  x;"}
                                     << QStringList{"  EFoo = class(Exception);", "  x;"};
    QTest::newRow("with comment and blanks") << QStringList{"  EFoo = class ( Exception ) ; // one line", "  x;"}
                                             << QStringList{"  EFoo = class ( Exception ) ; // one line", "  x;"};
    QTest::newRow("interface forward") << QStringList{"  IFoo = interface;", "  x;"}
                                       << QStringList{"  IFoo = interface;", "  x;"};
    // With a body, "procedure P;" gets the two blanks of the added row, and "end;" returns to the
    // outer level.
    QTest::newRow("interface with body")
        << QStringList{"IFoo = interface(IInterface)", "procedure P;", "end;", "  x;"}
        << QStringList{"IFoo = interface(IInterface)", "  procedure P;", "end;", "  x;"};
    // Members on the declaration line do not stop the class from opening a block, so "procedure
    // Q;" gets four blanks.
    QTest::newRow("class with members on its line")
        << QStringList{"TFoo = class(TObject) procedure P;", "procedure Q;", "end;", "  x;"}
        << QStringList{"TFoo = class(TObject) procedure P;", "    procedure Q;", "end;", "  x;"};
}

void TestPascalStructurer::oneLineDeclarations()
{
    QFETCH(QStringList, in);
    QFETCH(QStringList, out);
    PascalTokenTable table = builtInTokenTable();
    // Adds a row that opens at "interface" and closes at "end", with both numeric fields set to 2;
    // the interface rows depend on it.
    table.rows.push_back({"interface", "", "", "end", 2, 2});
    QVERIFY(indentPascal(in, table).ok);
    QCOMPARE(in, out);
}

void TestPascalStructurer::lines_data()
{
    QTest::addColumn<QStringList>("in");
    QTest::addColumn<QStringList>("out");
    // Lines at the outer level, outside any block, keep their own blanks and stay unchanged.
    QTest::newRow("outer lines untouched") << QStringList{"  x := 1;", "", "    y;"} << QStringList{"  x := 1;", "", "    y;"};
    // Words match in any letter case; a closing line sits at the level of its opening line, so
    // "END;" lines up with "Begin" at two blanks.
    QTest::newRow("any letter case") << QStringList{"BEGIN", "x;", "Begin", "y;", "END;", "end"}
                                     << QStringList{"BEGIN", "  x;", "  Begin", "    y;", "  END;", "end"};
    QTest::newRow("empty line inside block") << QStringList{"begin", "", "end"} << QStringList{"begin", "  ", "end"};
    // A comment starting in column 1 stays put, while an indented one moves to the block level.
    QTest::newRow("line comments") << QStringList{"begin", "// col 1", "   // indented", "end"}
                                   << QStringList{"begin", "// col 1", "  // indented", "end"};
    QTest::newRow("tokens in strings and comments") << QStringList{"begin", "s := 'end'; (* end *) { end }", "x", "end"}
                                                    << QStringList{"begin", "  s := 'end'; (* end *) { end }", "  x", "end"};
    // The line opening "(*" starts in column 1 and stays; the continuation line is re-indented,
    // and its "end" closes nothing.
    QTest::newRow("paren comment across lines") << QStringList{"begin", "(* start", "      end *)", "end"}
                                                << QStringList{"begin", "(* start", "  end *)", "end"};
    QTest::newRow("final end. with empty stack") << QStringList{"  end."} << QStringList{"  end."};
    QTest::newRow("class forward and class of") << QStringList{"  A = class;", "  B = class of C;", "x"}
                                                << QStringList{"  A = class;", "B = class of C;", "x"};
}

void TestPascalStructurer::lines()
{
    QFETCH(QStringList, in);
    QFETCH(QStringList, out);
    QVERIFY(indentPascal(in, builtInTokenTable()).ok);
    QCOMPARE(in, out);
}

void TestPascalStructurer::overflowLeavesTextUnchanged()
{
    QStringList lines;
    for (int i = 0; i < 101; ++i)
        lines << " begin";
    const QStringList before = lines;
    const PascalIndentResult r = indentPascal(lines, builtInTokenTable());
    QVERIFY(!r.ok);
    QCOMPARE(r.line, 101);
    QVERIFY(r.error.startsWith("Tokenstack overflow in Zeile 101"));
    QCOMPARE(lines, before);
    lines.removeLast();
    QVERIFY(indentPascal(lines, builtInTokenTable()).ok);
}

void TestPascalStructurer::ignoredPhrasesLeaveNoRowBehind()
{
    // Without taking the "class" row off again, 150 class methods would overflow the stack.
    QStringList lines{"TA = class"};
    // 150 pairs give 300 lines starting with "class", more than the 100 open blocks the overflow
    // test allows, so passing shows none of them stays on the stack.
    for (int i = 0; i < 150; ++i)
        lines << "class function F: Integer;" << "class procedure P;";
    lines << "end;" << "x";
    const PascalIndentResult r = indentPascal(lines, builtInTokenTable());
    QVERIFY2(r.ok, qPrintable(r.error));
    // Members sit one level, four blanks, inside "TA = class".
    QCOMPARE(lines.at(1), QString("    class function F: Integer;"));
    QCOMPARE(lines.at(300), QString("    class procedure P;"));
    QCOMPARE(lines.at(301), QString("end;"));
    QCOMPARE(lines.at(302), QString("x")); // outer level again, untouched
}

void TestPascalStructurer::megabyteLine()
{
    // The 40000 balanced copies end with nothing open, so "  y" keeps its blanks; 200000 unmatched
    // "begin" words overflow, and the line comes back unchanged.
    QStringList lines{QString("begin x; end; { c } 's' ").repeated(40000), "  y"};
    QVERIFY(indentPascal(lines, builtInTokenTable()).ok);
    QCOMPARE(lines.at(1), QString("  y")); // every block closed again: outer level, untouched
    QStringList open{QString("begin ").repeated(200000)};
    const QStringList before = open;
    QVERIFY(!indentPascal(open, builtInTokenTable()).ok);
    QCOMPARE(open, before);
}

void TestPascalStructurer::tokenFile_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("phrases");
    QTest::addColumn<bool>("notice");
    // Forty token sections with counts of 40 and 25: the table is cut to 35 rows and 20 phrases,
    // and a notice is given, as it is for the huge counts.
    QByteArray many = "[Anzahl]\nTokenzahl=40\nIgnoredzahl=25\n";
    for (int i = 1; i <= 40; ++i)
        many += QByteArray("[Token") + QByteArray::number(i) + "]\ntoken=w" + QByteArray::number(i) + "\n";
    // Missing, empty, binary or negative counts all give 7 rows and 4 phrases with no notice.
    QTest::newRow("missing counts") << QByteArray("[Token1]\ntoken=x\n") << 7 << 4 << false;
    QTest::newRow("empty") << QByteArray() << 7 << 4 << false;
    QTest::newRow("binary") << QByteArray("\x00\x01\xff[Anzahl]\x00\nTokenzahl=\xff\n", 24) << 7 << 4 << false;
    QTest::newRow("negative") << QByteArray("[Anzahl]\nTokenzahl=-3\nIgnoredzahl=-1\n") << 7 << 4 << false;
    QTest::newRow("over the limits") << many << 35 << 20 << true;
    QTest::newRow("huge") << QByteArray("[Anzahl]\nTokenzahl=2147483647\nIgnoredzahl=99999999\n") << 35 << 20 << true;
}

void TestPascalStructurer::tokenFile()
{
    QFETCH(QByteArray, data);
    QFETCH(int, rows);
    QFETCH(int, phrases);
    QFETCH(bool, notice);
    const QString path = dir.filePath("tokens.key");
    writeFile(path, data);
    QString note;
    const PascalTokenTable t = readTokenTable(path, &note);
    QCOMPARE(int(t.rows.size()), rows);
    QCOMPARE(int(t.ignored.size()), phrases);
    QCOMPARE(!note.isEmpty(), notice);
    QStringList lines{"begin", "x", "end"};
    // Whatever table was read, a plain begin/end block must indent without error.
    QVERIFY(indentPascal(lines, t).ok);
}

void TestPascalStructurer::customTable()
{
    // The shipped tokens.key reproduces the built-in table and adds the class member phrases.
    const PascalTokenTable shipped = readTokenTable(QUILLON_DATA "/tokens.key");
    const PascalTokenTable builtIn = builtInTokenTable();
    const QStringList classMembers{"class var",        "class property", "class constructor",
                                   "class destructor", "class operator", "class helper"};
    // Order matters: the six phrases must follow the built-in ones.
    QCOMPARE(shipped.ignored, builtIn.ignored + classMembers);
    QCOMPARE(shipped.rows.size(), builtIn.rows.size());
    for (size_t i = 0; i < builtIn.rows.size(); ++i) {
        QCOMPARE(shipped.rows[i].openWords, builtIn.rows[i].openWords);
        QCOMPARE(shipped.rows[i].followWords, builtIn.rows[i].followWords);
        QCOMPARE(shipped.rows[i].endWords, builtIn.rows[i].endWords);
        QCOMPARE(shipped.rows[i].indent, builtIn.rows[i].indent);
    }

    // Words are lower-cased on reading; an indent of 0 or less sets the level absolutely;
    // a word in the top row's Ignore opens nothing.
    const QString path = dir.filePath("custom.key");
    writeFile(path, "[Anzahl]\nTokenzahl=2\n[Token1]\ntoken=BLOCK\nendtoken=Done\nfollowups=Mid\nignore=inner\nindent=-6\n"
                    "followindent=-4\n[Token2]\ntoken=inner\nendtoken=done\nindent=3\n");
    const PascalTokenTable t = readTokenTable(path);
    QStringList lines{"block", "a", "mid", "inner", "done", "b"};
    QVERIFY(indentPascal(lines, t).ok);
    // Words in the file are matched in lower case, "a" lands at six blanks from indent -6, "inner"
    // is in the ignore list so Token2 is not pushed, and "b" after "done" is back at the outer
    // level, untouched.
    QCOMPARE(lines, QStringList({"block", "      a", "  mid", "      inner", "      done", "b"}));
}

QTEST_GUILESS_MAIN(TestPascalStructurer)
#include "tst_pascalstructurer.moc"
