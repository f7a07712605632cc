/*
 * Tests the pure text transformations of TextCommands and the range finders of SelectionCommands
 * with table-driven cases. The helpers in the anonymous namespace restate commands as simple loops
 * that search again from the start after every replacement. Their results and counts set what the
 * one-pass code must produce, and randomized rounds with fixed seeds compare the two. The same
 * rounds check the UTF-8 byte variants against their QString counterparts and the sort of big
 * lists against std::stable_sort. Counts are passed by pointer and added to, so each call starts
 * from a count reset to 0.
 */
#include "commands/selectioncommands.h"
#include "commands/textcommands.h"
#include "document/textlines.h"
#include "search/regexpr.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace TextCommands;
using SelectionCommands::Range;

namespace {

// Straightforward versions of the repeated search from the start of the text, to check the
// one-pass rewrites against.
int replaceFirstWhile(QString &s, const QString &what, const QString &with)
{
    // Each search starts again at 0, so text formed by a replacement together with what came
    // before it is matched again. For example, replacing "aa" with "a" in "aaaa" gives "aaa", "aa"
    // and then "a", for a count of 3.
    int n = 0;
    for (qsizetype p = s.indexOf(what); p >= 0; p = s.indexOf(what)) {
        s.replace(p, what.size(), with);
        ++n;
    }
    return n;
}

QString naiveSpacesToTabs(QString s, int w, int *count)
{
    // Longest runs go first, from w blanks down to 2. With w = 4, seven blanks become a tab for
    // four and then a tab for the remaining three, giving the count of 2 in the tests. Five blanks
    // leave one blank after the tab.
    for (int k = w; k >= 2; --k)
        *count += replaceFirstWhile(s, QString(k, u' '), QStringLiteral("\t"));
    return s;
}

QString naiveTabsToSpaces(QString line, int w, int *count)
{
    for (qsizetype i = line.indexOf(u'\t'); i >= 0; i = line.indexOf(u'\t')) {
        const qsizetype a = i + 1;
        line[i] = u' ';
        // a is the 1-based column just after the tab. The tab becomes one blank, plus w - a % w
        // more unless a is a multiple of w. In "a\tb" with w = 4, a = 2, so two more blanks make
        // three in all.
        if (a % w > 0)
            line.insert(i, QString(w - a % w, u' '));
        ++*count;
    }
    return line;
}

QString naiveCharsToEntities(QString s, int *count)
{
    // The second pass turns "&amp;" followed by an entity's name back into that entity, as in the
    // row where "&amp;auml;" becomes "&auml;".
    for (const EntityRow &r : entityTable())
        *count += replaceFirstWhile(s, r.chars, r.entity);
    for (const EntityRow &r : entityTable())
        *count += replaceFirstWhile(s, QStringLiteral("&amp;") + r.entity.mid(1), r.entity);
    return s;
}

QString naiveUmlauteInHtml(QString s, int *count)
{
    s = naiveCharsToEntities(s, count);
    QString out;
    // Working on code points turns an astral character into one decimal reference, written without
    // a semicolon, for example "&#128512".
    for (char32_t c : s.toUcs4()) {
        if (c < 128) {
            out += QChar(char16_t(c));
        } else {
            out += QStringLiteral("&#%1").arg(uint(c));
            ++*count;
        }
    }
    return out;
}

// Sorted by QString's case-insensitive comparison, ties in line order; duplicates as the mode says.
QStringList naiveSort(const QStringList &lines, SortMode mode)
{
    QStringList out;
    for (const QString &l : lines) {
        qsizetype at = 0;
        bool dup = false;
        for (; at < out.size(); ++at) {
            int c = QString::compare(l, out[at], Qt::CaseInsensitive);
            // In the case-sensitive unique mode, lines equal apart from case are ordered by the
            // case-sensitive compare. So "B" goes before "b", and only an exact repeat counts as a
            // duplicate.
            if (c == 0 && mode == SortMode::CaseSensitiveUnique)
                c = QString::compare(l, out[at], Qt::CaseSensitive);
            if (c == 0 && mode != SortMode::CaseInsensitiveAll) {
                dup = true;
                break;
            }
            if (c < 0)
                break;
        }
        if (!dup) {
            // In the mode that keeps all lines, the new line goes after the lines equal to it, so
            // ties keep their input order.
            while (at < out.size() && mode == SortMode::CaseInsensitiveAll &&
                   QString::compare(l, out[at], Qt::CaseInsensitive) == 0)
                ++at;
            out.insert(at, l);
        }
    }
    return out;
}

QString naiveReferences(QString s, bool hex, int *count)
{
    const QString opener = hex ? QStringLiteral("&#x") : QStringLiteral("&#");
    qsizetype p = s.indexOf(opener);
    while (p >= 0) {
        qsizetype e = p + opener.size();
        QString digits;
        while (e < s.size() && (hex ? QStringLiteral("0123456789abcdefABCDEF") : QStringLiteral("0123456789")).contains(s[e]))
            digits += s[e++];
        bool ok = false;
        // At most eight digits are parsed, so "&#99999999999;" fails like "&#x;". Values above
        // U+10FFFF and surrogates such as 55357 are rejected as well, and those references stay as
        // written.
        const uint v = digits.size() <= 8 ? digits.toUInt(&ok, hex ? 16 : 10) : 0;
        if (ok && v <= 0x10FFFF && !(v >= 0xD800 && v <= 0xDFFF)) {
            const QString c = QString::fromUcs4(reinterpret_cast<const char32_t *>(&v), 1);
            // The replacement runs through the character right after the digits, the ";" in the
            // table rows.
            s.replace(p, std::min(s.size(), e + 1) - p, c);
            ++*count;
            // The search goes on after the inserted character.
            p = s.indexOf(opener, p + c.size());
        } else {
            // On failure only the opener is skipped, so a later reference in the same text is
            // still found.
            p = s.indexOf(opener, p + opener.size());
        }
    }
    return s;
}

QString naiveHtmlInUmlaute(QString s, int *count)
{
    for (const EntityRow &r : entityTable())
        *count += replaceFirstWhile(s, r.entity, r.chars);
    // Named entities go first, then hexadecimal references, then decimal ones.
    return naiveReferences(naiveReferences(s, true, count), false, count);
}

QString naiveStripAttributes(QString s)
{
    for (const char *o : {"<h1 ", "<h2 ", "<h3 ", "<h4 ", "<h5 ", "<h6 ", "<p ", "<table ", "<tr ", "<td ", "<tbody ",
                          "<col ", "<th "}) {
        // Each opener ends with a blank, so only tags carrying attributes match; "<td>" and "<pre"
        // are left alone.
        const QString opener = QLatin1String(o);
        qsizetype p = s.indexOf(opener, 0, Qt::CaseInsensitive);
        while (p >= 0) {
            const qsizetype gt = s.indexOf(u'>', p);
            if (gt < 0)
                break;
            // Removes everything from the blank up to the ">", so "<TD a>" becomes "<TD>". A tag
            // with no ">" after it ends the scan for that opener.
            s.remove(p + opener.size() - 1, gt - (p + opener.size() - 1));
            // The search starts again at p because the shortened tag no longer matches the opener.
            p = s.indexOf(opener, p, Qt::CaseInsensitive);
        }
    }
    return s;
}

QString randomText(QRandomGenerator &rng, const QStringList &pieces, int count)
{
    // Concatenates count pieces, each chosen at random from the list.
    QString s;
    for (int i = 0; i < count; ++i)
        s += pieces[int(rng.bounded(pieces.size()))];
    return s;
}

} // namespace

