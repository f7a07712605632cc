/*
 * Splits a line of TeX into tokens one at a time: next() reads the token at m_run and sets m_kind,
 * and tokenAttribute() maps that kind to one of the attributes the constructor registers. Whether
 * the scanner is in inline math, display math or plain text is kept in m_range. The delimiter
 * scanners change m_range, and it carries over to the next line, so a formula opened on one line
 * keeps being coloured as math on the following lines.
 */
#include "highlight/texhighlighter.h"

namespace {
bool isAsciiLetter(char16_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Characters with a meaning of their own outside groups and control sequences.
bool isSpecial(char16_t c)
{
    return c == '&' || c == '~' || c == '^' || c == '_' || c == '#';
}
} // namespace

TexHighlighter::TexHighlighter(QObject *parent) : Highlighter(parent)
{
    // Storage names stay those colour schemes already use for TeX.
    m_comment = addAttribute(QStringLiteral("Comment"), QStringLiteral("Comment"), fsItalic);
    m_space = addAttribute(QStringLiteral("Space"), QStringLiteral("Space"));
    m_symbol = addAttribute(QStringLiteral("Symbol"), QStringLiteral("Symbol"));
    m_math = addAttribute(QStringLiteral("Mathmode"), QStringLiteral("Math mode"));
    m_text = addAttribute(QStringLiteral("Text"), QStringLiteral("Text"));
    m_control = addAttribute(QStringLiteral("ControlSequence"), QStringLiteral("Control sequence"), fsBold);
    m_brace = addAttribute(QStringLiteral("Brace"), QStringLiteral("Brace"));
    m_bracket = addAttribute(QStringLiteral("Bracket"), QStringLiteral("Bracket"));
    setDefaultFilter(QStringLiteral("TeX Files (*.tex)|*.tex"));
}

bool TexHighlighter::isIdentChar(QChar c) const
{
    return c.isLetter();
}

HighlighterAttribute *TexHighlighter::defaultAttribute(int index) const
{
    // Index 3 has no attribute here and returns null, as does any index above 5.
    switch (index) {
    case 0: return m_comment;
    case 1: return m_text;
    case 2: return m_control;
    case 4: return m_space;
    case 5: return m_symbol;
    default: return nullptr;
    }
}

HighlighterAttribute *TexHighlighter::tokenAttribute() const
{
    switch (m_kind) {
    case tkSpace: return m_space;
    case tkText: return m_text;
    case tkComment: return m_comment;
    case tkControl: return m_control;
    case tkBrace: return m_brace;
    case tkBracket: return m_bracket;
    case tkSymbol: return m_symbol;
    case tkMath: return m_math;
    default: return nullptr;
    }
}

void TexHighlighter::scanControlSequence()
{
    // "\word" or "\x" for one other character; "\(" "\)" "\[" "\]" switch math on and off.
    ++m_run;
    // A backslash at the end of the line stays a one-character token.
    if (m_run >= m_lineLength)
        return;
    const char16_t c = ch(m_run);
    if (isAsciiLetter(c)) {
        while (m_run < m_lineLength && isAsciiLetter(ch(m_run)))
            ++m_run;
        return;
    }
    ++m_run;
    // Example: in text "\(" switches to inline math, while a closer of the wrong kind, such as
    // "\)" in display math, consumes two characters and leaves the range alone.
    if (c == '(' && m_range == rsText)
        m_range = rsMath;
    else if (c == '[' && m_range == rsText)
        m_range = rsDisplayMath;
    else if ((c == ')' && m_range == rsMath) || (c == ']' && m_range == rsDisplayMath))
        m_range = rsText;
}

void TexHighlighter::scanMathDelimiter()
{
    // In text "$$" opens display math and "$" opens inline math; inside either kind of math, "$"
    // or "$$" returns to text.
    const bool twice = m_run + 1 < m_lineLength && ch(m_run + 1) == '$';
    m_run += twice ? 2 : 1;
    if (m_range == rsText)
        m_range = twice ? rsDisplayMath : rsMath;
    else
        m_range = rsText;
}

void TexHighlighter::next()
{
    m_tokenPos = m_run;
    if (m_run >= m_lineLength) {
        m_kind = tkNull;
        ++m_run;
        return;
    }
    const char16_t c = ch(m_run);
    // A comment is checked before math, so "%" ends the token and the line even inside a formula.
    if (c == '%') {
        m_kind = tkComment;
        m_run = m_lineLength;
        return;
    }
    if (c <= 32) {
        m_kind = tkSpace;
        while (m_run < m_lineLength && ch(m_run) <= 32)
            ++m_run;
        return;
    }
    if (c == '\\') {
        // The range is read before the scan because a closing "\)" already sets it back to text,
        // and the closer must still be coloured as math.
        const bool inMath = m_range != rsText;
        scanControlSequence();
        // Inside math a control word is part of the formula; the delimiters themselves
        // are coloured as math too.
        m_kind = inMath || m_range != rsText ? tkMath : tkControl;
        return;
    }
    if (c == '$') {
        scanMathDelimiter();
        m_kind = tkMath;
        return;
    }
    // Inside math everything up to the next space, comment, backslash or dollar is one math token,
    // braces included.
    if (m_range != rsText) {
        m_kind = tkMath;
        while (m_run < m_lineLength && ch(m_run) > 32 && ch(m_run) != '%' && ch(m_run) != '\\' && ch(m_run) != '$')
            ++m_run;
        return;
    }
    ++m_run;
    if (c == '{' || c == '}') {
        m_kind = tkBrace;
        return;
    }
    if (c == '[' || c == ']') {
        m_kind = tkBracket;
        return;
    }
    if (isSpecial(c)) {
        m_kind = tkSymbol;
        return;
    }
    m_kind = tkText;
    while (m_run < m_lineLength) {
        const char16_t d = ch(m_run);
        if (d <= 32 || d == '%' || d == '\\' || d == '$' || d == '{' || d == '}' || d == '[' || d == ']'
            || isSpecial(d))
            break;
        ++m_run;
    }
}
