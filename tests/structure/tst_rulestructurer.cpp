/*
 * Checks the rule-driven structurer: a RuleSet names string and comment markers, identifier
 * characters, indent and outdent words, keyword spellings and a letter-case mode, and
 * structureLines applies it to lines in place and returns a width. Further slots check
 * identifierSet, normalizeWordList, .struc file naming, and loading and saving rule files into the
 * shared RuleSet from currentStructureRules(), malformed and shipped files included. initTestCase
 * creates the highlighters folder that the file slots write into.
 */
#include "platform/inifile.h"
#include "settings/folders.h"
#include "structure/rulestructurer.h"
#include "support/testfiles.h"
#include "support/testhome.h"

#include <QDir>
#include <QtTest>

namespace {

// Baseline Pascal-like rules; the rows show identChars 2 as two blanks per level, and stopAtLine
// 1000 lies past every test input, so all lines are processed.
RuleSet pascalLike()
{
    RuleSet s;
    s.stringDelimiter1 = "'";
    s.commentStart1 = "{";
    s.commentEnd1 = "}";
    s.commentStart2 = "(*";
    s.commentEnd2 = "*)";
    s.lineComment = "//";
    s.identifierDescription = "A-zA-Z0-9";
    s.identChars = 2;
    s.indentWords = {"BEGIN"};
    s.outdentWords = {"END"};
    s.oneLineOutdentWords = {"ELSE"};
    s.letterCase = CaseUnchanged;
    s.stopAtLine = 1000;
    return s;
}

} // namespace

class TestRuleStructurer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void indentation_data();
    void indentation();
    void letterCase_data();
    void letterCase();
    void commentsAndStrings_data();
    void commentsAndStrings();
    void stopAtLine();
    void identifierSet_data();
    void identifierSet();
    void normalizeWordList_data();
    void normalizeWordList();
    void fileNames();
    void loadAndSave();
    void badRuleFiles_data();
    void badRuleFiles();
    void shippedRules_data();
    void shippedRules();

private:
    TestHome home;
};

void TestRuleStructurer::initTestCase()
{
    setFolders(Folders::resolve(QCoreApplication::applicationDirPath(), "quillon"));
    QVERIFY(QDir().mkpath(folders().highlighters));
}

void TestRuleStructurer::indentation_data()
{
    QTest::addColumn<QStringList>("in");
    QTest::addColumn<QStringList>("out");
    QTest::addColumn<int>("result");
    // result is what structureLines returns; in these rows it equals the width given to the last
    // line, such as 4 for the trailing " ".
    QTest::newRow("begin end") << QStringList{"begin", "x := 1;", "end;"} << QStringList{"begin", "  x := 1;", "end;"} << 0;
    // END makes the line's indent 1, ELSE 0; BEGIN opens level 2 again for the next line.
    QTest::newRow("end else begin")
        << QStringList{"begin", "begin", "\t end else begin", "x", " "}
        << QStringList{"begin", "  begin", "\t end else begin", "    x", "    "} << 4;
    // At level 0 a line keeps its own blanks, as "   a" and "    c" show; this also leaves "\t end
    // else begin" above unchanged.
    QTest::newRow("indent 0 keeps own blanks") << QStringList{"   a", "begin", "  b", "end", "    c"}
                                                << QStringList{"   a", "begin", "  b", "end", "    c"} << 0;
    // Surplus END words do not drive the level below 0, so "begin" still indents "y" by two.
    QTest::newRow("unbalanced end") << QStringList{"end", "end", "x", "begin", "y"}
                                    << QStringList{"end", "end", "x", "begin", "  y"} << 2;
    // "end" touching "//" is not taken as an outdent, so "y" stays at two blanks.
    QTest::newRow("word before line comment not counted")
        << QStringList{"begin", "end//x", "y"} << QStringList{"begin", "  end//x", "  y"} << 2;
}

void TestRuleStructurer::indentation()
{
    QFETCH(QStringList, in);
    QFETCH(QStringList, out);
    QFETCH(int, result);
    RuleSet s = pascalLike();
    QCOMPARE(structureLines(s, in), result);
    QCOMPARE(in, out);
}

