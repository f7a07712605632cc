/*
 * Tests RegExpr on QString subjects and on UTF-8 byte views. It covers the modifier letters and
 * their string form, match walking with exec and execNext (including empty matches, surrogate
 * pairs, CR LF and invalid bytes), groups and substitution, replace with and without substitution,
 * custom word and space sets, line separators, invalid patterns, the match limit and dump. Every
 * walk runs exec once, reads matchPos and matchLen, and repeats execNext until it returns false.
 * Modifiers are set before the expression in some tests and after it in others.
 */
#include "search/regexpr.h"

#include <QtTest>

class TstRegExpr : public QObject {
    Q_OBJECT
private slots:
    void modifiers_data();
    void modifiers();
    void modifierStr();
    void execNextWalksMatches();
    void emptyMatchesStepByWholeCharacters_data();
    void emptyMatchesStepByWholeCharacters();
    void bytesWalkLikeStrings_data();
    void bytesWalkLikeStrings();
    void groupsAndSubstitution();
    void replaceWithoutSubstitution();
    void customClasses();
    void lineSeparators();
    void invalidPattern_data();
    void invalidPattern();
    void matchLimit();
    void dump();
};

void TstRegExpr::modifiers_data()
{
    QTest::addColumn<QString>("mods");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("input");
    // A "-" in this column means the pattern must not match at all.
    QTest::addColumn<QString>("match"); // "-" for none

    QTest::newRow("greedy") << "g" << "a+" << "aaa" << "aaa";
    // With g off, a+ takes a single 'a' and b* takes nothing, so the match is "a".
    QTest::newRow("g off makes every quantifier lazy") << "-g" << "a+b*" << "aaabb" << "a";
    QTest::newRow("g off, lazy mark turns greedy") << "-g" << "a+?" << "aaa" << "aaa";
    QTest::newRow("case") << "-i" << "abc" << "ABC" << "-";
    QTest::newRow("ignore case") << "i" << "abc" << "xABC" << "ABC";
    QTest::newRow("s: dot takes a line break") << "s" << "a.b" << "a\nb" << "a\nb";
    QTest::newRow("s off") << "-s" << "a.b" << "a\nb" << "-";
    QTest::newRow("m: caret after a line break") << "m" << "^b" << "a\r\nb" << "b";
    QTest::newRow("m off: caret only at start") << "-m" << "^b" << "a\r\nb" << "-";
    // With m off, $ does not match before the final LF, so the 'a' at position 0 fails.
    QTest::newRow("m off: dollar only at end") << "-m" << "a$" << "a\n" << "-";
    QTest::newRow("x ignores blanks") << "x" << "a b # note" << "ab" << "ab";
}

void TstRegExpr::modifiers()
{
    QFETCH(QString, mods);
    QFETCH(QString, pattern);
    QFETCH(QString, input);
    QFETCH(QString, match);
    RegExpr re;
    re.setModifierStr(mods);
    re.setExpression(pattern);
    const bool found = re.exec(input);
    // The row expects a match exactly when its match column is not "-". Only then is the matched
    // text compared.
    QCOMPARE(found, match != QLatin1String("-"));
    if (found)
        QCOMPARE(re.match(), match);
}

void TstRegExpr::modifierStr()
{
    RegExpr re;
    // In the string form, letters before the '-' are on and letters after it are off.
    QCOMPARE(re.modifierStr(), QStringLiteral("rsg-imx"));
    re.setModifierStr(QStringLiteral("im-rg"));
    // Letters not named keep their state: s stays on from the default and x stays off. modifier()
    // also accepts the upper-case 'I'.
    QVERIFY(re.modifier(u'I') && re.modifier(u'm') && re.modifier(u's'));
    QVERIFY(!re.modifier(u'r') && !re.modifier(u'g'));
    QCOMPARE(re.modifierStr(), QStringLiteral("ism-rgx"));
}

