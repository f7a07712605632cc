/*
 * Checks the preset lexers for ATS BASIC, R, PATS BASIC, URI and several other preset languages by
 * scanning short runs of lines and comparing the rendered tokens with expected lists. tokens_data
 * supplies a language name, input lines and the expected entries, in which each line ends with a
 * "|" entry. tokens builds the highlighter through makePresetHighlighter and compares it with the
 * output of the local scan helper. Further tests recompute the ATS word hash and check the R
 * keyword tables, including loading words from a file. The last test checks that every preset name
 * yields a highlighter that reports a filter and scans its own sample.
 */
#include "highlight/presets.h"
#include "highlight/atshighlighter.h"
#include "highlight/rhighlighter.h"
#include "support/highlightscan.h"
#include "support/testfiles.h"

#include <QtTest>
#include <memory>

namespace {
// Scans lines in sequence and renders each token as "Attribute:text" ("-" for none).
QStringList scan(Highlighter &h, const QStringList &lines)
{
    // Space tokens become an empty string, which keeps blanks out of the expected lists: none of
    // them has a Space entry.
    return scanLines(h, lines, [](const QString &line, const HighlightToken &t) {
        if (t.attribute && t.attribute->name() == u"Space")
            return QString();
        // A token without an attribute gets "-" as its name, so the text x with no attribute
        // renders as "-:x".
        return (t.attribute ? t.attribute->name() : QStringLiteral("-")) + u':' + line.mid(t.start, t.length);
    });
}
} // namespace

class TstExtraLexers : public QObject {
    Q_OBJECT
private slots:
    void tokens_data();
    void tokens();
    void atsHashChains();
    void rTables();
    void presetsCoverTheirLanguages();
};