void TestRuleStructurer::letterCase_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("keywords");
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    // CaseWords capitalises each word's first letter and lowers the rest; "Ä" is outside
    // "A-zA-Z0-9", so "b" starts a new word and becomes "B", while "_" is inside it, so "xY_z"
    // stays one word.
    QTest::newRow("word") << int(CaseWords) << QStringList{} << "BEGIN begin xY_z Äb" << "Begin Begin Xy_z ÄB";
    // A keyword's own spelling replaces any case of that word; other words follow the mode.
    QTest::newRow("word keyword") << int(CaseWords) << QStringList{"BeGiN"} << "begin BEGIN end" << "BeGiN BeGiN End";
    // Keywords apply whatever their order in the list, and "Foo" is lowered as usual.
    QTest::newRow("keywords sorted by upper form")
        << int(CaseLower) << QStringList{"WriteLn", "Integer", "Begin", "end", "ZZ"} << "WRITELN integer BEGIN END zz Foo"
        << "WriteLn Integer Begin end ZZ foo";
    QTest::newRow("lower") << int(CaseLower) << QStringList{} << "FooBar ÄÖ" << "foobar ÄÖ";
    QTest::newRow("upper") << int(CaseUpper) << QStringList{} << "fooBar äö" << "FOOBAR äö";
    QTest::newRow("unchanged ignores keywords") << int(CaseUnchanged) << QStringList{"Begin"} << "BEGIN x" << "BEGIN x";
    // An unknown mode value applies only the keyword spellings.
    QTest::newRow("unknown mode: keywords only") << 7 << QStringList{"Begin"} << "BEGIN xY" << "Begin xY";
    QTest::newRow("strings and comments kept") << int(CaseUpper) << QStringList{}
                                               << "a 'b c' {d} (*e*) f // g" << "A 'b c' {d} (*e*) F // g";
    QTest::newRow("word touching string") << int(CaseUpper) << QStringList{} << "ab'cd'" << "AB'cd'";
}

void TestRuleStructurer::letterCase()
{
    QFETCH(int, mode);
    QFETCH(QStringList, keywords);
    QFETCH(QString, in);
    QFETCH(QString, out);
    RuleSet s = pascalLike();
    s.noIndent = true;
    s.letterCase = mode;
    s.keywords = keywords;
    QStringList lines{in};
    structureLines(s, lines);
    QCOMPARE(lines.first(), out);
}

void TestRuleStructurer::commentsAndStrings_data()
{
    QTest::addColumn<QString>("k1start");
    QTest::addColumn<QString>("k1end");
    QTest::addColumn<QString>("k2start");
    QTest::addColumn<QString>("k2end");
    QTest::addColumn<bool>("multiline");
    QTest::addColumn<QStringList>("in");
    QTest::addColumn<QStringList>("out");
    // Either closing marker ends a comment opened by either opening marker.
    QTest::newRow("cross-closed comment") << "(*" << "" << "" << "}" << false
                                          << QStringList{"a (* b", "c } d"} << QStringList{"A (* b", "c } D"};
    QTest::newRow("block comment crosses lines") << "/*" << "*/" << "" << "" << false
                                                 << QStringList{"a /* b", "c", "d */ e"}
                                                 << QStringList{"A /* b", "c", "d */ E"};
    // The quote inside the comment still opens a string, which ends with the line.
    QTest::newRow("quote inside comment") << "/*" << "*/" << "" << "" << false
                                          << QStringList{"/* ' */ ab", "cd"} << QStringList{"/* ' */ ab", "CD"};
    // With multiLineStrings set, the string runs on to the quote on the next line, so only "d" is
    // upper-cased there.
    QTest::newRow("multiline string") << "/*" << "*/" << "" << "" << true << QStringList{"a 'b", "c' d"}
                                      << QStringList{"A 'b", "c' D"};
}

void TestRuleStructurer::commentsAndStrings()
{
    QFETCH(QString, k1start);
    QFETCH(QString, k1end);
    QFETCH(QString, k2start);
    QFETCH(QString, k2end);
    QFETCH(bool, multiline);
    QFETCH(QStringList, in);
    QFETCH(QStringList, out);
    RuleSet s = pascalLike();
    // The line comment is removed so that only the row's markers apply; "'" still opens strings.
    s.lineComment.clear();
    s.commentStart1 = k1start;
    s.commentEnd1 = k1end;
    s.commentStart2 = k2start;
    s.commentEnd2 = k2end;
    s.multiLineStrings = multiline;
    s.noIndent = true;
    s.letterCase = CaseUpper;
    structureLines(s, in);
    QCOMPARE(in, out);
}

void TestRuleStructurer::stopAtLine()
{
    RuleSet s = pascalLike();
    // Braces as level words, written without blanks.
    s.blockSpecialChars = true;
    s.commentStart1 = "/*";
    s.commentEnd1 = "*/";
    s.indentWords = {"{"};
    s.outdentWords = {"}"};
    // identChars 4 gives four blanks per level, as the final comparison shows.
    s.identChars = 4;
    QStringList lines{"if(x){", "y;", "}", "z"};
    s.stopAtLine = 0; // Enter below line 1
    QStringList copy = lines;
    // The call returns 4, the width that follows "if(x){", and changes no line.
    QCOMPARE(structureLines(s, copy), 4);
    QCOMPARE(copy, lines);
    s.stopAtLine = -1; // Enter on line 1: nothing processed, caret to column 1
    QCOMPARE(structureLines(s, copy), 0);
    // All lines are processed: "y;" gets four blanks, "}" returns to 0, and the return value is 0.
    s.stopAtLine = 99; // beyond the last line
    QCOMPARE(structureLines(s, copy), 0);
    QCOMPARE(copy, QStringList({"if(x){", "    y;", "}", "z"}));
}

