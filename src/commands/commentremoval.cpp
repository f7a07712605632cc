#include "commands/textcommands.h"

#include "search/regexpr.h"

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

} // namespace

QString removeMatches(const QString &text, const QStringList &expressions, QString *error)
{
    QString s = text;
    for (const QString &e : expressions) {
        RegExpr re;
        re.setModifierStr(QStringLiteral("msg-ix"));
        re.setExpression(lazyQuantifiers(e));
        if (!re.compile()) {
            if (error)
                *error = re.errorText();
            return text;
        }
        s = re.replace(s, QString(), false);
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
