#include "commands/textcommands.h"

#include "document/textlines.h"

#include <QCollator>
#include <QLocale>
#include <QStringDecoder>
#include <cstring>
#include <algorithm>
#include <functional>
#include <thread>
#include <vector>

// Sorting lines, whole or by a column.

namespace TextCommands {

namespace {

char16_t foldUnit(char16_t c)
{
    if (c < 128)
        return (c >= 'A' && c <= 'Z') ? char16_t(c + 32) : c;
    if (QChar::isSurrogate(c))
        return c;
    return char16_t(QChar::toCaseFolded(char32_t(c)));
}

// Runs work(from, to) over 0..n, in two threads when n is large.
template <typename Work>
void inTwoHalves(qsizetype n, const Work &work)
{
    if (n < 100000 || std::thread::hardware_concurrency() < 2) {
        work(qsizetype(0), n);
        return;
    }
    std::thread first([&] { work(qsizetype(0), n / 2); });
    work(n / 2, n);
    first.join();
}

// A line's sort key: its case-folded text, a stretch of one shared buffer. The sort keeps
// four units of it at the depth it works on, so that a partition pass reads the buffer once
// for every four units instead of once for each.
struct SortItem {
    qsizetype offset, length, index;
    quint64 cache = 0; // units depth..depth+3, 16 bits each, 0 past the key's end
    int cached = 0;    // how many of them the key has
};

void fillCache(const char16_t *buf, SortItem &it, qsizetype d)
{
    const qsizetype left = it.length - d;
    const char16_t *p = buf + it.offset + d;
    quint64 v = 0;
    int k = 0;
    for (; k < 4 && k < left; ++k)
        v = v << 16 | p[k];
    it.cache = k ? v << (16 * (4 - k)) : 0;
    it.cached = k;
}

// Cached units first; of two keys that agree there, the one that ends first is less (its
// missing units read as 0, which a NUL character would too).
int compareCached(const SortItem &a, const SortItem &b)
{
    if (a.cache != b.cache)
        return a.cache < b.cache ? -1 : 1;
    return a.cached - b.cached;
}

int compareFrom(const char16_t *buf, const SortItem &a, const SortItem &b, qsizetype d)
{
    return QStringView(buf + a.offset + d, a.length - d).compare(QStringView(buf + b.offset + d, b.length - d));
}

// Multikey quicksort: partitions by the units at a depth, so long common beginnings (indented
// lines) are read once instead of in every comparison. `tie` orders equal keys.
template <typename Tie>
void multikeySort(const char16_t *buf, SortItem *items, qsizetype n, const Tie &tie)
{
    struct Task {
        qsizetype lo, hi, depth;
        bool cachedHere; // the items' caches hold the units at depth
    };
    std::vector<Task> stack{{0, n, 0, false}};
    while (!stack.empty()) {
        const Task t = stack.back();
        stack.pop_back();
        SortItem *a = items + t.lo;
        const qsizetype m = t.hi - t.lo;
        const qsizetype d = t.depth;
        if (m < 12) {
            auto less = [&](const SortItem &x, const SortItem &y) {
                const int c = compareFrom(buf, x, y, d);
                return c != 0 ? c < 0 : tie(x, y);
            };
            for (qsizetype i = 1; i < m; ++i)
                for (qsizetype j = i; j > 0 && less(a[j], a[j - 1]); --j)
                    std::swap(a[j], a[j - 1]);
            continue;
        }
        if (!t.cachedHere)
            for (qsizetype i = 0; i < m; ++i)
                fillCache(buf, a[i], d);
        const SortItem *x = &a[0], *y = &a[m / 2], *z = &a[m - 1];
        if (compareCached(*x, *y) > 0)
            std::swap(x, y);
        if (compareCached(*y, *z) > 0)
            y = compareCached(*x, *z) > 0 ? x : z;
        const SortItem pivot = *y; // the median of the three
        qsizetype lt = 0, i = 0, gt = m;
        while (i < gt) {
            const int c = compareCached(a[i], pivot);
            if (c < 0)
                std::swap(a[lt++], a[i++]);
            else if (c > 0)
                std::swap(a[i], a[--gt]);
            else
                ++i;
        }
        if (lt > 1)
            stack.push_back({t.lo, t.lo + lt, d, true});
        if (m - gt > 1)
            stack.push_back({t.lo + gt, t.hi, d, true});
        if (gt - lt > 1) {
            if (pivot.cached < 4)
                std::sort(a + lt, a + gt, tie); // the same key to the end
            else
                stack.push_back({t.lo + lt, t.lo + gt, d + 4, false});
        }
    }
}

// The lines to sort, as the sort needs them: their case-folded UTF-16 units in one buffer,
// their text for the collator, and their exact (case-sensitive) order.
struct StringLines {
    const QStringList &lines;