void TestRuleStructurer::identifierSet_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("members");
    QTest::addColumn<QString>("others");
    // The range A-z covers every code from "A" to "z", so "[", "^", "_" and "`" are members, while
    // "{", "-", blank, "." and "ä" are not.
    QTest::newRow("A-zA-Z0-9") << "A-zA-Z0-9" << "AZaz09_[^`" << "-{ .ä";
    QTest::newRow("leading dash literal") << "-a" << "-a" << "b,";
    QTest::newRow("trailing dash adds nothing") << "ab-" << "ab" << "-c";
    // A reversed range adds only its two end characters, and "b" and "m" between them stay out.
    QTest::newRow("reversed range empty") << "z-a" << "za" << "bm-";
    // Sets are case-sensitive: "ä" is a member but "Ä" is not.
    QTest::newRow("latin-1") << "a-zä" << "mä" << "Ä";
}

void TestRuleStructurer::identifierSet()
{
    QFETCH(QString, description);
    QFETCH(QString, members);
    QFETCH(QString, others);
    const CharSet set = ::identifierSet(description);
    for (QChar c : members)
        QVERIFY2(set.test(c.unicode()), qPrintable(QString(c)));
    for (QChar c : others)
        QVERIFY2(!set.test(c.unicode()), qPrintable(QString(c)));
}

void TestRuleStructurer::normalizeWordList_data()
{
    QTest::addColumn<QStringList>("in");
    QTest::addColumn<QStringList>("out");
    QTest::newRow("plain") << QStringList{" begin ", "end"} << QStringList{"begin", "end"};
    // Entries are split at blanks and commas and empty pieces are dropped; the comparison pins the
    // exact order the function produces.
    QTest::newRow("spaces") << QStringList{"a b c"} << QStringList{"c", "a", "b"};
    QTest::newRow("commas and spaces") << QStringList{"a, b", "x,y"} << QStringList{"b", "y", "x", "a"};
    QTest::newRow("empties removed") << QStringList{"", "  ", ",", "q"} << QStringList{"q"};
}

void TestRuleStructurer::normalizeWordList()
{
    QFETCH(QStringList, in);
    QFETCH(QStringList, out);
    ::normalizeWordList(in);
    QCOMPARE(in, out);
}

void TestRuleStructurer::fileNames()
{
    const QString h = folders().highlighters;
    // strucFileName trims the name, removes "/" and * ? : < > | " \, and prefixes the highlighters
    // folder, which ends in a separator.
    QCOMPARE(strucFileName(" Objective/C "), h + "ObjectiveC");
    QCOMPARE(strucFileName("a*b?c:d<e>f|g\"h\\i"), h + "abcdefghi");
    QCOMPARE(changeFileExt(strucFileName("Node.js"), ".struc"), h + "Node.struc");
    QCOMPARE(changeFileExt("/x.y/standard", ".struc"), QString("/x.y/standard.struc"));
}

void TestRuleStructurer::loadAndSave()
{
    RuleSet &cur = currentStructureRules();
    // The shared rules are reset first so that earlier slots cannot leak into this one.
    cur = RuleSet();
    cur.identifierDescription = "keep";
    // A failed load returns false and leaves the current rules as they were.
    QVERIFY(!loadStrucFile(strucFileName("Missing")));
    QCOMPARE(cur.identifierDescription, QString("keep"));

    // Missing keys take their defaults; lists are sorted, case-insensitive and without duplicates.
    writeFile(folders().highlighters + "Mini.struc",
              "[Delimiter]\nString1=\"'\nString2=ab\n[Einruecken]\nAnzahl=3\nEinruecken0=then\n"
              "Einruecken1=BEGIN\nEinruecken2=Then\nEinruecken3=ignored\n");
    // From Mini: String1 keeps only its first character, Anzahl=3 reads Einruecken0 to Einruecken2
    // only, "then" and "Then" fold into one sorted entry, and absent keys give noIndent on,
    // identChars 2, CaseWords and an empty description.
    QVERIFY(loadStrucFile(strucFileName("Mini")));
    QCOMPARE(cur.stringDelimiter1, QString("\""));
    QCOMPARE(cur.stringDelimiter2, QString("ab"));
    QCOMPARE(cur.indentWords, QStringList({"BEGIN", "then"}));
    QVERIFY(cur.noIndent);
    QCOMPARE(cur.identChars, 2);
    QCOMPARE(cur.letterCase, int(CaseWords));
    QCOMPARE(cur.identifierDescription, QString());

    // A two-character second delimiter never toggles a string.
    cur.keywords = {"x"};
    // With keywords {"x"} and "a-z" as the identifier set, "ab" opens no string, so CaseWords
    // capitalises both words.
    cur.identifierDescription = "a-z";
    QStringList lines{"ab y"};
    structureLines(cur, lines);
    QCOMPARE(lines.first(), QString("Ab Y"));

    cur.outdentWords = {"END", "Until"};
    cur.identChars = 3;
    cur.noIndent = false;
    cur.letterCase = CaseUpper;
    // Saving and reloading must keep every changed field and the loaded keywords.
    QVERIFY(saveStrucFile(strucFileName("Mini")));
    cur = RuleSet();
    QVERIFY(loadStrucFile(strucFileName("Mini")));
    QCOMPARE(cur.outdentWords, QStringList({"END", "Until"}));
    QCOMPARE(cur.keywords, QStringList({"x"}));
    QCOMPARE(cur.identChars, 3);
    QVERIFY(!cur.noIndent);
    QCOMPARE(cur.letterCase, int(CaseUpper));
    // Keys that are not written stay in the file.
    IniFile ini(folders().highlighters + "Mini.struc");
    QCOMPARE(ini.readString("Einruecken", "Einruecken3"), QString("ignored"));
    QCOMPARE(ini.readString("Delimiter", "String1"), QString("\""));
}

