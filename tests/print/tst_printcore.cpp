// Page settings, header and footer texts, export names and the three export formats.
#include "insertion/personalinfo.h"
#include "print/exportwriters.h"
#include "print/printsettings.h"

#include <QtTest>

namespace {

// "if (a<b) {" / "\tx = "ä\";" / "}" with a keyword, an operator and a string style; the
// CR LF after the first line falls between two runs.
StyledText sample()
{
    StyledText s;
    s.text = QStringLiteral("if (a<b) {\r\n\tx = \"\u00e4\\\";\r\n}");
    // Runs are start, length and style number in UTF-16 units. {0,2,5} is "if", {2,9,10} runs from
    // the blank to the CR at 10, and {11,1,10} holds the LF alone. {12,5,0} is the tab and "x = ",
    // {17,4,6} is the quoted string, and {21,4,10} is ";", CR LF and "}"; that makes 25 units in
    // all.
    s.runs = {{0, 2, 5}, {2, 9, 10}, {11, 1, 10}, {12, 5, 0}, {17, 4, 6}, {21, 4, 10}};
    // Each style gives foreground and background as 0xRRGGBB, as the exports show, then bold,
    // italic and underline: 5 is navy bold, 10 dark red, 0 the default, and 6 green, italic and
    // underlined.
    s.styles = {{5, TextStyle{0x00007F, 0xFFFFFF, true, false, false}},
                {10, TextStyle{0x7F0000, 0xFFFFFF, false, false, false}},
                {0, TextStyle{}},
                {6, TextStyle{0x007F00, 0xFFFFFF, false, true, true}}};
    s.fontFamily = QStringLiteral("Courier New");
    s.fontPointSize = 10;
    s.tabWidth = 4;
    return s;
}

} // namespace

class TestPrintCore : public QObject {
    Q_OBJECT
private slots:
    void exportNames_data();
    void exportNames();
    void title();
    void lengths_data();
    void lengths();
    void notANumber();
    void placeholders_data();
    void placeholders();
    void initialHeaderAndFooter();
    void boxesNumberLinesFromOne();
    void html();
    void rtf();
    void tex();
    void emptyText();
};

void TestPrintCore::exportNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("ext");
    QTest::addColumn<QString>("expected");
    QTest::newRow("proposed") << "C:\\a\\test.pas" << ".html" << "C:\\a\\test.html";
    QTest::newRow("typed other extension") << "C:\\a\\out.txt" << ".html" << "C:\\a\\out.html";
    QTest::newRow("unix folder") << "/home/u/src/main.c" << ".rtf" << "/home/u/src/main.rtf";
    QTest::newRow("dot in folder only") << "/home/u.v/Makefile" << ".tex" << "/home/u.v/Makefile.tex";
    QTest::newRow("untitled") << "Unbenannt1" << ".html" << "Unbenannt1.html";
    QTest::newRow("two dots") << "/a/x.tar.gz" << ".rtf" << "/a/x.tar.rtf";
}

void TestPrintCore::exportNames()
{
    QFETCH(QString, name);
    QFETCH(QString, ext);
    QFETCH(QString, expected);
    QCOMPARE(withExtension(name, ext), expected);
}

void TestPrintCore::title()
{
    // Only the file name, after either separator, goes into the title.
    QCOMPARE(exportTitle(QStringLiteral("C:\\a\\test.pas")), QStringLiteral("Source Datei : test.pas generiert von Quillon"));
    QCOMPARE(exportTitle(QStringLiteral("/a/test.pas")), QStringLiteral("Source Datei : test.pas generiert von Quillon"));
}

