#include "structure/codelinecounter.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

QStringList splitLines(const QString &text)
{
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    return text.split(breaks);
}

} // namespace

int countCodeLines(const QString &text, CodeLanguageGroup group)
{
    const auto opts = QRegularExpression::MultilineOption | QRegularExpression::DotMatchesEverythingOption;
    QString t = text;
    if (group == CodeLanguageGroup::Pascal) {
        // Comments are matched lazily, across line breaks.
        static const QRegularExpression paren(QStringLiteral("\\(\\*(.*?)\\*\\)"), opts);
        static const QRegularExpression brace(QStringLiteral("\\{(.*?)\\}"), opts);
        t.remove(paren);
        t = splitLines(t).join(QStringLiteral("\r\n"));
        t.remove(brace);
    } else {
        static const QRegularExpression block(QStringLiteral("/\\*[\\s\\S]*?\\*/"), opts);
        // Without the dot-all option here: a line comment never reaches into the next line.
        static const QRegularExpression line(QStringLiteral("//[^\\r\\n]*"), QRegularExpression::MultilineOption);
        t.remove(block);
        t.remove(line);
    }
    int count = 0;
    for (const QString &raw : splitLines(t)) {
        const QString l = raw.trimmed().toLower();
        if (l.isEmpty())
            continue;
        if (group == CodeLanguageGroup::Pascal) {
            if (l == u"begin" || l == u"end" || l == u"end;")
                continue;
        } else if (l == u"{" || l == u"}") {
            continue;
        }
        ++count;
    }
    return count;
}

int documentLineCount(const QString &text)
{
    if (text.isEmpty())
        return 0;
    qsizetype n = splitLines(text).size();
    if (text.endsWith(u'\n') || text.endsWith(u'\r'))
        --n; // a final line break ends the last line
    return int(n);
}
