/*
 * Searches a document's UTF-8 bytes for the find dialog and the quick search. The constructor
 * prepares either a compiled RegExpr or the needle bytes, with typed breaks rewritten to the
 * document's break and, for caseless search, folded code points plus the bytes a match may start
 * with. eachForward makes one run over the whole range (plain text, or an expression asking for
 * breaks) or walks line by line through matchesInLine; eachBackward collects forward matches and
 * takes them from the end. findAll runs expressions over the CR LF form and maps positions back.
 * Each exec overwrites m_re's match state, and the first limit message is kept.
 */
#include "search/bytesearch.h"

#include "search/searchbreaks.h"

#include "search/regexpr.h"

#include <QChar>

#include <algorithm>
#include <cstring>
#include <emmintrin.h>

namespace {
// The code point at text[i] and its length in bytes; 0 for a byte that starts no valid
// sequence (the decoder shows it as U+FFFD).
int decodeAt(QByteArrayView text, qsizetype i, char32_t *cp)
{
    const auto b0 = uchar(text[i]);
    if (b0 < 0x80) {
        *cp = b0;
        return 1;
    }
    int len;
    char32_t c, min;
    // Lead bytes C0, C1 and F5 to FF start no sequence and reach the else branch.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2, c = b0 & 0x1F, min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3, c = b0 & 0x0F, min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4, c = b0 & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (i + len > text.size())
        return 0;
    for (int k = 1; k < len; ++k) {
        const auto b = uchar(text[i + k]);
        if ((b & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
        c = (c << 6) | (b & 0x3F);
    }
    // Rejects overlong forms (E0 80 80 decodes to 0, below 0x800), surrogates and values past
    // U+10FFFF.
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return 0;
    *cp = c;
    return len;
}

// A word character of the text searcher: judged per UTF-16 unit, so the halves of a
// character outside the BMP are none.
bool isWordCodePoint(char32_t cp)
{
    // A character outside the BMP is two UTF-16 units, so it never counts as a word character.
    return cp == u'_' || (cp <= 0xFFFF && QChar(char16_t(cp)).isLetterOrNumber());
}

char32_t folded(char32_t cp) { return QChar::toCaseFolded(cp); }

void appendUtf8LeadByte(QByteArray &bytes, char32_t cp)
{
    // Only the lead byte is kept, since findAnyOf stops on it and findPlain then decodes the whole
    // character; duplicates are not added.
    const QByteArray utf8 = QString::fromUcs4(&cp, 1).toUtf8();
    if (!utf8.isEmpty() && !bytes.contains(utf8.front()))
        bytes.append(utf8.front());
}

// Offset of the first byte of text[from, end) that is one of bytes, or -1.
qsizetype findAnyOf(QByteArrayView text, qsizetype from, qsizetype end, QByteArrayView bytes)
{
    if (bytes.size() == 1) {
        const void *hit = std::memchr(text.data() + from, bytes.front(), size_t(end - from));
        return hit ? static_cast<const char *>(hit) - text.data() : -1;
    }
    const char *s = text.data();
    qsizetype i = from;
    // Up to four bytes: each 16-byte block is compared with every wanted byte, the masks are ORed,
    // and the lowest set bit of the movemask is the first hit in the block.
    if (bytes.size() <= 4) {
        __m128i wanted[4];
        for (qsizetype k = 0; k < bytes.size(); ++k)
            wanted[k] = _mm_set1_epi8(bytes[k]);
        for (; i + 16 <= end; i += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + i));
            __m128i any = _mm_cmpeq_epi8(v, wanted[0]);
            for (qsizetype k = 1; k < bytes.size(); ++k)
                any = _mm_or_si128(any, _mm_cmpeq_epi8(v, wanted[k]));
            if (const int mask = _mm_movemask_epi8(any))
                return i + __builtin_ctz(unsigned(mask));
        }
    }
    // The tail after the last whole block, and sets of more than four bytes, are scanned a byte at
    // a time.
    for (; i < end; ++i)
        if (bytes.contains(s[i]))
            return i;
    return -1;
}

bool isBreakByte(char c) { return c == '\r' || c == '\n'; }
} // namespace