class TestTextCommands : public QObject {
    Q_OBJECT
private slots:
    void caseAndReversal_data();
    void caseAndReversal();
    void sorting_data();
    void sorting();
    void sortingBytesKeepsInvalidBytes_data();
    void sortingBytesKeepsInvalidBytes();
    void sortByColumnKeepsLinesWhole();
    void tabsAndBlanks_data();
    void tabsAndBlanks();
    void lineBreakStyles();
    void wrapping_data();
    void wrapping();
    void entities_data();
    void entities();
    void codePagesRoundTrip();
    void markup_data();
    void markup();
    void tableToCsv_data();
    void tableToCsv();
    void links_data();
    void links();
    void comments_data();
    void comments();
    void commentScanAgreesWithExpressions();
    void reformat_data();
    void reformat();
    void linearRewritesMatchNaiveSteps();
    void marking_data();
    void marking();
    void blockIndent_data();
    void blockIndent();
};

void TestTextCommands::caseAndReversal_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    // Only ASCII letters change case, so "ß" and "ä" stay. In word case, a word whose first
    // character is not ASCII keeps it, and "-" starts a new word.
    QTest::newRow("upper ascii only") << "upper" << "straße äb" << "STRAßE äB";
    QTest::newRow("lower ascii only") << "lower" << "ÄRGER Ab" << "Ärger ab";
    QTest::newRow("words") << "words" << "hello WORLD" << "Hello World";
    QTest::newRow("words umlaut start stays") << "words" << "ärger über" << "ärger über";
    QTest::newRow("words after umlaut no start") << "words" << "xäb-cd" << "Xäb-Cd";
    QTest::newRow("words empty") << "words" << "" << "";
    QTest::newRow("reverse all") << "chars" << "abc def" << "fed cba";
    QTest::newRow("reverse words") << "words-rev" << "abc def" << "cba fed";
    // Words are split at blanks only. A line break inside a stretch is reversed with its
    // characters, so "\r\n" becomes "\n\r".
    QTest::newRow("reverse words keeps breaks in stretch") << "words-rev" << "ab\r\ncd e" << "dc\n\rba e";
}

