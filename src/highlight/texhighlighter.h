#pragma once

#include "highlight/highlighter.h"

// TeX and LaTeX: comments, control sequences, groups, options and math. The library's
// TeX lexer colours neither "%" comments nor control words, so TeX has its own.
class TexHighlighter : public Highlighter {
    Q_OBJECT
public:
    enum TokenKind : int { tkNull, tkSpace, tkText, tkComment, tkControl, tkBrace, tkBracket, tkSymbol, tkMath };
    // The range says whether a line starts inside inline or display math.
    enum Range : int { rsText, rsMath, rsDisplayMath };

    explicit TexHighlighter(QObject *parent = nullptr);

    void next() override;
    int tokenKind() const override { return m_kind; }
    HighlighterAttribute *tokenAttribute() const override;
    int range() const override { return m_range; }
    void setRange(int value) override { m_range = value >= rsText && value <= rsDisplayMath ? Range(value) : rsText; }
    void resetRange() override { m_range = rsText; }
    HighlighterAttribute *defaultAttribute(int index) const override;
    QString languageName() const override { return QStringLiteral("TeX"); }
    bool isIdentChar(QChar c) const override;

private:
    void scanControlSequence();
    void scanMathDelimiter();

    TokenKind m_kind = tkNull;
    Range m_range = rsText;
    HighlighterAttribute *m_comment;
    HighlighterAttribute *m_space;
    HighlighterAttribute *m_symbol;
    HighlighterAttribute *m_math;
    HighlighterAttribute *m_text;
    HighlighterAttribute *m_control;
    HighlighterAttribute *m_brace;
    HighlighterAttribute *m_bracket;
};