ByteSearcher::ByteSearcher(const QString &search, bool regex, SearchOptions options, QByteArrayView lineBreak)
    : m_regex(regex), m_options(options), m_eol(lineBreak.toByteArray())
{
    // An empty search leaves the searcher invalid, and every search method then gives no match.
    if (search.isEmpty()) {
        m_valid = false;
        return;
    }
    if (regex) {
        m_re = std::make_unique<RegExpr>();
        m_re->setModifier(u'r', false);
        m_re->setModifier(u'i', !(options & ssoMatchCase));
        m_re->setModifier(u'm', true);
        // The pattern comes from SearchBreaks, and m_regexSpansLines decides between the
        // whole-range run and the line-by-line walk.
        m_re->setExpression(SearchBreaks::regexPattern(search));
        m_regexSpansLines = SearchBreaks::regexSpansLines(search);
        m_valid = m_re->compile();
        m_error = m_re->errorText();
        return;
    }
    // Breaks typed into the search text (CR LF from the field) are the document's breaks.
    QString needle = search;
    // CR LF and lone CR first become LF, so each typed break counts once, and each LF then becomes
    // the document's break (CR LF when none was given); in an LF document "a\r\nb" becomes "a\nb"
    // with one break.
    if (needle.contains(u'\r') || needle.contains(u'\n')) {
        const QString eol = QString::fromLatin1(m_eol.isEmpty() ? QByteArray("\r\n") : m_eol);
        needle.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        needle.replace(u'\r', u'\n');
        m_needleBreaks = int(needle.count(u'\n'));
        needle.replace(QLatin1String("\n"), eol);
    }
    m_needle = needle.toUtf8();
    m_caseless = !(options & ssoMatchCase);
    if (m_caseless) {
        for (char32_t cp : needle.toUcs4())
            m_foldedNeedle.append(folded(cp));
        // Every character that folds as the first one may start a match.
        const char32_t first = m_foldedNeedle.front();
        // Every code point except the surrogates is tried, and each one whose folding equals the
        // needle's first character adds its lead byte; for "k" these come from k, K and the Kelvin
        // sign U+212A.
        for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
            if (cp == 0xD800)
                cp = 0xE000;
            if (folded(cp) == first)
                appendUtf8LeadByte(m_firstBytes, cp);
        }
    }
}

ByteSearcher::~ByteSearcher() = default;

qsizetype ByteSearcher::findPlain(QByteArrayView text, qsizetype from, qsizetype end, qsizetype *len) const
{
    // An empty or reversed range holds no match, and *len is then left unchanged.
    if (from >= end)
        return -1;
    if (!m_caseless) {
        const qsizetype n = m_needle.size();
        *len = n;
        if (end - from < n)
            return -1;
        const char *base = text.data();
        if (n > 8) {
            const void *hit = memmem(base + from, size_t(end - from), m_needle.constData(), size_t(n));
            return hit ? static_cast<const char *>(hit) - base : -1;
        }
        // Short needles: memmem's set-up costs more than it saves between close matches.
        const char *last = base + end - n;
        for (const char *p = base + from; p <= last; ++p) {
            p = static_cast<const char *>(std::memchr(p, m_needle.front(), size_t(last - p + 1)));
            if (!p)
                return -1;
            // memchr already matched the first byte, so only the remaining n - 1 bytes are
            // compared.
            if (std::memcmp(p + 1, m_needle.constData() + 1, size_t(n - 1)) == 0)
                return p - base;
        }
        return -1;
    }
    qsizetype at = from;
    // Each candidate byte is checked by decoding characters and comparing foldings in turn; the
    // length is counted in the text's bytes, so it can differ from the needle's (the Kelvin sign
    // takes three bytes where k takes one).
    while ((at = findAnyOf(text, at, end, m_firstBytes)) >= 0) {
        qsizetype i = at;
        bool equal = true;
        for (char32_t want : m_foldedNeedle) {
            char32_t cp = 0;
            const int n = i < end ? decodeAt(text, i, &cp) : 0;
            // Invalid UTF-8, a character that crosses end, or a different folding ends this
            // candidate, and the scan resumes one byte later.
            if (n == 0 || i + n > end || folded(cp) != want) {
                equal = false;
                break;
            }
            i += n;
        }
        if (equal) {
            *len = i - at;
            return at;
        }
        ++at;
    }
    return -1;
}

