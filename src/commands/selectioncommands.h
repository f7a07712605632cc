#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <bitset>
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
Range rangeBetween(QStringView text, int selStart, int selEnd, QChar open, QChar close);

// Which characters of a text lie in a string, character literal or comment of its language:
// the highlighter's style of each character and the styles that are such literals. Bracket
// matching passes over brackets in them, as the code around does not see them. Without
// styles (no highlighter) every bracket counts.
struct LiteralStyles {
    QByteArray styles; // one per character of the text, or empty
    std::bitset<256> literal;
    bool isLiteral(int i) const { return i < styles.size() && literal.test(uchar(styles.at(i))); }
    bool sameStyle(int i, int j) const { return i < styles.size() && j < styles.size() && styles.at(i) == styles.at(j); }
};

// The partner of the bracket after pos (or, failing that, before pos), nesting respected;
// the result is the position before the partner. No value when there is none. A bracket
// in code skips the brackets in literals; one inside a literal finds its partner in the
// same literal only.
std::optional<int> matchingBracket(QStringView text, int pos, const LiteralStyles &literals = {});

// The nearer of the enclosing opening or closing bracket (brackets in literals do not
// count), with its partner.
std::optional<Range> nearestBlock(QStringView text, int selStart, const LiteralStyles &literals = {});
// From the nearest quote before to the nearest quote after (either kind), both included.
std::optional<Range> markString(QStringView text, int selStart);
// An HTML element from its opening to its closing tag (or the next tag of the same name).
std::optional<Range> markTag(QStringView text, int selStart);
// The selection widened to whole lines.
Range completeLineRange(QStringView text, int selStart, int selEnd);
// The link around the caret (letters, digits and - . / :).
Range markLink(QStringView text, int selStart, int selEnd);

// Lines of a whole-line selection with `width` blanks put in front / up to `width` taken away.
QString indentBlock(const QString &text, int width);
QString outdentBlock(const QString &text, int width);

QString bookmarkCaption(int number, int line); // "Nr. 3 -> 12"
QString bookmarkMenuCaption(int number);       // "Nr.: &3"

} // namespace SelectionCommands
