/*
 * Splits text into lines with the shared forEachLine walker, joins lines with CR LF, and checks
 * UTF-8. split and splitUtf8 both go through splitLines and differ only in how a slice becomes a
 * QString, so UTF-16 and UTF-8 text follow the same break rules.
 */
#include "document/textlines.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace TextLines {

namespace {
// Each line's slice is decoded by itself and without its break. expectedLines only reserves room
// in the list, so a wrong guess just costs regrowth.
template <typename View, typename Decode>
QStringList splitLines(View text, FinalBreak finalBreak, Decode decode, qsizetype expectedLines = 0)
{
    QStringList lines;
    lines.reserve(expectedLines);
    forEachLine(text, finalBreak, [&](qsizetype start, qsizetype length) { lines << decode(text.sliced(start, length)); });
    return lines;
}
} // namespace

QStringList split(QStringView text, FinalBreak finalBreak)
{
    return splitLines(text, finalBreak, [](QStringView line) { return line.toString(); });
}

QStringList splitUtf8(QByteArrayView utf8, FinalBreak finalBreak, qsizetype expectedLines)
{
    return splitLines(
        utf8, finalBreak, [](QByteArrayView line) { return QString::fromUtf8(line); }, expectedLines);
}

bool endsWithBreak(QStringView text) { return text.endsWith(u'\n') || text.endsWith(u'\r'); }
bool endsWithBreak(QByteArrayView utf8) { return utf8.endsWith('\n') || utf8.endsWith('\r'); }

// Runs of ASCII are skipped 16 bytes at a time.
bool isValidUtf8(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const uchar *>(bytes.data());
    const uchar *const end = p + bytes.size();
    while (p < end) {
#if defined(__SSE2__)
        // _mm_movemask_epi8 gathers the top bit of each of the 16 bytes. Zero means all are ASCII,
        // so the whole block is skipped.
        while (end - p >= 16 &&
               _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p))) == 0)
            p += 16;
        if (p == end)
            break;
#endif
        const uchar c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int more;
        // E0 needs a second byte of at least A0 and F0 at least 90, which shuts out overlong
        // forms. ED allows at most 9F, which keeps out surrogates. F4 allows at most 8F, which
        // stops above U+10FFFF. C0 and C1 fall to the else branch.
        uchar lo = 0x80, hi = 0xBF; // bounds of the second byte
        if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            if (c == 0xE0) lo = 0xA0;
            if (c == 0xED) hi = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            if (c == 0xF0) lo = 0x90;
            if (c == 0xF4) hi = 0x8F;
        } else {
            return false;
        }
        // A sequence cut off by the end of the buffer fails here, e.g. E2 82 as the last two
        // bytes.
        if (end - p <= more || p[1] < lo || p[1] > hi)
            return false;
        for (int k = 2; k <= more; ++k)
            if ((p[k] & 0xC0) != 0x80)
                return false;
        p += more + 1;
    }
    return true;
}

QString join(const QStringList &lines, bool breakAfterLast)
{
    // An empty list gives empty text even when breakAfterLast is set.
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
    // For ["a","b"] the loop builds "a\r\nb\r\n", and chop(2) leaves "a\r\nb".
    if (!breakAfterLast)
        text.chop(2);
    return text;
}

} // namespace TextLines
