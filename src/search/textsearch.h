#pragma once

#include <QList>
#include <QString>
#include <memory>

class RegExpr;

// The search options of a document window (the editor's search-and-replace options).
enum SearchOption : int {
    ssoMatchCase = 1,
    ssoWholeWord = 2,
    ssoBackwards = 4,
    ssoEntireScope = 8,
    ssoSelectedOnly = 16,
    ssoReplace = 32,
    ssoReplaceAll = 64,
    ssoPrompt = 128,
};
using SearchOptions = int;

struct TextMatch {
    qsizetype pos = -1;
    qsizetype len = 0;
};

// Finding a search text in a document's text (lines joined by CR LF): plain or as a regular
// expression, match case, whole words. The editor's own searches run on its bytes with
// ByteSearcher, which must find the same.
// The find dialog's matches never span lines; the quick search's regular expressions see
// the whole text.
class TextSearcher {
public:
    TextSearcher(const QString &search, bool regex, SearchOptions options);
    ~TextSearcher();

    bool isValid() const { return m_valid; }
    QString errorText() const { return m_error; }
    // Set when the expression met the engine's limits: the matches found are incomplete.
    QString limitMessage() const { return m_limitMessage; }

    // First match inside one line of [rangeStart, rangeEnd) that starts at from or later.
    // afterEmpty: an empty match ended at from, so the next one may not be empty there
    // (the stepping rule of RegExpr::execNext).
    TextMatch findForward(const QString &text, qsizetype from, qsizetype rangeStart, qsizetype rangeEnd,
                          bool afterEmpty = false);
    // Last match inside one line of [rangeStart, rangeEnd) that ends at to or earlier.
    TextMatch findBackward(const QString &text, qsizetype to, qsizetype rangeStart, qsizetype rangeEnd);
    // Every match that findForward / findBackward would give one after the other, in that
    // order, computed in one pass over the lines.
    QList<TextMatch> forwardMatches(const QString &text, qsizetype from, qsizetype rangeStart, qsizetype rangeEnd,
                                    bool afterEmpty = false);
    QList<TextMatch> backwardMatches(const QString &text, qsizetype to, qsizetype rangeStart, qsizetype rangeEnd);
    // Every match in the whole text, left to right.
    QList<TextMatch> findAll(const QString &text);

    // The text that replaces the match m of text: with $n substitution for regular expressions.
    QString replacementFor(const QString &text, const TextMatch &m, const QString &replace);

private:
    QList<TextMatch> matchesInLine(const QString &text, qsizetype lineStart, qsizetype lineEnd);
    bool wholeWordOk(const QString &text, qsizetype pos, qsizetype len) const;

    QString m_search;
    bool m_regex;
    SearchOptions m_options;
    bool m_valid = true;
    QString m_error;
    QString m_limitMessage;
    std::unique_ptr<RegExpr> m_re;
};
