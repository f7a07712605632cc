#include "structure/codelinecounter.h"

#include "document/textlines.h"

#include <QStringList>

namespace {

// Removes every open...close pair, leftmost first and closed by the nearest closer, as a lazy
// regular expression does; done by hand so that many unclosed openers stay linear.
QString removePairs(const QString &text, QStringView open, QStringView close)
{
    QString out;
    out.reserve(text.size());
    qsizetype pos = 0;
    while (true) {
        const qsizetype start = text.indexOf(open, pos);
        if (start < 0)
            break;
        const qsizetype end = text.indexOf(close, start + open.size());
        if (end < 0)
            break; // no later opener has a closer either
        out += QStringView(text).mid(pos, start - pos);
        pos = end + close.size();
    }
    out += QStringView(text).mid(pos);
    return out;
}

// "//" up to the end of its line.
QString removeLineComments(const QString &text)
{
    QString out;
    out.reserve(text.size());
    qsizetype pos = 0;
    while (true) {
        const qsizetype start = text.indexOf(QStringLiteral("//"), pos);
        if (start < 0)
            break;
        out += QStringView(text).mid(pos, start - pos);
        qsizetype end = start;
        while (end < text.size() && text.at(end) != u'\r' && text.at(end) != u'\n')
            ++end;
        pos = end;
    }
    out += QStringView(text).mid(pos);
    return out;
}

} // namespace

int countCodeLines(const QString &text, CodeLanguageGroup group)
{
    QString t;
    if (group == CodeLanguageGroup::Pascal) {
        t = removePairs(text, u"(*", u"*)");
        t = TextLines::join(TextLines::split(t, TextLines::FinalBreak::StartsLine)); // breaks as CR LF
        t = removePairs(t, u"{", u"}");
    } else {
        // A block comment goes with its line breaks, joining the code around it.
        t = removeLineComments(removePairs(text, u"/*", u"*/"));
    }
    int count = 0;
    for (const QString &raw : TextLines::split(t)) {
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
    return int(TextLines::split(text).size());
}
