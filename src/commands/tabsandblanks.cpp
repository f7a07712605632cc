#include "commands/textcommands.h"

#include <algorithm>

// Tabs to blanks and back.

namespace TextCommands {

QString tabsToSpacesText(const QString &text, int tabWidth, int *count)
{
    const qsizetype tabCount = text.count(u'\t');
    if (!tabCount)
        return text;
    const int w = std::max(1, tabWidth);
    QString out(text.size() + tabCount * (w - 1), Qt::Uninitialized);
    char16_t *const o0 = reinterpret_cast<char16_t *>(out.data());
    char16_t *o = o0;
    char16_t *lineStart = o0;
    const char16_t *p = reinterpret_cast<const char16_t *>(text.constData());
    const char16_t *end = p + text.size();
    for (; p < end; ++p) {
        const char16_t c = *p;
        if (c != u'\t') {
            *o++ = c;
            if (c == u'\n' || c == u'\r')
                lineStart = o;
            continue;
        }
        // The tab's 1-based position in the line as rewritten so far.
        const qsizetype a = (o - lineStart) + 1;
        *o++ = u' ';
        if (a % w > 0)
            for (qsizetype k = w - a % w; k > 0; --k)
                *o++ = u' ';
    }
    if (count)
        *count += int(tabCount);
    out.truncate(o - o0);
    return out;
}

QString tabsToSpaces(const QString &line, int tabWidth, int *count) { return tabsToSpacesText(line, tabWidth, count); }

QStringList tabsToSpaces(const QStringList &lines, int tabWidth, int *count)
{
    QStringList out;
    out.reserve(lines.size());
    for (const QString &l : lines)
        out << tabsToSpaces(l, tabWidth, count);
    return out;
}

QString spacesToTabs(const QString &text, int tabWidth, int *count)
{
    const int w = std::max(1, tabWidth);
    if (w < 2 || !text.contains(QLatin1String("  ")))
        return text; // a single blank is never replaced
    // The result is never longer than the text.
    QString out(text.size(), Qt::Uninitialized);
    char16_t *o = reinterpret_cast<char16_t *>(out.data());
    const char16_t *p = reinterpret_cast<const char16_t *>(text.constData());
    const char16_t *end = p + text.size();
    int made = 0;
    while (p < end) {
        if (*p != u' ') {
            *o++ = *p++;
            continue;
        }
        qsizetype run = 0;
        while (p < end && *p == u' ') {
            ++run;
            ++p;
        }
        // Runs of w blanks become tabs first; a rest of 2..w-1 blanks becomes one more tab.
        const qsizetype rest = run % w;
        const qsizetype tabs = run / w + (rest >= 2 ? 1 : 0);
        for (qsizetype k = 0; k < tabs; ++k)
            *o++ = u'\t';
        if (rest == 1)
            *o++ = u' ';
        made += int(tabs);
    }
    if (count)
        *count += made;
    if (!made)
        return text;
    out.truncate(o - reinterpret_cast<char16_t *>(out.data()));
    return out;
}

} // namespace TextCommands
