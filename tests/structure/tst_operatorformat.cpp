/*
 * Checks operator spacing for C and Pascal text, the saving of per-operator switches, and
 * code-line counting. formatCOperators and formatPascalOperators rewrite lines in place under an
 * OperatorSwitches; each row may switch operators off with set(op, false) before the call.
 * switchesPersist writes C and Pascal switches into one IniFile, reloads its data into a second
 * one and compares them. codeLines compares countCodeLines and documentLineCount against expected
 * counts.
 */
#include "platform/inifile.h"
#include "structure/codelinecounter.h"
#include "structure/operatorformat.h"

#include <QtTest>

class TestOperatorFormat : public QObject {
    Q_OBJECT
private slots:
    void cOperators_data();
    void cOperators();
    void pascalOperators_data();
    void pascalOperators();
    void switchesPersist();
    void longLine();
    void codeLines_data();
    void codeLines();
};

void TestOperatorFormat::cOperators_data()
{
    QTest::addColumn<QStringList>("off");
    QTest::addColumn<QStringList>("in");
    QTest::addColumn<QStringList>("out");
    const QStringList none;
    // Each code line gains a blank around every enabled operator and one blank at its end, so
    // "a=b+c;" becomes "a = b + c; ".
    QTest::newRow("assignment") << none << QStringList{"a=b+c;"} << QStringList{"a = b + c; "};
    QTest::newRow("triple") << none << QStringList{"x>>=2;", "y<<=1;"} << QStringList{"x >>= 2; ", "y <<= 1; "};
    QTest::newRow("call") << none << QStringList{"if(a==b)"} << QStringList{"if( a == b ) "};
    QTest::newRow("exponents") << none << QStringList{"x=1e-5+2E+3;"} << QStringList{"x = 1e-5 + 2E+3; "};
    QTest::newRow("increment") << none << QStringList{"i++;"} << QStringList{"i ++; "};
    // Runs of blanks, leading indentation included, collapse to one: "    int  x ,y;" gives " int
    // x , y; ".
    QTest::newRow("blanks between words") << none << QStringList{"    int  x ,y;"} << QStringList{" int x , y; "};
    QTest::newRow("literals kept") << none << QStringList{"s=\"a = b\";c='+'; // a+b", "/* x=y", "z=1 */w=2;"}
                                   << QStringList{"s = \"a = b\"; c = '+'; // a+b", "/* x=y", "z=1 */w = 2; "};
    // A switched-off operator loses the blanks it had, while "=" on the next line is still spaced.
    QTest::newRow("== off") << QStringList{"=="} << QStringList{"a == b;", "c=d;"} << QStringList{"a==b; ", "c = d; "};
    QTest::newRow(">>= off") << QStringList{">>="} << QStringList{"x >>= 2;"} << QStringList{"x>>=2; "};
    // Switching off "=" does not touch "==", which is a token of its own.
    QTest::newRow("single = off") << QStringList{"="} << QStringList{"a = b==c;"} << QStringList{"a=b==c; "};
    QTest::newRow("arrow") << none << QStringList{"p->x=-1;"} << QStringList{"p -> x = - 1; "};
    // A line starting with "#", even after blanks, and its "\" continuation stay as they are; the
    // line after them is formatted.
    QTest::newRow("preprocessor lines kept")
        << none << QStringList{"#include <stdio.h>", "  #  define MAX(a,b) \\", "    ((a)>(b)?(a):(b))", "m=MAX(1,2);"}
        << QStringList{"#include <stdio.h>", "  #  define MAX(a,b) \\", "    ((a)>(b)?(a):(b))", "m = MAX( 1 , 2 ); "};
    QTest::newRow("hash in a comment is no directive") << none << QStringList{"/*", "# x=1 */y=2;"}
                                                        << QStringList{"/*", "# x=1 */y = 2; "};
    // Operator characters parted by a blank are not merged, so "- -" stays two minuses.
    QTest::newRow("operators apart stay apart") << none << QStringList{"x=- -y;", "a = b+ +c;", "i++ + ++j;"}
                                                << QStringList{"x = - - y; ", "a = b + + c; ", "i ++ + ++ j; "};
    QTest::newRow("apart triple") << none << QStringList{"x> >=y;"} << QStringList{"x > >= y; "};
}

void TestOperatorFormat::cOperators()
{
    QFETCH(QStringList, off);
    QFETCH(QStringList, in);
    QFETCH(QStringList, out);
    // The none rows rely on a freshly built OperatorSwitches enabling every operator they use.
    OperatorSwitches sw(OperatorLanguage::C);
    for (const QString &op : off)
        sw.set(op, false);
    formatCOperators(in, sw);
    QCOMPARE(in, out);
}

void TestOperatorFormat::pascalOperators_data()
{
    QTest::addColumn<QStringList>("off");
    QTest::addColumn<QStringList>("in");
    QTest::addColumn<QStringList>("out");
    const QStringList none;
    QTest::newRow("assignment") << none << QStringList{"a:=b;"} << QStringList{"a := b; "};
    // In the Pascal rows, only lines ending in ";" gain a trailing blank.
    QTest::newRow("not equal") << none << QStringList{"x<>y"} << QStringList{"x <> y"};
    QTest::newRow("range") << none << QStringList{"a:array[1..5]of x;"} << QStringList{"a : array [ 1 .. 5 ] of x; "};
    // #13 and $FF stay whole as constants, and "#13#10" is parted into two constants by a blank.
    QTest::newRow("char constants") << none << QStringList{"#13#10", "s:=s+#9+$FF;"}
                                    << QStringList{"#13 #10", "s := s + #9 + $FF; "};
    QTest::newRow("leading blanks collapse") << none << QStringList{"    x:=1;"} << QStringList{" x := 1; "};
    QTest::newRow("literals kept") << none << QStringList{"s:='a:=b'; {x:=1}", "(* p:=q", "r *)t:=u;"}
                                   << QStringList{"s := 'a:=b'; {x:=1}", "(* p:=q", "r  *) t := u; "};
    QTest::newRow(":= off") << QStringList{":="} << QStringList{"a := b;"} << QStringList{"a:=b; "};
    QTest::newRow("operators apart stay apart") << none << QStringList{"x:=- -y;", "if a< >b then"}
                                                << QStringList{"x := - - y; ", "if a < > b then"};
}

