/*
 * Tests replaceAllMatches and the ControlChars notations. The tests cover fixed rows of search,
 * replacement and flags, decoding of the slash, caret and hash notations and hash encoding, errors
 * from invalid patterns, giving up on a costly pattern, large texts, and thousands of random plain
 * searches. Non-regex rows and random rounds are also run through naiveReplaceAll, a literal
 * step-by-step version, and both must give the same text and count. In the rows shown, a regex
 * replace counts 1 when the text changed and 0 when it did not, whatever the number of matches.
 */
#include "search/controlchars.h"
#include "search/replaceall.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {
// The routine's steps done literally on the changing text: search again after every
// replacement, recompute the upper-case form, test the neighbours in the current text.
bool naiveWordChar(QChar c)
{
    // A fixed set of ASCII letters and digits, '_', and the German umlauts and ß. Other letters
    // such as é are separators, so "éab" gives a whole word "ab".
    return QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_ÄÖÜßäöü").contains(c);
}
QString asciiUpper(QString s)
{
    // Only a–z are shifted, by 32, so ignoring case never folds ä onto Ä. The length stays the
    // same, so positions in the upper-case copy match the text.
    for (QChar &c : s)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return s;
}
int naiveReplaceAll(const SearchRecord &r, QString &text)
{
    // An empty search replaces nothing and counts 0.
    if (r.searchText.isEmpty())
        return 0;
    const QString s = ControlChars::decode(r.searchText, r.controlCharSlash, r.controlCharDash, r.controlCharHash);
    const QString e = ControlChars::decode(r.replaceText, r.controlCharSlash, r.controlCharDash, r.controlCharHash);
    const QString needle = r.ignoreCase ? asciiUpper(s) : s;
    QString up = r.ignoreCase ? asciiUpper(text) : text;
    int count = 0;
    qsizetype pos = 0;
    while (true) {
        const qsizetype k = up.indexOf(needle, pos);
        if (k < 0)
            break;
        const qsizetype after = k + needle.size();
        // The neighbours are read in the current text, after earlier replacements. With "-" → "x"
        // on "--", the first '-' is replaced. The second then follows the word character 'x' and
        // is rejected, so the count is 1.
        const bool ok = !r.onlyWords || ((k == 0 || !naiveWordChar(text[k - 1])) &&
                                         (after >= text.size() || !naiveWordChar(text[after])));
        if (!ok) {
            pos = k + 1;
            continue;
        }
        text.remove(k, needle.size());
        text.insert(k, e);
        ++count;
        // The search resumes after the inserted text, so a replacement that contains the search
        // text is not searched again: "a" → "aa" on "aba" gives "aabaa" and counts 2.
        pos = k + e.size();
        // The upper-case copy is rebuilt because the replacement shifted every later position.
        up = r.ignoreCase ? asciiUpper(text) : text;
    }
    return count;
}

SearchRecord rec(const QString &s, const QString &e, const QString &flags)
{
    SearchRecord r;
    r.searchText = s;
    r.replaceText = e;
    r.ignoreCase = flags.contains(u'i');
    r.regularExpression = flags.contains(u'r');
    r.controlCharHash = flags.contains(u'#');
    r.controlCharSlash = flags.contains(u'\\');
    r.controlCharDash = flags.contains(u'^');
    r.onlyWords = flags.contains(u'w');
    return r;
}
} // namespace

class TstReplaceAll : public QObject {
    Q_OBJECT
private slots:
    void replaceAll_data();
    void replaceAll();
    void notations_data();
    void notations();
    void encodeHash();
    void invalidPatternReportsError();
    void catastrophicPatternGivesUp();
    void costlyPatternsOnBigTexts_data();
    void costlyPatternsOnBigTexts();
    void matchesNaiveStepsOnRandomTexts();
};

