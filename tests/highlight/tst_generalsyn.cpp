/*
 * Exercises the configurable general highlighter, whose comment styles, string delimiter,
 * preprocessor flag and word lists decide how a line is cut into tokens. tokens_data gives
 * comment-style letters, a delimiter index, a preprocessor flag, input lines, the expected tokens
 * and the range left after the last line. tokens applies these settings and scans with the range
 * carried from one line to the next. Further tests cover default names and attributes, the
 * token-attribute hook, word lists with change signals, and a sweep over settings and start
 * ranges. The sweep requires every line to end with tokens that cover it exactly.
 */
#include "highlight/generalhighlighter.h"
#include "support/highlightscan.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
// t.kind indexes this table directly, so the order must follow the numbering of the token kinds.
const char *const kindNames[] = {"Comment", "Identifier", "Key", "Null", "Number", "Preprocessor", "Space",
                                 "String", "Symbol", "Unknown", "Parameter", "Sysvar", "Operand"};

// Scans lines in sequence (carrying the range) and renders each token as "Kind:text".
QStringList scan(GeneralHighlighter &h, const QStringList &lines, int *endRange = nullptr)
{
    // endRange is handed through so that the caller can compare the range left after the last
    // line.
    return scanLines(
        h, lines,
        [](const QString &line, const HighlightToken &t) {
            return QStringLiteral("%1:%2").arg(QLatin1String(kindNames[t.kind]), line.mid(t.start, t.length));
        },
        endRange);
}

// Letters combine, so "AC" enables both ANSI and C comments, and an empty string enables no
// comment style.
CommentStyles styles(const QString &letters)
{
    CommentStyles s = 0;
    if (letters.contains(u'A')) s |= commentBit(CsAnsiStyle);
    if (letters.contains(u'P')) s |= commentBit(CsPasStyle);
    if (letters.contains(u'C')) s |= commentBit(CsCStyle);
    if (letters.contains(u'S')) s |= commentBit(CsAsmStyle);
    if (letters.contains(u'B')) s |= commentBit(CsBasStyle);
    if (letters.contains(u'+')) s |= commentBit(CsCPPStyle);
    return s;
}
} // namespace

class TstGeneralSyn : public QObject {
    Q_OBJECT
private slots:
    void tokens_data();
    void tokens();
    void defaults();
    void wordListsAndChangeNotification();
    void everyLineTerminates();
};

