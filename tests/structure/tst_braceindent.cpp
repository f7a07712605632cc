/*
 * Checks three in-place line formatters: braceIndent re-indents by brace depth, and can also count
 * parentheses and re-indent inside block comments; splitBraces puts each brace on its own line;
 * alignAssembler lines up assembler fields in columns. Each _data slot supplies input and expected
 * lists that its partner slot fetches, runs and compares. The split rows run splitBraces before
 * braceIndent, and megabyteLine drives all three over one huge line.
 */
#include "structure/braceindent.h"

#include <QtTest>

class TestBraceIndent : public QObject {
    Q_OBJECT
private slots:
    void indent_data();
    void indent();
    void split_data();
    void split();
    void assembler_data();
    void assembler();
    void megabyteLine();
};

void TestBraceIndent::indent_data()
{
    // indentComments and runde become the last two option fields beside the width of 4; runde
    // makes parentheses count as levels.
    QTest::addColumn<bool>("indentComments");
    QTest::addColumn<bool>("runde");
    QTest::addColumn<QStringList>("in");
    QTest::addColumn<QStringList>("out");
    // The "} else {" line closes and reopens on the same line, so it stays at the inner width of
    // 8, and "\t z;" loses its tab.
    QTest::newRow("nesting, else stays inner")
        << false << false << QStringList{"int f() {", "x;", "  if (a) {", "y;", "} else {", "\t z;", "   }", "}"}
        << QStringList{"int f() {", "    x;", "    if (a) {", "        y;", "        } else {", "        z;", "    }", "}"};
    QTest::newRow("braces in literals") << false << false
                                        << QStringList{"a {", "s = \"}\";", "c = '}';", "e = \"\\\"}\";",
                                                       "f = '\\'';", "/* } */ x;", "y; // }", "}"}
                                        << QStringList{"a {", "    s = \"}\";", "    c = '}';", "    e = \"\\\"}\";",
                                                       "    f = '\\'';", "    /* } */ x;", "    y; // }", "}"};
    // A string ending in an escaped backslash is closed by its quote.
    QTest::newRow("escaped backslash") << false << false << QStringList{"{", "p = \"C:\\\\\";", "}", "q;"}
                                       << QStringList{"{", "    p = \"C:\\\\\";", "}", "q;"};
    QTest::newRow("comment lines kept") << false << false
                                        << QStringList{"{", "  /* a {", "     b", "  */", "x; /* c", "d */ y;", "", "}"}
                                        << QStringList{"{", "  /* a {", "     b", "  */", "    x; /* c", "    d */ y;", "", "}"};
    // With indentComments on, comment lines move to the block level, and a blank-only line becomes
    // just four blanks.
    QTest::newRow("comment lines indented") << true << false << QStringList{"{", "  /* a", "     b", "  */", "   ", "}"}
                                            << QStringList{"{", "    /* a", "    b", "    */", "    ", "}"};
    // "b," sits one level inside the open "f(", and "c);" drops back to column 0.
    QTest::newRow("parentheses") << false << true << QStringList{"f(a,", "b,", "   c);", "g;"}
                                 << QStringList{"f(a,", "    b,", "c);", "g;"};
    // A surplus closing brace is left as it is and the level stays 0, so " x;" only loses its
    // blank.
    QTest::newRow("too many closing") << false << false << QStringList{"   }", " x;", "{", "y;"}
                                      << QStringList{"   }", "x;", "{", "    y;"};
    QTest::newRow("no-break space removed") << false << false << QStringList{"{", "\u00a0 x;", "}"}
                                            << QStringList{"{", "    x;", "}"};
}

void TestBraceIndent::indent()
{
    QFETCH(bool, indentComments);
    QFETCH(bool, runde);
    QFETCH(QStringList, in);
    QFETCH(QStringList, out);
    braceIndent(in, {4, indentComments, runde});
    QCOMPARE(in, out);
}

void TestBraceIndent::split_data()
{
    QTest::addColumn<QStringList>("in");
    QTest::addColumn<QStringList>("out");
    // Text before a brace keeps its trailing blank and text after it keeps its leading blank;
    // braceIndent then adds four blanks per level.
    QTest::newRow("one-line block") << QStringList{"if (x) { y(); }"} << QStringList{"if (x) ", "{", "    y(); ", "}"};
    QTest::newRow("else") << QStringList{"{", "} else {", "}"} << QStringList{"{", "}", "else ", "{", "}"};
    QTest::newRow("closing pair") << QStringList{"{{", "}}"} << QStringList{"{", "    {", "    }", "}"};
    QTest::newRow("comment after brace") << QStringList{"{ // open", "}"} << QStringList{"{", " // open", "}"};
    QTest::newRow("literals") << QStringList{"s = \"{\"; c = '}';", "/* { */"}
                              << QStringList{"s = \"{\"; c = '}';", "/* { */"};
}

void TestBraceIndent::split()
{
    QFETCH(QStringList, in);
    QFETCH(QStringList, out);
    splitBraces(in);
    braceIndent(in, {4, false, false});
    QCOMPARE(in, out);
}

void TestBraceIndent::assembler_data()
{
    QTest::addColumn<QStringList>("in");
    QTest::addColumn<QStringList>("out");
    QTest::newRow("columns") << QStringList{"start:  mov ax,bx   ; load", "  ret"}
                             << QStringList{"start:  mov ax,bx     ; load", "        ret"};
    QTest::newRow("comments") << QStringList{"; header", "l1:\tnop", "  int 21h ; call", "x ; early  comment", ""}
                              << QStringList{"; header", "l1:  nop", "     int 21h ; call", "x ; early comment", ""};
    // Both comments land in column 15, and "nop" lines up under "op".
    QTest::newRow("comment column") << QStringList{"x:  op  arg  ; c", "  nop  ; d"}
                                    << QStringList{"x:  op     arg ; c", "    nop        ; d"};
    QTest::newRow("empty") << QStringList{""} << QStringList{""};
}

void TestBraceIndent::assembler()
{
    QFETCH(QStringList, in);
    QFETCH(QStringList, out);
    alignAssembler(in);
    QCOMPARE(in, out);
}

void TestBraceIndent::megabyteLine()
{
    // One line of a megabyte full of braces, quotes and comment markers: every pass stays linear.
    QString big;
    // Each repetition splits into "{", the statement and "}", so 50000 repetitions give 150000
    // lines; the quoted and commented braces stay in place.
    for (int i = 0; i < 50000; ++i)
        big += "{ s = \"}\"; /* { */ }";
    QStringList lines{big};
    splitBraces(lines);
    QCOMPARE(lines.size(), 150000);
    QCOMPARE(lines.at(1), QString(" s = \"}\"; /* { */ "));
    braceIndent(lines, {4, true, true});
    QCOMPARE(lines.at(1), QString("    s = \"}\"; /* { */ "));
    QStringList one{big};
    // Unsplit, the line closes every brace it opens, so braceIndent returns it unchanged and
    // alignAssembler keeps its length.
    braceIndent(one, {4, false, false});
    QCOMPARE(one.first(), big);
    alignAssembler(one);
    QCOMPARE(one.first().size(), big.size());
}

QTEST_GUILESS_MAIN(TestBraceIndent)
#include "tst_braceindent.moc"