bool ByteSearcher::wholeWordOk(QByteArrayView text, qsizetype pos, qsizetype len) const
{
    if (!(m_options & ssoWholeWord))
        return true;
    if (pos > 0) {
        // Steps back over at most three continuation bytes; if those bytes do not decode to
        // exactly one character ending at pos, that side counts as no word.
        qsizetype start = pos - 1;
        while (start > 0 && pos - start < 4 && (uchar(text[start]) & 0xC0) == 0x80)
            --start;
        char32_t cp = 0;
        if (decodeAt(text, start, &cp) == pos - start && isWordCodePoint(cp))
            return false;
    }
    const qsizetype end = pos + len;
    char32_t cp = 0;
    // The character after the match must be absent, invalid or not a word character.
    return end >= text.size() || decodeAt(text, end, &cp) == 0 || !isWordCodePoint(cp);
}

qsizetype ByteSearcher::lineStartOf(QByteArrayView text, qsizetype pos) const
{
    if (pos <= 0)
        return 0;
    // In a CR document every CR and every LF ends a line, so the scan goes back to either.
    if (m_eol == "\r") {
        const char *begin = text.data();
        const char *p = begin + pos;
        while (p > begin && !isBreakByte(p[-1]))
            --p;
        return p - begin;
    }
    // Elsewhere only LF ends a line, so a CR LF document's CR belongs to the line before.
    const void *nl = memrchr(text.data(), '\n', size_t(pos));
    return nl ? static_cast<const char *>(nl) - text.data() + 1 : 0;
}

qsizetype ByteSearcher::lineEndOf(QByteArrayView text, qsizetype pos) const
{
    if (m_eol == "\r") {
        const char *end = text.data() + text.size();
        return std::find_if(text.data() + pos, end, isBreakByte) - text.data();
    }
    if (pos >= text.size())
        return text.size();
    const void *hit = std::memchr(text.data() + pos, '\n', size_t(text.size() - pos));
    if (!hit)
        return text.size();
    qsizetype nl = static_cast<const char *>(hit) - text.data();
    // A CR LF document's CR is left out of the line: in "ab\r\ncd" the line from 0 ends at 2.
    if (m_eol == "\r\n" && nl > 0 && text[nl - 1] == '\r')
        --nl;
    return nl;
}

qsizetype ByteSearcher::nextLineStart(QByteArrayView text, qsizetype pos) const
{
    qsizetype brk;
    // Outside CR documents the LF is searched directly, because a CR LF line end stops before its
    // CR.
    if (m_eol == "\r") {
        brk = lineEndOf(text, pos);
        if (brk >= text.size())
            return -1;
    } else {
        if (pos >= text.size())
            return -1;
        const void *hit = std::memchr(text.data() + pos, '\n', size_t(text.size() - pos));
        if (!hit)
            return -1;
        brk = static_cast<const char *>(hit) - text.data();
    }
    return brk + 1;
}

QList<TextMatch> ByteSearcher::matchesInLine(QByteArrayView text, qsizetype lineStart, qsizetype lineEnd)
{
    QList<TextMatch> out;
    if (!m_valid)
        return out;
    if (m_regex) {
        // The expression sees only the line, so positions are shifted by lineStart; whole words
        // are still judged on the full text.
        if (m_re->exec(text.sliced(lineStart, lineEnd - lineStart))) {
            do {
                const TextMatch m{lineStart + m_re->matchPos(), m_re->matchLen()};
                if (wholeWordOk(text, m.pos, m.len))
                    out << m;
            } while (m_re->execNext());
        }
        // Only the first limit message in the searcher's life is kept.
        if (m_re->matchLimitHit() && m_limitMessage.isEmpty())
            m_limitMessage = m_re->limitMessage();
        return out;
    }
    qsizetype p = lineStart, len = 0, at;
    while ((at = findPlain(text, p, lineEnd, &len)) >= 0) {
        if (wholeWordOk(text, at, len)) {
            out << TextMatch{at, len};
            // An accepted match is stepped over so matches never overlap; a rejected one moves on
            // one byte so a candidate inside it is still tried.
            p = at + len;
        } else {
            p = at + 1;
        }
    }
    return out;
}

namespace {
// m may come next when the search goes on at from (behind an empty match when afterEmpty).
bool startsFrom(const TextMatch &m, qsizetype from, bool afterEmpty)
{
    // Behind an empty match mayFollow decides, with that match at from; otherwise any match
    // starting at from or later may come next.
    return afterEmpty ? mayFollow(from, 0, m.pos, m.len) : m.pos >= from;
}
} // namespace