void TestPrintCore::lengths_data()
{
    QTest::addColumn<double>("mm");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("shown");
    QTest::newRow("25 mm in cm") << 25.0 << int(MarginUnit::Centimetres) << "C" << "2.5";
    QTest::newRow("25 mm in cm, German") << 25.0 << int(MarginUnit::Centimetres) << "de_DE" << "2,5";
    QTest::newRow("mm") << 25.0 << int(MarginUnit::Millimetres) << "de_DE" << "25";
    QTest::newRow("inch") << 25.4 << int(MarginUnit::Inches) << "C" << "1";
    // 25 mm is 0.984252 in, shown with four decimals as 0.9843; in thousandths it is 984.252,
    // shown with three.
    QTest::newRow("25 mm in inches, rounded for the eye") << 25.0 << int(MarginUnit::Inches) << "C" << "0.9843";
    QTest::newRow("thousandths") << 25.0 << int(MarginUnit::ThousandthsOfInch) << "de_DE" << "984,252";
    // 2540 mm is 100 in, or 100000 thousandths, written without a group separator even in German.
    QTest::newRow("no grouping") << 2540.0 << int(MarginUnit::ThousandthsOfInch) << "de_DE" << "100000";
    QTest::newRow("half") << 0.5 << int(MarginUnit::Millimetres) << "de_DE" << "0,5";
}

void TestPrintCore::lengths()
{
    QFETCH(double, mm);
    QFETCH(int, unit);
    QFETCH(QString, locale);
    QFETCH(QString, shown);
    const QLocale l(locale);
    const double value = fromMillimetres(mm, MarginUnit(unit));
    QCOMPARE(formatLength(value, l), shown);
    // What is shown reads back to the same length.
    const std::optional<double> read = parseLength(shown, l);
    QVERIFY(read);
    // Rounding for display costs up to about 0.0012 mm here (0.9843 × 25.4 = 25.0012), so the
    // value read back is compared within 0.01 mm.
    QVERIFY(qAbs(toMillimetres(*read, MarginUnit(unit)) - mm) < 0.01);
}

void TestPrintCore::notANumber()
{
    // A unit after the number, empty text, and 1e999, which overflows a double, are all refused.
    for (const char *text : {"abc", "2,5cm", "", "1e999"})
        QVERIFY2(!parseLength(QString::fromLatin1(text), QLocale(QStringLiteral("de_DE"))), text);
    // The C format is taken where the locale's is not matched.
    QCOMPARE(parseLength(QStringLiteral(" 2.5 "), QLocale(QStringLiteral("de_DE"))), std::optional<double>(2.5));
}

void TestPrintCore::placeholders_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    const QDateTime when(QDate(2026, 3, 4), QTime(13, 5, 9));
    QTest::newRow("page count") << "Seite: $PAGENUM$ von $PAGECOUNT$" << "Seite: 2 von 3";
    QTest::newRow("footer") << "$PAGENUM$/$PAGECOUNT$" << "2/3";
    QTest::newRow("title, any case") << "$title$ $Title$" << "/a/test.pas /a/test.pas";
    QTest::newRow("date and time") << "Druckdatum: $DATE$. Zeit: $TIME$"
                                   << "Druckdatum: " + shortDateText(when.date()) + ". Zeit: " + longTimeText(when.time());
    // Names are matched in any case. An unknown name like $PAGE$, and text between dollars that is
    // not a name, stay as written.
    QTest::newRow("unknown and unclosed stay") << "$PAGE$ $PAGENUM 100$" << "$PAGE$ $PAGENUM 100$";
    // Adjacent placeholders are both expanded, so a closing $ is not reused as an opening one.
    QTest::newRow("adjacent") << "$PAGENUM$$PAGENUM$" << "22";
}

void TestPrintCore::placeholders()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // The values are page 2, page count 3, the title and the print time, in that order, as the
    // expected texts show.
    const PageValues values{2, 3, QStringLiteral("/a/test.pas"), QDateTime(QDate(2026, 3, 4), QTime(13, 5, 9))};
    QCOMPARE(expandPagePlaceholders(text, values), expected);
}