void TestOperatorFormat::pascalOperators()
{
    QFETCH(QStringList, off);
    QFETCH(QStringList, in);
    QFETCH(QStringList, out);
    OperatorSwitches sw(OperatorLanguage::Pascal);
    for (const QString &op : off)
        sw.set(op, false);
    formatPascalOperators(in, sw);
    QCOMPARE(in, out);
}

void TestOperatorFormat::switchesPersist()
{
    IniFile ini;
    // The line "Operator+=0" switches off "+" only; operators without a key stay on, "+="
    // included.
    ini.loadFromData("[C-Operatoren]\nOperator+=0\n");
    OperatorSwitches c = readOperatorSwitches(ini, OperatorLanguage::C);
    QVERIFY(!c.enabled("+"));
    QVERIFY(c.enabled("-"));
    QVERIFY(c.enabled("+="));
    c.set("<=", false);
    c.set("==", false);
    c.set("+", true);
    writeOperatorSwitches(ini, OperatorLanguage::C, c);
    OperatorSwitches p(OperatorLanguage::Pascal);
    p.set(":=", false);
    p.set("&", false);
    writeOperatorSwitches(ini, OperatorLanguage::Pascal, p);

    IniFile again;
    // Reloading from toData shows that both sections survive in one file and that every switch,
    // "+" turned back on included, reads back unchanged.
    again.loadFromData(ini.toData());
    const OperatorSwitches c2 = readOperatorSwitches(again, OperatorLanguage::C);
    const OperatorSwitches p2 = readOperatorSwitches(again, OperatorLanguage::Pascal);
    QCOMPARE(c2.on, c.on);
    QCOMPARE(p2.on, p.on);
    QVERIFY(!c2.enabled("<=") && !c2.enabled("==") && c2.enabled("=") && c2.enabled("<"));
    QVERIFY(!p2.enabled(":=") && !p2.enabled("&") && p2.enabled(":"));
    QCOMPARE(again.readString("Pascal-Operatoren", "Operator&"), QString("0"));
}

void TestOperatorFormat::longLine()
{
    // A megabyte on one line must format in linear time.
    QString big;
    // 100000 copies of "a=b+c;" make 600000 characters on one line, and each copy formats to "a =
    // b + c; ".
    for (int i = 0; i < 100000; ++i)
        big += "a=b+c;";
    QStringList lines{big};
    formatCOperators(lines, OperatorSwitches(OperatorLanguage::C));
    QVERIFY(lines.first().startsWith("a = b + c; a = b + c; "));
    QStringList pas{big};
    formatPascalOperators(pas, OperatorSwitches(OperatorLanguage::Pascal));
    // The Pascal pass over the same text must give output of the same length as the C pass.
    QCOMPARE(pas.first().size(), lines.first().size());
}

void TestOperatorFormat::codeLines_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("total");
    // Group 0 is used for the Pascal rows and 1 for the C rows; lines are CRLF-separated, and only
    // "x := 1;" counts as code here.
    QTest::newRow("pascal begin end") << 0 << "begin\r\n  x := 1;\r\nEnd;" << 1 << 3;
    QTest::newRow("pascal comments") << 0 << "(* a\r\nb *)\r\n{ c }\r\nx; { d\r\ne }\r\n// f" << 2 << 6;
    QTest::newRow("c braces") << 1 << "{ // open\r\n} else {\r\n}" << 1 << 3;
    // The three lines joined by the block comment count as one code line, and "c();" is the
    // second.
    QTest::newRow("c block comment merges") << 1 << "a(); /* x\r\ny\r\nz */ b();\r\nc();" << 2 << 4;
    QTest::newRow("c line comment ends at its line") << 1 << "// a\r\nx;\r\n// b\r\ny;" << 2 << 4;
    QTest::newRow("final line break") << 0 << "x;\r\ny;\r\n" << 2 << 2;
    QTest::newRow("empty") << 1 << "" << 0 << 0;
    // 200000 copies of a five-character opener form one line of a megabyte, which is expected to
    // count as one code line and one line.
    QTest::newRow("megabyte of unclosed comments") << 1 << QString("/* x ").repeated(200000) << 1 << 1;
    QTest::newRow("megabyte of pascal openers") << 0 << QString("(* { ").repeated(200000) << 1 << 1;
}

void TestOperatorFormat::codeLines()
{
    QFETCH(int, group);
    QFETCH(QString, text);
    QFETCH(int, code);
    QFETCH(int, total);
    QCOMPARE(countCodeLines(text, CodeLanguageGroup(group)), code);
    QCOMPARE(documentLineCount(text), total);
}

QTEST_GUILESS_MAIN(TestOperatorFormat)
#include "tst_operatorformat.moc"
