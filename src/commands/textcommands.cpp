#include "commands/textcommands.h"

#include "document/textlines.h"
#include "platform/codepages.h"
#include "search/regexpr.h"

#include <QCollator>
#include <QHash>
#include <QSet>
#include <QLocale>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <numeric>
#include <thread>

namespace TextCommands {

namespace {

const QString CrLf = QStringLiteral("\r\n");

bool isWordLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == u'Ä' || u == u'Ö' || u == u'Ü' || u == u'ß' ||
           u == u'ä' || u == u'ö' || u == u'ü';
}

bool isUrlChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '#' || u == '%' ||
           u == '(' || u == ')' || u == '-' || u == '.' || u == '/' || u == ':' || u == '=' || u == '?' || u == '@';
}

char16_t asciiUpper(char16_t u) { return (u >= 'a' && u <= 'z') ? char16_t(u - 32) : u; }
char16_t asciiLower(char16_t u) { return (u >= 'A' && u <= 'Z') ? char16_t(u + 32) : u; }

// Case-insensitive (ASCII) test whether s continues at pos with prefix.
bool continuesWithCi(const QString &s, qsizetype pos, QStringView prefix)
{
    if (pos + prefix.size() > s.size())
        return false;
    for (qsizetype k = 0; k < prefix.size(); ++k)
        if (asciiLower(s[pos + k].unicode()) != asciiLower(prefix[k].unicode()))
            return false;
    return true;
}

// A final break adds no empty line.
QStringList splitLines(const QString &text) { return TextLines::split(text); }

QString joinWithBreaks(const QStringList &lines) { return TextLines::join(lines, true); }

void appendCodePoint(QString &out, char32_t cp)
{
    if (cp > 0xFFFF) {
        out += QChar(QChar::highSurrogate(cp));
        out += QChar(QChar::lowSurrogate(cp));
    } else {
        out += QChar(char16_t(cp));
    }
}

// A code point that can stand in a document (lone surrogates would corrupt it on saving).
bool isStorableCodePoint(quint64 v) { return v <= 0x10FFFF && !(v >= 0xD800 && v <= 0xDFFF); }

} // namespace

// ---------------------------------------------------------------------------------------------
// Case and reversal

QString upperAscii(const QString &s)
{
    QString r = s;
    for (QChar &c : r)
        c = QChar(asciiUpper(c.unicode()));
    return r;
}

QString lowerAscii(const QString &s)
{
    QString r = s;
    for (QChar &c : r)
        c = QChar(asciiLower(c.unicode()));
    return r;
}

QString wordCase(const QString &s)
{
    QString r = lowerAscii(s);
    for (qsizetype i = 0; i < r.size(); ++i)
        if (isWordLetter(r[i]) && (i == 0 || !isWordLetter(r[i - 1])))
            r[i] = QChar(asciiUpper(r[i].unicode()));
    return r;
}

QString reverseChars(const QString &s)
{
    QString r = s;
    std::reverse(r.begin(), r.end());
    return r;
}

QString reverseWords(const QString &s)
{
    QString r = s;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= r.size(); ++i)
        if (i == r.size() || r[i] == u' ') {
            std::reverse(r.begin() + start, r.begin() + i);
            start = i + 1;
        }
    return r;
}

// ---------------------------------------------------------------------------------------------
// Sorting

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

// A line's sort key: its case-folded text, a stretch of one shared buffer.
struct SortItem {
    qsizetype offset, length, index;
};

int unitAt(const char16_t *buf, const SortItem &it, qsizetype d)
{
    return d < it.length ? int(buf[it.offset + d]) : -1;
}

int compareFrom(const char16_t *buf, const SortItem &a, const SortItem &b, qsizetype d)
{
    return QStringView(buf + a.offset + d, a.length - d).compare(QStringView(buf + b.offset + d, b.length - d));
}

// Multikey quicksort: partitions by the unit at a depth, so long common beginnings (indented
// lines) are read once instead of in every comparison. `tie` orders equal keys.
template <typename Tie>
void multikeySort(const char16_t *buf, SortItem *items, qsizetype n, const Tie &tie)
{
    struct Task {
        qsizetype lo, hi, depth;
    };
    std::vector<Task> stack{{0, n, 0}};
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
        const int x = unitAt(buf, a[0], d), y = unitAt(buf, a[m / 2], d), z = unitAt(buf, a[m - 1], d);
        const int pivot = std::max(std::min(x, y), std::min(std::max(x, y), z));
        qsizetype lt = 0, i = 0, gt = m;
        while (i < gt) {
            const int c = unitAt(buf, a[i], d);
            if (c < pivot)
                std::swap(a[lt++], a[i++]);
            else if (c > pivot)
                std::swap(a[i], a[--gt]);
            else
                ++i;
        }
        if (lt > 1)
            stack.push_back({t.lo, t.lo + lt, d});
        if (m - gt > 1)
            stack.push_back({t.lo + gt, t.hi, d});
        if (gt - lt > 1) {
            if (pivot < 0)
                std::sort(a + lt, a + gt, tie); // the same key to the end
            else
                stack.push_back({t.lo + lt, t.lo + gt, d + 1});
        }
    }
}

} // namespace

