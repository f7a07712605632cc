#include "document/textlines.h"

namespace TextLines {

namespace {
template <typename View, typename Decode>
QStringList splitLines(View text, FinalBreak finalBreak, Decode decode)
{
    QStringList lines;
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const auto c = text[i];
        if (c != '\r' && c != '\n')
            continue;
        lines << decode(text.sliced(start, i - start));
        if (c == '\r' && i + 1 < n && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < n || finalBreak == FinalBreak::StartsLine)
        lines << decode(text.sliced(start));
    return lines;
}
} // namespace

QStringList split(QStringView text, FinalBreak finalBreak)
{
    return splitLines(text, finalBreak, [](QStringView line) { return line.toString(); });
}

QStringList splitUtf8(QByteArrayView utf8, FinalBreak finalBreak)
{
    return splitLines(utf8, finalBreak, [](QByteArrayView line) { return QString::fromUtf8(line); });
}

bool endsWithBreak(QStringView text) { return text.endsWith(u'\n') || text.endsWith(u'\r'); }
bool endsWithBreak(QByteArrayView utf8) { return utf8.endsWith('\n') || utf8.endsWith('\r'); }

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