void TestTextCommands::caseAndReversal()
{
    QFETCH(QString, command);
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QString r;
    if (command == "upper")
        r = upperAscii(input);
    else if (command == "lower")
        r = lowerAscii(input);
    else if (command == "words")
        r = wordCase(input);
    else if (command == "chars")
        r = reverseChars(input);
    else
        r = reverseWords(input);
    QCOMPARE(r, expected);
}

void TestTextCommands::sorting_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("input");
    QTest::addColumn<QStringList>("expected");
    // Duplicates depend on the mode. Case-sensitive unique keeps "B" and one "b". Case-insensitive
    // unique keeps the first of "B" and "b", which is "B".
    QTest::newRow("case-sensitive unique") << int(SortMode::CaseSensitiveUnique) << QStringList{"b", "B", "b"}
                                           << QStringList{"B", "b"};
    QTest::newRow("case-insensitive keeps duplicates") << int(SortMode::CaseInsensitiveAll)
                                                       << QStringList{"b", "a", "B", "b"}
                                                       << QStringList{"a", "b", "B", "b"};
    QTest::newRow("case-insensitive unique keeps first") << int(SortMode::CaseInsensitiveUnique)
                                                         << QStringList{"zeta", "B", "alpha", "b"}
                                                         << QStringList{"alpha", "B", "zeta"};
    QTest::newRow("empty") << int(SortMode::CaseInsensitiveUnique) << QStringList{} << QStringList{};
}

void TestTextCommands::sorting()
{
    QFETCH(int, mode);
    QFETCH(QStringList, input);
    QFETCH(QStringList, expected);
    QCOMPARE(sortLines(input, SortMode(mode)), expected);
}

void TestTextCommands::sortingBytesKeepsInvalidBytes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("expected");
    // Invalid bytes sort as U+FFFD but stay what they were; different ones are no duplicates.
    QTest::newRow("case-insensitive unique") << int(SortMode::CaseInsensitiveUnique) << QByteArray("a\r\nB\r\n\xFE\r\n\xFF\r\n");
    QTest::newRow("case-sensitive unique") << int(SortMode::CaseSensitiveUnique) << QByteArray("a\r\nB\r\nb\r\n\xFE\r\n\xFF\r\n");
    QTest::newRow("all") << int(SortMode::CaseInsensitiveAll) << QByteArray("a\r\nB\r\nb\r\n\xFE\r\n\xFF\r\n\xFF\r\n");
}

void TestTextCommands::sortingBytesKeepsInvalidBytes()
{
    QFETCH(int, mode);
    QFETCH(QByteArray, expected);
    // The input mixes LF, CR and CRLF breaks; the result is joined with the given "\r\n" and ends
    // with a break. The unique modes drop the second "\xFF" line, which is an exact repeat of the
    // first.
    QCOMPARE(sortLinesUtf8("\xFF\nB\r\xFE\r\na\nb\n\xFF\n", SortMode(mode), "\r\n"), expected);
}

void TestTextCommands::sortByColumnKeepsLinesWhole()
{
    const QStringList lines{"x 30 c", "y 10 a", "z 20 b", "short"};
    // Key "30"/"10"/"20"/"rt" from column 3, width 2; ordinal: digits before letters.
    QCOMPARE(sortByColumn(lines, 3, 2), (QStringList{"y 10 a", "z 20 b", "x 30 c", "short"}));
    // An empty line has an empty key and sorts first.
    QCOMPARE(sortByColumn({"b", "", "a"}, 1, 1), (QStringList{"", "a", "b"}));
    // Many equal keys must not break the partitioning.
    QStringList same(2000, QStringLiteral("k"));
    // All 2000 lines share one key, and every one of them must come back.
    QCOMPARE(sortByColumn(same, 1, 1).size(), 2000);
}

void TestTextCommands::tabsAndBlanks_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("count");
    QTest::newRow("tab after one char") << "t2s" << "a\tb" << "a   b" << 1;
    QTest::newRow("tab at stop") << "t2s" << "abc\td\t" << "abc d   " << 2;
    QTest::newRow("tab at start") << "t2s" << "\tx" << "    x" << 1;
    QTest::newRow("two blanks between words") << "s2t" << "a  b" << "a\tb" << 1;
    QTest::newRow("leading four") << "s2t" << "    x" << "\tx" << 1;
    QTest::newRow("seven blanks") << "s2t" << "a       b" << "a\t\tb" << 2;
    QTest::newRow("five blanks leave one") << "s2t" << "a     b" << "a\t b" << 1;
    QTest::newRow("single blank stays") << "s2t" << "a b " << "a b " << 0;
    QTest::newRow("empty") << "s2t" << "" << "" << 0;
}

void TestTextCommands::tabsAndBlanks()
{
    QFETCH(QString, command);
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QFETCH(int, count);
    int n = 0;
    // Both commands use a tab width of 4 and add the number of changes to n.
    QCOMPARE(command == "t2s" ? tabsToSpaces(input, 4, &n) : spacesToTabs(input, 4, &n), expected);
    QCOMPARE(n, count);
}