void TstGeneralSyn::tokens_data()
{
    QTest::addColumn<QString>("comments"); // A=(* *) P={ } C=/* */ S=asm ; B=basic ; +=//
    // The value is cast to StringDelimiter; the rows show 1 as the double-quote delimiter.
    QTest::addColumn<int>("delim");
    QTest::addColumn<bool>("preprocessor");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("expected");
    // The range left after the last line, for example RsAnsi when a "(*" comment is still open.
    QTest::addColumn<int>("endRange");

    const QStringList none;
    // The comment opened on the first line continues into the second, and the range returns to
    // RsUnKnown once "*)" closes it.
    QTest::newRow("ansi comment across lines")
        << "AC" << 0 << false << QStringList{"a (* b", "c *) d"}
        << QStringList{"Identifier:a", "Space: ", "Comment:(* b", "|", "Comment:c *)", "Space: ", "Identifier:d", "|"}
        << int(RsUnKnown);
    // The ")" in "(*)" does not close the comment, so it runs to the line end and stays open.
    QTest::newRow("(*) stays open") << "A" << 0 << false << QStringList{"(*) x"}
                                    << QStringList{"Comment:(*) x", "|"} << int(RsAnsi);
    // "(." is a two-character symbol and does not start a comment.
    QTest::newRow("(. is one symbol") << "A" << 0 << false << QStringList{"(.x"}
                                      << QStringList{"Symbol:(.", "Identifier:x", "|"} << int(RsUnKnown);
    // An empty line produces no tokens but still passes the open comment range on to the next
    // line.
    QTest::newRow("empty line inside comment keeps range")
        << "C" << 0 << false << QStringList{"/* a", "", "b */"}
        << QStringList{"Comment:/* a", "|", "|", "Comment:b */", "|"} << int(RsUnKnown);
    // The second "{" is never closed, so "c" is comment text and RsPasStyle remains at the end.
    QTest::newRow("pascal brace comment") << "P" << 0 << false << QStringList{"{ a } b {", "c"}
        << QStringList{"Comment:{ a }", "Space: ", "Identifier:b", "Space: ", "Comment:{", "|", "Comment:c", "|"}
        << int(RsPasStyle);
    // Without the C++ style, each "/" is a separate symbol.
    QTest::newRow("// needs the C++ style") << "C" << 0 << false << QStringList{"//x"}
                                            << QStringList{"Symbol:/", "Symbol:/", "Identifier:x", "|"} << int(RsUnKnown);
    QTest::newRow("// with C++ style") << "+" << 0 << false << QStringList{"a // b", "c"}
        << QStringList{"Identifier:a", "Space: ", "Comment:// b", "|", "Identifier:c", "|"} << int(RsUnKnown);
    // With no style set, every comment opener breaks into single characters, and a lone "*" is
    // Unknown.
    QTest::newRow("no comment style: all symbols") << "" << 0 << false << QStringList{"(*{/*//;"}
        << QStringList{"Symbol:(", "Unknown:*", "Symbol:{", "Symbol:/", "Unknown:*", "Symbol:/", "Symbol:/", "Symbol:;", "|"}
        << int(RsUnKnown);
    // Everything after ";" is comment text, quotes and "(*" included.
    QTest::newRow("assembler ; comment") << "S" << 0 << false << QStringList{"mov ; 'x' (*"}
        << QStringList{"Identifier:mov", "Space: ", "Comment:; 'x' (*", "|"} << int(RsUnKnown);
    QTest::newRow("basic ; comment, apostrophe is a string") << "B" << 0 << false << QStringList{"'a' ;b"}
        << QStringList{"String:'a'", "Space: ", "Comment:;b", "|"} << int(RsUnKnown);
    // Without preprocessor detection, each "#" followed by digits is its own String token.
    QTest::newRow("#13#10 without preprocessor") << "" << 0 << false << QStringList{"#13#10"}
        << QStringList{"String:#13", "String:#10", "|"} << int(RsUnKnown);
    // With detection on, everything from "#" to the line end is one Preprocessor token.
    QTest::newRow("#13#10 with preprocessor") << "" << 0 << true << QStringList{"#13#10 x"}
        << QStringList{"Preprocessor:#13#10 x", "|"} << int(RsUnKnown);
    QTest::newRow("apostrophe with double-quote delimiter") << "" << 1 << false << QStringList{"'a\"b\""}
        << QStringList{"Unknown:'", "Identifier:a", "String:\"b\"", "|"} << int(RsUnKnown);
    // The tripled quotes do not make one string: the first String ends after abc' and the
    // remaining '' forms a second, empty String.
    QTest::newRow("tripled delimiters") << "" << 0 << false << QStringList{"'''abc'''"}
        << QStringList{"String:'''abc'", "String:''", "|"} << int(RsUnKnown);
    // With delimiter 2, an unclosed string stops at the line end and does not carry over, so the
    // next line scans normally and the range ends as RsUnKnown.
    QTest::newRow("unclosed string to line end") << "" << 2 << false << QStringList{"\"ab", "c"}
        << QStringList{"String:\"ab", "|", "Identifier:c", "|"} << int(RsUnKnown);
    // ".." ends a number, and hex is written with 0x or $. 1e+5 splits at "+" while 1.5e3 stays
    // whole, several dots stay in one number, and a lone "$" is still a Number.
    QTest::newRow("numbers") << "" << 0 << false << QStringList{"1..5 0x1F 1.5e3 1e+5 1.2.3 $ff $"}
        << QStringList{"Number:1", "Unknown:.", "Unknown:.", "Number:5", "Space: ", "Number:0x1F", "Space: ",
                       "Number:1.5e3", "Space: ", "Number:1e", "Unknown:+", "Number:5", "Space: ", "Number:1.2.3",
                       "Space: ", "Number:$ff", "Space: ", "Number:$", "|"}
        << int(RsUnKnown);
    // With the default word characters, "ä" is Unknown and "b" starts a new identifier, while "_"
    // may begin a word.
    QTest::newRow("umlaut starts no word") << "" << 0 << false << QStringList{"äb b2 _x"}
        << QStringList{"Unknown:ä", "Identifier:b", "Space: ", "Identifier:b2", "Space: ", "Identifier:_x", "|"}
        << int(RsUnKnown);
    // Control characters join the surrounding blanks in a single Space token.
    QTest::newRow("tabs and control characters are space") << "" << 0 << false << QStringList{"\t\x01 a"}
        << QStringList{"Space:\t\x01 ", "Identifier:a", "|"} << int(RsUnKnown);
}