    qsizetype size() const { return lines.size(); }
    void foldInto(std::vector<char16_t> &buffer, std::vector<SortItem> &items) const
    {
        const qsizetype n = lines.size();
        qsizetype total = 0;
        for (qsizetype i = 0; i < n; ++i) {
            items[size_t(i)] = {total, lines[i].size(), i, 0, 0};
            total += lines[i].size();
        }
        buffer.resize(size_t(total));
        inTwoHalves(n, [&](qsizetype from, qsizetype to) {
            for (qsizetype i = from; i < to; ++i) {
                const char16_t *src = reinterpret_cast<const char16_t *>(lines[i].constData());
                char16_t *dst = buffer.data() + items[size_t(i)].offset;
                for (qsizetype k = 0; k < items[size_t(i)].length; ++k)
                    dst[k] = foldUnit(src[k]);
            }
        });
    }
    QString text(qsizetype i) const { return lines[i]; }
    int compareExact(qsizetype a, qsizetype b) const { return QStringView(lines[a]).compare(QStringView(lines[b])); }
    // Order among lines of equal keys before their place decides: none.
    int compareUndecoded(qsizetype, qsizetype) const { return 0; }
};

// A document's UTF-8 lines, split at CR LF, LF or CR. Exact comparison is by bytes: between
// lines whose folded keys are equal it orders as UTF-16 would, and lines that differ only in
// invalid bytes stay different.
struct Utf8Lines {
    QByteArrayView text8;
    std::vector<std::pair<qsizetype, qsizetype>> ranges; // byte offset, length