void TestTextCommands::lineBreakStyles()
{
    // Every kind of break is turned into the target break.
    QCOMPARE(toCrBreaks("a\r\nb\nc\rd"), QString("a\rb\rc\rd"));
    QCOMPARE(toLfBreaks("a\r\nb\nc\rd"), QString("a\nb\nc\nd"));
    // "Tab" and the code pair "#13#10" are replaced, while "#9x" comes back unchanged.
    QCOMPARE(lineBreakReplacement("Tab"), QString("\t"));
    QCOMPARE(lineBreakReplacement("</td></tr>#13#10<tr><td>"), QString("</td></tr>\r\n<tr><td>"));
    QCOMPARE(lineBreakReplacement("#9x"), QString("#9x"));
}

void TestTextCommands::wrapping_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("margin");
    QTest::addColumn<QString>("expected");
    // A line breaks after the last blank that fits, and the blank stays at the end of the line.
    // Every line of non-empty text, the last one included, ends with CRLF.
    QTest::newRow("breaks after last blank") << "aaaa bbbb cccc" << 10 << "aaaa bbbb \r\ncccc\r\n";
    QTest::newRow("short lines stay") << "ab\r\ncd\r\n" << 10 << "ab\r\ncd\r\n";
    QTest::newRow("no blank, no break") << "abcdefghijkl" << 5 << "abcdefghijkl\r\n";
    // A quoted stretch is never broken, even when it runs past the margin.
    QTest::newRow("quoted text not broken") << "x \"a b c d e f\" y" << 6 << "x \r\n\"a b c d e f\" \r\ny\r\n";
    QTest::newRow("several breaks") << "aa bb cc dd" << 5 << "aa bb \r\ncc dd\r\n";
    QTest::newRow("empty") << "" << 10 << "";
}

void TestTextCommands::wrapping()
{
    QFETCH(QString, input);
    QFETCH(int, margin);
    QFETCH(QString, expected);
    QCOMPARE(wrapAtMargin(input, margin), expected);
}

void TestTextCommands::entities_data()
{
    QTest::addColumn<bool>("toHtml");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("count");
    // ö, ß, "(c)" and é are four replacements. The euro sign and astral characters become decimal
    // references without a semicolon. "<<" is taken as one pair before the single "<".
    QTest::newRow("umlauts and copy") << true << "Größe (c) é" << "Gr&ouml;&szlig;e &copy; &eacute;" << 4;
    QTest::newRow("euro without semicolon") << true << "5 €" << "5 &#8364" << 1;
    QTest::newRow("escaped entity") << true << "&amp;auml; &amp;x;" << "&auml; &amp;x;" << 1;
    QTest::newRow("double angle") << true << "<<<" << "&laquo;<" << 1;
    QTest::newRow("astral is one reference") << true << "\U0001F600" << "&#128512" << 1;
    QTest::newRow("hex and decimal") << false << "&#x41;&#66;" << "AB" << 2;
    QTest::newRow("adjacent hex") << false << "&#x41;&#x42;" << "AB" << 2;
    // When several rows share an entity, decoding gives the characters of the first such row, so
    // "&copy;" becomes "(c)".
    QTest::newRow("first row wins") << false << "&copy;&para;" << "(c)§" << 2;
    QTest::newRow("bad digits stay") << false << "&#x;&#;&#99999999999;" << "&#x;&#;&#99999999999;" << 0;
    QTest::newRow("surrogate code stays") << false << "&#55357;" << "&#55357;" << 0;
    QTest::newRow("astral reference") << false << "&#128512;" << "\U0001F600" << 1;
    QTest::newRow("empty") << false << "" << "" << 0;
}

void TestTextCommands::entities()
{
    QFETCH(bool, toHtml);
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QFETCH(int, count);
    int n = 0;
    QCOMPARE(toHtml ? umlauteInHtml(input, &n) : htmlInUmlaute(input, &n), expected);
    QCOMPARE(n, count);
    if (toHtml) { // the same straight on UTF-8
        n = 0;
        const QByteArray bytes = umlauteInHtmlUtf8(input.toUtf8(), &n);
        // With a zero count the returned bytes are not looked at, and the input stands as the
        // result.
        QCOMPARE(n ? QString::fromUtf8(bytes) : input, expected);
        QCOMPARE(n, count);
    }
}

void TestTextCommands::codePagesRoundTrip()
{
    // "ä" is 0xE4 in windows-1252 and 0x84 in IBM850.
    QString dos, win;
    QVERIFY(windowsToDos(QStringLiteral("ä"), &dos));
    QCOMPARE(dos, QString(QChar(0x201E))); // byte 0x84 read as windows-1252
    QVERIFY(dosToWindows(dos, &win));
    QCOMPARE(win, QStringLiteral("ä"));
    QString untouched = QStringLiteral("keep");
    // A character with no DOS code page mapping makes the call return false and leaves the output
    // string as it was.
    QVERIFY(!windowsToDos(QStringLiteral("\u4E2D"), &untouched));
    QCOMPARE(untouched, QStringLiteral("keep"));
}

