/*
 * Finds plain or regular-expression matches of a search text inside a string. The directional find
 * routines walk the text line by line from the line holding the start position. They clip each
 * line to the range, ask matchesInLine for every hit in that slice, and then filter the hits by
 * position; findAll scans the whole text at once instead. A searcher built with an empty text or
 * with an expression that fails to compile is invalid, and all of its queries return nothing. The
 * whole-word check inspects neighbours in the full text, not in the slice.
 */
#include "search/textsearch.h"

#include "search/regexpr.h"

namespace {
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// m may come next when the search goes on at from (behind an empty match when afterEmpty).
bool startsFrom(const TextMatch &m, qsizetype from, bool afterEmpty)
{
    // Without a preceding empty match, any match starting at from or later qualifies. After an
    // empty match, mayFollow decides, with from as a previous match of length 0.
    return afterEmpty ? mayFollow(from, 0, m.pos, m.len) : m.pos >= from;
}
} // namespace

TextSearcher::TextSearcher(const QString &search, bool regex, SearchOptions options)
    : m_search(search), m_regex(regex), m_options(options)
{
    // An empty search text leaves m_valid false, so every query returns an empty result.
    if (search.isEmpty()) {
        m_valid = false;
        return;
    }
    if (regex) {
        m_re = std::make_unique<RegExpr>();
        m_re->setModifier(u'r', false);
        m_re->setModifier(u'i', !(options & ssoMatchCase));
        m_re->setModifier(u'm', true);
        m_re->setExpression(search);
        // m_valid comes from compile, and the error text is stored whatever the result.
        m_valid = m_re->compile();
        m_error = m_re->errorText();
    }
}

TextSearcher::~TextSearcher() = default;

bool TextSearcher::wholeWordOk(const QString &text, qsizetype pos, qsizetype len) const
{
    if (!(m_options & ssoWholeWord))
        return true;
    // A word character just before the match means the match starts inside a word. For example,
    // "cat" at 3 in "concat" fails because 'n' precedes it.
    if (pos > 0 && isWordChar(text[pos - 1]))
        return false;
    const qsizetype end = pos + len;
    // end may equal the text size, where no following character exists.
    return end >= text.size() || !isWordChar(text[end]);
}

QList<TextMatch> TextSearcher::matchesInLine(const QString &text, qsizetype lineStart, qsizetype lineEnd)
{
    QList<TextMatch> out;
    if (!m_valid)
        return out;
    // The expression runs on one line only, so a match cannot cross a line break; positions are
    // shifted back by lineStart.
    const QString line = text.mid(lineStart, lineEnd - lineStart);
    if (m_regex) {
        if (m_re->exec(line)) {
            do {
                const TextMatch m{lineStart + m_re->matchPos(), m_re->matchLen()};
                if (wholeWordOk(text, m.pos, m.len))
                    out << m;
            } while (m_re->execNext());
        }
        // Only the first limit message is kept, even though the check runs again on later lines.
        if (m_re->matchLimitHit() && m_limitMessage.isEmpty())
            m_limitMessage = m_re->limitMessage();
        return out;
    }
    const Qt::CaseSensitivity cs = (m_options & ssoMatchCase) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    qsizetype p = 0;
    while ((p = line.indexOf(m_search, p, cs)) >= 0) {
        const TextMatch m{lineStart + p, m_search.size()};
        if (wholeWordOk(text, m.pos, m.len)) {
            out << m;
            // After a kept match the scan jumps past it so that hits do not overlap. After a
            // rejected one it moves on by one character, so a later whole-word hit overlapping it
            // can still be found.
            p += m_search.size();
        } else {
            ++p;
        }
    }
    return out;
}

namespace {
qsizetype lineStartOf(const QString &text, qsizetype pos)
{
    if (pos <= 0)
        return 0;
    // The search starts at pos - 1, so a pos just after an LF is its own line start.
    const qsizetype nl = text.lastIndexOf(u'\n', pos - 1);
    return nl < 0 ? 0 : nl + 1;
}

// End of the line at pos, before its CR LF (or LF).
qsizetype lineEndOf(const QString &text, qsizetype pos)
{
    qsizetype nl = text.indexOf(u'\n', pos);
    if (nl < 0)
        return text.size();
    // A CR before the LF is excluded from the line. For example, in "ab\r\ncd" the line from 0
    // ends at 2.
    if (nl > 0 && text[nl - 1] == u'\r')
        --nl;
    return nl;
}
} // namespace

TextMatch TextSearcher::findForward(const QString &text, qsizetype from, qsizetype rangeStart, qsizetype rangeEnd,
                                    bool afterEmpty)
{
    if (!m_valid)
        return {};
    from = qMax(from, rangeStart);
    qsizetype ls = lineStartOf(text, from);
    // Allowing ls to equal the text size lets the empty line after a trailing LF be searched.
    while (ls <= rangeEnd && ls <= text.size()) {
        const qsizetype le = lineEndOf(text, ls);
        const qsizetype s = qMax(ls, rangeStart), e = qMin(le, rangeEnd);
        // e >= s lets an empty slice through, so an empty match can be found there; a line wholly
        // outside the range gives e < s and is skipped.
        if (e >= s) {
            // The first hit, in the order matchesInLine returns them, that may follow from is the
            // result.
            for (const TextMatch &m : matchesInLine(text, s, e))
                if (startsFrom(m, from, afterEmpty))
                    return m;
        }
        // The next line is found from ls rather than le, so the CR LF is passed over as well.
        const qsizetype nl = text.indexOf(u'\n', ls);
        if (nl < 0)
            break;
        ls = nl + 1;
    }
    return {};
}

