#pragma once

#include "search/textsearch.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

class RegExpr;

// Finding a search text in a document's own UTF-8 bytes, without converting the text:
// plain or as a regular expression, match case, whole words (judged per UTF-16 unit, as on
// the document's text). Positions and lengths are bytes of the document.
//
// The find dialog's matches span lines only when the search text asks for a line break (a
// break in a plain text; a break, "\n" or "\R" in an expression); a break in the search
// text then matches the document's break, whatever its style. Otherwise each line's matches
// run from its start, one after the other. Lines end where the document's text (lines joined
// by CR LF) has its breaks: at the document's line break (lineBreak: "\r\n", "\n" or "\r"),
// at any LF, and in a CR document at any CR too.
class ByteSearcher {
public:
    ByteSearcher(const QString &search, bool regex, SearchOptions options, QByteArrayView lineBreak);
    ~ByteSearcher();

    bool isValid() const { return m_valid; }
    QString errorText() const { return m_error; }
    QString limitMessage() const { return m_limitMessage; }

    // First match inside one line of [rangeStart, rangeEnd) that starts at from or later.
    // afterEmpty: an empty match ended at from, so the next one may not be empty there
    // (the stepping rule of RegExpr::execNext).
    TextMatch findForward(QByteArrayView text, qsizetype from, qsizetype rangeStart, qsizetype rangeEnd,
                          bool afterEmpty = false);
    // Last match inside one line of [rangeStart, rangeEnd) that ends at to or earlier.
    TextMatch findBackward(QByteArrayView text, qsizetype to, qsizetype rangeStart, qsizetype rangeEnd);
    // Every match that findForward / findBackward would give one after the other, in that
    // order, computed in one pass over the lines.
    QList<TextMatch> forwardMatches(QByteArrayView text, qsizetype from, qsizetype rangeStart, qsizetype rangeEnd,
                                    bool afterEmpty = false);
    QList<TextMatch> backwardMatches(QByteArrayView text, qsizetype to, qsizetype rangeStart, qsizetype rangeEnd);
    // The same matches one by one, without a list: found returns false to stop there.
    // The result is false when found stopped the walk.
    using MatchSink = std::function<bool(const TextMatch &)>;
    bool eachForward(QByteArrayView text, qsizetype from, qsizetype rangeStart, qsizetype rangeEnd, bool afterEmpty,
                     const MatchSink &found);
    bool eachBackward(QByteArrayView text, qsizetype to, qsizetype rangeStart, qsizetype rangeEnd,
                      const MatchSink &found);
    // Every non-empty match in the whole text, left to right (the quick search): regular
    // expressions see the whole text, with CR LF breaks.
    QList<TextMatch> findAll(QByteArrayView text);

    // The text that replaces the match m of text (with $n substitution for regular expressions).
    QString replacementFor(QByteArrayView text, const TextMatch &m, const QString &replace);

private:
    QList<TextMatch> matchesInLine(QByteArrayView text, qsizetype lineStart, qsizetype lineEnd);
    // The plain search's run of matches in [start, end), each after the one before; those
    // from `from` on go to found.
    bool eachPlain(QByteArrayView text, qsizetype start, qsizetype end, qsizetype from, const MatchSink &found) const;
    // The plain search's next match at or after from, before end (no line logic).
    qsizetype findPlain(QByteArrayView text, qsizetype from, qsizetype end, qsizetype *len) const;
    bool wholeWordOk(QByteArrayView text, qsizetype pos, qsizetype len) const;
    // The plain search runs over the range as one piece: its breaks are the document's.
    bool plainAcrossLines() const { return !m_regex; }
    // The expression is run over the range as one piece: it asks for line breaks.
    bool regexAcrossLines() const { return m_regex && m_regexSpansLines; }
    bool eachRegexAcross(QByteArrayView text, qsizetype from, qsizetype rangeStart, qsizetype rangeEnd,
                         bool afterEmpty, const MatchSink &found);
    qsizetype lineStartOf(QByteArrayView text, qsizetype pos) const;
    qsizetype lineEndOf(QByteArrayView text, qsizetype pos) const;
    qsizetype nextLineStart(QByteArrayView text, qsizetype pos) const; // -1 after the last line

    bool m_regex;
    SearchOptions m_options;
    bool m_valid = true;
    QString m_error;
    QString m_limitMessage;
    std::unique_ptr<RegExpr> m_re;
    QByteArray m_eol;
    // Plain search: the needle as bytes, and for case-insensitive search as folded code points
    // with the bytes a match may start with.
    QByteArray m_needle;
    bool m_regexSpansLines = false;
    int m_needleBreaks = 0; // line breaks in the plain search text
    bool m_caseless = false;
    QList<char32_t> m_foldedNeedle;
    QByteArray m_firstBytes;
};

// The document bytes in the form of its text: each break as CR LF (CR and LF of a CR or LF
// document; a CR LF document is returned as it is). addedAt receives the offsets in the
// result of the bytes added (the CR before each LF, the LF after each CR), ascending.
QByteArray crLfForm(QByteArrayView utf8, QByteArrayView lineBreak, QList<qsizetype> *addedAt = nullptr);
// Whether every CR and LF of utf8 is part of a line break lineBreak.
bool hasOnlyLineBreaks(QByteArrayView utf8, QByteArrayView lineBreak);