void TestTextCommands::markup_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    // Opening and closing tags of the named element are removed, even with attributes, another
    // case or a blank before ">". "<br>" is a different tag and stays. An unclosed tag is removed
    // to the end of the text.
    QTest::newRow("strip b") << "tags:b" << "<b>x</b><br>" << "x<br>";
    QTest::newRow("strip b with attributes") << "tags:b" << "<B class=x>y</b >" << "y";
    QTest::newRow("strip unterminated") << "tags:p" << "a<p never" << "a";
    QTest::newRow("strip 33 tags") << "tags:all" << "<font>a</font><p>b</p><br>" << "ab";
    // Control characters go, except tab, CR and LF.
    QTest::newRow("control codes") << "ctrl" << QString("a\x01\tb\r\n\x1f") << "a\tb\r\n";
    QTest::newRow("attributes") << "attr" << "<td class=x><TD a>b</td><p>" << "<td><TD>b</td><p>";
    QTest::newRow("attributes no end") << "attr" << "<td class=x" << "<td class=x";
    // csvToHtml takes ";" as the separator and removes the '"' quotes around cells.
    QTest::newRow("csv") << "csv" << "a;\"b\"\r\n1;2\r\n"
                         << "<table>\r\n  <tr>\r\n    <td>a</td>\r\n    <td>b</td>\r\n  </tr>\r\n  <tr>\r\n"
                            "    <td>1</td>\r\n    <td>2</td>\r\n  </tr>\r\n</table>";
    // Each line becomes a paragraph, an empty line stays empty, umlauts become entities and URLs
    // become links.
    QTest::newRow("text to html") << "html" << "see http://x/y now\r\n\r\nä"
                                  << "<p>see <a href=\"http://x/y\">http://x/y</a> now</p>\r\n\r\n<p>&auml;</p>\r\n";
    QTest::newRow("text to html case") << "html" << "HTTP://a http://b HTTP://c"
                                       << "<p><a href=\"HTTP://a\">HTTP://a</a> <a href=\"http://b\">http://b</a> HTTP://c</p>\r\n";
    // createTable keeps the text and appends an empty one-cell table after it.
    QTest::newRow("create table") << "table" << "x"
                                  << "x\r\n<table cellpadding=\"0\" cellspacing=\"0\" border=\"0\">\r\n  <tr>\r\n"
                                     "    <td>\r\n    </td>\r\n  </tr>\r\n</table>\r\n";
}

void TestTextCommands::markup()
{
    QFETCH(QString, command);
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QString r;
    if (command == "tags:all")
        r = stripTags(input, {"font", "center", "div", "span", "tbody", "b", "q", "s", "i", "strong", "blockquote",
                              "big", "cite", "em", "small", "tt", "code", "pre", "address", "kbd", "strike", "del",
                              "var", "legend", "dfn", "samp", "sub", "sup", "td", "tr", "table", "br", "p"});
    else if (command.startsWith("tags:"))
        r = stripTags(input, {command.mid(5)});
    else if (command == "ctrl")
        r = stripControlCodes(input);
    else if (command == "attr")
        r = stripAttributes(input);
    else if (command == "csv")
        r = csvToHtml(input, ";", "\"");
    else if (command == "html")
        r = textToHtml(input.split("\r\n"));
    else
        r = createTable(input);
    QCOMPARE(r, expected);
}

void TestTextCommands::tableToCsv_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<bool>("numbers");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");
    const QString one = "<table border=1><tr><th class=h>a</th><td>1</td></tr></table>";
    QTest::newRow("defaults") << one << false << "%g" << "a;1\r\n";
    QTest::newRow("numbers") << one << true << "%g" << "\"a\";1\r\n";
    QTest::newRow("format") << one << true << "%.2f" << "\"a\";1.00\r\n";
    QTest::newRow("unsafe format falls back") << one << true << "%s%n" << "\"a\";1\r\n";
    QTest::newRow("two rows") << "<TABLE><TR><TD>a</TD><TD>b</TD></TR>\r\n<tr><td>c</td><td>d</td></tr></table>"
                              << false << "%g" << "a;b\r\nc;d\r\n";
    QTest::newRow("no table") << "<tr><td>a</td></tr>" << false << "%g" << "<none>";
}

void TestTextCommands::tableToCsv()
{
    QFETCH(QString, html);
    QFETCH(bool, numbers);
    QFETCH(QString, format);
    QFETCH(QString, expected);
    CsvSettings s;
    s.recognizeNumbers = numbers;
    s.numberFormat = format;
    const auto r = TextCommands::tableToCsv(html, s);
    QCOMPARE(r.value_or("<none>"), expected);
    // Each "#" followed by a decimal code becomes that character.
    QCOMPARE(decodeHashCodes("#9|#59"), QString("\t|;"));
}