void TestPrintCore::initialHeaderAndFooter()
{
    const PrintSettings s = initialPrintSettings();
    QCOMPARE(s.unit, MarginUnit::Millimetres);
    QCOMPARE(s.margins, (Margins{25, 15, 25, 25, 0, 15, 15, 2, 2, 0.5}));
    QVERIFY(s.colours && s.lineNumbers && !s.lineNumbersInMargin && !s.highlight && !s.wrap && !s.mirrorMargins);
    QCOMPARE(s.header.lines(ItemAlignment::Right),
             (QStringList{"Seite: $PAGENUM$ von $PAGECOUNT$", "Druckdatum: $DATE$. Zeit: $TIME$"}));
    QCOMPARE(s.header.lines(ItemAlignment::Left), QStringList{"$TITLE$"});
    // The title on line 2, the print date on line 2 in small type.
    QCOMPARE(s.header.itemsInLineOrder()[1].line, 2);
    QCOMPARE(s.header.items[2].font.pointSize, 6.0);
    QVERIFY(s.header.items[0].font.isDefault());
    QCOMPARE(s.footer.items, (QList<HeaderFooterItem>{{"$PAGENUM$/$PAGECOUNT$", {}, ItemAlignment::Right, 1}}));
}

void TestPrintCore::boxesNumberLinesFromOne()
{
    // The default header as the dialog shows it: the title moves to line 1.
    const HeaderFooter header = initialPrintSettings().header;
    const PrintFont bold{QStringLiteral("Arial"), 12, true};
    // itemsFromBoxes takes one list of lines per box (left, centre, right) and optionally fonts
    // per line in the same shape. Each line's number is its place in its box, counting from 1.
    const QList<HeaderFooterItem> items = itemsFromBoxes(
        {header.lines(ItemAlignment::Left), header.lines(ItemAlignment::Center), header.lines(ItemAlignment::Right)},
        {QList<PrintFont>{bold}, {}, {}});
    QCOMPARE(items.size(), 3);
    // Only the left box was given a font, so the title carries it; the title's line becomes 1
    // because it is first in its box.
    QCOMPARE(items[0], (HeaderFooterItem{"$TITLE$", bold, ItemAlignment::Left, 1}));
    QCOMPARE(items[1].line, 1);
    QCOMPARE(items[2].line, 2);
    QCOMPARE(items[2].alignment, ItemAlignment::Right);
    // Empty lines give no item but keep the numbers of those after them; no lines, no items.
    const QList<HeaderFooterItem> gaps = itemsFromBoxes({QStringList{"a", "", "b"}, {}, QStringList{""}});
    QCOMPARE(gaps.size(), 2);
    QCOMPARE(gaps[1].line, 3);
    QVERIFY(itemsFromBoxes({}).isEmpty());
}

void TestPrintCore::html()
{
    const QString html = htmlDocument(sample(), exportTitle(QStringLiteral("/a/te<st>.c")));
    QVERIFY(html.startsWith(QLatin1String("<!DOCTYPE html>")));
    QVERIFY(html.contains(QLatin1String("<meta charset=\"utf-8\">")));
    // The title is HTML-escaped: < and > become &lt; and &gt;.
    QVERIFY(html.contains(QLatin1String("<title>Source Datei : te&lt;st&gt;.c generiert von Quillon</title>")));
    // Each style number becomes a class .sN, with its colour written as #rrggbb and bold, italic
    // and underline as CSS.
    QVERIFY(html.contains(QLatin1String(".s5 { color: #00007f; font-weight: bold; }")));
    QVERIFY(html.contains(QLatin1String(".s6 { color: #007f00; font-style: italic; text-decoration: underline; }")));
    QVERIFY(html.contains(QLatin1String("font-family: 'Courier New', monospace; font-size: 10pt;")));
    // Escaped text, one line break for the CR LF split between runs, neighbours of one style merged.
    QVERIFY(html.contains(QString::fromUtf8("<pre><span class=\"s5\">if</span><span class=\"s10\"> (a&lt;b) {\n"
                                            "</span><span class=\"s0\">\tx = </span><span class=\"s6\">&quot;ä\\&quot;</span>"
                                            "<span class=\"s10\">;\n}</span></pre>")));
    QVERIFY(html.trimmed().endsWith(QLatin1String("</html>")));
}

