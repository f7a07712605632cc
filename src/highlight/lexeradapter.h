#pragma once

#include "highlight/highlighter.h"

#include <Qsci/qscilexercustom.h>
#include <QByteArray>
#include <QPointer>
#include <vector>

class QsciScintilla;

// Runs one of our own highlighters in a QsciScintilla. The highlighter is the language's
// shared catalogue object; each editor gets its own adapter (a QsciLexer serves one editor).
// Styling is lazy: only what Scintilla asks for is styled, each line's end range is kept in
// the line state, and styling goes on past the requested end while a line's end range
// differs from what was stored for it before.
// Style 0 is the default style; attribute i of the highlighter is style i + 1.
class LexerAdapter : public QsciLexerCustom {
    Q_OBJECT
public:
    explicit LexerAdapter(Highlighter *highlighter, QObject *parent = nullptr);
    ~LexerAdapter() override;

    Highlighter *highlighter() const { return m_highlighter; }

    const char *language() const override;
    QString description(int style) const override;
    QColor defaultColor(int style) const override;
    QColor defaultPaper(int style) const override;
    QFont defaultFont(int style) const override;
    bool defaultEolFill(int style) const override;
    const char *wordCharacters() const override;
    void styleText(int start, int end) override;
    // A font for all styles (style -1) is the base font: each attribute keeps its own
    // bold, italic, underline and strike-out on it.
    void setFont(const QFont &f, int style = -1) override;

    static int styleForAttribute(int attributeIndex) { return attributeIndex + 1; }
    // Scintilla styles cannot strike text out: struck-out attributes get this indicator.
    static constexpr int strikeIndicator = 29;
    static QColor toQColor(quint32 bgr);

    // Hands the attributes' colours and fonts (and the default paper) to the styles again.
    void highlighterChanged();

private:
    int styleLines(int firstLine, int lastLine);

    QPointer<Highlighter> m_highlighter;
    QByteArray m_language;
    QByteArray m_wordChars;
    std::vector<HighlightToken> m_tokens;
    QString m_line;
    std::vector<int> m_byteOffsets; // UTF-16 index -> byte offset within the line
    QByteArray m_styles;
    std::vector<std::pair<long, long>> m_struck; // start, length
    bool m_strikeUsed = false;
};