bool ByteSearcher::eachPlain(QByteArrayView text, qsizetype start, qsizetype end, qsizetype from,
                             const MatchSink &found) const
{
    // The scan starts at start, not from, and matches before from still move p: with needle "aa"
    // in "aaa" and from 1, the run takes 0 to 2 and reports nothing, just as a run from the line
    // start would.
    qsizetype p = start, len = 0, at;
    while ((at = findPlain(text, p, end, &len)) >= 0) {
        if (!wholeWordOk(text, at, len)) {
            p = at + 1;
            continue;
        }
        if (at >= from && !found(TextMatch{at, len}))
            return false;
        p = at + len;
    }
    return true;
}

bool ByteSearcher::eachForward(QByteArrayView text, qsizetype from, qsizetype rangeStart, qsizetype rangeEnd,
                               bool afterEmpty, const MatchSink &found)
{
    if (!m_valid)
        return true;
    // from is clamped into the range, and runs begin at its line start, so matches do not depend
    // on where in a line the search resumes.
    from = qMax(from, rangeStart);
    qsizetype ls = lineStartOf(text, from);
    if (regexAcrossLines())
        return eachRegexAcross(text, from, rangeStart, rangeEnd, afterEmpty, found);
    if (plainAcrossLines()) {
        // Matches never span a break, and each line's run of matches starts at the line's
        // start: one run from the start of from's line gives every line's matches.
        return eachPlain(text, qMax(ls, rangeStart), qMin(rangeEnd, text.size()), from, found);
    }
    // Reached only by an expression that asks for no break; e >= s keeps empty lines, where an
    // expression such as ^ gives an empty match.
    while (ls <= rangeEnd && ls <= text.size()) {
        const qsizetype le = lineEndOf(text, ls);
        const qsizetype s = qMax(ls, rangeStart), e = qMin(le, rangeEnd);
        if (e >= s) {
            for (const TextMatch &m : matchesInLine(text, s, e)) {
                if (startsFrom(m, from, afterEmpty)) {
                    if (!found(m))
                        return false;
                    // Each reported match becomes the new starting point, so an empty match at its
                    // end obeys the stepping rule.
                    from = m.pos + m.len;
                    afterEmpty = m.len == 0;
                }
            }
        }
        ls = nextLineStart(text, ls);
        if (ls < 0)
            break;
    }
    return true;
}

bool ByteSearcher::eachBackward(QByteArrayView text, qsizetype to, qsizetype rangeStart, qsizetype rangeEnd,
                                const MatchSink &found)
{
    if (!m_valid)
        return true;
    to = qMin(to, rangeEnd);
    if (regexAcrossLines() || m_needleBreaks > 0) {
        // Matches may span lines: the matches of a forward run over the range that end by to,
        // taken from the end (a run's matches depend on where it starts).
        const qsizetype start = rangeStart;
        QList<TextMatch> all;
        // The forward run stops at the first match starting at or after to, since no later match
        // can end by to.
        auto collect = [&all, to](const TextMatch &m) {
            if (m.pos >= to)
                return false;
            all << m;
            return true;
        };
        if (m_regex)
            eachRegexAcross(text, start, rangeStart, rangeEnd, false, collect);
        else
            eachPlain(text, start, qMin(rangeEnd, text.size()), start, collect);
        for (qsizetype k = all.size() - 1; k >= 0; --k) {
            // Taken from the end, a match must end by to and start before it, which drops an empty
            // match at to; to then moves to its start, so taken matches never overlap.
            if (all[k].pos + all[k].len <= to && all[k].pos < to) {
                if (!found(all[k]))
                    return false;
                to = all[k].pos;
            }
        }
        return true;
    }
    qsizetype ls = lineStartOf(text, to);
    while (true) {
        const qsizetype le = lineEndOf(text, ls);
        const qsizetype s = qMax(ls, rangeStart), e = qMin(le, rangeEnd);
        if (e >= s) {
            const QList<TextMatch> all = matchesInLine(text, s, e);
            for (qsizetype k = all.size() - 1; k >= 0; --k) {
                if (all[k].pos + all[k].len <= to && all[k].pos < to) {
                    if (!found(all[k]))
                        return false;
                    to = all[k].pos;
                }
            }
        }
        // Stops at the line holding rangeStart or at the first line; otherwise ls - 1 is the
        // previous line's break, and lineStartOf gives that line's start.
        if (ls <= rangeStart || ls == 0)
            break;
        ls = lineStartOf(text, ls - 1);
    }
    return true;
}