void TstRegExpr::execNextWalksMatches()
{
    RegExpr re;
    re.setExpression(QStringLiteral("ab|x*"));
    QVERIFY(re.exec(QStringLiteral("ab_ab")));
    QList<QPair<qsizetype, qsizetype>> seen;
    do
        seen.append({re.matchPos(), re.matchLen()});
    while (re.execNext());
    // The walk finds "ab" at 0, then an empty match at 2 where '_' defeats "ab", then "ab" at 3,
    // and finally an empty match at the end, 5.
    const QList<QPair<qsizetype, qsizetype>> expected{{0, 2}, {2, 0}, {3, 2}, {5, 0}};
    QCOMPARE(seen, expected);
}

void TstRegExpr::emptyMatchesStepByWholeCharacters_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("walk"); // pos:len of every match
    // Never between the halves of a surrogate pair, nor between CR and LF.
    QTest::newRow("emoji") << "x*" << QStringLiteral("a😀b 😀c\r\n") << "0:0 1:0 3:0 4:0 5:0 7:0 8:0 10:0";
    // After an empty match, a non-empty one may start at the same place.
    QTest::newRow("spaces") << "\\s*" << QStringLiteral("😀 😀") << "0:0 2:1 3:0 5:0";
    // The empty first branch wins at 0, then "a" may still match at 0, followed by the empty
    // matches at 1 and 2.
    QTest::newRow("alternative") << "|a" << "ab" << "0:0 0:1 1:0 2:0";
}

void TstRegExpr::emptyMatchesStepByWholeCharacters()
{
    QFETCH(QString, pattern);
    QFETCH(QString, input);
    QFETCH(QString, walk);
    RegExpr re;
    re.setExpression(pattern);
    QStringList seen;
    if (re.exec(input)) {
        do
            seen << QStringLiteral("%1:%2").arg(re.matchPos()).arg(re.matchLen());
        while (re.execNext());
    }
    QCOMPARE(seen.join(u' '), walk);
    QVERIFY(!re.matchLimitHit());
    int n = 0;
    // Replace walks the same matches: the count must equal the walk length, and no dash may land
    // inside a surrogate pair.
    QVERIFY(re.replace(input, QStringLiteral("-"), false, &n).isValidUtf16());
    QCOMPARE(n, int(seen.size()));
}

void TstRegExpr::bytesWalkLikeStrings_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("modifiers");
    QTest::addColumn<QByteArray>("utf8");
    QTest::addColumn<QString>("walk"); // byte pos:len of every match
    // Negated classes once missed every non-ASCII character in the editor's bytes (first
    // found by fuzzing on U+FFFD).
    const QByteArray mixed = "x\xC3\xA4\xE2\x82\xAC\xEF\xBF\xBD y"; // x ä € U+FFFD space y
    // The walk lists byte offsets, so each non-space character is one match as long as its UTF-8
    // encoding, and only the space at byte 9 is skipped.
    QTest::newRow("non-space") << "\\S" << "" << mixed << "0:1 1:2 3:3 6:3 10:1";
    QTest::newRow("non-word") << "\\W" << "" << mixed << "1:2 3:3 6:3 9:1";
    QTest::newRow("non-digit") << "\\D+" << "" << mixed << "0:11";
    QTest::newRow("fuzz finding") << "()\\S" << "sgmx" << QByteArray("(\0\xEF\xBF\xBD\xEF\xBF\xBD" "a", 9)
                                  << "0:1 1:1 2:3 5:3 8:1";
    // Invalid bytes match nothing and are stepped over.
    QTest::newRow("invalid bytes") << "\\S" << "" << QByteArray("a\xFF\xC3\xA4 \xED\xA0\x80" "b") << "0:1 2:2 8:1";
    QTest::newRow("invalid, dot") << "." << "s" << QByteArray("\xC3\xA4\xC3") << "0:2";
    QTest::newRow("invalid, empty") << "x*" << "" << QByteArray("\xE2\x82\xAC" "a\x80") << "0:0 3:0 4:0 5:0";
}