void TstGeneralSyn::tokens()
{
    QFETCH(QString, comments);
    QFETCH(int, delim);
    QFETCH(bool, preprocessor);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, expected);
    QFETCH(int, endRange);

    GeneralHighlighter h;
    h.setComments(styles(comments));
    h.setStringDelim(StringDelimiter(delim));
    h.setDetectPreprocessor(preprocessor);
    // -1 is not a valid range, so the comparison below also shows whether scan stored the end
    // range at all.
    int range = -1;
    QCOMPARE(scan(h, lines, &range), expected);
    QCOMPARE(range, endRange);
}

void TstGeneralSyn::defaults()
{
    GeneralHighlighter h;
    QCOMPARE(h.languageName(), QStringLiteral("General"));
    QCOMPARE(h.friendlyLanguageName(), QStringLiteral("General"));
    QCOMPARE(h.filter(), QStringLiteral("Alle Dateien (*.*)|*.*"));
    QCOMPARE(h.stringDelim(), SdSingleQuote);
    QCOMPARE(h.comments(), CommentStyles(0));
    QCOMPARE(h.range(), int(RsUnKnown));
    QStringList names, friendly;
    for (int i = 0; i < h.attributeCount(); ++i) {
        names << h.attribute(i)->name();
        friendly << h.attribute(i)->friendlyName();
    }
    // This order fixes the index used by attribute(i), so index 2 is the reserved-word attribute.
    QCOMPARE(names, (QStringList{"Comment", "Identifier", "ReservedWord", "Number", "Space", "String", "Symbol",
                                 "Preprocessor", "Predefined", "SpecialVariable", "Operator"}));
    QCOMPARE(friendly.at(2), QStringLiteral("Reserved Word"));
    QVERIFY(h.commentAttri()->italic() && h.keyAttri()->bold() && !h.numberAttri()->bold());
    QCOMPARE(h.defaultAttribute(3), h.stringAttri());
    QCOMPARE(h.defaultAttribute(5), h.symbolAttri());
    QCOMPARE(h.defaultAttribute(6), nullptr);
    // The event sees (and may replace) every attribute handed out.
    int calls = 0;
    // The hook gets the attribute by reference, so assigning to it replaces what tokenAttribute
    // returns. The single token of "x" calls it exactly once.
    h.onGetTokenAttribute = [&](HighlighterAttribute *&a) { ++calls; a = h.numberAttri(); };
    h.setLine(QStringLiteral("x"));
    h.next();
    QCOMPARE(h.tokenAttribute(), h.numberAttri());
    QCOMPARE(calls, 1);
}

