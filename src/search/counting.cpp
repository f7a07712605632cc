#include "search/counting.h"

#include "search/regexpr.h"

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
int countLiteral(const QString &text, const QString &pattern, bool ignoreCase, bool wholeWords,
                 const std::function<void(int)> &progress)
{
    const char16_t *s = reinterpret_cast<const char16_t *>(text.constData());
    const qsizetype n = text.size(), m = pattern.size();
    QString needle = pattern;
    if (ignoreCase)
        for (QChar &c : needle)
            c = QChar(lowerAscii(c.unicode()));
    const char16_t *p = reinterpret_cast<const char16_t *>(needle.constData());
    const char16_t a = p[0];
    const char16_t b = (ignoreCase && a >= 'a' && a <= 'z') ? char16_t(a - 32) : a;
    const __m128i va = _mm_set1_epi16(short(a)), vb = _mm_set1_epi16(short(b));
    int found = 0;
    qsizetype i = 0;
    const qsizetype last = n - m;
    while (i <= last) {
        // next candidate for the first character
        qsizetype hit = -1;
        for (; i + 8 <= last + 1; i += 8) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + i));
            const int mask = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(v, va), _mm_cmpeq_epi16(v, vb)));
            if (mask) {
                hit = i + (__builtin_ctz(unsigned(mask)) >> 1);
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
            const char16_t c = ignoreCase ? lowerAscii(s[hit + k]) : s[hit + k];
            if (c != p[k]) {
                equal = false;
                break;
            }
        }
        // \b on both sides: a word boundary before the first and after the last character
        if (equal && wholeWords) {
            const bool firstWord = pcreWordChar(p[0]), lastWord = pcreWordChar(p[m - 1]);
            const bool prevWord = hit > 0 && pcreWordChar(s[hit - 1]);
            const bool nextWord = hit + m < n && pcreWordChar(s[hit + m]);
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
} // namespace

CountResult countMatches(const QString &text, const QString &pattern, bool ignoreCase, bool wholeWords,
                         const std::function<void(int)> &progress)
{
    CountResult res;
    RegExpr re;
    re.setModifier(u'r', false);
    re.setModifier(u'g', true);
    re.setModifier(u'i', ignoreCase);
    re.setExpression(wholeWords ? QStringLiteral("\\b") + pattern + QStringLiteral("\\b") : pattern);
    if (!re.compile()) {
        res.error = re.errorText();
        return res;
    }
    res.ok = true;
    if (isPlainLiteral(pattern, ignoreCase)) {
        res.found = countLiteral(text, pattern, ignoreCase, wholeWords, progress);
        return res;
    }
    if (re.exec(text)) {
        res.found = 1;
        while (re.execNext()) {
            ++res.found;
            if (progress && res.found % 10 == 0)
                progress(res.found);
        }
    }
    if (re.matchLimitHit()) {
        res.ok = false;
        res.found = 0;
        res.error = re.limitMessage();
    }
    return res;
}
