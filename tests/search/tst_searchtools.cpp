/*
 * Checks the search helpers that need no widgets: match counting, the log-filter query language,
 * reading line and column out of result lines, and the history lists with their files. Data-driven
 * cases pair a _data slot, whose rows fill named columns, with the slot of the same name, which
 * reads them through QFETCH. literalCountAgreesWithEngine compares, over random inputs,
 * countMatches' plain-word path with the same search run through the regular-expression engine.
 * QTEST_GUILESS_MAIN runs everything without a GUI application.
 */
#include "search/counting.h"
#include "search/logfilter.h"
#include "search/searchhistory.h"
#include "support/testfiles.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

class TstSearchTools : public QObject {
    Q_OBJECT
private slots:
    void counting_data();
    void counting();
    void countingProgressAndErrors();
    void literalCountAgreesWithEngine();
    void logFilterParse_data();
    void logFilterParse();
    void logFilterKeeps();
    void resultLine_data();
    void resultLine();
    void histories();
};

void TstSearchTools::counting_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("ignoreCase");
    QTest::addColumn<bool>("words");
    QTest::addColumn<int>("found");
    // With whole words on, "a" in "ab" does not count, which gives 2; with it off, all three
    // occurrences count.
    QTest::newRow("whole words") << "a ab a" << "a" << false << true << 2;
    QTest::newRow("any position") << "a ab a" << "a" << false << false << 3;
    QTest::newRow("case") << "A a" << "a" << false << false << 1;
    QTest::newRow("ignore case") << "A a" << "a" << true << false << 2;
    QTest::newRow("none") << "xyz" << "a" << false << false << 0;
    // The C++ escapes leave \r\n in the pattern itself, so the engine matches across the line
    // break. "ab\r\nab" holds exactly one such spot.
    QTest::newRow("regex across lines") << "ab\r\nab" << "b\\r\\na" << false << false << 1;
    // Each emoji takes two UTF-16 units. The expected 8 checks that empty matches of x* are
    // counted only at character boundaries, never between the halves of an emoji.
    QTest::newRow("empty matches between whole characters")
        << QStringLiteral("a😀b 😀c\r\n") << "x*" << false << false << 8;
}

void TstSearchTools::counting()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(bool, ignoreCase);
    QFETCH(bool, words);
    QFETCH(int, found);
    const CountResult r = countMatches(text, pattern, ignoreCase, words);
    QVERIFY(r.ok);
    QCOMPARE(r.found, found);
}

void TstSearchTools::countingProgressAndErrors()
{
    QList<int> reports;
    // The callback fires after every tenth match: 25 matches give reports at 10 and 20, and none
    // for the final 25.
    const CountResult r = countMatches(QString(25, u'x'), QStringLiteral("x"), false, false,
                                       [&](int n) { reports << n; });
    QCOMPARE(r.found, 25);
    QCOMPARE(reports, (QList<int>{10, 20}));

    // "[a" leaves a character class open, so the pattern does not compile. ok is false and error
    // carries the engine's message.
    const CountResult bad = countMatches(QStringLiteral("abc"), QStringLiteral("[a"), false, false);
    QVERIFY(!bad.ok);
    QVERIFY(!bad.error.isEmpty());

    // A count cut short by the engine's limits is no count.
    const CountResult costly = countMatches(QStringLiteral("a\r\n") + QString(100000, u'a'),
                                            QStringLiteral("(a|aa)+(a|aa)+\\d|^a$"), false, false);
    QVERIFY(!costly.ok);
    // found must be 0, not a partial tally, and the error text must name the cause with "zu
    // aufwendig".
    QCOMPARE(costly.found, 0);
    QVERIFY2(costly.error.contains(QStringLiteral("zu aufwendig")), qPrintable(costly.error));
}

