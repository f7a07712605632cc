#include "document/textlines.h"

namespace TextLines {

QStringList split(QStringView text, FinalBreak finalBreak)
{
    QStringList lines;
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines << text.mid(start, i - start).toString();
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n || finalBreak == FinalBreak::StartsLine)
        lines << text.mid(start).toString();
    return lines;
}

bool endsWithBreak(QStringView text) { return text.endsWith(u'\n') || text.endsWith(u'\r'); }

QString join(const QStringList &lines, bool breakAfterLast)
{
    if (lines.isEmpty())
        return {};
    qsizetype size = breakAfterLast ? 2 : 0;
    for (const QString &l : lines)
        size += l.size() + 2;
    QString text;
    text.reserve(size);
    for (const QString &l : lines) {
        text += l;
        text += QLatin1String("\r\n");
    }
    if (!breakAfterLast)
        text.chop(2);
    return text;
}

} // namespace TextLines