void TestTextCommands::links_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::newRow("relative") << "<a href=\"../img/a.png\">" << "<a href=\"http://s.de/img/a.png\">";
    QTest::newRow("http kept") << "<a href=\"HTTP://x\">" << "<a href=\"HTTP://x\">";
    QTest::newRow("https prefixed") << "<a href=\"https://x\">" << "<a href=\"http://s.de/https://x\">";
    QTest::newRow("two") << "href=\"a\" href=\"./b\"" << "href=\"http://s.de/a\" href=\"http://s.de/b\"";
}

void TestTextCommands::links()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QCOMPARE(adjustLocalLinks(input, normalizeWebsite("s.de")), expected);
    // A website given with its scheme keeps it and gains a trailing slash.
    QCOMPARE(normalizeWebsite("https://x.org"), QString("https://x.org/"));
}

void TestTextCommands::comments_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    // Comments are removed while line breaks outside them are kept.
    QTest::newRow("c both kinds") << "c" << "a /* x\r\n y */b // c\r\nd // e" << "a b \r\nd ";
    QTest::newRow("pascal") << "pascal" << "a (* x *) b (* y *)" << "a  b ";
    QTest::newRow("strings and asm") << "0,2" << "mov a, 'x' ; c\r\nb ; d" << "mov a,  \r\nb ";
    QTest::newRow("turbo pascal") << "6" << "{a}x{b\r\nc}" << "x";
    QTest::newRow("double quotes") << "1" << "s = \"a\" + \"b\"" << "s =  + ";
}

void TestTextCommands::comments()
{
    QFETCH(QString, which);
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QString r;
    if (which == "c") {
        r = removeCComments(input);
    } else if (which == "pascal") {
        r = removePascalComments(input);
    } else {
        QStringList exprs;
        for (const QString &k : which.split(','))
            exprs << commentStringPatterns()[k.toInt()].expression;
        QString error;
        r = removeMatches(input, exprs, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }
    QCOMPARE(r, expected);
}

// The removals are scanned, not matched; the result must be the lazy expressions' one.
void TestTextCommands::commentScanAgreesWithExpressions()
{
    // Entry k is the expression form of commentStringPatterns entry k. Each round builds random
    // texts of up to 29 characters from the delimiters, and the scan must remove what RegExpr's
    // replacement removes.
    const QStringList lazy{"'[^'\\r\\n]*?'", "\"[^\"\\r\\n]*?\"", ";.*?$",     "/\\*(.|[\\r\\n])*?\\*/",
                           "//.*?$",          "\\(\\*(.*?)\\*\\)", "\\{(.*?)\\}"};
    QCOMPARE(lazy.size(), commentStringPatterns().size());
    QRandomGenerator rng(1302);
    const QString alphabet = QStringLiteral("/*'\";(){}x \r\n\f");
    for (int round = 0; round < 3000; ++round) {
        QString text;
        const int len = int(rng.bounded(30));
        for (int i = 0; i < len; ++i)
            text += alphabet[int(rng.bounded(alphabet.size()))];
        for (int k = 0; k < lazy.size(); ++k) {
            RegExpr re;
            re.setModifierStr(QStringLiteral("msg-ix"));
            re.setExpression(lazy[k]);
            const QString expected = re.replace(text, QString(), false);
            QString error;
            QCOMPARE(removeMatches(text, {commentStringPatterns()[k].expression}, &error), expected);
            QVERIFY(error.isEmpty());
        }
    }
}

void TestTextCommands::reformat_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::newRow("join lines") << "plain" << "eins\r\nzwei\r\n\r\ndrei" << "eins zwei\r\n drei";
    QTest::newRow("collapse and wrap") << "collapse10" << "aaa\t  bbb\r\n  ccc ddd" << "aaa bbb \r\nccc ddd";
    QTest::newRow("quoted") << "quoted" << "> a\r\n> b\r\n\r\nc" << "> a b\r\n c";
    QTest::newRow("quote lines") << "quote" << "a\r\nb\r\n\r\nc\r\n" << "a\r\n>b\r\n\r\n>c\r\n";
    QTest::newRow("align") << "align" << "a = 1\r\nlong = 2\r\nnone" << "a    = 1\r\nlong = 2\r\n      none\r\n";
    QTest::newRow("align empty") << "align" << "" << "";
    QTest::newRow("quote empty") << "quote" << "" << "";
}

void TestTextCommands::reformat()
{
    QFETCH(QString, command);
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QString r;
    if (command == "plain")
        r = reformatText(input, Unlimited, false);
    else if (command == "collapse10")
        r = reformatText(input, 10, true);
    else if (command == "quoted")
        r = reformatQuoted(input, Unlimited);
    else if (command == "quote")
        r = quoteLines(input);
    else
        r = alignAt(input, "=");
    QCOMPARE(r, expected);
}