// Plain words are counted without the engine; the count must be the engine's.
void TstSearchTools::literalCountAgreesWithEngine()
{
    // The fixed seed makes all 3000 rounds repeat identically, so a failing case can be
    // reproduced.
    QRandomGenerator rng(99);
    // The alphabet mixes letters in both cases, word and non-word characters, a newline and
    // non-ASCII letters, so that case folding and word boundaries are both exercised.
    const QString alphabet = QStringLiteral("abAB_- \näK\u212A\u017Fs");
    auto random = [&](int minLen, int maxLen) {
        QString out;
        // bounded(n) returns 0 to n-1, so len runs from minLen to maxLen inclusive. For random(1,
        // 3) it is 1 + bounded(3), which gives 1, 2 or 3.
        const int len = minLen + int(rng.bounded(maxLen - minLen + 1));
        for (int i = 0; i < len; ++i)
            out += alphabet[int(rng.bounded(alphabet.size()))];
        return out;
    };
    for (int round = 0; round < 3000; ++round) {
        const QString text = random(0, 40);
        const QString word = random(1, 3);
        // bounded(2) yields 0 or 1, which converts to false or true. Every combination of case and
        // word mode therefore gets tested.
        const bool ic = rng.bounded(2), words = rng.bounded(2);
        const CountResult fast = countMatches(text, word, ic, words);
        // A group around the word keeps it away from the literal path.
        const CountResult engine = countMatches(text, QStringLiteral("(?:") + QRegularExpression::escape(word) + u')',
                                                ic, words);
        QVERIFY(fast.ok && engine.ok);
        // The failure message carries the word, the text and both flags, so the case can be
        // replayed by hand.
        if (fast.found != engine.found)
            QFAIL(qPrintable(QStringLiteral("'%1' in '%2' ic %3 words %4: %5 vs %6")
                                 .arg(word, text).arg(ic).arg(words).arg(fast.found).arg(engine.found)));
    }
}

void TstSearchTools::logFilterParse_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("term1");
    QTest::addColumn<QString>("term2");
    // A plain query keeps its spaces, while split terms come out trimmed, as the "OR" row shows.
    QTest::newRow("plain, untrimmed") << " warn " << int(LogFilter::Plain) << " warn " << "";
    QTest::newRow("AND") << "x AND y" << int(LogFilter::And) << "x" << "y";
    QTest::newRow("OR") << "x OR  y " << int(LogFilter::Or) << "x" << "y";
    QTest::newRow("NOT") << "NOT debug" << int(LogFilter::Not) << "debug" << "";
    // Keywords are found even inside words. "ERROR" splits at "OR" into "ERR" and an empty second
    // term.
    QTest::newRow("ERROR contains OR") << "ERROR" << int(LogFilter::Or) << "ERR" << "";
    // AND is looked for before NOT, so "NOT b" survives as the whole second term.
    QTest::newRow("AND overrides NOT") << "a AND NOT b" << int(LogFilter::And) << "a" << "NOT b";
    QTest::newRow("lower case is no keyword") << "x and y" << int(LogFilter::Plain) << "x and y" << "";
}

void TstSearchTools::logFilterParse()
{
    QFETCH(QString, input);
    QFETCH(int, mode);
    QFETCH(QString, term1);
    QFETCH(QString, term2);
    const LogFilter f = LogFilter::parse(input);
    QCOMPARE(int(f.mode), mode);
    QCOMPARE(f.term1, term1);
    QCOMPARE(f.term2, term2);
}

void TstSearchTools::logFilterKeeps()
{
    const QStringList lines{"ERROR disk", "x alone", "x and y", "debug: y", "ERR x", ""};
    // "ERROR" filters as "ERR" OR an empty term. Only lines containing "ERR" are kept, so the
    // empty term matches nothing.
    QCOMPARE(LogFilter::parse(QStringLiteral("ERROR")).filter(lines), (QStringList{"ERROR disk", "ERR x"}));
    // Only "x and y" holds both x and y. "debug: y" lacks the x.
    QCOMPARE(LogFilter::parse(QStringLiteral("x AND y")).filter(lines), (QStringList{"x and y"}));
    QCOMPARE(LogFilter::parse(QStringLiteral("x OR debug")).filter(lines),
             (QStringList{"x alone", "x and y", "debug: y", "ERR x"}));
    // NOT keeps every line without "debug", including the empty one.
    QCOMPARE(LogFilter::parse(QStringLiteral("NOT debug")).filter(lines),
             (QStringList{"ERROR disk", "x alone", "x and y", "ERR x", ""}));
    // Both an empty query and a query that matches nothing yield an empty list.
    QCOMPARE(LogFilter::parse(QString()).filter(lines), QStringList());
    QCOMPARE(LogFilter::parse(QStringLiteral("zzz")).filter(lines), QStringList());
}

