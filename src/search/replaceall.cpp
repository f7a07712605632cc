/*
 * Replaces every occurrence of a search setting in a text, either through the shared RegExpr or by
 * a linear plain-text scan. replaceAllMatches is the entry point: it clears the caller's error and
 * limit flags, then either compiles the expression on the shared object and lets RegExpr::replace
 * do the work, or decodes control characters in both texts and passes them to replacePlain.
 * replacePlain finds candidate starts with findEither, checks the rest of the needle and the word
 * boundaries, and copies gaps and replacements into one preallocated buffer. searchRecord and
 * sharedRegExpr hand out objects that are created on their first call.
 */
#include "search/replaceall.h"

#include "search/searchbreaks.h"
#include "search/controlchars.h"
#include "search/regexpr.h"

#include <cstring>
#include <emmintrin.h>

namespace {
// Folds only ASCII a-z; every other code unit, umlauts included, stays as it is, so ignoreCase
// compares ASCII letters only.
inline char16_t asciiUpper(char16_t c) { return (c >= 'a' && c <= 'z') ? char16_t(c - 32) : c; }

// First index >= from of a code unit equal to a or b, or -1. SSE2 over 8 units at a time.
qsizetype findEither(const char16_t *s, qsizetype n, qsizetype from, char16_t a, char16_t b)
{
    qsizetype i = from;
    const __m128i va = _mm_set1_epi16(short(a)), vb = _mm_set1_epi16(short(b));
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + i));
        // Each equal 16-bit lane sets two adjacent mask bits, so halving ctz gives the lane: a hit
        // in lane 3 sets bits 6 and 7, ctz gives 6, and the result is i + 3.
        const int mask = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(v, va), _mm_cmpeq_epi16(v, vb)));
        if (mask)
            return i + (__builtin_ctz(unsigned(mask)) >> 1);
    }
    // The scalar loop covers the last n mod 8 units, which a full 16-byte load would read past n.
    for (; i < n; ++i)
        if (s[i] == a || s[i] == b)
            return i;
    return -1;
}

// Plain search, linear in the text. Gives the same result as searching the changing text
// again after every replacement: the text behind the search position is always the
// original one, and the text before it is what has been written to out.
int replacePlain(const QString &needleIn, const QString &repl, bool ignoreCase, bool onlyWords, QString &text)
{
    QString needle = needleIn;
    // The needle is uppercased once here, and text units are uppercased as they are compared, so
    // both sides meet in upper case.
    if (ignoreCase)
        for (QChar &c : needle)
            c = QChar(asciiUpper(c.unicode()));
    const qsizetype m = needle.size();
    const qsizetype n = text.size();
    // An empty needle, or one longer than the text, cannot match: text stays untouched and 0 is
    // returned.
    if (m == 0 || m > n)
        return 0;
    const char16_t *s = reinterpret_cast<const char16_t *>(text.constData());
    const char16_t *p = reinterpret_cast<const char16_t *>(needle.constData());
    const char16_t first = p[0];
    // Under ignoreCase, a needle starting with 'A'-'Z' also stops the scan at its lower-case form;
    // otherwise both search units are the same.
    const char16_t firstAlt = (ignoreCase && first >= 'A' && first <= 'Z') ? char16_t(first + 32) : first;

    // The result is written through a raw pointer: millions of small appends cost more
    // than the search itself.
    QString out;
    char16_t *w = nullptr;      // write position in out
    qsizetype capacity = 0;
    const qsizetype rl = repl.size();
    const char16_t *r = reinterpret_cast<const char16_t *>(repl.constData());
    auto ensure = [&](qsizetype more) {
        const qsizetype used = w ? w - reinterpret_cast<char16_t *>(out.data()) : 0;
        if (w && used + more <= capacity)
            return;
        // When the replacement is no longer than the needle the output never exceeds n, so one
        // buffer of n + 64 units is enough; a longer replacement doubles the capacity. With n =
        // 1000 and rl > m the first call gives 1064 and the next growth 2128.
        capacity = qMax(used + more, rl > m ? capacity * 2 : n + 64);
        capacity = qMax(capacity, n + 64);
        out.resize(capacity);
        w = reinterpret_cast<char16_t *>(out.data()) + used;
    };
    qsizetype copied = 0; // original text before this index is in out
    qsizetype pos = 0;
    int count = 0;
    const qsizetype last = n - m;
    while (pos <= last) {
        // Passing last + 1 as the length keeps every candidate start at least m units before the
        // end, so the comparisons below stay inside the text.
        const qsizetype hit = findEither(s, last + 1, pos, first, firstAlt);
        if (hit < 0)
            break;
        bool equal = true;
        if (ignoreCase) {
            for (qsizetype k = 1; k < m; ++k)
                if (asciiUpper(s[hit + k]) != p[k]) {
                    equal = false;
                    break;
                }
        } else {
            // The first unit already matched in findEither, so only the remaining m - 1 units are
            // compared.
            equal = std::char_traits<char16_t>::compare(s + hit + 1, p + 1, size_t(m - 1)) == 0;
        }
        if (!equal) {
            // A failed candidate moves on by one unit only, so overlapping starts are still tried.
            pos = hit + 1;
            continue;
        }
        if (onlyWords) {
            QChar before;
            bool hasBefore = false;
            // Behind copied the text is still the original, so s[hit - 1] is the unit before. At
            // copied, the unit before is the last one written, the end of the previous
            // replacement, just as in the changed text.
            if (hit > copied) {
                before = QChar(s[hit - 1]);
                hasBefore = true;
            } else if (count > 0 && w != reinterpret_cast<char16_t *>(out.data())) {
                before = QChar(w[-1]);
                hasBefore = true;
            }
            const bool badBefore = hasBefore && isReplaceWordChar(before);
            // The unit after is always taken from the original text, which is still unchanged
            // behind the match.
            const bool badAfter = hit + m < n && isReplaceWordChar(QChar(s[hit + m]));
            if (badBefore || badAfter) {
                pos = hit + 1;
                continue;
            }
        }
        const qsizetype gap = hit - copied;
        ensure(gap + rl);
        std::memcpy(w, s + copied, size_t(gap) * sizeof(char16_t));
        w += gap;
        std::memcpy(w, r, size_t(rl) * sizeof(char16_t));
        w += rl;
        // Continuing at the match end keeps matches from overlapping: the needle "aa" in "aaaa" is
        // replaced twice.
        copied = hit + m;
        pos = copied;
        ++count;
    }
    // Without a replacement, out was never allocated and text is left as it was.
    if (count > 0) {
        const qsizetype tail = n - copied;
        ensure(tail);
        std::memcpy(w, s + copied, size_t(tail) * sizeof(char16_t));
        w += tail;
        // Trims the spare capacity left by ensure down to the written length.
        out.truncate(w - reinterpret_cast<char16_t *>(out.data()));
        text = std::move(out);
    }
    return count;
}
} // namespace