void TstGeneralSyn::wordListsAndChangeNotification()
{
    GeneralHighlighter h;
    QSignalSpy spy(&h, &Highlighter::changed);
    QStringList keys{"begin", "End", "begin", "and"};
    // setKeyWords upper-cases the caller's list in place and keeps a sorted copy without
    // duplicates.
    h.setKeyWords(&keys);
    QCOMPARE(keys, (QStringList{"BEGIN", "END", "BEGIN", "AND"})); // the caller's list is upper-cased
    QCOMPARE(h.keyWords(), (QStringList{"AND", "BEGIN", "END"}));
    h.setOperandList({"and", "div"});
    h.setParameterList({"div", "low"});
    h.setSysvariableList({"low", "sys"});
    // Each of the four list setters emits changed once.
    QCOMPARE(spy.count(), 4);

    // Key lookup ignores case. A word in several lists takes the first of key, operand, parameter
    // and sysvar: "and" is Key, "div" is Operand and "low" is Parameter.
    QCOMPARE(scan(h, {"Begin BEGIN begin and div low sys other"}),
             (QStringList{"Key:Begin", "Space: ", "Key:BEGIN", "Space: ", "Key:begin", "Space: ", "Key:and", "Space: ",
                          "Operand:div", "Space: ", "Parameter:low", "Space: ", "Sysvar:sys", "Space: ",
                          "Identifier:other", "|"}));
    QVERIFY(h.isKeyword(QStringLiteral("eNd")));
    // isKeyword consults the key list and not the operand list, so "div" is not a keyword.
    QVERIFY(!h.isKeyword(QStringLiteral("div")));

    // A null list clears the keywords.
    h.setKeyWords(nullptr);
    QVERIFY(h.keyWords().isEmpty());
    spy.clear();
    h.setComments(commentBit(CsCStyle));
    h.setComments(commentBit(CsCStyle)); // unchanged: no repaint
    h.setDetectPreprocessor(true);
    // Only the two real changes count here; the repeated setComments added no signal.
    QCOMPARE(spy.count(), 2);
    h.keyAttri()->setForeground(0x0000FF);
    // Editing an attribute also emits changed.
    QCOMPARE(spy.count(), 3);

    // A custom identifier set: '-' continues a word, a digit still starts a number.
    h.setIdentifierChars(GeneralHighlighter::DefaultIdentChars + u'-');
    // "-" continues a word, but in "1-2" the number stops at "-", which becomes Unknown.
    QCOMPARE(scan(h, {"a-b 1-2"}), (QStringList{"Identifier:a-b", "Space: ", "Number:1", "Unknown:-", "Number:2", "|"}));
}

void TstGeneralSyn::everyLineTerminates()
{
    // Whatever the settings and the text, scanning ends and covers the whole line.
    const QStringList lines{"(*", "*)", "{", "}", "/*", "*/", "//", ";", "#", "$", "'", "\"", "''", "'''", "0x",
                            "1.", "..", QString(QChar(0)), QStringLiteral("a\rb\nc"), QStringLiteral("'a\r\nb'"),
                            QStringLiteral("\xF0\x9F\x98\x80 ü"), QString(20000, u'(') + QStringLiteral("*")};
    // s runs through every value of six bits used as comment styles; its low three bits also
    // switch preprocessor detection, multi-line strings and the extra word characters.
    for (int s = 0; s < 64; ++s) {
        for (int delim = 0; delim < 3; ++delim) {
            GeneralHighlighter h;
            h.setComments(CommentStyles(s));
            h.setStringDelim(StringDelimiter(delim));
            h.setDetectPreprocessor(s & 1);
            h.stringMultiLine = s & 2;
            // A definition file may list any characters as word characters, NUL too (found by fuzzing).
            if (s & 4)
                h.setIdentifierChars(GeneralHighlighter::DefaultIdentChars + QChar(0) + QStringLiteral("'(*{#"));
            // Every start range from RsANil to RsUnKnown is tried, so lines that begin inside any
            // comment or string state must also finish.
            for (int start = RsANil; start <= RsUnKnown; ++start) {
                for (const QString &line : lines) {
                    std::vector<HighlightToken> tokens;
                    highlightLine(h, line, start, tokens);
                    int covered = 0;
                    for (const HighlightToken &t : tokens) {
                        // Tokens must be contiguous: each one starts where the previous one ended,
                        // with no gap or overlap.
                        QCOMPARE(t.start, covered);
                        covered += t.length;
                    }
                    QCOMPARE(covered, int(line.size()));
                    QVERIFY(h.atEol());
                    // The run position may go past the last character by at most one.
                    QVERIFY(h.runPosition() <= line.size() + 1);
                }
            }
        }
    }
}

QTEST_GUILESS_MAIN(TstGeneralSyn)
#include "tst_generalsyn.moc"