void TstExtraLexers::tokens_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("expected");

    // ATS word lookup ignores case, so all three spellings get the same attribute.
    QTest::newRow("ATS misc words in any case") << "ATS BASIC" << QStringList{"KANALZAHL kanalzahl KanalZahl"}
        << QStringList{"Miscellaneous:KANALZAHL", "Miscellaneous:kanalzahl", "Miscellaneous:KanalZahl", "|"};
    // "and" is an Operator rather than a reserved word, and both ";" and "//" run to the line end.
    // A doubled quote stays inside the string, so """a" is one String token.
    QTest::newRow("ATS numbers, comments, symbols") << "ATS BASIC"
        << QStringList{"If 0FFh <> x ; text", "and // text", "\"\"\"a\" 'b"}
        << QStringList{"ReservedWord:If", "Number:0FFh", "Symbol:<>", "Identifier:x", "Comment:; text", "|",
                       "Operator:and", "Comment:// text", "|", "String:\"\"\"a\"", "String:'b", "|"};
    // A non-ASCII letter still forms an Identifier, and ">=" is a single symbol.
    QTest::newRow("ATS second reserved and unknown") << "ATS BASIC" << QStringList{"Show ats ä>=1.5"}
        << QStringList{"SecondReservedWord:Show", "SecondReservedWord:ats", "Identifier:ä", "Symbol:>=",
                       "Number:1.5", "|"};
    // R lookup is case-sensitive: TRUE is reserved but true is a plain identifier, and dots and
    // underscores stay inside a word.
    QTest::newRow("R words are case-sensitive") << "R" << QStringList{"TRUE true __init__ lmFit col x._y"}
        << QStringList{"ReservedWord:TRUE", "Identifier:true", "SystemFunctionsAndVariables:__init__",
                       "NonreservedKeyword:lmFit", "Modifier keywords:col", "Identifier:x._y", "|"};
    // "<-" is split into "<" and "-" while "<=" stays one symbol; "$" and "@" get the SyntaxError
    // attribute.
    QTest::newRow("R comment and symbols") << "R" << QStringList{"x <- 1 # x", "a<=b $ @"}
        << QStringList{"Identifier:x", "Symbol:<", "Symbol:-", "Number:1", "Comment:# x", "|", "Identifier:a",
                       "Symbol:<=", "Identifier:b", "SyntaxError:$", "SyntaxError:@", "|"};
    // Hex and octal literals get their own attributes, and the L and i suffixes stay in the
    // number. "1..2" splits into the number 1 and the identifier ..2, and a digit followed by
    // letters becomes one SyntaxError token.
    QTest::newRow("R numbers") << "R" << QStringList{"12 0x1F 017 1.5 2e-3 10L 3i 1..2 9abc"}
        << QStringList{"Number:12", "Hexadecimal:0x1F", "Octal:017", "Float:1.5", "Float:2e-3", "Number:10L",
                       "Number:3i", "Number:1", "Identifier:..2", "SyntaxError:9abc", "|"};
    // A trailing backslash keeps the single-quoted string open, so the next line continues the
    // string up to its closing quote.
    QTest::newRow("R string continued by a backslash") << "R" << QStringList{"s <- 'a\\", "b' + 1"}
        << QStringList{"Identifier:s", "Symbol:<", "Symbol:-", "String:'a\\", "|", "String:b'", "Symbol:+",
                       "Number:1", "|"};
    // An escaped quote and an escaped backslash do not end the string.
    QTest::newRow("R escaped quotes") << "R" << QStringList{"\"a\\\"b\" 'c\\\\' d"}
        << QStringList{"String:\"a\\\"b\"", "String:'c\\\\'", "Identifier:d", "|"};
    // The triple-quoted text is Documentation on every line it spans, and after the closing quotes
    // the scan returns to normal tokens.
    QTest::newRow("R triple-quoted string over lines") << "R" << QStringList{"\"\"\"doc", "more", "end\"\"\" x"}
        << QStringList{"Documentation:\"\"\"doc", "|", "Documentation:more", "|", "Documentation:end\"\"\"",
                       "Identifier:x", "|"};
    // PATS lookup ignores case, so End and END are both reserved.
    QTest::newRow("PATS words in any case") << "PATS BASIC" << QStringList{"End END SysDateAndTime all sqrt"}
        << QStringList{"ReservedWord:End", "ReservedWord:END", "SpecialVariable:SysDateAndTime", "Predefined:all",
                       "Operator:sqrt", "|"};
    // Single quotes are plain symbols here, while double quotes delimit a String.
    QTest::newRow("PATS comments and symbols") << "PATS BASIC" << QStringList{"(* a *) // b", "{ } ; 'x' \"s\""}
        << QStringList{"Comment:(* a *)", "Comment:// b", "|", "Symbol:{", "Symbol:}", "Symbol:;", "Symbol:'",
                       "Identifier:x", "Symbol:'", "String:\"s\"", "|"};
    QTest::newRow("URI addresses in text") << "URI"
        << QStringList{"Siehe (https://example.org/a?b=1). Mail: mailto:x@y.de, www.test.de!", "xhttp://no"}
        << QStringList{"Identifier:Siehe", "Identifier:(", "URI:https://example.org/a?b=1", "Identifier:).",
                       "Identifier:Mail:", "URI:mailto:x@y.de", "Identifier:,", "URI:www.test.de", "Identifier:!",
                       "|", "Identifier:xhttp://no", "|"};
    QTest::newRow("AWK preset") << "AWK" << QStringList{"BEGIN { FS = \",\" } # x", "{ print length($1) }"}
        << QStringList{"ReservedWord:BEGIN", "Symbol:{", "SpecialVariable:FS", "Symbol:=", "String:\",\"",
                       "Symbol:}", "Comment:# x", "|", "Symbol:{", "ReservedWord:print", "Predefined:length",
                       "Symbol:(", "Identifier:$1", "Symbol:)", "Symbol:}", "|"};
    // "*" at the start of the line opens a comment, but after an operand it is a Symbol; "&&" also
    // starts a comment.
    QTest::newRow("Foxpro preset") << "Foxpro" << QStringList{"* note", "x = 1 && y", "y = x * 2"}
        << QStringList{"Comment:* note", "|", "Identifier:x", "Symbol:=", "Number:1", "Comment:&& y", "|",
                       "Identifier:y", "Symbol:=", "Identifier:x", "Symbol:*", "Number:2", "|"};
    QTest::newRow("LLVM IR preset") << "LLVM IR" << QStringList{"%r = add nsw i32 %a.1, 2 ; sum"}
        << QStringList{"Identifier:%r", "Symbol:=", "ReservedWord:add", "ReservedWord:nsw", "Predefined:i32",
                       "Identifier:%a.1", "Symbol:,", "Number:2", "Comment:; sum", "|"};
    // The "(*" comment left open on the first line carries into the second, where "*)" closes it.
    QTest::newRow("Structured Text preset") << "StructuredText" << QStringList{"IF a AND b THEN (* c", "*) END_IF"}
        << QStringList{"ReservedWord:IF", "Identifier:a", "Operator:AND", "Identifier:b", "ReservedWord:THEN",
                       "Comment:(* c", "|", "Comment:*)", "ReservedWord:END_IF", "|"};
}

