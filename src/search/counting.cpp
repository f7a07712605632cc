#include "search/counting.h"

#include "search/bytesearch.h"
#include "search/regexpr.h"
#include "platform/progress.h"

#include <cstring>
#include <emmintrin.h>

namespace {
// A pattern without any special character matches itself only. Caseless matching is left
// to the engine when Unicode folding could matter (non-ASCII, or k and s with their
// Kelvin and long-s forms).
bool isPlainLiteral(const QString &p, bool ignoreCase)
{
    if (p.isEmpty())
        return false;
    for (QChar c : p) {
        const char16_t u = c.unicode();
        if (u < 32 || QStringView(u"\\^$.|?*+()[]{}#").contains(c))
            return false;
        if (ignoreCase && (u > 127 || u == 'k' || u == 'K' || u == 's' || u == 'S'))
            return false;
    }
    return true;
}

inline char16_t lowerAscii(char16_t c) { return (c >= 'A' && c <= 'Z') ? char16_t(c + 32) : c; }
inline bool pcreWordChar(char16_t c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

// The same count as the engine's for a plain literal: leftmost, non-overlapping matches.
// Unit is char16_t for text, char for UTF-8 bytes (the literal then is UTF-8 too; a
// non-ASCII byte is no word character, as a non-ASCII unit is none for the engine).
template <typename Unit>
int countLiteral(const Unit *s, qsizetype n, const Unit *p, qsizetype m, bool ignoreCase, bool wholeWords,
                 const std::function<void(int)> &progress, ProgressMeter &meter)
{
    const Unit a = p[0];
    const Unit b = (ignoreCase && a >= 'a' && a <= 'z') ? Unit(a - 32) : a;
    constexpr int kLanes = 16 / int(sizeof(Unit));
    auto equalLanes = [](__m128i v, Unit c) {
        if constexpr (sizeof(Unit) == 2)
            return _mm_cmpeq_epi16(v, _mm_set1_epi16(short(c)));
        else
            return _mm_cmpeq_epi8(v, _mm_set1_epi8(c));
    };
    int found = 0;
    qsizetype i = 0;
    const qsizetype last = n - m;
    while (i <= last) {
        if (!meter.at(i))
            return found;
        // next candidate for the first character
        qsizetype hit = -1;
        for (; i + kLanes <= last + 1; i += kLanes) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + i));
            const int mask = _mm_movemask_epi8(_mm_or_si128(equalLanes(v, a), equalLanes(v, b)));
            if (mask) {
                hit = i + __builtin_ctz(unsigned(mask)) / int(sizeof(Unit));
                break;
            }
        }
        if (hit < 0) {
            for (; i <= last; ++i)
                if (s[i] == a || s[i] == b) {
                    hit = i;
                    break;
                }
            if (hit < 0)
                break;
        }
        bool equal = true;
        for (qsizetype k = 1; k < m; ++k) {
            const Unit c = ignoreCase ? Unit(lowerAscii(char16_t(s[hit + k]))) : s[hit + k];
            if (c != p[k]) {
                equal = false;
                break;
            }
        }
        // \b on both sides: a word boundary before the first and after the last character
        if (equal && wholeWords) {
            const bool firstWord = pcreWordChar(char16_t(p[0])), lastWord = pcreWordChar(char16_t(p[m - 1]));
            const bool prevWord = hit > 0 && pcreWordChar(char16_t(s[hit - 1]));
            const bool nextWord = hit + m < n && pcreWordChar(char16_t(s[hit + m]));
            equal = prevWord != firstWord && nextWord != lastWord;
        }
        if (!equal) {
            i = hit + 1;
            continue;
        }
        ++found;
        if (progress && found % 10 == 0)
            progress(found);
        i = hit + m;
    }
    return found;
}

QString asciiLowered(QString s)
{
    for (QChar &c : s)
        c = QChar(lowerAscii(c.unicode()));
    return s;
}
} // namespace

namespace {
// The expression for the dialog's options; false (with res.error) when it does not compile.
bool prepare(RegExpr &re, const QString &pattern, bool ignoreCase, bool wholeWords, CountResult &res)
{
    re.setModifier(u'r', false);
    re.setModifier(u'g', true);
    re.setModifier(u'i', ignoreCase);
    re.setExpression(wholeWords ? QStringLiteral("\\b") + pattern + QStringLiteral("\\b") : pattern);
    if (!re.compile()) {
        res.error = re.errorText();
        return false;
    }
    res.ok = true;
    return true;
}

// Counts the matches of the last exec on, up to the end of its subject.
void countEngineMatches(RegExpr &re, bool matched, CountResult &res, const std::function<void(int)> &progress,
                        ProgressMeter &meter)
{
    if (matched) {
        res.found = 1;
        while (meter.at(re.matchPos()) && re.execNext()) {
            ++res.found;
            if (progress && res.found % 10 == 0)
                progress(res.found);
        }
    }
    if (meter.stopped()) {
        res.ok = false;
        res.found = 0;
    } else if (re.matchLimitHit()) {
        res.ok = false;
        res.found = 0;
        res.error = re.limitMessage();
    }
}
} // namespace

namespace {
// A count the listener stopped has no result.
void endIfStopped(const ProgressMeter &meter, CountResult &res)
{
    if (meter.stopped()) {
        res.ok = false;
        res.found = 0;
    }
}
} // namespace

CountResult countMatches(const QString &text, const QString &pattern, bool ignoreCase, bool wholeWords,
                         const std::function<void(int)> &progress, ProgressListener *listener)
{
    CountResult res;
    ProgressMeter meter(listener, text.size());
    RegExpr re;
    if (!prepare(re, pattern, ignoreCase, wholeWords, res))
        return res;
    if (isPlainLiteral(pattern, ignoreCase)) {
        const QString needle = ignoreCase ? asciiLowered(pattern) : pattern;
        res.found = countLiteral(reinterpret_cast<const char16_t *>(text.constData()), text.size(),
                                 reinterpret_cast<const char16_t *>(needle.constData()), needle.size(), ignoreCase,
                                 wholeWords, progress, meter);
        endIfStopped(meter, res);
        return res;
    }
    countEngineMatches(re, re.exec(text), res, progress, meter);
    return res;
}

CountResult countMatches(QByteArrayView utf8, QByteArrayView lineBreak, const QString &pattern, bool ignoreCase,
                         bool wholeWords, const std::function<void(int)> &progress, ProgressListener *listener)
{
    CountResult res;
    ProgressMeter meter(listener, utf8.size());
    RegExpr re;
    if (!prepare(re, pattern, ignoreCase, wholeWords, res))
        return res;
    if (isPlainLiteral(pattern, ignoreCase)) {
        // A literal holds no break: the document's own bytes do.
        const QByteArray needle = (ignoreCase ? asciiLowered(pattern) : pattern).toUtf8();
        res.found = utf8.size() < needle.size()
                        ? 0
                        : countLiteral(utf8.data(), utf8.size(), needle.constData(), needle.size(), ignoreCase,
                                       wholeWords, progress, meter);
        endIfStopped(meter, res);
        return res;
    }
    // The expression sees the text with CR LF breaks.
    const QByteArray form = lineBreak == "\r\n" ? QByteArray() : crLfForm(utf8, lineBreak);
    const QByteArrayView subject = lineBreak == "\r\n" ? utf8 : QByteArrayView(form);
    ProgressMeter formMeter(listener, subject.size());
    countEngineMatches(re, re.exec(subject), res, progress, formMeter);
    return res;
}