void TstReplaceAll::replaceAll_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("repl");
    QTest::addColumn<QString>("flags"); // i r # \ ^ w
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("count");

    QTest::newRow("plain") << "foo" << "bar" << "" << "foo xfoo Foo" << "bar xbar Foo" << 2;
    QTest::newRow("empty search") << "" << "x" << "" << "abc" << "abc" << 0;
    QTest::newRow("no match") << "zz" << "x" << "" << "abc" << "abc" << 0;
    QTest::newRow("replacement holds the search text") << "a" << "aa" << "" << "aba" << "aabaa" << 2;
    QTest::newRow("ignore case ascii") << "FOO" << "x" << "i" << "foo Foo fOO" << "x x x" << 3;
    QTest::newRow("ignore case leaves umlauts") << "ä" << "x" << "i" << "Ää" << "Äx" << 1;
    QTest::newRow("words: only the whole word") << "ab" << "X" << "w" << "abc ab" << "abc X" << 1;
    QTest::newRow("words: empty replacement") << "ab" << "" << "w" << "abc ab" << "abc " << 1;
    QTest::newRow("words: ends before a separator") << "ab" << "X" << "w" << "x ab." << "x X." << 1;
    QTest::newRow("words: ends before a letter") << "ab" << "X" << "w" << "x abc" << "x abc" << 0;
    QTest::newRow("words: umlaut joins words") << "ab" << "X" << "w" << "äab ßab éab" << "äab ßab éX" << 1;
    QTest::newRow("words: neighbour is the replacement") << "a" << "b" << "w" << "a-a a" << "b-b b" << 3;
    QTest::newRow("words: replacement ends in a letter") << "-" << "x" << "w" << "--" << "x-" << 1;
    QTest::newRow("words with ignore case") << "AB" << "x" << "iw" << "ab Ab aB abc" << "x x x abc" << 3;
    // With the slash notation on, "\n" in the replacement becomes CR LF, while "\r" stays literal.
    QTest::newRow("slash n inserts a line break") << "x" << "\\n" << "\\" << "axb" << "a\r\nb" << 1;
    QTest::newRow("slash r stays") << "x" << "\\r" << "\\" << "axb" << "a\\rb" << 1;
    QTest::newRow("notation off stays") << "x" << "\\n" << "" << "axb" << "a\\nb" << 1;
    QTest::newRow("hash in search") << "#65" << "b" << "#" << "xAx" << "xbx" << 1;
    QTest::newRow("hash line break") << "#13#10" << " " << "#" << "a\r\nb" << "a b" << 1;
    QTest::newRow("caret tab") << "^I" << "," << "^" << "a\tb" << "a,b" << 1;
    QTest::newRow("NUL from slash zero") << "\\0" << "0" << "\\" << QString("a") + QChar(0) + "b" << "a0b" << 1;
    // Three runs of o are replaced, yet the count is 1.
    QTest::newRow("regex counts one") << "o+" << "0" << "r" << "foo boo o" << "f0 b0 0" << 1;
    QTest::newRow("regex unchanged text counts zero") << "o" << "o" << "r" << "foo" << "foo" << 0;
    QTest::newRow("regex no match") << "z+" << "0" << "r" << "foo" << "foo" << 0;
    QTest::newRow("regex groups") << "(\\w+)@(\\w+)" << "$2 bei $1" << "r" << "a@b c@d" << "b bei a d bei c" << 1;
    QTest::newRow("regex whole match") << "b+" << "[$&]" << "r" << "abbc" << "a[bb]c" << 1;
    QTest::newRow("regex ignore case") << "FOO" << "x" << "ri" << "foo FOO" << "x x" << 1;
    QTest::newRow("regex case sensitive") << "FOO" << "x" << "r" << "foo FOO" << "foo x" << 1;
    // The whole-words flag has no effect on a regex, so "ab" inside "abc" is replaced.
    QTest::newRow("regex ignores only words") << "ab" << "X" << "rw" << "abc" << "Xc" << 1;
    QTest::newRow("regex replacement notation") << "," << "\\t" << "r\\" << "a,b" << "a\tb" << 1;
    QTest::newRow("regex empty matches") << "x*" << "-" << "r" << "ab" << "-a-b-" << 1;
    QTest::newRow("regex empty matches keep emoji whole")
        << "x*" << "-" << "r" << QStringLiteral("a😀b 😀c\r\n") << QStringLiteral("-a-😀-b- -😀-c-\r\n-") << 1;
    QTest::newRow("regex empty then non-empty at one place")
        << "\\s*" << "-" << "r" << QStringLiteral("😀 😀") << QStringLiteral("-😀--😀-") << 1;
}

