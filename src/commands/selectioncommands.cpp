/*
 * Computes selection ranges and bracket partners as character offsets for the document window, and
 * indents or outdents whole-line blocks. Each public function first clamps its positions into the
 * text with clampPos, then scans outward one character at a time. Bracket work goes through
 * matchAt, which counts nesting and asks LiteralStyles which positions lie in strings or comments.
 * Brackets in code then skip those in literals, and a bracket in a literal stays within it. Ranges
 * include their start and exclude their end.
 */
#include "commands/selectioncommands.h"

#include "document/textlines.h"

#include <QStringList>

#include <algorithm>

namespace SelectionCommands {

namespace {

bool isOpening(QChar c) { return c == u'(' || c == u'[' || c == u'{'; }
bool isClosing(QChar c) { return c == u')' || c == u']' || c == u'}'; }
bool isQuote(QChar c) { return c == u'"' || c == u'\''; }
bool isTagLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}
bool isLinkChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '-' || u == '.' ||
           u == '/' || u == ':';
}
bool isBreak(QChar c) { return c == u'\r' || c == u'\n'; }

int clampPos(QStringView text, int pos) { return std::clamp(pos, 0, int(text.size())); }

QChar partnerOf(QChar c)
{
    switch (c.unicode()) {
    case '(': return u')';
    case ')': return u'(';
    case '[': return u']';
    case ']': return u'[';
    case '{': return u'}';
    case '}': return u'{';
    default: return QChar();
    }
}

std::optional<int> matchAt(QStringView text, int at, const LiteralStyles &literals)
{
    const QChar c = text[at];
    const QChar partner = partnerOf(c);
    if (partner.isNull())
        return std::nullopt;
    // Counting starts at the bracket itself (depth 1), so a nested pair of the same kind must
    // close before the partner counts. Example: "(a(b)c)" from 0 reaches depths 1, 2 and 1, then 0
    // at 6, which is returned.
    const int step = isOpening(c) ? 1 : -1;
    const bool inLiteral = literals.isLiteral(at);
    int depth = 0;
    for (int i = at; i >= 0 && i < text.size(); i += step) {
        if (inLiteral && !literals.sameStyle(i, at))
            break; // the literal ends here
        if (!inLiteral && literals.isLiteral(i))
            continue;
        if (text[i] == c)
            ++depth;
        else if (text[i] == partner && --depth == 0)
            return i;
    }
    return std::nullopt;
}

} // namespace

Range rangeBetween(QStringView text, int selStart, int selEnd, QChar open, QChar close)
{
    // Example: "x(ab)y" with selection 2..3 stops o at 2 and steps back onto the '(' at 1; c stops
    // after the ')' at 5, giving {1, 5}. With no open before the selection, o stays 0.
    int o = clampPos(text, selStart);
    while (o > 0 && text[o - 1] != open)
        --o;
    if (o > 0)
        --o; // include the opening character
    int c = clampPos(text, selEnd);
    // Stops once the character just before c is close; with no close ahead, c ends at the text's
    // end.
    while (c < text.size() && !(c > 0 && text[c - 1] == close))
        ++c;
    return {o, c};
}

std::optional<int> matchingBracket(QStringView text, int pos, const LiteralStyles &literals)
{
    pos = clampPos(text, pos);
    // The bracket after pos wins. In "(a)" with pos 3 nothing follows, so the ')' before pos is
    // matched, giving 0.
    if (pos < text.size() && !partnerOf(text[pos]).isNull())
        return matchAt(text, pos, literals);
    if (pos > 0 && !partnerOf(text[pos - 1]).isNull())
        return matchAt(text, pos - 1, literals);
    return std::nullopt;
}

std::optional<Range> nearestBlock(QStringView text, int selStart, const LiteralStyles &literals)
{
    const int n = int(text.size());
    const int start = clampPos(text, selStart);
    int a = start;
    while (a > 0 && !(a < n && isOpening(text[a]) && !literals.isLiteral(a)))
        --a;
    int b = start;
    while (b < n && !(isClosing(text[b]) && !literals.isLiteral(b)))
        ++b;
    std::optional<int> m;
    // The nearer bracket is matched, and on a tie the closing one is used. Example: in "f(x)" from
    // 2 both lie one step away, so the ')' at 3 is matched back to 1, giving {1, 4}.
    if (b - start > start - a) {
        m = a < n ? matchAt(text, a, literals) : std::nullopt;
        if (!m)
            return std::nullopt;
        b = *m;
    } else {
        m = b < n ? matchAt(text, b, literals) : std::nullopt;
        if (!m)
            return std::nullopt;
        a = *m;
    }
    return Range{std::min(a, b), std::max(a, b) + 1};
}