TextMatch TextSearcher::findBackward(const QString &text, qsizetype to, qsizetype rangeStart, qsizetype rangeEnd)
{
    if (!m_valid)
        return {};
    to = qMin(to, rangeEnd);
    qsizetype ls = lineStartOf(text, to);
    while (true) {
        const qsizetype le = lineEndOf(text, ls);
        const qsizetype s = qMax(ls, rangeStart), e = qMin(le, rangeEnd);
        if (e >= s) {
            const QList<TextMatch> all = matchesInLine(text, s, e);
            // A hit must end at or before to and start before it, which rules out an empty match
            // at to; scanning from the back returns the qualifying hit nearest to.
            for (qsizetype k = all.size() - 1; k >= 0; --k)
                if (all[k].pos + all[k].len <= to && all[k].pos < to)
                    return all[k];
        }
        // The loop stops once the line at or before the range start, or the first line of the
        // text, has been searched.
        if (ls <= rangeStart || ls == 0)
            break;
        // ls - 1 lies on the previous line's LF, so lineStartOf gives that line's start.
        ls = lineStartOf(text, ls - 1);
    }
    return {};
}

QList<TextMatch> TextSearcher::forwardMatches(const QString &text, qsizetype from, qsizetype rangeStart,
                                              qsizetype rangeEnd, bool afterEmpty)
{
    QList<TextMatch> out;
    if (!m_valid)
        return out;
    from = qMax(from, rangeStart);
    qsizetype ls = lineStartOf(text, from);
    while (ls <= rangeEnd && ls <= text.size()) {
        const qsizetype le = lineEndOf(text, ls);
        const qsizetype s = qMax(ls, rangeStart), e = qMin(le, rangeEnd);
        if (e >= s) {
            for (const TextMatch &m : matchesInLine(text, s, e)) {
                if (startsFrom(m, from, afterEmpty)) {
                    out << m;
                    // Each later match must begin at or after this one's end, and after an empty
                    // match mayFollow decides whether it may follow.
                    from = m.pos + m.len;
                    afterEmpty = m.len == 0;
                }
            }
        }
        const qsizetype nl = text.indexOf(u'\n', ls);
        if (nl < 0)
            break;
        ls = nl + 1;
    }
    return out;
}

QList<TextMatch> TextSearcher::backwardMatches(const QString &text, qsizetype to, qsizetype rangeStart,
                                               qsizetype rangeEnd)
{
    QList<TextMatch> out;
    if (!m_valid)
        return out;
    to = qMin(to, rangeEnd);
    qsizetype ls = lineStartOf(text, to);
    while (true) {
        const qsizetype le = lineEndOf(text, ls);
        const qsizetype s = qMax(ls, rangeStart), e = qMin(le, rangeEnd);
        if (e >= s) {
            const QList<TextMatch> all = matchesInLine(text, s, e);
            for (qsizetype k = all.size() - 1; k >= 0; --k) {
                if (all[k].pos + all[k].len <= to && all[k].pos < to) {
                    out << all[k];
                    // Moving to back to each collected match keeps the next one, found further
                    // back, from overlapping it.
                    to = all[k].pos;
                }
            }
        }
        if (ls <= rangeStart || ls == 0)
            break;
        ls = lineStartOf(text, ls - 1);
    }
    return out;
}

QList<TextMatch> TextSearcher::findAll(const QString &text)
{
    QList<TextMatch> out;
    if (!m_valid)
        return out;
    if (m_regex) {
        // The quick search gives the expression the whole text.
        if (m_re->exec(text)) {
            do {
                const TextMatch m{m_re->matchPos(), m_re->matchLen()};
                // Empty matches are dropped here, whereas matchesInLine keeps them.
                if (m.len > 0 && wholeWordOk(text, m.pos, m.len))
                    out << m;
            } while (m_re->execNext());
        }
        if (m_re->matchLimitHit() && m_limitMessage.isEmpty())
            m_limitMessage = m_re->limitMessage();
        return out;
    }
    const Qt::CaseSensitivity cs = (m_options & ssoMatchCase) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    qsizetype p = 0;
    while ((p = text.indexOf(m_search, p, cs)) >= 0) {
        if (wholeWordOk(text, p, m_search.size())) {
            out << TextMatch{p, m_search.size()};
            p += m_search.size();
        } else {
            ++p;
        }
    }
    return out;
}

QString TextSearcher::replacementFor(const QString &text, const TextMatch &m, const QString &replace)
{
    // Plain searches, and invalid expressions, use the replacement text unchanged.
    if (!m_regex || !m_valid)
        return replace;
    // The expression is run again at the match position in the full text, so that the substitution
    // sees the same match. If that run finds a different match, the replacement is built by
    // matching the matched text alone instead.
    if (m_re->exec(text, m.pos) && m_re->matchPos() == m.pos && m_re->matchLen() == m.len)
        return m_re->substitute(replace);
    if (m_re->exec(text.mid(m.pos, m.len)))
        return m_re->substitute(replace);
    return replace;
}