bool ByteSearcher::eachRegexAcross(QByteArrayView text, qsizetype from, qsizetype rangeStart, qsizetype rangeEnd,
                                   bool afterEmpty, const MatchSink &found)
{
    const qsizetype end = qMin(rangeEnd, text.size());
    if (rangeStart > end)
        return true;
    // The subject is the range alone, so the expression sees nothing outside it, and match
    // positions are shifted back by rangeStart.
    const QByteArrayView subject = text.sliced(rangeStart, end - rangeStart);
    // From the start of from's line, so that "^" and look-behind see what they would there.
    const qsizetype start = qMax(rangeStart, lineStartOf(text, from)) - rangeStart;
    if (m_re->exec(subject, start)) {
        do {
            const TextMatch m{rangeStart + m_re->matchPos(), m_re->matchLen()};
            // Matches before from, met only because the run starts at the line start, are filtered
            // out here.
            if (wholeWordOk(text, m.pos, m.len) && startsFrom(m, from, afterEmpty)) {
                if (!found(m))
                    return false;
                from = m.pos + m.len;
                afterEmpty = m.len == 0;
            }
        } while (m_re->execNext());
    }
    if (m_re->matchLimitHit() && m_limitMessage.isEmpty())
        m_limitMessage = m_re->limitMessage();
    return true;
}

QList<TextMatch> ByteSearcher::forwardMatches(QByteArrayView text, qsizetype from, qsizetype rangeStart,
                                              qsizetype rangeEnd, bool afterEmpty)
{
    QList<TextMatch> out;
    eachForward(text, from, rangeStart, rangeEnd, afterEmpty, [&out](const TextMatch &m) {
        out << m;
        return true;
    });
    return out;
}

TextMatch ByteSearcher::findForward(QByteArrayView text, qsizetype from, qsizetype rangeStart, qsizetype rangeEnd,
                                    bool afterEmpty)
{
    TextMatch first;
    // Stops the walk at the first match; first stays as constructed when there is none.
    eachForward(text, from, rangeStart, rangeEnd, afterEmpty, [&first](const TextMatch &m) {
        first = m;
        return false;
    });
    return first;
}

QList<TextMatch> ByteSearcher::backwardMatches(QByteArrayView text, qsizetype to, qsizetype rangeStart,
                                               qsizetype rangeEnd)
{
    QList<TextMatch> out;
    eachBackward(text, to, rangeStart, rangeEnd, [&out](const TextMatch &m) {
        out << m;
        return true;
    });
    return out;
}

TextMatch ByteSearcher::findBackward(QByteArrayView text, qsizetype to, qsizetype rangeStart, qsizetype rangeEnd)
{
    TextMatch first;
    eachBackward(text, to, rangeStart, rangeEnd, [&first](const TextMatch &m) {
        first = m;
        return false;
    });
    return first;
}

