#include "commands/textcommands.h"

#include <algorithm>
#include <cstring>

// Tabs to blanks and back, on UTF-16 text and on a document's own UTF-8 bytes alike.

namespace TextCommands {

namespace {
// Columns a code unit adds. In UTF-8 the lead byte carries its character's UTF-16 length,
// so that both forms of a text count the same columns.
inline int unitColumns(char16_t) { return 1; }
inline int unitColumns(char c)
{
    const auto b = uchar(c);
    return (b & 0xC0) == 0x80 ? 0 : (b >= 0xF0 ? 2 : 1);
}

inline const char16_t *findTab(const char16_t *p, const char16_t *end) { return std::find(p, end, u'\t'); }
inline const char *findTab(const char *p, const char *end)
{
    const void *hit = std::memchr(p, '\t', size_t(end - p));
    return hit ? static_cast<const char *>(hit) : end;
}

template <typename Ch>
bool isBreak(Ch c)
{
    return c == Ch('\n') || c == Ch('\r');
}

// Writes [p, end) with every tab widened to the next tab stop; out has room for w units a tab.
// The runs between tabs are copied whole; only the part of a run after its last break is
// counted for the column.
template <typename Ch>
Ch *expandTabs(const Ch *p, const Ch *end, Ch *o, int w)
{
    qsizetype col = 0; // columns of the line as rewritten so far
    while (p < end) {
        const Ch *tab = findTab(p, end);
        const Ch *lineStart = tab;
        while (lineStart > p && !isBreak(lineStart[-1]))
            --lineStart;
        if (lineStart > p)
            col = 0;
        for (const Ch *q = lineStart; q < tab; ++q)
            col += unitColumns(*q);
        o = std::copy(p, tab, o);
        if (tab == end)
            break;
        // The tab's 1-based position in the line.
        const qsizetype a = col + 1;
        const qsizetype blanks = 1 + (a % w > 0 ? w - a % w : 0);
        o = std::fill_n(o, blanks, Ch(' '));
        col += blanks;
        p = tab + 1;
    }
    return o;
}

// Writes [p, end) with runs of blanks made tabs; never longer than the input.
template <typename Ch>
Ch *compressBlanks(const Ch *p, const Ch *end, Ch *o, int w, int *made)
{
    while (p < end) {
        if (*p != Ch(' ')) {
            *o++ = *p++;
            continue;
        }
        qsizetype run = 0;
        while (p < end && *p == Ch(' ')) {
            ++run;
            ++p;
        }
        // Runs of w blanks become tabs first; a rest of 2..w-1 blanks becomes one more tab.
        const qsizetype rest = run % w;
        const qsizetype tabs = run / w + (rest >= 2 ? 1 : 0);
        o = std::fill_n(o, tabs, Ch('\t'));
        if (rest == 1)
            *o++ = Ch(' ');
        *made += int(tabs);
    }
    return o;
}

template <typename Text, typename Ch>
Text tabsToSpacesIn(const Ch *p, qsizetype size, int tabWidth, int *count)
{
    const qsizetype tabCount = std::count(p, p + size, Ch('\t'));
    if (!tabCount)
        return {};
    const int w = std::max(1, tabWidth);
    Text out(size + tabCount * (w - 1), Qt::Uninitialized);
    Ch *const o0 = reinterpret_cast<Ch *>(out.data());
    out.truncate(expandTabs(p, p + size, o0, w) - o0);
    if (count)
        *count += int(tabCount);
    return out;
}

template <typename Text, typename Ch>
Text spacesToTabsIn(const Ch *p, qsizetype size, int tabWidth, int *count)
{
    const int w = std::max(1, tabWidth);
    if (w < 2) // a single blank is never replaced
        return {};
    const Ch *end = p + size;
    const Ch pair[2] = {Ch(' '), Ch(' ')};
    if (std::search(p, end, pair, pair + 2) == end)
        return {};
    Text out(size, Qt::Uninitialized);
    Ch *const o0 = reinterpret_cast<Ch *>(out.data());
    int made = 0;
    Ch *o = compressBlanks(p, end, o0, w, &made);
    if (!made)
        return {};
    if (count)
        *count += made;
    out.truncate(o - o0);
    return out;
}
} // namespace

QString tabsToSpacesText(const QString &text, int tabWidth, int *count)
{
    const QString out =
        tabsToSpacesIn<QString>(reinterpret_cast<const char16_t *>(text.constData()), text.size(), tabWidth, count);
    return out.isNull() ? text : out;
}

QByteArray tabsToSpacesUtf8(QByteArrayView text, int tabWidth, int *count)
{
    return tabsToSpacesIn<QByteArray>(text.data(), text.size(), tabWidth, count);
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
    const QString out =
        spacesToTabsIn<QString>(reinterpret_cast<const char16_t *>(text.constData()), text.size(), tabWidth, count);
    return out.isNull() ? text : out;
}

QByteArray spacesToTabsUtf8(QByteArrayView text, int tabWidth, int *count)
{
    return spacesToTabsIn<QByteArray>(text.data(), text.size(), tabWidth, count);
}

} // namespace TextCommands
