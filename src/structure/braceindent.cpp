/*
 * Reindents brace-structured text, splits braces onto their own lines and aligns assembler
 * listings, all in place on a list of lines. cLiteralMask marks each character inside string or
 * char literals and comments. It carries an open literal or block comment to the next line through
 * a CLiteralState, so braceIndent and splitBraces feed it every line in order with one state.
 * braceIndent counts visible braces to set each line's indent, and splitBraces inserts CR LF pairs
 * and then splits the lines. alignAssembler works on tabs and semicolons alone.
 */
#include "structure/braceindent.h"

#include "platform/progress.h"

#include "document/textlines.h"

#include <algorithm>

namespace {

// Larger widths only come from damaged settings and would make lines of gigabytes.
constexpr int kMaxTabWidth = 256;

// A quote is escaped by an odd run of backslashes right before it ("\\" ends in a real backslash).
bool escaped(QStringView line, qsizetype i)
{
    qsizetype n = 0;
    // Only this line is looked at, so backslashes at the end of the previous line do not count.
    while (i - 1 - n >= 0 && line[i - 1 - n] == u'\\')
        ++n;
    return n % 2 == 1;
}

bool isLineSpace(QChar c)
{
    const char16_t u = c.unicode();
    return u == ' ' || u == '\t' || u == '\r' || u == '\n';
}

} // namespace

void cLiteralMask(QStringView line, CLiteralState &state, std::vector<char> &hidden)
{
    const qsizetype n = line.size();
    // Assigning resets every flag, so the caller can reuse one vector for all lines.
    hidden.assign(size_t(n), 0);
    // The state is not reset at the end of the line, so an unclosed string or char literal
    // continues on the next line, as a block comment does.
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = line[i].unicode();
        const char16_t next = i + 1 < n ? line[i + 1].unicode() : 0;
        switch (state.kind) {
        case CLiteralState::None:
            if (c == '"' && !escaped(line, i)) {
                state.kind = CLiteralState::String;
                hidden[i] = 1;
            } else if (c == '\'' && !escaped(line, i)) {
                state.kind = CLiteralState::Char;
                hidden[i] = 1;
            } else if (c == '/' && next == '*') {
                state.kind = CLiteralState::BlockComment;
                // i + 1 exists here because next is nonzero only when i + 1 < n.
                hidden[i] = hidden[i + 1] = 1;
                ++i;
            } else if (c == '/' && next == '/') {
                // A line comment hides the rest of the line and leaves the state None, so nothing
                // carries to the next line.
                std::fill(hidden.begin() + i, hidden.end(), 1);
                return;
            }
            break;
        case CLiteralState::String:
        case CLiteralState::Char:
            // Only the quote of the open kind closes it, so a ' inside a string stays hidden.
            if (c == (state.kind == CLiteralState::String ? '"' : '\'') && !escaped(line, i))
                state.kind = CLiteralState::None; // the closing quote is outside
            else
                hidden[i] = 1;
            break;
        case CLiteralState::BlockComment:
            hidden[i] = 1;
            if (c == '*' && next == '/') {
                hidden[i + 1] = 1;
                ++i;
                state.kind = CLiteralState::None;
            }
            break;
        }
    }
}

bool braceIndent(QStringList &lines, const BraceOptions &o, ProgressListener *listener)
{
    // The width is clamped to 0..256, so a negative width gives no indentation.
    const int width = std::clamp(o.tabWidth, 0, kMaxTabWidth);
    CLiteralState state;
    std::vector<char> hidden;
    int depth = 0;
    ProgressMeter meter(listener, lines.size());
    qsizetype index = 0;
    for (QString &line : lines) {
        // A cancel returns false with the earlier lines already rewritten.
        if (!meter.at(index++))
            return false;
        // Skipping an empty line leaves the literal state as it was, which matches what scanning
        // it would do.
        if (line.isEmpty())
            continue;
        cLiteralMask(line, state, hidden);
        bool code = false;
        const int before = depth;
        for (qsizetype i = 0; i < line.size(); ++i) {
            if (hidden[i])
                continue;
            const char16_t c = line.at(i).unicode();
            // Printable ASCII outside literals and comments marks a line as code; a line holding
            // only a comment does not count as code.
            if (c >= 33 && c <= 126)
                code = true;
            if (c == '{' || (o.parentheses && c == '('))
                ++depth;
            else if (c == '}' || (o.parentheses && c == ')'))
                --depth;
        }
        if (!o.indentComments && !code)
            continue;
        // The smaller of the depths before and after the line is used. With width 4, a "}" line at
        // depth 2 gives before 2 and after 1, so 4 spaces; "if (x) {" at depth 1 gives before 1
        // and after 2, also 4 spaces.
        const int indent = std::min(before, depth);
        // A negative indent, caused by more closers than openers, leaves the line untouched.
        if (indent >= 0) {
            qsizetype b = 0;
            while (b < line.size() && (line.at(b) == u' ' || line.at(b) == u'\t' || line.at(b).unicode() == 0xA0))
                ++b;
            line = QString(qsizetype(indent) * width, u' ') + line.mid(b);
        }
        // Surplus closers are forgotten after the line, so they do not shift later lines left.
        if (depth < 0)
            depth = 0;
    }
    return true;
}