void TstReplaceAll::replaceAll()
{
    QFETCH(QString, search);
    QFETCH(QString, repl);
    QFETCH(QString, flags);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QFETCH(int, count);
    const SearchRecord r = rec(search, repl, flags);
    QString t = text;
    QString err;
    // An error text must stay empty on every row.
    QCOMPARE(replaceAllMatches(r, t, &err), count);
    QCOMPARE(t, expected);
    QVERIFY(err.isEmpty());
    // Regex rows have no naive counterpart and are checked only against the expected text.
    if (!r.regularExpression) {
        QString n = text;
        QCOMPARE(naiveReplaceAll(r, n), count);
        QCOMPARE(n, expected);
    }
}

void TstReplaceAll::notations_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("flags");
    QTest::addColumn<QString>("out");
    const QString nul(QChar(0));
    QTest::newRow("slash set") << "\\0\\\\\\a\\b\\f\\t\\v" << "\\" << nul + "\\\a\b\f\t\v";
    // The hex escape takes every hex digit that follows, so "\x4a2" decodes to U+04A2 rather than
    // 'J' followed by '2'.
    QTest::newRow("slash hex takes all digits") << "\\x41\\x4a2" << "\\" << QString("A") + QChar(0x4A2);
    QTest::newRow("slash hex without digit") << "\\xg" << "\\" << "\\xg";
    QTest::newRow("slash other") << "\\q\\" << "\\" << "\\q\\";
    // The pair of backslashes decodes to one backslash, and the 'n' after it stays a letter.
    QTest::newRow("slash not decoded twice") << "\\\\n" << "\\" << "\\n";
    QTest::newRow("caret pairs") << "^A^B^a^@^_" << "^" << QString(QChar(1)) + QChar(2) + QChar(1) + nul + QChar(31);
    QTest::newRow("caret other") << "^1^" << "^" << "^1^";
    QTest::newRow("hash") << "#65#9x#" << "#" << "A\tx#";
    QTest::newRow("hash no digit") << "#a" << "#" << "#a";
    QTest::newRow("hash too large stays") << "#99999999" << "#" << "#99999999";
    QTest::newRow("hash surrogate stays") << "#55296" << "#" << "#55296";
    QTest::newRow("hash highest character") << "#1114111" << "#" << QString::fromUcs4(U"\U0010FFFF");
    // The number ends at the first non-digit, so "#65A" decodes to "A" followed by the letter 'A'.
    QTest::newRow("hash letters end the number") << "#65A" << "#" << "AA";
    QTest::newRow("slash hex too large stays") << "\\x110000" << "\\" << "\\x110000";
    // The passes run slash, then caret, then hash, each on the previous output. "\x5E" yields '^',
    // which then forms "^G", decoded as 7. "#35" becomes '#'.
    QTest::newRow("order slash caret hash") << "\\x5EG#35" << "\\^#" << QString(QChar(7)) + "#";
}

void TstReplaceAll::notations()
{
    QFETCH(QString, in);
    QFETCH(QString, flags);
    QFETCH(QString, out);
    QCOMPARE(ControlChars::decode(in, flags.contains(u'\\'), flags.contains(u'^'), flags.contains(u'#')), out);
}

void TstReplaceAll::encodeHash()
{
    const QString s = QStringLiteral("a\tb\r\n") + QChar(0);
    // Each control character becomes '#' and two decimal digits, and decodeHash restores the
    // original.
    QCOMPARE(ControlChars::encodeHash(s), QStringLiteral("a#09b#13#10#00"));
    QCOMPARE(ControlChars::decodeHash(ControlChars::encodeHash(s)), s);
}

void TstReplaceAll::invalidPatternReportsError()
{
    QString t = QStringLiteral("a(b");
    QString err;
    // The invalid expression "(" replaces nothing and leaves the text unchanged. The error text
    // names the problem with the expression.
    QCOMPARE(replaceAllMatches(rec("(", "x", "r"), t, &err), 0);
    QCOMPARE(t, QStringLiteral("a(b"));
    QVERIFY(err.contains(QStringLiteral("regulären Ausdruck")));
}