void TstRegExpr::bytesWalkLikeStrings()
{
    QFETCH(QString, pattern);
    QFETCH(QString, modifiers);
    QFETCH(QByteArray, utf8);
    QFETCH(QString, walk);
    RegExpr re;
    re.setExpression(pattern);
    // Here the modifiers come after the expression.
    re.setModifierStr(modifiers);
    QStringList seen;
    if (re.exec(QByteArrayView(utf8))) {
        do
            seen << QStringLiteral("%1:%2").arg(re.matchPos()).arg(re.matchLen());
        while (re.execNext());
    }
    QCOMPARE(seen.join(u' '), walk);
    QVERIFY(!re.matchLimitHit());
    // A valid subject walks the same characters as its string.
    const QString text = QString::fromUtf8(utf8);
    // Only input that round-trips through UTF-8 is compared with the string walk, because decoding
    // invalid bytes would change the subject.
    if (text.toUtf8() == utf8) {
        QStringList chars;
        if (re.exec(text)) {
            do
                chars << re.match();
            while (re.execNext());
        }
        QStringList charsOfBytes;
        for (const QString &w : seen)
            charsOfBytes << QString::fromUtf8(utf8.sliced(w.section(u':', 0, 0).toInt(), w.section(u':', 1).toInt()));
        QCOMPARE(charsOfBytes, chars);
    }
}

void TstRegExpr::groupsAndSubstitution()
{
    RegExpr re;
    re.setExpression(QStringLiteral("(\\d+)-(\\d+)?(x)?"));
    QVERIFY(re.exec(QStringLiteral("ab 12-34 cd")));
    // The match "12-34" begins at 3, so group 1 does too. Group 3, whose x is absent, reports -1.
    QCOMPARE(re.matchPos(1), 3);
    QCOMPARE(re.match(2), QStringLiteral("34"));
    QCOMPARE(re.matchPos(3), -1); // did not take part
    // $2/$1 swaps the groups and $& gives the whole match. ${1}0 is group 1 followed by a literal
    // 0. $3 is empty because the group took no part. \$1 stays literal, and \n becomes CR LF.
    QCOMPARE(re.substitute(QStringLiteral("$2/$1 [$&] ${1}0 $3| \\$1 \\n")),
             QStringLiteral("34/12 [12-34] 120 | $1 \r\n"));
}

void TstRegExpr::replaceWithoutSubstitution()
{
    RegExpr re;
    re.setExpression(QStringLiteral("(o)"));
    int n = 0;
    // With substitution off, "$1." is inserted literally at each of the two matches. n reports 2
    // replacements.
    QCOMPARE(re.replace(QStringLiteral("foo"), QStringLiteral("$1."), false, &n), QStringLiteral("f$1.$1."));
    QCOMPARE(n, 2);
    QCOMPARE(re.replace(QStringLiteral("foo"), QStringLiteral("<$1>"), true, &n), QStringLiteral("f<o><o>"));
}

void TstRegExpr::customClasses()
{
    RegExpr re;
    // '-' and 'ä' join the default word set, and \w, \b and [\w] all use the enlarged set.
    re.setWordChars(RegExpr::DefaultWordChars + QStringLiteral("-ä"));
    re.setExpression(QStringLiteral("\\w+"));
    QVERIFY(re.exec(QStringLiteral("  ab-cä d")));
    QCOMPARE(re.match(), QStringLiteral("ab-cä"));
    re.setExpression(QStringLiteral("\\bc\\b"));
    QVERIFY(!re.exec(QStringLiteral("ab-c"))); // '-' is a word character now
    QVERIFY(re.exec(QStringLiteral("ab c")));
    re.setExpression(QStringLiteral("[\\w]+"));
    QVERIFY(re.exec(QStringLiteral("-ä-")));
    QCOMPARE(re.match(), QStringLiteral("-ä-"));

    // After this call '_' is a space character and the blank is not: "a_b " matches, while "a b_"
    // fails at the blank.
    re.setSpaceChars(QStringLiteral("_"));
    re.setExpression(QStringLiteral("a\\sb\\S"));
    QVERIFY(re.exec(QStringLiteral("a_b ")));
    QVERIFY(!re.exec(QStringLiteral("a b_")));
}