namespace {

// One pass of brace splitting for one brace character, building the new line in one go so a
// megabyte line with many braces stays linear.
bool splitAt(QString &line, std::vector<char> &h, QChar brace)
{
    // h is rebuilt alongside the line, because the '}' pass needs a mask that matches the text
    // after the '{' pass inserted breaks.
    const qsizetype n = line.size();
    // textAfter[i]: something other than blanks follows position i before the next break
    std::vector<char> textAfter(size_t(n) + 1, 0);
    // Filled from the end; the last slot stays 0 and a '\n' clears the flag. E.g. "{ x" gives
    // textAfter[0] = 1, while "{  " gives 0.
    for (qsizetype i = n - 2; i >= 0; --i) {
        const QChar next = line.at(i + 1);
        textAfter[size_t(i)] = next != u'\n' && (textAfter[size_t(i) + 1] || !isLineSpace(next));
    }
    QString out;
    std::vector<char> oh;
    out.reserve(n + 16);
    oh.reserve(size_t(n) + 16);
    bool any = false;
    bool textSinceBreak = false; // only the text since the last break counts: "}}" gives no empty line
    auto push = [&](QChar c, char hidden) {
        out.append(c);
        oh.push_back(hidden);
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = line.at(i);
        if (c != brace || h[size_t(i)]) {
            push(c, h[size_t(i)]);
            if (c == u'\n')
                textSinceBreak = false;
            else if (!isLineSpace(c))
                textSinceBreak = true;
            continue;
        }
        // A brace after text on its line gets a break before it; e.g. "if (a) {" becomes "if (a)
        // ", then CR LF, then "{".
        if (textSinceBreak) {
            push(u'\r', 0);
            push(u'\n', 0);
            any = true;
        }
        push(c, 0);
        textSinceBreak = true;
        // A break follows only when non-blank text follows, so trailing blanks stay behind the
        // brace.
        if (textAfter[size_t(i)]) {
            push(u'\r', 0);
            push(u'\n', 0);
            textSinceBreak = false;
            any = true;
        }
    }
    // The line and its mask are replaced only when a break was inserted.
    if (any) {
        line = std::move(out);
        h = std::move(oh);
    }
    return any;
}

} // namespace

void splitBraces(QStringList &lines)
{
    CLiteralState state;
    std::vector<char> hidden;
    bool any = false;
    for (QString &line : lines) {
        // One mask per line; splitAt keeps it aligned, so the '}' pass can reuse it.
        cLiteralMask(line, state, hidden);
        any |= splitAt(line, hidden, QChar(u'{'));
        any |= splitAt(line, hidden, QChar(u'}'));
    }
    if (!any)
        return;
    // A changed line now holds CR LF pairs and is split into several lines; unchanged lines are
    // copied as they are.
    QStringList rebuilt;
    rebuilt.reserve(lines.size());
    for (const QString &line : lines) {
        if (line.contains(u'\n'))
            rebuilt.append(TextLines::split(line, TextLines::FinalBreak::StartsLine));
        else
            rebuilt.append(line);
    }
    lines = std::move(rebuilt);
}

void alignAssembler(QStringList &lines)
{
    // Pass 1: fields separated by one tab; columns from the lines whose code comes before the comment.
    qsizetype col1 = 0, col2 = 0;
    for (QString &line : lines) {
        // Runs of two or more blanks become a tab; blanks and tabs right after a tab melt into it.
        QString out;
        out.reserve(line.size());
        const qsizetype n = line.size();
        for (qsizetype i = 0; i < n;) {
            const QChar c = line.at(i);
            // A single blank stays; two or more become one tab together with any blanks and tabs
            // after them, so "lbl   mov  a" becomes "lbl\tmov\ta".
            const bool run = c == u' ' && i + 1 < n && line.at(i + 1) == u' ';
            if (run || c == u'\t') {
                out.append(u'\t');
                ++i;
                while (i < n && (line.at(i) == u' ' || line.at(i) == u'\t'))
                    ++i;
            } else {
                out.append(c);
                ++i;
            }
        }
        // Trailing tabs are dropped so they do not count as a field.
        while (out.endsWith(u'\t'))
            out.chop(1);
        line = out;
        const qsizetype t1 = line.indexOf(u'\t') + 1; // 1-based, 0 = none
        const qsizetype s = line.indexOf(u';') + 1;
        // Tabs after the first ';' do not widen the columns. t1 < s also holds for t1 = 0, so a
        // line with a ';' but no tab still counts, adding column 0.
        if (s == 0 || t1 < s) {
            col1 = std::max(col1, t1);
            const qsizetype t2 = t1 > 0 ? line.indexOf(u'\t', t1) + 1 : 0;
            col2 = std::max(col2, t2);
        }
    }
    // Padding after the widest fields: two columns after the label and six after the instruction.
    col1 += 2;
    col2 += 6;

    // Pass 2: label and instruction columns.
    qsizetype semiCol = 0;
    for (QString &line : lines) {
        if (line.isEmpty())
            continue;
        for (qsizetype col : {col1, col2}) {
            const qsizetype t = line.indexOf(u'\t') + 1;
            // The tab becomes col - t blanks, so the next field starts at 1-based column col; e.g.
            // "lbl\tmov" with col1 = 6 becomes "lbl  mov". A tab at or beyond the column is left
            // alone.
            if (t > 0 && t < col)
                line.replace(t - 1, 1, QString(col - t, u' '));
        }
        // Tabs that no column reached become single blanks.
        line.replace(u'\t', u' ');
        // semiCol is the rightmost last ';' over all lines.
        semiCol = std::max(semiCol, line.lastIndexOf(u';') + 1);
    }

    // Pass 3: comments in one column.
    for (QString &line : lines) {
        const qsizetype s = line.lastIndexOf(u';') + 1;
        // Only a last ';' right of col1 is moved out to semiCol; a ';' at or before col1, such as
        // a comment starting the line, stays put.
        if (s > col1 && s < semiCol)
            line.insert(s - 1, QString(semiCol - s, u' '));
    }
}