void TstReplaceAll::catastrophicPatternGivesUp()
{
    QString t = QString(100000, u'a') + u'!';
    const QString before = t;
    QString err;
    bool limitHit = false;
    // The pattern gives up on 100000 'a's, so nothing is replaced and limitHit is set. The message
    // says both that it was too costly and that the text was left as it was.
    QCOMPARE(replaceAllMatches(rec("(a|aa)+(a|aa)+\\d", "", "r"), t, &err, &limitHit), 0);
    QCOMPARE(t, before);
    QVERIFY(limitHit);
    QVERIFY2(err.contains(QStringLiteral("zu aufwendig")) && err.contains(QStringLiteral("nicht verändert")),
             qPrintable(err));
}

// Ordinary patterns on big texts are within the limits.
void TstReplaceAll::costlyPatternsOnBigTexts_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // The line has 524288 repetitions of "a b ", 2097152 UTF-16 units. One match covers it
    // together with "END", leaving "X\r\nrest".
    const QString line = QStringLiteral("a b ").repeated(512 * 1024);
    QTest::newRow("alternation over a 2 MB line") << "(a|b| )+END" << line + "END\r\nrest" << "X\r\nrest";
    QString html = QStringLiteral("<html><body>\r\n<script>\r\n");
    for (int i = 0; i < 200000; ++i)
        html += QStringLiteral("  var v%1 = \"<p class='x'>\" + y;\r\n").arg(i);
    html += QStringLiteral("</script>\r\n<p>Text</p>\r\n</body></html>\r\n");
    // The lazy match runs from "<script>" over 200000 lines to "</script>" and is replaced by one
    // X.
    QTest::newRow("lazy dot across lines") << "<script>.*?</script>" << html
                                           << "<html><body>\r\nX\r\n<p>Text</p>\r\n</body></html>\r\n";
}

void TstReplaceAll::costlyPatternsOnBigTexts()
{
    QFETCH(QString, search);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QString err;
    QCOMPARE(replaceAllMatches(rec(search, "X", "r"), text, &err), 1);
    QVERIFY2(err.isEmpty(), qPrintable(err));
    QCOMPARE(text, expected);
}

void TstReplaceAll::matchesNaiveStepsOnRandomTexts()
{
    // The fixed seed makes every run draw the same 3000 cases.
    QRandomGenerator rng(4711);
    const QString alphabet = QStringLiteral("aAbB_1 -.\näÄß");
    // The arguments come as maxLen, minLen. bounded(maxLen - minLen + 1) gives a length from
    // minLen to maxLen; randomText(3, 1), for example, is 1 to 3 characters long.
    auto randomText = [&](int maxLen, int minLen) {
        QString s;
        const int len = minLen + int(rng.bounded(maxLen - minLen + 1));
        for (int i = 0; i < len; ++i)
            s += alphabet[int(rng.bounded(alphabet.size()))];
        return s;
    };
    for (int round = 0; round < 3000; ++round) {
        SearchRecord r;
        // Searches are 1–3 characters and replacements 0–3. Neither regex nor any notation is set,
        // so naiveReplaceAll covers each round. The alphabet mixes case, umlauts, ß, '_' and
        // separators to exercise word boundaries and case folding.
        r.searchText = randomText(3, 1);
        r.replaceText = randomText(3, 0);
        r.ignoreCase = rng.bounded(2);
        r.onlyWords = rng.bounded(2);
        const QString text = randomText(60, 0);
        QString fast = text, naive = text;
        const int nf = replaceAllMatches(r, fast);
        const int nn = naiveReplaceAll(r, naive);
        // On any difference, the message shows every input and both counts and texts, so the
        // failing case can be rebuilt.
        if (nf != nn || fast != naive)
            QFAIL(qPrintable(QStringLiteral("search '%1' repl '%2' ic %3 words %4 text '%5': %6 '%7' vs %8 '%9'")
                                 .arg(r.searchText, r.replaceText).arg(r.ignoreCase).arg(r.onlyWords)
                                 .arg(text).arg(nf).arg(fast).arg(nn).arg(naive)));
    }
}

QTEST_GUILESS_MAIN(TstReplaceAll)
#include "tst_replaceall.moc"