std::optional<Range> markString(QStringView text, int selStart)
{
    const int n = int(text.size());
    const int start = clampPos(text, selStart);
    int a = start;
    // A quote at the start position ends both scans, giving just that character. With no quote
    // before, a stops at 0; with none after, the end is the text's end. Example: "x'ab'y" from 3
    // gives {1, 5}.
    while (a > 0 && !(a < n && isQuote(text[a])))
        --a;
    int b = start;
    while (b < n && !isQuote(text[b]))
        ++b;
    if (n == 0)
        return std::nullopt;
    return Range{a, std::min(b + 1, n)};
}

std::optional<Range> markTag(QStringView text, int selStart)
{
    const int n = int(text.size());
    // f: 1-based position of the '<' before the caret.
    int f = clampPos(text, selStart);
    while (f > 0 && text[f - 1] != u'<')
        --f;
    if (f == 0)
        return std::nullopt;
    // i is 1-based too. The character right after '<' (a letter or '/') is skipped and letters
    // follow, so t ends with the first non-letter, usually '>' or a blank. Example: "<b>x</b>"
    // from 4 gives f = 1 and t = "<b>".
    int i = f + 2;
    while (i <= n && isTagLetter(text[i - 1]))
        ++i;
    const QString t = text.mid(f - 1, std::min(i, n) - f + 1).toString();
    // From a closing tag, the range runs back to the last opening text before it, so "</b>" in
    // "<b>x</b>" gives {0, 8}.
    if (t.size() >= 3 && t[1] == u'/') {
        const QString opening = QLatin1Char('<') + t.mid(2);
        const int end = f - 1 + int(t.size());
        const qsizetype q = text.first(f - 1).lastIndexOf(opening);
        if (q < 0)
            return std::nullopt;
        return Range{int(q), end};
    }
    const QString closing = QStringLiteral("</") + t.mid(1);
    const qsizetype from = std::min(i, n);
    const qsizetype same = t.size() >= 2 ? text.indexOf(t, from) : -1;
    const qsizetype close = text.indexOf(closing, from);
    qsizetype found = -1, len = 0;
    // From an opening tag, the range ends at the next closing tag or the next copy of t, whichever
    // comes first. So "<b>x</b>" from 4 gives {0, 8}, and "<p>a<p>b" from 3 gives {0, 7}.
    if (same >= 0 && (close < 0 || same < close))
        found = same, len = t.size();
    else if (close >= 0)
        found = close, len = closing.size();
    if (found < 0)
        return std::nullopt;
    return Range{f - 1, int(found + len)};
}

Range completeLineRange(QStringView text, int selStart, int selEnd)
{
    // Example with "ab\r\ncd": selection 1..2 gives {0, 2}, while 1..4 ends right after the LF and
    // stays {0, 4}.
    int s = clampPos(text, selStart);
    int e = clampPos(text, selEnd);
    while (s > 0 && !isBreak(text[s - 1]))
        --s;
    // A selection that ends at the start of a line keeps that end.
    if (!(e > s && e > 0 && isBreak(text[e - 1])))
        while (e < text.size() && !isBreak(text[e]))
            ++e;
    return {s, e};
}

Range markLink(QStringView text, int selStart, int selEnd)
{
    int s = clampPos(text, selStart);
    // The end never lies before the start, even when selEnd does.
    int e = std::max(s, clampPos(text, selEnd));
    while (s > 0 && isLinkChar(text[s - 1]))
        --s;
    while (e < text.size() && isLinkChar(text[e]))
        ++e;
    return {s, e};
}

namespace {

QString rewriteLines(const QString &text, int width, bool indent)
{
    QStringList lines = TextLines::split(text);
    if (lines.isEmpty())
        lines << QString(); // an empty block is one empty line
    // A negative width gives no padding, and when outdenting it takes nothing away.
    const QString pad(std::max(0, width), u' ');
    for (QString &l : lines) {
        if (indent) {
            l.prepend(pad);
        } else {
            int k = 0;
            // Only leading blanks are removed, at most width of them; a line with fewer loses all
            // it has, and tabs stay.
            while (k < width && k < l.size() && l[k] == u' ')
                ++k;
            l.remove(0, k);
        }
    }
    // The text's final break, or the lack of one, is kept.
    return TextLines::join(lines, TextLines::endsWithBreak(text));
}

} // namespace

QString indentBlock(const QString &text, int width) { return rewriteLines(text, width, true); }
QString outdentBlock(const QString &text, int width) { return rewriteLines(text, width, false); }

QString bookmarkCaption(int number, int line) { return QStringLiteral("Nr. %1 -> %2").arg(number).arg(line); }
QString bookmarkMenuCaption(int number) { return QStringLiteral("Nr.: &%1").arg(number); }

} // namespace SelectionCommands