    Utf8Lines(QByteArrayView utf8) : text8(utf8)
    {
        TextLines::forEachLine(utf8, TextLines::FinalBreak::EndsLine,
                               [this](qsizetype start, qsizetype length) { ranges.emplace_back(start, length); });
        if (!TextLines::isValidUtf8(utf8)) {
            invalid.resize(ranges.size());
            for (size_t i = 0; i < ranges.size(); ++i)
                invalid[i] = !TextLines::isValidUtf8(bytes(qsizetype(i)));
        }
    }
    qsizetype size() const { return qsizetype(ranges.size()); }
    void foldInto(std::vector<char16_t> &buffer, std::vector<SortItem> &items) const
    {
        // Decoded whole; breaks are ASCII and decode one to one, so the lines are found again
        // in the same order between them.
        buffer.resize(size_t(text8.size()));
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QChar *end = decoder.appendToBuffer(reinterpret_cast<QChar *>(buffer.data()), text8);
        const qsizetype units = end - reinterpret_cast<const QChar *>(buffer.data());
        buffer.resize(size_t(units));
        inTwoHalves(units, [&](qsizetype from, qsizetype to) {
            for (qsizetype k = from; k < to; ++k)
                buffer[size_t(k)] = foldUnit(buffer[size_t(k)]);
        });
        qsizetype line = 0;
        TextLines::forEachLine(QStringView(buffer.data(), units), TextLines::FinalBreak::EndsLine,
                               [&](qsizetype start, qsizetype length) {
                                   if (line < size())
                                       items[size_t(line)] = {start, length, line, 0, 0};
                                   ++line;
                               });
    }
    QByteArrayView bytes(qsizetype i) const { return text8.sliced(ranges[size_t(i)].first, ranges[size_t(i)].second); }
    QString text(qsizetype i) const { return QString::fromUtf8(bytes(i)); }
    int compareExact(qsizetype a, qsizetype b) const { return bytes(a).compare(bytes(b)); }
    // Different invalid bytes decode to the same replacement character: among lines of equal
    // keys those with invalid bytes are ordered by their bytes, so that copies meet and only
    // copies count as duplicates.
    int compareUndecoded(qsizetype a, qsizetype b) const
    {
        return !invalid.empty() && (invalid[size_t(a)] || invalid[size_t(b)]) ? compareExact(a, b) : 0;
    }
    std::vector<char> invalid; // per line; empty when the whole text is valid
};

// The indices of the lines kept, in their sorted order.
template <typename Lines>
std::vector<qsizetype> sortedOrder(const Lines &lines, SortMode mode)
{
    const qsizetype n = lines.size();
    std::vector<SortItem> items(static_cast<size_t>(n));
    const bool caseDecides = mode == SortMode::CaseSensitiveUnique;
    // Between lines equal but for case, upper case first; the line index decides last, so
    // equal lines keep their order.
    auto tie = [&](const SortItem &a, const SortItem &b) {
        if (const int c = caseDecides ? lines.compareExact(a.index, b.index) : lines.compareUndecoded(a.index, b.index))
            return c < 0;
        return a.index < b.index;
    };
    std::function<int(const SortItem &, const SortItem &)> ci;
    std::vector<char16_t> buffer;
    std::vector<QCollatorSortKey> collated;
    // Case-insensitive order of the system locale; the C locale compares folded characters.
    if (QLocale().language() == QLocale::C) {
        lines.foldInto(buffer, items);
        const char16_t *buf = buffer.data();
        ci = [buf](const SortItem &a, const SortItem &b) { return compareFrom(buf, a, b, 0); };
        auto less = [&](const SortItem &a, const SortItem &b) {
            const int c = ci(a, b);
            return c != 0 ? c < 0 : tie(a, b);
        };
        if (n >= 100000 && std::thread::hardware_concurrency() > 1) {
            // Two halves at once, then one merge: the order is total, so the result is the same.
            const qsizetype half = n / 2;
            std::thread first([&] { multikeySort(buf, items.data(), half, tie); });
            multikeySort(buf, items.data() + half, n - half, tie);
            first.join();
            std::vector<SortItem> merged(items.size());
            std::merge(items.begin(), items.begin() + half, items.begin() + half, items.end(), merged.begin(), less);
            items.swap(merged);
        } else {
            multikeySort(buf, items.data(), n, tie);
        }
    } else {
        QCollator collator;
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        collated.reserve(static_cast<size_t>(n));
        for (qsizetype i = 0; i < n; ++i) {
            collated.push_back(collator.sortKey(lines.text(i)));
            items[size_t(i)] = {0, 0, i, 0, 0};
        }
        ci = [&collated](const SortItem &a, const SortItem &b) {
            return collated[size_t(a.index)].compare(collated[size_t(b.index)]);
        };
        std::sort(items.begin(), items.end(), [&](const SortItem &a, const SortItem &b) {
            const int c = ci(a, b);
            return c != 0 ? c < 0 : tie(a, b);
        });
    }
    // Duplicates give way to the first of equal lines, which is in front.
    std::vector<char> kept(size_t(n), 1);
    if (mode != SortMode::CaseInsensitiveAll) {
        inTwoHalves(n, [&](qsizetype from, qsizetype to) {
            for (qsizetype k = std::max<qsizetype>(from, 1); k < to; ++k) {
                const SortItem &a = items[size_t(k)], &prev = items[size_t(k) - 1];
                kept[size_t(k)] = caseDecides ? lines.compareExact(a.index, prev.index) != 0
                                              : ci(a, prev) != 0 || lines.compareUndecoded(a.index, prev.index) != 0;
            }
        });
    }
    std::vector<qsizetype> order;
    order.reserve(size_t(n));
    for (qsizetype k = 0; k < n; ++k)
        if (kept[size_t(k)])
            order.push_back(items[size_t(k)].index);
    return order;
}

} // namespace

QStringList sortLines(const QStringList &lines, SortMode mode)
{
    const std::vector<qsizetype> order = sortedOrder(StringLines{lines}, mode);
    QStringList out(qsizetype(order.size()));
    QString *dst = out.data();
    inTwoHalves(qsizetype(order.size()), [&](qsizetype from, qsizetype to) {
        for (qsizetype k = from; k < to; ++k)
            dst[k] = lines[order[size_t(k)]];
    });
    return out;
}

QByteArray sortLinesUtf8(QByteArrayView utf8, SortMode mode, QByteArrayView lineBreak)
{
    const Utf8Lines lines(utf8);
    const std::vector<qsizetype> order = sortedOrder(lines, mode);
    if (order.empty())
        return {};
    const bool breakAfterLast = utf8.endsWith('\n') || utf8.endsWith('\r');
    QByteArray out(utf8.size() + qsizetype(order.size() + 1) * lineBreak.size(), Qt::Uninitialized);
    char *w = out.data();
    for (size_t k = 0; k < order.size(); ++k) {
        const QByteArrayView line = lines.bytes(order[k]);
        std::memcpy(w, line.data(), size_t(line.size()));
        w += line.size();
        if (k + 1 < order.size() || breakAfterLast) {
            std::memcpy(w, lineBreak.data(), size_t(lineBreak.size()));
            w += lineBreak.size();
        }
    }
    out.truncate(w - out.constData());
    return out;
}

namespace {

struct SortEntry {
    QString key;   // the sort key
    qsizetype lineIndex;  // index of the line before sorting
};
using SortEntries = std::vector<SortEntry>;

// Quicksort around the middle element; recursion on the smaller part keeps the stack short.
void quickSort(SortEntries &a, qsizetype l, qsizetype r)
{
    while (l < r) {
        qsizetype i = l, j = r;
        const QString p = a[size_t((l + r) / 2)].key;
        do {
            while (QString::compare(a[size_t(i)].key, p, Qt::CaseSensitive) < 0)
                ++i;
            while (QString::compare(a[size_t(j)].key, p, Qt::CaseSensitive) > 0)
                --j;
            if (i <= j) {
                std::swap(a[size_t(i)], a[size_t(j)]);
                ++i;
                --j;
            }
        } while (i <= j);
        if (j - l < r - i) {
            if (l < j)
                quickSort(a, l, j);
            l = i;
        } else {
            if (i < r)
                quickSort(a, i, r);
            r = j;
        }
    }
}

} // namespace

QStringList sortByColumn(const QStringList &lines, int column, int width)
{
    SortEntries a;
    a.reserve(size_t(lines.size()));
    const qsizetype from = std::max(0, column - 1);
    for (qsizetype i = 0; i < lines.size(); ++i)
        a.push_back({lines[i].mid(from, std::max(0, width)), i});
    if (!a.empty())
        quickSort(a, 0, qsizetype(a.size()) - 1);
    QStringList out;
    out.reserve(lines.size());
    for (const SortEntry &z : a)
        out << lines[z.lineIndex];
    return out;
}

} // namespace TextCommands