void TestRuleStructurer::badRuleFiles_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("binary") << QByteArray("\x00\xff\xfe[\x01]\n=\x00\x80", 11);
    QTest::newRow("huge count") << QByteArray("[Einruecken]\nAnzahl=2147483647\nEinruecken0=begin\nTiefe=2000000000\n"
                                              "NichtEinruecken=0\n[Schluesselworte]\nAnzahl=-5\n");
    QTest::newRow("megabyte line") << (QByteArray("[Einruecken]\nAnzahl=1\nEinruecken0=") + QByteArray(3 << 20, 'b')
                                       + "\n[Identifier]\nZeichensatz=" + QByteArray(1 << 20, '-'));
}

void TestRuleStructurer::badRuleFiles()
{
    QFETCH(QByteArray, data);
    writeFile(folders().highlighters + "Bad.struc", data);
    // Even malformed files load, and whatever the counts claim, at most two indent words survive
    // and no keywords do.
    QVERIFY(loadStrucFile(strucFileName("Bad")));
    RuleSet &cur = currentStructureRules();
    QVERIFY(cur.indentWords.size() <= 2);
    QVERIFY(cur.keywords.isEmpty());
    cur.stopAtLine = 2;
    // The third line is a megabyte of "y", and "x" must get a width under 300 blanks.
    QStringList lines{"begin", "x", QString(1 << 20, u'y')};
    const int result = structureLines(cur, lines);
    QVERIFY(result >= 0);
    QVERIFY(lines.at(1).size() < 300); // the indent width is bounded
}

void TestRuleStructurer::shippedRules_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("in");
    QTest::addColumn<QStringList>("out");
    QTest::newRow("ObjectPascal")
        << "ObjectPascal" << QStringList{"procedure P;", "begin", "if x then", "begin", "y;", "end", "else", "z;", "end;"}
        << QStringList{"procedure P;", "begin", "  if x then", "  begin", "    y;", "  end", "  else", "  z;", "end;"};
    // Expected from the shipped C rules: "case 1:" stays at the switch level, and the brace in the
    // string counts for nothing.
    QTest::newRow("CandCPlusPlus") << "CandCPlusPlus"
                                   << QStringList{"int main() {", "switch (x) {", "case 1:", "y(\"}\");", "}", "}"}
                                   << QStringList{"int main() {", "    switch (x) {", "    case 1:", "        y(\"}\");",
                                                  "    }", "}"};
    QTest::newRow("Visual Basic")
        << "Visual Basic"
        << QStringList{"Sub A()", "If x Then", "y = 1", "ElseIf z Then", "y = 2", "Else", "y = 3", "End If", "End Sub"}
        << QStringList{"Sub A()", "If x Then", "    y = 1", "ElseIf z Then", "    y = 2", "Else", "    y = 3", "End If",
                       "End Sub"};
}

void TestRuleStructurer::shippedRules()
{
    QFETCH(QString, language);
    QFETCH(QStringList, in);
    QFETCH(QStringList, out);
    QVERIFY(loadStrucFile(QUILLON_DATA "/" + language));
    RuleSet &cur = currentStructureRules();
    // stopAtLine is the index of the last line, so every line is re-indented, as the expected
    // lists show.
    cur.stopAtLine = int(in.size()) - 1;
    structureLines(cur, in);
    QCOMPARE(in, out);
}

QTEST_GUILESS_MAIN(TestRuleStructurer)
#include "tst_rulestructurer.moc"
