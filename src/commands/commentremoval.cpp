#include "commands/textcommands.h"

#include "search/regexpr.h"

#include <algorithm>

// Comments and strings removed by regular expressions.

namespace TextCommands {

const QList<CommentPattern> &commentStringPatterns()
{
    static const QList<CommentPattern> list = {
        {QStringLiteral("Strings in einfachen Hochkommas ' '"), QStringLiteral("'[^'\\r\\n]*'")},
        {QStringLiteral("Strings in doppelten Hochkommas \" \""), QStringLiteral("\"[^\"\\r\\n]*\"")},
        {QStringLiteral("Assembler Kommentare (;)"), QStringLiteral(";.*$")},
        {QStringLiteral("C-Commentare /* */"), QStringLiteral("/\\*(.|[\\r\\n])*?\\*/")},
        {QStringLiteral("C++-Kommentare //"), QStringLiteral("//.*$")},
        {QStringLiteral("Pascal Kommentare (* *)"), QStringLiteral("\\(\\*(.*?)\\*\\)")},
        {QStringLiteral("Turbo Pascal Kommentare { }"), QStringLiteral("\\{(.*?)\\}")},
    };
    return list;
}

namespace {

// Every '*' and '+' quantifier made lazy. (The engine's ungreedy switch would turn the
// explicit "*?" of the patterns greedy again.)
QString lazyQuantifiers(const QString &e)
{
    QString out;
    bool inClass = false;
    for (qsizetype i = 0; i < e.size(); ++i) {
        const QChar c = e[i];
        out += c;
        if (c == u'\\' && i + 1 < e.size()) {
            out += e[++i];
            continue;
        }
        if (inClass) {
            inClass = c != u']';
            continue;
        }
        if (c == u'[')
            inClass = true;
        else if ((c == u'*' || c == u'+') && !(i + 1 < e.size() && e[i + 1] == u'?'))
            out += u'?';
    }
    return out;
}

// The removals of the shipped expressions, found by scanning with the same result as the
// lazy expressions: one regular expression over a comment of megabytes meets the engine's
// limits. Kinds: a quote up to the next one on the same line; an opener up to the next line
// separator; an opener up to the first closer after it.
QString removeScanned(const QString &s, int patternIndex)
{
    enum Kind { Quoted, ToLineEnd, Delimited };
    static const struct {
        QLatin1String open, close;
        Kind kind;
    } scans[] = {{QLatin1String("'"), {}, Quoted},
                 {QLatin1String("\""), {}, Quoted},
                 {QLatin1String(";"), {}, ToLineEnd},
                 {QLatin1String("/*"), QLatin1String("*/"), Delimited},
                 {QLatin1String("//"), {}, ToLineEnd},
                 {QLatin1String("(*"), QLatin1String("*)"), Delimited},
                 {QLatin1String("{"), QLatin1String("}"), Delimited}};
    const auto &scan = scans[patternIndex];
    const qsizetype n = s.size();
    QString out;
    qsizetype copied = 0; // text before this index is decided
    qsizetype i = 0;
    while ((i = s.indexOf(scan.open, i)) >= 0) {
        qsizetype j = i + scan.open.size();
        if (scan.kind == Quoted) {
            while (j < n && s[j] != scan.open[0] && s[j] != u'\r' && s[j] != u'\n')
                ++j;
            if (j >= n || s[j] != scan.open[0]) {
                i = j; // no closing quote on this line
                continue;
            }
            ++j;
        } else if (scan.kind == ToLineEnd) {
            while (j < n && !RegExpr::DefaultLineSeparators.contains(s[j]))
                ++j;
        } else {
            j = s.indexOf(scan.close, j);
            if (j < 0)
                break; // unclosed: no later opener closes either
            j += scan.close.size();
        }
        out += QStringView(s).mid(copied, i - copied);
        copied = i = j;
    }
    if (copied == 0)
        return s;
    out += QStringView(s).mid(copied);
    return out;
}

} // namespace

QString removeMatches(const QString &text, const QStringList &expressions, QString *error)
{
    QString s = text;
    for (const QString &e : expressions) {
        const auto &shipped = commentStringPatterns();
        const auto known = std::find_if(shipped.begin(), shipped.end(),
                                        [&e](const CommentPattern &p) { return p.expression == e; });
        if (known != shipped.end()) {
            s = removeScanned(s, int(known - shipped.begin()));
            continue;
        }
        RegExpr re;
        re.setModifierStr(QStringLiteral("msg-ix"));
        re.setExpression(lazyQuantifiers(e));
        if (!re.compile()) {
            if (error)
                *error = re.errorText();
            return text;
        }
        s = re.replace(s, QString(), false);
        if (re.matchLimitHit()) {
            if (error)
                *error = re.limitMessage() + QStringLiteral(" Der Text wurde nicht verändert.");
            return text;
        }
    }
    return s;
}

QString removeCComments(const QString &text)
{
    return removeMatches(text, {QStringLiteral("/\\*(.|[\\r\\n])*?\\*/"), QStringLiteral("//.*$")});
}

QString removePascalComments(const QString &text)
{
    return removeMatches(text, {QStringLiteral("\\(\\*(.*?)\\*\\)")});
}

} // namespace TextCommands