QStringList sortLines(const QStringList &lines, SortMode mode)
{
    const qsizetype n = lines.size();
    std::vector<SortItem> items(static_cast<size_t>(n));
    const bool caseDecides = mode == SortMode::CaseSensitiveUnique;
    // Between lines equal but for case, upper case first; the line index decides last, so
    // equal lines keep their order.
    auto tie = [&](const SortItem &a, const SortItem &b) {
        if (caseDecides)
            if (const int c = QStringView(lines[a.index]).compare(QStringView(lines[b.index])))
                return c < 0;
        return a.index < b.index;
    };
    std::function<int(const SortItem &, const SortItem &)> ci;
    std::vector<char16_t> buffer;
    std::vector<QCollatorSortKey> collated;
    // Case-insensitive order of the system locale; the C locale compares folded characters.
    if (QLocale().language() == QLocale::C) {
        qsizetype total = 0;
        for (qsizetype i = 0; i < n; ++i) {
            items[size_t(i)] = {total, lines[i].size(), i};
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
            collated.push_back(collator.sortKey(lines[i]));
            items[size_t(i)] = {0, 0, i};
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
    std::vector<qsizetype> target(size_t(n) + 1, 0);
    if (mode != SortMode::CaseInsensitiveAll) {
        inTwoHalves(n, [&](qsizetype from, qsizetype to) {
            for (qsizetype k = std::max<qsizetype>(from, 1); k < to; ++k) {
                const SortItem &a = items[size_t(k)], &prev = items[size_t(k) - 1];
                target[size_t(k)] = (caseDecides ? lines[a.index] == lines[prev.index] : ci(a, prev) == 0) ? 0 : 1;
            }
        });
    } else {
        std::fill(target.begin(), target.end(), 1);
    }
    // target[k]: 1 = kept; turned into output positions, -1 for the dropped.
    qsizetype kept = 0;
    for (qsizetype k = 0; k < n; ++k)
        target[size_t(k)] = (k == 0 || target[size_t(k)]) ? kept++ : -1;
    QStringList out(kept);
    QString *dst = out.data();
    inTwoHalves(n, [&](qsizetype from, qsizetype to) {
        for (qsizetype k = from; k < to; ++k)
            if (target[size_t(k)] >= 0)
                dst[target[size_t(k)]] = lines[items[size_t(k)].index];
    });
    return out;
}

namespace {

struct Zeilenmerk {
    QString Stelle;   // the sort key
    qsizetype Zeile;  // index of the line before sorting
};
using Satzarray = std::vector<Zeilenmerk>;

// Quicksort around the middle element; recursion on the smaller part keeps the stack short.
void quickSort(Satzarray &a, qsizetype l, qsizetype r)
{
    while (l < r) {
        qsizetype i = l, j = r;
        const QString p = a[size_t((l + r) / 2)].Stelle;
        do {
            while (QString::compare(a[size_t(i)].Stelle, p, Qt::CaseSensitive) < 0)
                ++i;
            while (QString::compare(a[size_t(j)].Stelle, p, Qt::CaseSensitive) > 0)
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
    Satzarray a;
    a.reserve(size_t(lines.size()));
    const qsizetype from = std::max(0, column - 1);
    for (qsizetype i = 0; i < lines.size(); ++i)
        a.push_back({lines[i].mid(from, std::max(0, width)), i});
    if (!a.empty())
        quickSort(a, 0, qsizetype(a.size()) - 1);
    QStringList out;
    out.reserve(lines.size());
    for (const Zeilenmerk &z : a)
        out << lines[z.Zeile];
    return out;
}

// ---------------------------------------------------------------------------------------------
// Tabs and blanks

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

// ---------------------------------------------------------------------------------------------
// Line breaks and wrapping

QString toCrBreaks(const QString &text)
{
    QString r = text;
    r.replace(CrLf, QStringLiteral("\r"));
    r.replace(u'\n', u'\r');
    return r;
}

QString toLfBreaks(const QString &text)
{
    QString r = text;
    r.replace(CrLf, QStringLiteral("\n"));
    r.replace(u'\r', u'\n');
    return r;
}

QString wrapLine(const QString &line, int maxCol)
{
    const qsizetype n = line.size();
    if (n <= maxCol && !line.contains(u'\r'))
        return line;
    QString out;
    out.reserve(n + n / 16);
    qsizetype lineStart = 0, lastBreak = -1;
    char16_t quote = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = line[i].unicode();
        if (!quote && c == u'\r' && i + 1 < n && line[i + 1] == u'\n') {
            out.append(QStringView(line).mid(lineStart, i + 2 - lineStart));
            ++i;
            lineStart = i + 1;
            lastBreak = -1;
            continue;
        }
        if (c == u' ' || c == u'\t') {
            if (!quote)
                lastBreak = i;
        } else if (c == u'"' || c == u'\'') {
            if (quote == c)
                quote = 0;
            else if (!quote)
                quote = c;
        }
        if (!quote && i - lineStart + 1 > maxCol && lastBreak > lineStart) {
            // The break character stays at the end of the line.
            out.append(QStringView(line).mid(lineStart, lastBreak + 1 - lineStart));
            lineStart = lastBreak + 1;
            lastBreak = -1;
            if (lineStart < n)
                out += CrLf;
        }
    }
    out.append(QStringView(line).mid(lineStart));
    return out;
}

QString wrapAtMargin(const QString &text, int maxCol)
{
    QString out;
    out.reserve(text.size() + 64);
    for (const QString &l : splitLines(text)) {
        out += wrapLine(l, maxCol);
        out += CrLf;
    }
    return out;
}

QString lineBreakReplacement(const QString &entry)
{
    if (entry == QLatin1String("Leerzeichen"))
        return QStringLiteral(" ");
    if (entry == QLatin1String("Komma"))
        return QStringLiteral(",");
    if (entry == QLatin1String("Semikolon"))
        return QStringLiteral(";");
    if (entry == QLatin1String("Tab"))
        return QStringLiteral("\t");
    if (entry == QLatin1String("\",\""))
        return QStringLiteral("\",\"");
    if (entry == QLatin1String("</td></tr>#13#10<tr><td>"))
        return QStringLiteral("</td></tr>\r\n<tr><td>");
    return entry;
}

// ---------------------------------------------------------------------------------------------
// Code pages

namespace {

bool encode(const QString &codec, const QString &text, QByteArray *out)
{
    QStringEncoder enc(codec.toLatin1().constData());
    if (!enc.isValid())
        return false;
    QByteArray b = enc.encode(text);
    if (enc.hasError())
        return false;
    *out = b;
    return true;
}

bool decode(const QString &codec, const QByteArray &bytes, QString *out)
{
    QStringDecoder dec(codec.toLatin1().constData());
    if (!dec.isValid())
        return false;
    QString s = dec.decode(bytes);
    if (dec.hasError())
        return false;
    *out = s;
    return true;
}

} // namespace

bool dosToWindows(const QString &text, QString *out)
{
    // The text's ANSI bytes are taken for OEM bytes.
    QByteArray bytes;
    QString r;
    if (!encode(CodePages::ansiName(), text, &bytes) || !decode(CodePages::oemName(), bytes, &r))
        return false;
    *out = r;
    return true;
}

bool windowsToDos(const QString &text, QString *out)
{
    QByteArray bytes;
    QString r;
    if (!encode(CodePages::oemName(), text, &bytes) || !decode(CodePages::ansiName(), bytes, &r))
        return false;
    *out = r;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Entities

const QList<EntityRow> &entityTable()
{
    static const QList<EntityRow> table = [] {
        const char16_t *rows[][2] = {
            {u"ä", u"&auml;"},    {u"ö", u"&ouml;"},    {u"ü", u"&uuml;"},    {u"Ä", u"&Auml;"},
            {u"Ö", u"&Ouml;"},    {u"Ü", u"&Uuml;"},    {u"ß", u"&szlig;"},   {u"(c)", u"&copy;"},
            {u"£", u"&pound;"},   {u"ø", u"&oslash;"},  {u"Ø", u"&Oslash;"},  {u"\u2022", u"&midot;"},
            {u"\u2013", u"&shy;"}, {u"¡", u"&iexcl;"},  {u"¤", u"&curren;"},  {u"¥", u"&yen;"},
            {u"§", u"&para;"},    {u"®", u"&reg;"},     {u"¢", u"&cent;"},    {u"¦", u"&brvbar;"},
            {u"¨", u"&uml;"},     {u"©", u"&copy;"},    {u"ª", u"&ordf;"},    {u"«", u"&laquo;"},
            {u"<<", u"&laquo;"},  {u"¬", u"&not;"},     {u"¯", u"&macr;"},    {u"°", u"&deg;"},
            {u"±", u"&plusm;"},   {u"+-", u"&plusm;"},  {u"²", u"&sup2;"},    {u"³", u"&sup3;"},
            {u"´", u"&acute;"},   {u"µ", u"&micro;"},   {u"¶", u"&para;"},    {u"·", u"&middot;"},
            {u"¸", u"&cedil;"},   {u"¹", u"&supl;"},    {u"º", u"&ordm;"},    {u"»", u"&raquo;"},
            {u">>", u"&raquo;"},  {u"¼", u"&frac14;"},  {u"½", u"&frac12;"},  {u"¾", u"&frac34;"},
            {u"¿", u"&iquest;"},  {u"À", u"&Agrave;"},  {u"Á", u"&Aacute;"},  {u"Â", u"&Acirc;"},
            {u"Ã", u"&Atilde;"},  {u"Å", u"&Aring;"},   {u"Æ", u"&AElig;"},   {u"Ç", u"&Ccedil;"},
            {u"È", u"&Egrave;"},  {u"É", u"&Eacute;"},  {u"Ê", u"&Ecirc;"},   {u"Ë", u"&Euml;"},
            {u"Ì", u"&Igrave;"},  {u"Í", u"&Iacute;"},  {u"Î", u"&Icirc;"},   {u"Ï", u"&Iuml;"},
            {u"Ð", u"&ETH;"},     {u"Ñ", u"&Ntilde;"},  {u"Ò", u"&Ograve;"},  {u"Ó", u"&Oacute;"},
            {u"Ô", u"&Ocirc;"},   {u"Õ", u"&Otilde;"},  {u"×", u"&times;"},   {u"Ù", u"&Ugrave;"},
            {u"Ú", u"&Uacute;"},  {u"Û", u"&Ucirc;"},   {u"Ý", u"&Yacute;"},  {u"Þ", u"&THORN;"},
            {u"à", u"&agrave;"},  {u"á", u"&aacute;"},  {u"â", u"&acirc;"},   {u"ã", u"&atilde;"},
            {u"å", u"&aring;"},   {u"æ", u"&aelig;"},   {u"ç", u"&ccedil;"},  {u"è", u"&egrave;"},
            {u"é", u"&eacute;"},  {u"ê", u"&ecirc;"},   {u"ì", u"&igrave;"},  {u"í", u"&iacute;"},
            {u"î", u"&icirc;"},   {u"ï", u"&iuml;"},    {u"ð", u"&eth;"},     {u"ñ", u"&ntilde;"},
            {u"ò", u"&ograve;"},  {u"ó", u"&oacute;"},  {u"ô", u"&ocirc;"},   {u"õ", u"&otilde;"},
            {u"÷", u"&divide;"},  {u"ø", u"&oslash;"},  {u"ù", u"&ugrave;"},  {u"ú", u"&uacute;"},
            {u"û", u"&ucirc;"},   {u"ý", u"&yacute;"},  {u"þ", u"&thorn;"},   {u"ÿ", u"&yuml;"},
        };
        QList<EntityRow> t;
        for (const auto &r : rows)
            t.append({QString::fromUtf16(r[0]), QString::fromUtf16(r[1])});
        return t;
    }();
    return table;
}

namespace {

// Entity names are at most 8 ASCII letters and digits: packed into one number for lookups.
quint64 packName(const char16_t *p, qsizetype len)
{
    if (len < 1 || len > 8)
        return 0;
    quint64 key = 0;
    for (qsizetype i = 0; i < len; ++i) {
        const char16_t c = p[i];
        if (c >= 128 || !((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
            return 0;
        key = (key << 8) | c;
    }
    return key;
}

// Lookups that let one pass give the result of the table's row-by-row passes: no row's
// replacement can create or break a match of another row (entities are ASCII letters,
// digits, '&' and ';'; the multi-character rows use only ( c ) < > + -).
struct EntityIndex {
    const QString *latin[256] = {}; // single-character rows below 256, first row wins
    const QString *bullet = nullptr; // U+2022
    const QString *dash = nullptr;   // U+2013
    QHash<quint64, QString> byName; // "auml" -> characters of the first row with it
    EntityIndex()
    {
        for (const EntityRow &r : entityTable()) {
            if (r.chars.size() == 1) {
                const char16_t c = r.chars[0].unicode();
                const QString **slot = c < 256 ? &latin[c] : c == 0x2022 ? &bullet : c == 0x2013 ? &dash : nullptr;
                if (slot && !*slot)
                    *slot = &r.entity;
            }
            const quint64 key =
                packName(reinterpret_cast<const char16_t *>(r.entity.constData()) + 1, r.entity.size() - 2);
            if (!byName.contains(key))
                byName.insert(key, r.chars);
        }
    }
    const QString *forChar(char16_t c) const
    {
        return c < 256 ? latin[c] : c == 0x2022 ? bullet : c == 0x2013 ? dash : nullptr;
    }
};

const EntityIndex &entityIndex()
{
    static const EntityIndex idx;
    return idx;
}

enum EntitySteps { Table = 1, Unescape = 2, References = 4 };

// One pass for: with Table the table's characters to entities; with Unescape "&amp;name;" to "&name;";
// with References every other character from 128 up to "&#code".
QString entityPass(const QString &text, int steps, int *count)
{
    static const QString copy = QStringLiteral("&copy;"), laquo = QStringLiteral("&laquo;"),
                         raquo = QStringLiteral("&raquo;"), plusm = QStringLiteral("&plusm;");
    const EntityIndex &idx = entityIndex();
    const char16_t *const p0 = reinterpret_cast<const char16_t *>(text.constData());
    const char16_t *const end = p0 + text.size();
    const char16_t *q = p0, *last = p0;
    QString out;
    int made = 0;
    auto flush = [&](const char16_t *to) {
        if (out.isEmpty())
            out.reserve(text.size() + text.size() / 4 + 16);
        out.append(QStringView(last, to - last));
    };
    while (q < end) {
        const char16_t c = *q;
        if (c < 128) {
            const QString *e = nullptr;
            qsizetype len = 0;
            switch (c) {
            case '&':
                if ((steps & Unescape) && end - q > 6 && q[1] == 'a' && q[2] == 'm' && q[3] == 'p' && q[4] == ';') {
                    const char16_t *n = q + 5;
                    const char16_t *semi = n;
                    while (semi < end && semi - n <= 8 && *semi != ';')
                        ++semi;
                    if (semi < end && *semi == ';' && idx.byName.contains(packName(n, semi - n))) {
                        flush(q + 1); // keep the '&', drop "amp;"
                        last = n;
                        q = semi + 1;
                        ++made;
                        continue;
                    }
                }
                break;
            case '(':
                if ((steps & Table) && end - q >= 3 && q[1] == 'c' && q[2] == ')')
                    e = &copy, len = 3;
                break;
            case '<':
                if ((steps & Table) && end - q >= 2 && q[1] == '<')
                    e = &laquo, len = 2;
                break;
            case '>':
                if ((steps & Table) && end - q >= 2 && q[1] == '>')
                    e = &raquo, len = 2;
                break;
            case '+':
                if ((steps & Table) && end - q >= 2 && q[1] == '-')
                    e = &plusm, len = 2;
                break;
            default:
                break;
            }
            if (e) {
                flush(q);
                out += *e;
                q += len;
                last = q;
                ++made;
            } else {
                ++q;
            }
            continue;
        }
        if (const QString *e = (steps & Table) ? idx.forChar(c) : nullptr) {
            flush(q);
            out += *e;
            last = ++q;
            ++made;
            continue;
        }
        if (!(steps & References)) {
            ++q;
            continue;
        }
        char32_t cp = c;
        qsizetype len = 1;
        // A pair of surrogates is one character with one reference.
        if (QChar::isHighSurrogate(c) && end - q > 1 && QChar::isLowSurrogate(q[1]))
            cp = QChar::surrogateToUcs4(c, q[1]), len = 2;
        flush(q);
        char16_t buf[16];
        int k = 16;
        do {
            buf[--k] = char16_t(u'0' + cp % 10);
            cp /= 10;
        } while (cp);
        buf[--k] = u'#';
        buf[--k] = u'&';
        out.append(QStringView(buf + k, 16 - k));
        q += len;
        last = q;
        ++made;
    }
    if (!made)
        return text;
    flush(end);
    if (count)
        *count += made;
    return out;
}

QString tableCharsToEntities(const QString &text, int *count) { return entityPass(text, Table, count); }

} // namespace

QString CharsToEntities(const QString &text, int *count) { return entityPass(text, Table | Unescape, count); }

QString NonAsciiToReferences(const QString &text, int *count) { return entityPass(text, References, count); }

QString umlauteInHtml(const QString &text, int *count)
{
    return entityPass(text, Table | Unescape | References, count);
}

namespace {

QString entitiesToTableChars(const QString &text, int *count)
{
    const EntityIndex &idx = entityIndex();
    QString out;
    const qsizetype n = text.size();
    const char16_t *p = reinterpret_cast<const char16_t *>(text.constData());
    qsizetype last = 0;
    int made = 0;
    qsizetype i = text.indexOf(u'&');
    while (i >= 0) {
        qsizetype j = i + 1;
        while (j < n && j - i <= 9 && p[j] < 128 && QChar::isLetterOrNumber(p[j]))
            ++j;
        if (j < n && p[j] == u';' && j - i - 1 >= 2) {
            auto it = idx.byName.constFind(packName(p + i + 1, j - i - 1));
            if (it != idx.byName.constEnd()) {
                if (out.isEmpty())
                    out.reserve(n);
                out.append(QStringView(text).mid(last, i - last));
                out += *it;
                ++made;
                last = j + 1;
                i = text.indexOf(u'&', last);
                continue;
            }
        }
        i = text.indexOf(u'&', i + 1);
    }
    if (!made)
        return text;
    out.append(QStringView(text).mid(last));
    if (count)
        *count += made;
    return out;
}

bool isHex(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'F') || (u >= 'a' && u <= 'f');
}
bool isDec(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

// "&#x41;" / "&#65;": the digits and the one character after them give way to the character.
QString numericReferences(const QString &text, bool hex, int *count)
{
    const QLatin1String opener = hex ? QLatin1String("&#x") : QLatin1String("&#");
    QString out;
    const qsizetype n = text.size();
    qsizetype last = 0;
    int made = 0;
    qsizetype i = text.indexOf(opener);
    while (i >= 0) {
        const qsizetype ds = i + opener.size();
        qsizetype de = ds;
        while (de < n && (hex ? isHex(text[de]) : isDec(text[de])))
            ++de;
        quint64 v = 0;
        bool ok = de > ds && de - ds <= 10;
        for (qsizetype k = ds; ok && k < de; ++k)
            v = v * (hex ? 16 : 10) + quint64(QChar(text[k]).digitValue() >= 0 ? QChar(text[k]).digitValue()
                                                                              : (text[k].toLower().unicode() - 'a' + 10));
        ok = ok && v <= 0x7fffffff && isStorableCodePoint(v);
        if (ok) {
            if (out.isEmpty())
                out.reserve(n);
            out.append(QStringView(text).mid(last, i - last));
            appendCodePoint(out, char32_t(v));
            ++made;
            last = std::min(n, de + 1);
            i = text.indexOf(opener, last);
        } else {
            i = text.indexOf(opener, ds);
        }
    }
    if (!made)
        return text;
    out.append(QStringView(text).mid(last));
    if (count)
        *count += made;
    return out;
}

} // namespace

QString htmlInUmlaute(const QString &text, int *count)
{
    return numericReferences(numericReferences(entitiesToTableChars(text, count), true, count), false, count);
}

// ---------------------------------------------------------------------------------------------
// Markup

QString stripControlCodes(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 32 && u != 9 && u != 10 && u != 13)
            continue;
        out += c;
    }
    return out;
}

QString stripTags(const QString &text, const QStringList &tagNames)
{
    QStringList prefixes;
    for (const QString &t : tagNames)
        prefixes << QLatin1Char('<') + t.toLower() << QStringLiteral("</") + t.toLower();
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype p = 0; p < n; ++p) {
        if (text[p] == u'<') {
            bool skipped = false;
            for (const QString &pre : prefixes) {
                if (!continuesWithCi(text, p, pre))
                    continue;
                const qsizetype after = p + pre.size();
                if (after < n && (text[after] == u' ' || text[after] == u'>')) {
                    const qsizetype gt = text.indexOf(u'>', after);
                    p = gt < 0 ? n : gt;
                    skipped = true;
                    break;
                }
            }
            if (skipped)
                continue;
        }
        out += text[p];
    }
    return out;
}

QString StripAttributes(const QString &text)
{
    static const char *openers[] = {"<h1 ", "<h2 ", "<h3 ", "<h4 ", "<h5 ", "<h6 ", "<p ",
                                    "<table ", "<tr ", "<td ", "<tbody ", "<col ", "<th "};
    QString s = text;
    for (const char *o : openers) {
        const QLatin1String opener(o);
        qsizetype p = s.indexOf(opener, 0, Qt::CaseInsensitive);
        if (p < 0)
            continue;
        QString out;
        out.reserve(s.size());
        qsizetype last = 0;
        while (p >= 0) {
            const qsizetype blank = p + opener.size() - 1;
            const qsizetype gt = s.indexOf(u'>', p + opener.size());
            if (gt < 0)
                break;
            out.append(QStringView(s).mid(last, blank - last));
            last = gt;
            p = s.indexOf(opener, gt, Qt::CaseInsensitive);
        }
        out.append(QStringView(s).mid(last));
        s = out;
    }
    return s;
}

QString textToHtml(const QStringList &lines)
{
    QStringList para;
    para.reserve(lines.size());
    for (const QString &l : lines)
        para << (l.trimmed().isEmpty() ? l : QStringLiteral("<p>") + l + QStringLiteral("</p>"));
    QString s = tableCharsToEntities(joinWithBreaks(para), nullptr);
    for (const char *prefix : {"http://", "mailto:", "ftp://"}) {
        const QLatin1String pre(prefix);
        qsizetype p = s.indexOf(pre, 0, Qt::CaseInsensitive);
        if (p < 0)
            continue;
        QString out;
        out.reserve(s.size() + 256);
        qsizetype last = 0;
        while (p >= 0) {
            qsizetype e = p;
            while (e < s.size() && isUrlChar(s[e]))
                ++e;
            const QStringView link = QStringView(s).mid(p, e - p);
            out.append(QStringView(s).mid(last, p - last));
            out += QLatin1String("<a href=\"");
            out += link;
            out += QLatin1String("\">");
            out += link;
            out += QLatin1String("</a>");
            last = e;
            p = s.indexOf(pre, e, Qt::CaseSensitive);
        }
        out.append(QStringView(s).mid(last));
        s = out;
    }
    return s;
}

QString csvToHtml(const QString &text, const QString &fieldDelim, const QString &stringDelim)
{
    QString s = text;
    if (s.endsWith(CrLf))
        s.chop(2);
    s.replace(CrLf, QStringLiteral("</td>\r\n  </tr>\r\n  <tr>\r\n    <td>"));
    if (!fieldDelim.isEmpty())
        s.replace(fieldDelim, QStringLiteral("</td>\r\n    <td>"));
    if (!stringDelim.isEmpty())
        s.remove(stringDelim);
    return QStringLiteral("<table>\r\n  <tr>\r\n    <td>") + s + QStringLiteral("</td>\r\n  </tr>\r\n</table>");
}

QString decodeHashCodes(const QString &s)
{
    QString out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == u'#' && i + 1 < s.size() && isDec(s[i + 1])) {
            qsizetype e = i + 1;
            quint64 v = 0;
            while (e < s.size() && isDec(s[e]) && v <= 0x10FFFF)
                v = v * 10 + quint64(s[e++].unicode() - '0');
            if (isStorableCodePoint(v)) {
                appendCodePoint(out, char32_t(v));
                i = e - 1;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

namespace {

// Only a single floating-point conversion is let through to the formatter.
bool isSafeNumberFormat(const QString &f)
{
    static const QRegularExpression re(QStringLiteral("^(?:[^%]|%%)*%[-+ #0]*\\d*(?:\\.\\d*)?[eEfgG](?:[^%]|%%)*$"));
    return re.match(f).hasMatch();
}

} // namespace

std::optional<QString> tableToCsv(const QString &html, const CsvSettings &settings)
{
    const QString s = StripAttributes(html);
    QString u = upperAscii(s);
    u.replace(QLatin1String("TH>"), QLatin1String("TD>"));
    if (!u.contains(QLatin1String("<TABLE")) || !u.contains(QLatin1String("</TABLE>")))
        return std::nullopt;
    const QString format = isSafeNumberFormat(settings.numberFormat) ? settings.numberFormat : QStringLiteral("%g");
    const QLocale locale;
    QString out;
    // Positions are 0-based; "after x" searches from x + 1 (from x + 4 past a tag).
    qsizetype r = u.indexOf(QLatin1String("<TR>"));
    qsizetype d = 0, f = -1;
    while (r >= 0) {
        for (;;) {
            d = u.indexOf(QLatin1String("<TD>"), d + 1);
            f = u.indexOf(QLatin1String("</TD>"), f + 1);
            if (d < 0 || f < 0)
                break;
            QString cell = s.mid(d + 4, std::max<qsizetype>(0, f - d - 4));
            if (settings.recognizeNumbers) {
                bool ok = false;
                const double v = locale.toDouble(cell.trimmed(), &ok);
                if (ok) {
                    cell = QString::asprintf(format.toUtf8().constData(), v);
                    if (locale.decimalPoint() != QLatin1String("."))
                        cell.replace(u'.', locale.decimalPoint());
                } else {
                    cell = settings.stringDelim + cell + settings.stringDelim;
                }
            }
            out += cell + settings.fieldDelim;
            const qsizetype rowEnd = u.indexOf(QLatin1String("</TR>"), r + 4);
            const qsizetype nextCell = u.indexOf(QLatin1String("<TD>"), d + 4);
            if (rowEnd < nextCell || nextCell < 0)
                break;
        }
        if (!settings.fieldDelim.isEmpty() && out.endsWith(settings.fieldDelim))
            out.chop(settings.fieldDelim.size());
        out += CrLf;
        if (d < 0 || f < 0)
            break; // no cells left for further rows
        r = u.indexOf(QLatin1String("<TR>"), r + 4);
    }
    return out;
}

QString createTable(const QString &selection)
{
    return selection + CrLf + QStringLiteral("<table cellpadding=\"0\" cellspacing=\"0\" border=\"0\">\r\n"
                                             "  <tr>\r\n    <td>\r\n    </td>\r\n  </tr>\r\n</table>\r\n");
}

QString normalizeWebsite(const QString &address)
{
    QString a = address.trimmed();
    if (!a.endsWith(u'/'))
        a += u'/';
    const QString head = a.left(8).toLower();
    // A secure address is kept as it is rather than getting a second scheme in front.
    if (!head.startsWith(QLatin1String("http://")) && !head.startsWith(QLatin1String("https://")))
        a.prepend(QStringLiteral("http://"));
    return a;
}

QString adjustLocalLinks(const QString &text, const QString &website)
{
    const QLatin1String href("href=\"");
    qsizetype p = text.indexOf(href);
    if (p < 0)
        return text;
    QString out;
    out.reserve(text.size() + 1024);
    qsizetype last = 0;
    while (p >= 0) {
        const qsizetype q = p + href.size();
        if (text.mid(q, 7).toLower() != QLatin1String("http://")) {
            qsizetype e = q;
            while (e < text.size() && (text[e] == u'.' || text[e] == u'/'))
                ++e;
            out.append(QStringView(text).mid(last, q - last));
            out += website;
            last = e;
        }
        p = text.indexOf(href, q);
    }
    out.append(QStringView(text).mid(last));
    return out;
}

// ---------------------------------------------------------------------------------------------
// Reformatting

QString ReformatText(const QString &text, int margin, bool collapseBlanks)
{
    const qsizetype n = text.size();
    QString s;
    s.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') {
            if (i + 3 < n && text[i + 2] == u'\r' && text[i + 3] == u'\n') {
                s += CrLf;
                ++i;
                continue;
            }
            s += u' ';
            i += 2;
            while (i < n && text[i] == u' ')
                ++i;
            --i;
            continue;
        }
        s += c == u'\t' ? QChar(u' ') : c;
    }
    if (collapseBlanks) {
        QString t;
        t.reserve(s.size());
        for (qsizetype i = 0; i < s.size(); ++i)
            if (!(s[i] == u' ' && i > 0 && s[i - 1] == u' '))
                t += s[i];
        s = t;
    }
    return wrapLine(s, margin);
}

QString reformatQuoted(const QString &text, int margin)
{
    const qsizetype n = text.size();
    QString s;
    s.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') {
            const bool quoted = i + 2 < n && text[i + 2] == u'>';
            const bool doubled = i + 3 < n && text[i + 2] == u'\r' && text[i + 3] == u'\n';
            if (quoted || !doubled) {
                s += u' ';
                i += 2;
                while (i < n && (text[i] == u' ' || (quoted && text[i] == u'>')))
                    ++i;
                --i;
            } else {
                s += CrLf;
                ++i;
            }
            continue;
        }
        s += c;
    }
    return wrapLine(s, margin);
}

QString quoteLines(const QString &text)
{
    QString out;
    out.reserve(text.size() + text.size() / 16);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        out += text[i];
        if (text[i] == u'\r' && i + 1 < n && text[i + 1] == u'\n') {
            out += u'\n';
            ++i;
            // Nothing after the last break: the next line is not part of the selection.
            const bool doubled = i + 2 < n && text[i + 1] == u'\r' && text[i + 2] == u'\n';
            if (!doubled && i + 1 < n)
                out += u'>';
        }
    }
    return out;
}

QString alignAt(const QString &text, const QString &sequence)
{
    QStringList lines = splitLines(text);
    if (sequence.isEmpty())
        return joinWithBreaks(lines);
    QList<qsizetype> pos;
    qsizetype a = 0;
    for (const QString &l : lines) {
        pos << l.indexOf(sequence) + 1;
        a = std::max(a, pos.last());
    }
    for (qsizetype k = 0; k < lines.size(); ++k) {
        const qsizetype p = pos[k];
        if (a - p > 0)
            lines[k].insert(std::max<qsizetype>(0, p - 1), QString(a - p, u' '));
    }
    return joinWithBreaks(lines);
}

// ---------------------------------------------------------------------------------------------
// Comments and strings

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