void TestTextCommands::linearRewritesMatchNaiveSteps()
{
    // Fixed seeds make every random round repeat the same way, so a failure can be reproduced.
    QRandomGenerator rng(20261213);
    // Blanks are drawn more often than the other pieces. The astral character takes two UTF-16
    // units, which tests how columns are counted.
    const QStringList blanks{" ", " ", " ", "\t", "a", "b", "\r\n", "ä", "A", "Ä", "\U0001F600"};
    const QStringList html{"ä", "(c)", "(", "c)", "<", "<<", ">", "+", "-", "&", "amp;", "auml;", "&amp;",
                           "&auml;", "&copy;", "&#x", "&#", "41", "e9", "zz", ";", "€", "x", " ", "\U0001F600",
                           "&#55357;", "ø", "§", "&para;", "&sup2;"};
    const QStringList attrs{"<td", "<TD", " ", "class=x", ">", "<p", "<p ", "<table ", "a", "<th "};
    for (int round = 0; round < 3000; ++round) {
        const QString b = randomText(rng, blanks, int(rng.bounded(40)));
        int c1 = 0, c2 = 0;
        QCOMPARE(spacesToTabs(b, 4, &c1), naiveSpacesToTabs(b, 4, &c2));
        QCOMPARE(c1, c2);
        c1 = c2 = 0;
        QStringList naiveLines;
        // Tab columns start again on each line, so the naive form works line by line and joins the
        // lines back.
        for (const QString &l : b.split("\r\n"))
            naiveLines << naiveTabsToSpaces(l, 4, &c2);
        QCOMPARE(tabsToSpacesText(b, 4, &c1), naiveLines.join("\r\n"));
        QCOMPARE(c1, c2);
        // The document's own bytes give the same text, columns counted in UTF-16 units.
        auto viaUtf8 = [&b](const QByteArray &r) { return r.isNull() ? b : QString::fromUtf8(r); };
        int c3 = 0, c4 = 0;
        QCOMPARE(viaUtf8(tabsToSpacesUtf8(b.toUtf8(), 4, &c3)), tabsToSpacesText(b, 4, &c4));
        QCOMPARE(c3, c4);
        c3 = c4 = 0;
        QCOMPARE(viaUtf8(spacesToTabsUtf8(b.toUtf8(), 4, &c3)), spacesToTabs(b, 4, &c4));
        QCOMPARE(c3, c4);
        // Splitting at "b" turns the random text into lines for the sort comparison.
        const QStringList words = b.split(u'b');
        for (SortMode m : {SortMode::CaseInsensitiveUnique, SortMode::CaseSensitiveUnique, SortMode::CaseInsensitiveAll})
            QCOMPARE(sortLines(words, m), naiveSort(words, m));

        const QString h = randomText(rng, html, int(rng.bounded(30)));
        c1 = c2 = 0;
        QCOMPARE(charsToEntities(h, &c1), naiveCharsToEntities(h, &c2));
        QCOMPARE(c1, c2);
        c1 = c2 = 0;
        QCOMPARE(umlauteInHtml(h, &c1), naiveUmlauteInHtml(h, &c2));
        QCOMPARE(c1, c2);
        // umlauteInHtml must equal named entities followed by numeric references for all other
        // non-ASCII characters. A null count pointer is accepted.
        QCOMPARE(nonAsciiToReferences(charsToEntities(h, nullptr), nullptr), umlauteInHtml(h, nullptr));
        c3 = c4 = 0;
        const QByteArray hUtf8 = umlauteInHtmlUtf8(h.toUtf8(), &c3);
        QCOMPARE(c3 ? QString::fromUtf8(hUtf8) : h, umlauteInHtml(h, &c4));
        QCOMPARE(c3, c4);
        c1 = c2 = 0;
        QCOMPARE(htmlInUmlaute(h, &c1), naiveHtmlInUmlaute(h, &c2));
        QCOMPARE(c1, c2);

        const QString a = randomText(rng, attrs, int(rng.bounded(20)));
        QCOMPARE(stripAttributes(a), naiveStripAttributes(a));
    }
    // The document's bytes sort as their decoded lines do, breaks of every kind joined by the
    // document's own; astral characters, which UTF-16 puts before U+E000..U+FFFF, included.
    const QStringList sortPieces{"a", "A", "b", "ä", "Ä", "\u212A", "k", "\uE000", "\uFB01", "\U0001F600",
                                 " ", "\r\n", "\n", "\r", "\r\n"};
    for (int round = 0; round < 2000; ++round) {
        const QString text = randomText(rng, sortPieces, int(rng.bounded(30)));
        const QStringList lines = TextLines::split(text);
        for (SortMode m : {SortMode::CaseInsensitiveUnique, SortMode::CaseSensitiveUnique, SortMode::CaseInsensitiveAll})
            QCOMPARE(QString::fromUtf8(sortLinesUtf8(text.toUtf8(), m, "\n")),
                     TextLines::join(sortLines(lines, m), TextLines::endsWithBreak(text)).replace("\r\n", "\n"));
    }
    // Big lists are sorted in two halves at once; the merge must give the same order.
    // NUL characters must not read as the end of a key, nor long common beginnings confuse it.
    const QStringList bigPieces{" ", "\t", "a", "A", "ä", QString(QChar(0)), "\U0001F600", "\uE000", "abcdefg"};
    QStringList big;
    // 150000 lines, each of zero to eight pieces.
    for (int i = 0; i < 150000; ++i)
        big << randomText(rng, bigPieces, int(rng.bounded(9)));
    QStringList expected = big;
    // std::stable_sort keeps equal lines in input order, which is the tie order the sort must
    // give.
    std::stable_sort(expected.begin(), expected.end(),
                     [](const QString &a, const QString &b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
    QCOMPARE(sortLines(big, SortMode::CaseInsensitiveAll), expected);
    QStringList unique;
    for (const QString &l : expected)
        if (unique.isEmpty() || QString::compare(unique.last(), l, Qt::CaseInsensitive) != 0)
            unique << l;
    QCOMPARE(sortLines(big, SortMode::CaseInsensitiveUnique), unique);
}

void TestTextCommands::marking_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("expected"); // the marked text, or "-" for none
    // With start and end both at 7 in "f(a, (b))", the range is the "(b)" from index 5 to 7. From
    // 3 the nearest "(" before and ")" after are taken without counting nesting. With no brackets
    // the range runs to the text edges.
    QTest::newRow("round after b") << "()" << "f(a, (b))" << 7 << 7 << "(b)";
    QTest::newRow("round after a no nesting") << "()" << "f(a, (b))" << 3 << 3 << "(a, (b)";
    QTest::newRow("round none to edges") << "()" << "abc" << 1 << 1 << "abc";
    QTest::newRow("block inner") << "block" << "x(a(b)c)" << 5 << 5 << "(b)";
    // At 7 the closing bracket of the outer pair is nearer, so the whole outer block is marked.
    QTest::newRow("block closing nearer") << "block" << "x(a(b)c)" << 7 << 7 << "(a(b)c)";
    QTest::newRow("block unmatched") << "block" << "x(a" << 2 << 2 << "-";
    // The mark ends at the apostrophe, the next quote of either kind after the opening '"'.
    QTest::newRow("string with apostrophe") << "string" << "s = \"it's\"" << 6 << 6 << "\"it'";
    QTest::newRow("tag opening") << "tag" << "<b>x</b>" << 1 << 1 << "<b>x</b>";
    QTest::newRow("tag closing") << "tag" << "<b>x</b>" << 6 << 6 << "<b>x</b>";
    QTest::newRow("tag nested same name") << "tag" << "<div><div>a</div></div>" << 2 << 2 << "<div><div>";
    QTest::newRow("tag none") << "tag" << "plain" << 2 << 2 << "-";
    QTest::newRow("line") << "line" << "ab\r\ncd\r\nef" << 5 << 5 << "cd";
    // An end at the start of a line does not take that line in, so only the first line and its
    // break are marked.
    QTest::newRow("line end at start stays") << "line" << "ab\r\ncd\r\nef" << 1 << 4 << "ab\r\n";
    QTest::newRow("line at text end") << "line" << "ab\r\ncd" << 6 << 6 << "cd";
    // The link ends before "?".
    QTest::newRow("link") << "link" << "see http://x.de/a?b=1" << 8 << 8 << "http://x.de/a";
}

void TestTextCommands::marking()
{
    QFETCH(QString, command);
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, expected);
    std::optional<Range> r;
    if (command == "()")
        r = SelectionCommands::rangeBetween(text, start, end, u'(', u')');
    else if (command == "block")
        r = SelectionCommands::nearestBlock(text, start);
    else if (command == "string")
        r = SelectionCommands::markString(text, start);
    else if (command == "tag")
        r = SelectionCommands::markTag(text, start);
    else if (command == "line")
        r = SelectionCommands::completeLineRange(text, start, end);
    else
        r = SelectionCommands::markLink(text, start, end);
    QCOMPARE(r ? text.mid(r->start, r->end - r->start) : QString("-"), expected);
}

void TestTextCommands::blockIndent_data()
{
    QTest::addColumn<bool>("indent");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    // Empty lines are indented too, and the final break is kept.
    QTest::newRow("indent with final break") << true << "a\r\n\r\nb\r\n" << "    a\r\n    \r\n    b\r\n";
    QTest::newRow("indent at text end") << true << "a" << "    a";
    // Outdenting removes up to four leading blanks, and fewer when a line has fewer.
    QTest::newRow("outdent") << false << "  a\r\n      b\r\nc" << "a\r\n  b\r\nc";
}

void TestTextCommands::blockIndent()
{
    QFETCH(bool, indent);
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QCOMPARE(indent ? SelectionCommands::indentBlock(input, 4) : SelectionCommands::outdentBlock(input, 4), expected);
}

QTEST_GUILESS_MAIN(TestTextCommands)
#include "tst_textcommands.moc"