void TstRegExpr::lineSeparators()
{
    RegExpr re;
    re.setModifierStr(QStringLiteral("m-s"));
    re.setExpression(QStringLiteral("^.+$"));
    // With m on and s off, ".+$" stops before the U+2028 separator.
    QVERIFY(re.exec(QStringLiteral("a\u2028b")));
    QCOMPARE(re.match(), QStringLiteral("a")); // the default separators include LS
    // Once only LF separates lines and no paired separator is set, CR is an ordinary character, so
    // the match runs up to the LF.
    re.setLineSeparators(QStringLiteral("\n"));
    re.setLinePairedSeparator(QString());
    QVERIFY(re.exec(QStringLiteral("a\rb\nc")));
    QCOMPARE(re.match(), QStringLiteral("a\rb"));
}

void TstRegExpr::invalidPattern_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::newRow("open group") << QStringLiteral("a(b");
    // Found by fuzzing: accepted for strings, refused for the editor's bytes.
    QTest::newRow("property name with a replacement character") << QStringLiteral("x|\\p{L\uFFFD}");
}

void TstRegExpr::invalidPattern()
{
    QFETCH(QString, pattern);
    RegExpr re;
    re.setExpression(pattern);
    // Compiling fails and errorText gives the reason. Exec on a string or on bytes then finds
    // nothing, and dump is empty.
    QVERIFY(!re.compile());
    QVERIFY(re.errorText().startsWith(QStringLiteral("Fehler im regulären Ausdruck")));
    QVERIFY(!re.exec(QStringLiteral("a(b")));
    QVERIFY(!re.exec(QByteArrayView("a(b x")));
    QVERIFY(re.dump().isEmpty());
    // n starts at -1, so the comparison with 0 proves replace wrote the count even though it
    // returned the input unchanged.
    int n = -1;
    QCOMPARE(re.replace(QStringLiteral("ab"), QStringLiteral("x"), true, &n), QStringLiteral("ab"));
    QCOMPARE(n, 0);
}

void TstRegExpr::matchLimit()
{
    RegExpr re;
    re.setExpression(QStringLiteral("(a|aa)+(a|aa)+\\d"));
    // Without a digit, the nested alternations backtrack over 200000 'a's until the limit stops
    // them. exec then returns false and matchLimitHit is set.
    QVERIFY(!re.exec(QString(200000, u'a')));
    QVERIFY(re.matchLimitHit());
    // The message names the expression and where the search that gave up began.
    re.setExpression(QStringLiteral("x|(a|aa)+(a|aa)+\\d"));
    int n = -1;
    const QString costly = QStringLiteral("yx\r\nx") + QString(100000, u'a');
    QCOMPARE(re.replace(costly, QStringLiteral("-"), false, &n), costly);
    QCOMPARE(n, 0);
    QVERIFY(re.matchLimitHit());
    QVERIFY2(re.limitMessage().contains(QStringLiteral("\"x|(a|aa)+(a|aa)+\\d\" ist zu aufwendig")),
             qPrintable(re.limitMessage()));
    QVERIFY2(re.limitMessage().contains(QStringLiteral("Zeile 2, Spalte 2")), qPrintable(re.limitMessage()));
    // An ordinary pattern over a long line still matches.
    re.setExpression(QStringLiteral("(a|b)*c"));
    // "(a|b)*c" over 400001 units stays within the limit and matches the whole subject.
    QVERIFY(re.exec(QStringLiteral("ab").repeated(200000) + u'c'));
    QCOMPARE(re.matchLen(), 400001);
    re.setExpression(QStringLiteral("a"));
    QVERIFY(re.exec(QStringLiteral("a")));
    // After a plain successful exec, matchLimitHit reads false.
    QVERIFY(!re.matchLimitHit());
}

void TstRegExpr::dump()
{
    RegExpr re;
    re.setExpression(QStringLiteral("^ab(c|d)*?\\d"));
    const QString d = re.dump();
    // Each compiled node must appear by name in the dump; the lazy *? shows as STAR with its lazy
    // label.
    for (const char *part : {"BOL", "EXACTLY \"ab\"", "OPEN 1", "BRANCH", "CLOSE 1", "STAR (genügsam)", "ANYDIGIT"})
        QVERIFY2(d.contains(QString::fromUtf8(part)), qPrintable(d));
}

// No GUI is needed, so the GUI-less test main is enough.
QTEST_GUILESS_MAIN(TstRegExpr)
#include "tst_regexpr.moc"
