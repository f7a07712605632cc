#pragma once

#include "search/textsearch.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

class RegExpr;

// The text searcher's finds on a document's own UTF-8 bytes, without converting the text:
// the same matches TextSearcher gives on the document's text (lines joined by CR LF), with
// positions and lengths in bytes of the document.
//
// Lines end where that text has its breaks: at the document's line break (lineBreak: "\r\n",
// "\n" or "\r"), and at any LF; in a CR document at any CR too.
class ByteSearcher {
public:
    ByteSearcher(const QString &search, bool regex, SearchOptions options, QByteArrayView lineBreak);
    ~ByteSearcher();

    bool isValid() const { return m_valid; }
    QString errorText() const { return m_error; }
    QString limitMessage() const { return m_limitMessage; }

    // As TextSearcher's functions of the same names, on bytes.
    TextMatch findForward(QByteArrayView text, qsizetype from, qsizetype rangeStart, qsizetype rangeEnd,
                          bool afterEmpty = false);
    TextMatch findBackward(QByteArrayView text, qsizetype to, qsizetype rangeStart, qsizetype rangeEnd);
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
    // Every match in the whole text, left to right. Regular expressions see the whole text
    // with CR LF breaks, as in TextSearcher::findAll.
    QList<TextMatch> findAll(QByteArrayView text);

    // The text that replaces the match m of text (with $n substitution for regular expressions).
    QString replacementFor(QByteArrayView text, const TextMatch &m, const QString &replace);

private:
    QList<TextMatch> matchesInLine(QByteArrayView text, qsizetype lineStart, qsizetype lineEnd);
    // The plain search's next match at or after from, before end (no line logic).
    qsizetype findPlain(QByteArrayView text, qsizetype from, qsizetype end, qsizetype *len) const;
    bool wholeWordOk(QByteArrayView text, qsizetype pos, qsizetype len) const;
    // The plain search text can be looked for across lines: it holds no break.
    bool plainAcrossLines() const { return !m_regex && !m_needleHasBreak; }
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
    bool m_needleHasBreak = false;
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