QList<TextMatch> ByteSearcher::findAll(QByteArrayView text)
{
    QList<TextMatch> out;
    if (!m_valid)
        return out;
    // The plain needle already holds the document's breaks, so a forward walk over the whole text
    // serves.
    if (plainAcrossLines())
        return forwardMatches(text, 0, 0, text.size());
    // The search text may see line breaks: it gets them as CR LF. insertedAt lists the
    // bytes that form adds, to take match positions back to the document.
    QList<qsizetype> insertedAt;
    QByteArray form;
    QByteArrayView subject = text;
    // A CR LF document is already in that form; otherwise crLfForm copies it and records the added
    // bytes.
    if (m_eol != "\r\n") {
        form = crLfForm(text, m_eol, &insertedAt);
        subject = form;
    }
    auto toDocument = [&](qsizetype pos) {
        // A match that ends or starts between CR and LF: the editor has no place there and
        // takes the start of the break.
        if (pos > 0 && pos < subject.size() && subject[pos - 1] == '\r' && subject[pos] == '\n')
            --pos;
        // Maps back by subtracting the added bytes before pos: for "a\nb" the form "a\r\nb" has
        // insertedAt [1], so 3 maps to 2, and 2 (between CR and LF) first steps to 1.
        return pos - (std::lower_bound(insertedAt.cbegin(), insertedAt.cend(), pos) - insertedAt.cbegin());
    };
    QList<TextMatch> found;
    if (m_regex) {
        if (m_re->exec(subject)) {
            do {
                const TextMatch m{m_re->matchPos(), m_re->matchLen()};
                // Empty matches are dropped, and whole words are judged on the CR LF form.
                if (m.len > 0 && wholeWordOk(subject, m.pos, m.len))
                    found << m;
            } while (m_re->execNext());
        }
        if (m_re->matchLimitHit() && m_limitMessage.isEmpty())
            m_limitMessage = m_re->limitMessage();
    } else {
        eachPlain(subject, 0, subject.size(), 0, [&found](const TextMatch &m) {
            found << m;
            return true;
        });
    }
    for (const TextMatch &m : found) {
        const qsizetype start = toDocument(m.pos);
        out << TextMatch{start, toDocument(m.pos + m.len) - start};
    }
    return out;
}

QString ByteSearcher::replacementFor(QByteArrayView text, const TextMatch &m, const QString &replace)
{
    if (!m_regex || !m_valid)
        return replace;
    // The match again, with its groups, in its line.
    const qsizetype ls = lineStartOf(text, m.pos);
    // The subject runs from the match's line start to at least the match's end, so a match
    // spanning lines fits inside it.
    const qsizetype le = regexAcrossLines() ? qMax(lineEndOf(text, m.pos + m.len), m.pos + m.len)
                                            : qMax(lineEndOf(text, ls), m.pos + m.len);
    // The groups are used only when a rerun from the match's offset finds this same match;
    // otherwise the match's bytes alone are tried, and last the text is returned as typed.
    if (m_re->exec(text.sliced(ls, le - ls), m.pos - ls) && m_re->matchPos() == m.pos - ls &&
        m_re->matchLen() == m.len)
        return m_re->substitute(replace);
    if (m_re->exec(text.sliced(m.pos, m.len)))
        return m_re->substitute(replace);
    return replace;
}

QByteArray crLfForm(QByteArrayView utf8, QByteArrayView lineBreak, QList<qsizetype> *addedAt)
{
    if (lineBreak == "\r\n")
        return utf8.toByteArray();
    // Only lineBreak's first byte is the break, so an LF document keeps lone CRs and a CR document
    // keeps lone LFs.
    const char brk = lineBreak.empty() ? '\n' : lineBreak.front();
    const qsizetype breaks = std::count(utf8.begin(), utf8.end(), brk);
    QByteArray out;
    out.reserve(utf8.size() + breaks);
    qsizetype run = 0;
    while (run < utf8.size()) {
        const void *hit = std::memchr(utf8.data() + run, brk, size_t(utf8.size() - run));
        const qsizetype at = hit ? static_cast<const char *>(hit) - utf8.data() : utf8.size();
        out.append(utf8.data() + run, at - run);
        if (!hit)
            break;
        if (addedAt)
            *addedAt << out.size() + (brk == '\n' ? 0 : 1);
        out.append("\r\n", 2);
        run = at + 1;
    }
    return out;
}

bool hasOnlyLineBreaks(QByteArrayView utf8, QByteArrayView lineBreak)
{
    if (utf8.isEmpty())
        return true;
    const char *s = utf8.data();
    const size_t n = size_t(utf8.size());
    // For LF or CR documents it is enough that the other break byte never occurs.
    if (lineBreak == "\n")
        return !std::memchr(s, '\r', n);
    if (lineBreak == "\r")
        return !std::memchr(s, '\n', n);
    // Otherwise, as for CR LF, every LF must follow a CR and every CR must precede an LF:
    // "a\r\r\n" fails at its first CR.
    for (const char *p = s; (p = static_cast<const char *>(std::memchr(p, '\n', n - size_t(p - s)))); ++p)
        if (p == s || p[-1] != '\r')
            return false;
    for (const char *p = s; (p = static_cast<const char *>(std::memchr(p, '\r', n - size_t(p - s)))); ++p)
        if (p + 1 == s + n || p[1] != '\n')
            return false;
    return true;
}