void TstExtraLexers::tokens()
{
    QFETCH(QString, language);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, expected);
    // makePresetHighlighter returns null for a name it does not know; QVERIFY ends the row before
    // the pointer is used.
    std::unique_ptr<Highlighter> h(makePresetHighlighter(language));
    QVERIFY(h);
    QCOMPARE(scan(*h, lines), expected);
}

void TstExtraLexers::atsHashChains()
{
    // The documented hash: h := h * 197 + code * 14 over the word, wrapping at 32 bits.
    quint32 h = 0;
    // Recomputes the hash independently: quint32 arithmetic gives the 32-bit wrap, and uchar
    // prevents sign extension of bytes above 127. The result is reduced by the same modulus that
    // hashOf is compared against.
    for (char c : QByteArray("kanalzahl"))
        h = h * 197u + quint32(uchar(c)) * 14u;
    QCOMPARE(AtsHighlighter::hashOf(u"kanalzahl"), h % 4561u);
    AtsHighlighter ats;
    QCOMPARE(ats.languageName(), QStringLiteral("ATS BASIC"));
    QCOMPARE(ats.defaultFilter(), QStringLiteral("ATS BASIC (*.prg)|*.prg"));
    // Keyword lists are returned as one comma-separated string.
    QVERIFY(ats.keywordsOfKind(AtsHighlighter::Tkoperands).split(u',').contains(QStringLiteral("nxor")));
    QCOMPARE(ats.attributeByName(QStringLiteral("ReservedWord"))->foreground(), quint32(8388608));
}

void TstExtraLexers::rTables()
{
    RHighlighter r;
    QCOMPARE(r.keywordKind(QStringLiteral("ifelse")), int(RHighlighter::tkKey)); // reserved wins over the function table
    QCOMPARE(r.keywordKind(QStringLiteral(".Call")), int(RHighlighter::tkNonKeyword));
    QCOMPARE(r.keywordKind(QStringLiteral("byrow")), int(RHighlighter::tkNonKeyword));
    // More than 2000 commas means the function table holds at least 2001 entries.
    QVERIFY(r.keywordsOfKind(RHighlighter::tkNonKeyword).count(u',') > 2000);
    QCOMPARE(r.defaultAttribute(1), nullptr);
    QCOMPARE(r.defaultAttribute(0), r.commentAttri());

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("words.txt"));
    // The word file contains an empty line between the two words, and the load must still succeed.
    writeFile(file, "myFun\n\nother\n");
    // Loading with the last argument true gives the new words the tkModifier kind while lmFit
    // keeps its built-in kind.
    QVERIFY(r.loadExternalKeyWords(file, RHighlighter::tkModifier, true));
    QCOMPARE(r.keywordKind(QStringLiteral("myFun")), int(RHighlighter::tkModifier));
    QCOMPARE(r.keywordKind(QStringLiteral("lmFit")), int(RHighlighter::tkNonKeyword));
    // Loading with false leaves the built-in word lmFit with no kind at all (-1).
    QVERIFY(r.loadExternalKeyWords(file, RHighlighter::tkKey, false));
    QCOMPARE(r.keywordKind(QStringLiteral("lmFit")), -1);
    // A file that does not exist makes the load return false.
    QVERIFY(!r.loadExternalKeyWords(dir.filePath(QStringLiteral("missing.txt")), RHighlighter::tkKey, true));
}

void TstExtraLexers::presetsCoverTheirLanguages()
{
    // Every name is served, reports itself under that name, and scans its own sample.
    for (const QString &name : presetLanguageNames()) {
        // The name is upper-cased so that the lookup must ignore case.
        std::unique_ptr<Highlighter> h(makePresetHighlighter(name.toUpper()));
        QVERIFY2(h, qPrintable(name));
        // PATS BASIC is excluded from the check that the reported name equals the preset name.
        if (name != u"PATS BASIC")
            QCOMPARE(h->languageName(), name);
        QVERIFY2(h->defaultFilter().contains(u'|'), qPrintable(name));
        // The samples use CRLF line breaks, so splitting on them gives one entry per sample line.
        const QStringList sample = h->sampleSource().split(QStringLiteral("\r\n"));
        QStringList tokens = scan(*h, sample);
        // These four languages are exempt from requiring at least one ReservedWord token in their
        // sample.
        if (name != u"URI" && name != u"R" && name != u"ATS BASIC" && name != u"TeX")
            QVERIFY2(tokens.filter(QStringLiteral("ReservedWord:")).size() > 0, qPrintable(name));
    }
    // A language that is not among the presets yields null.
    QCOMPARE(makePresetHighlighter(QStringLiteral("ObjectPascal")), nullptr);
}

QTEST_GUILESS_MAIN(TstExtraLexers)
#include "tst_extralexers.moc"