void TestPrintCore::rtf()
{
    const QByteArray rtf = rtfDocument(sample());
    QVERIFY(rtf.startsWith("{\\rtf1\\ansi"));
    QVERIFY(rtf.contains("{\\fonttbl{\\f0\\fmodern\\fcharset0 Courier New;}}"));
    // Colours in order of first use; the default style's black comes third.
    QVERIFY(rtf.contains("{\\colortbl ;\\red0\\green0\\blue127;\\red127\\green0\\blue0;\\red0\\green0\\blue0;"
                         "\\red0\\green127\\blue0;}"));
    // \fs counts half points, so 10 pt is \fs20.
    QVERIFY(rtf.contains("\\fs20"));
    // The second and third runs share style 10 and merge into one group, and the CR LF split
    // between them gives one \par.
    QVERIFY(rtf.contains("{\\cf1\\b if}{\\cf2  (a<b) \\{}\\par\n"));
    // Tab, braces and backslash escaped; ä as \u228.
    QVERIFY(rtf.contains("{\\cf3 \\tab x = }{\\cf4\\i\\ul \"\\u228?\\\\\"}{\\cf2 ;}\\par\n{\\cf2 \\}}"));
    QVERIFY(rtf.trimmed().endsWith('}'));
    for (const char c : rtf)
        QVERIFY(uchar(c) < 0x80);
    // Characters beyond 16 bits go as two signed halves.
    StyledText wide;
    wide.text = QString::fromUtf8("\U0001F600");
    wide.runs = {{0, 2, 0}};
    // U+1F600 is the UTF-16 pair D83D DE00. As signed 16-bit numbers, 0xD83D − 0x10000 = −10179
    // and 0xDE00 − 0x10000 = −8704, each followed by ? as the fallback character.
    QVERIFY(rtfDocument(wide).contains("\\u-10179?\\u-8704?"));
}

void TestPrintCore::tex()
{
    const QString tex = texDocument(sample());
    QVERIFY(tex.startsWith(QLatin1String("\\documentclass")));
    QVERIFY(tex.contains(QLatin1String("\\usepackage[utf8]{inputenc}")));
    // Colours are named qca, qcb and so on in order of first use, each defined by its RGB values;
    // qca is the navy of style 5.
    QVERIFY(tex.contains(QLatin1String("\\definecolor{qca}{RGB}{0,0,127}")));
    QVERIFY(tex.contains(QLatin1String("\\begin{document}\n\\begin{alltt}\n")));
    QVERIFY(tex.contains(QLatin1String("\\textcolor{qca}{\\textbf{if}}\\textcolor{qcb}{ (a<b) \\{}\n")));
    // The tab runs to column 4; backslash and braces escaped, the string italic and underlined.
    QVERIFY(tex.contains(QString::fromUtf8("\\textcolor{qcc}{    x = }\\textcolor{qcd}{\\underline{\\textit{\"ä\\textbackslash{}\"}}}"
                                           "\\textcolor{qcb}{;}\n\\textcolor{qcb}{\\}}")));
    QVERIFY(tex.trimmed().endsWith(QLatin1String("\\end{alltt}\n\\end{document}")));
    // Only the document and alltt environments are opened.
    QCOMPARE(tex.count(QLatin1String("\\begin{")), 2);
}

void TestPrintCore::emptyText()
{
    const StyledText empty;
    // Empty text still gives complete documents, with nothing inside the pre and alltt blocks.
    QVERIFY(htmlDocument(empty, QString()).contains(QLatin1String("<pre></pre>")));
    QVERIFY(rtfDocument(empty).endsWith("}\n"));
    QVERIFY(texDocument(empty).contains(QLatin1String("\\begin{alltt}\n\n\\end{alltt}")));
}

QTEST_GUILESS_MAIN(TestPrintCore)
#include "tst_printcore.moc"
