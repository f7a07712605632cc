#pragma once

#include <QString>
#include <QStringView>
#include <optional>

// Selection helpers of the document window: positions are character offsets into the text
// (CR LF counted as two), 0 = before the first character.
namespace SelectionCommands {

struct Range {
    int start = 0;
    int end = 0;
    bool operator==(const Range &) const = default;
};

// From the nearest `open` before the selection start to the nearest `close` after its end,
// both included; no nesting. A missing character extends the range to the text's edge.
Range MarkBetween(QStringView text, int selStart, int selEnd, QChar open, QChar close);

// The partner of the bracket after pos (or, failing that, before pos), nesting respected;
// the result is the position before the partner. No value when there is none.
std::optional<int> matchingBracket(QStringView text, int pos);

// The nearer of the enclosing opening or closing bracket, with its partner.
std::optional<Range> nearestBlock(QStringView text, int selStart);
// From the nearest quote before to the nearest quote after (either kind), both included.
std::optional<Range> markString(QStringView text, int selStart);
// An HTML element from its opening to its closing tag (or the next tag of the same name).
std::optional<Range> markTag(QStringView text, int selStart);
// The selection widened to whole lines.
Range MarkCompleteLine(QStringView text, int selStart, int selEnd);
// The link around the caret (letters, digits and - . / :).
Range markLink(QStringView text, int selStart, int selEnd);

// Lines of a whole-line selection with `width` blanks put in front / up to `width` taken away.
QString indentBlock(const QString &text, int width);
QString outdentBlock(const QString &text, int width);

QString bookmarkCaption(int number, int line); // "Nr. 3 -> 12"
QString bookmarkMenuCaption(int number);       // "Nr.: &3"

} // namespace SelectionCommands