void TstSearchTools::resultLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("zeile");
    QTest::addColumn<int>("spalte");
    // Per the rows, the line number is read only when "Spalte:" follows it, and the column only
    // when a "(" follows. Missing or non-numeric values give 1.
    QTest::newRow("both") << "Zeile: 12 Spalte: 5 (Warnung)" << 12 << 5;
    QTest::newRow("tidy style") << "line 3 Zeile: 7 Spalte:22 (Fehler) <p>" << 7 << 22;
    QTest::newRow("no column end") << "Zeile: 4 Spalte: 9" << 4 << 1;
    QTest::newRow("no keys") << "Fehler in Datei" << 1 << 1;
    QTest::newRow("not a number") << "Zeile: x Spalte: y (z)" << 1 << 1;
    QTest::newRow("column before line") << "Spalte: 3 (a) Zeile: 8" << 1 << 3;
}

void TstSearchTools::resultLine()
{
    QFETCH(QString, line);
    QFETCH(int, zeile);
    QFETCH(int, spalte);
    // Both start at 0, so the expected 1s prove that parseResultLine writes its default rather
    // than leaving the variables untouched.
    int l = 0, c = 0;
    parseResultLine(line, &l, &c);
    QCOMPARE(l, zeile);
    QCOMPARE(c, spalte);
}

void TstSearchTools::histories()
{
    QStringList mru{"b", "a"};
    // An existing entry moves to the front, a new one ("c") is inserted at the front, and an empty
    // string is ignored.
    SearchHistory::moveToTop(mru, QStringLiteral("a"));
    SearchHistory::moveToTop(mru, QStringLiteral("c"));
    SearchHistory::moveToTop(mru, QString());
    QCOMPARE(mru, (QStringList{"c", "a", "b"}));

    QStringList sorted;
    // Per the expected list, ordering ignores case ("Gamma" comes after "beta"). The exact
    // duplicate "beta" and the empty string are dropped, while "Alpha" and "alpha" are both kept.
    for (const char *s : {"beta", "Alpha", "alpha", "beta", "Gamma", ""})
        SearchHistory::addSorted(sorted, QString::fromUtf8(s));
    QCOMPARE(sorted, (QStringList{"Alpha", "alpha", "beta", "Gamma"}));
    // sortedUnique likewise drops the duplicate and the empty entry.
    QCOMPARE(SearchHistory::sortedUnique({"b", "a", "b", ""}), (QStringList{"a", "b"}));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Quillon.Suchliste"));
    // The entries hold a non-ASCII letter, '#' characters and a space, and must all come back
    // unchanged.
    const QStringList entries{"Straße", "#13#10", "a b"};
    QVERIFY(SearchHistory::write(path, entries));
    bool ok = false;
    QCOMPARE(SearchHistory::read(path, &ok), entries);
    QVERIFY(ok);
    // An old ANSI file is read as windows-1252.
    writeFile(path, "Gr\xfc\xdf" "e\r\nx\r\n");
    QCOMPARE(SearchHistory::read(path), (QStringList{"Grüße", "x"}));
    // A missing file reports failure through ok.
    SearchHistory::read(dir.filePath(QStringLiteral("fehlt")), &ok);
    QVERIFY(!ok);
}

QTEST_GUILESS_MAIN(TstSearchTools)
#include "tst_searchtools.moc"