bool isReplaceWordChar(QChar c)
{
    const char16_t u = c.unicode();
    if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_')
        return true;
    // Beyond ASCII, only these seven Latin-1 code units, the German letters of the header's list,
    // count as word characters.
    switch (u) {
    case 0xC4: case 0xD6: case 0xDC: case 0xDF: case 0xE4: case 0xF6: case 0xFC:
        return true;
    default:
        return false;
    }
}

int replaceAllMatches(const SearchRecord &rec, QString &text, QString *error, bool *limitHit)
{
    if (error)
        error->clear();
    if (limitHit)
        *limitHit = false;
    // An empty search text replaces nothing in either mode.
    if (rec.searchText.isEmpty())
        return 0;
    if (rec.regularExpression) {
        // Only the replacement is control-decoded here; the search text becomes a pattern through
        // SearchBreaks.
        const QString repl =
            ControlChars::decode(rec.replaceText, rec.controlCharSlash, rec.controlCharDash, rec.controlCharHash);
        RegExpr &re = sharedRegExpr();
        // A break in the expression matches the text's break, CR LF or LF alike.
        re.setExpression(SearchBreaks::regexPattern(rec.searchText));
        // Only modifier i is set for each run; the others keep whatever the shared object holds,
        // with r off since its creation.
        re.setModifier(u'i', rec.ignoreCase);
        if (!re.compile()) {
            if (error)
                *error = re.errorText();
            return 0;
        }
        // Substitution is always on in this mode, so $n and \n in the replacement are expanded.
        QString result = re.replace(text, repl, true);
        if (re.matchLimitHit()) {
            if (error)
                *error = re.limitMessage() + QStringLiteral(" Der Text wurde nicht verändert.");
            if (limitHit)
                *limitHit = true;
            return 0;
        }
        // Replacing matches with identical text counts as no change, and a change returns 1
        // however many matches there were.
        if (result == text)
            return 0;
        text = std::move(result);
        return 1;
    }
    const QString needle =
        ControlChars::decode(rec.searchText, rec.controlCharSlash, rec.controlCharDash, rec.controlCharHash);
    const QString repl =
        ControlChars::decode(rec.replaceText, rec.controlCharSlash, rec.controlCharDash, rec.controlCharHash);
    // Here both texts are decoded and the whole-word switch applies; the regular-expression branch
    // does not use onlyWords.
    return replacePlain(needle, repl, rec.ignoreCase, rec.onlyWords, text);
}

SearchRecord &searchRecord()
{
    static SearchRecord r;
    return r;
}

RegExpr &sharedRegExpr()
{
    // The object is built once, on the first call, with modifier r switched off; every later call
    // returns that same object, so settings left by one run carry into the next.
    static RegExpr *re = [] {
        auto *r = new RegExpr;
        r->setModifier(u'r', false);
        return r;
    }();
    return *re;
}
