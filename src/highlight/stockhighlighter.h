#pragma once

#include "highlight/highlighter.h"

#include <QByteArray>
#include <QFont>
#include <QList>
#include <QPointer>
#include <Qsci/qscilexer.h>
#include <functional>

class QsciScintilla;

// The shared catalogue object of a language that Scintilla lexes itself (a QScintilla lexer
// class or a lexer of the library chosen by name). It carries the language's attributes;
// each attribute colours a set of the lexer's style numbers. Every editor gets its own
// QsciLexer from createLexer(), which follows the attributes whenever they change.
class StockHighlighter : public Highlighter {
    Q_OBJECT
public:
    using LexerFactory = std::function<QsciLexer *(QObject *parent)>;
    StockHighlighter(const QString &languageName, const QString &defaultFilter, LexerFactory factory,
                        QObject *parent = nullptr);

    // "Name:1,2,3;Other@Slot:4" adds attributes in order; "Key" starts bold, "Comment"
    // italic. "@Slot" names the colour slot of an extra attribute.
    void addStyledAttributes(const QString &table);
    // Extra attributes and their colour slots: "Name=Slot;...".
    QString extraSlots() const { return m_extras; }
    QList<int> stylesOf(const HighlighterAttribute *a) const;

    QsciLexer *createLexer(QObject *parent) const;

    // The lexer does the scanning; the token contract sees one identifier token per line.
    void next() override;
    int tokenKind() const override { return 0; }
    HighlighterAttribute *tokenAttribute() const override;
    int range() const override { return 0; }
    void setRange(int) override {}
    void resetRange() override {}
    QString languageName() const override { return m_name; }
    HighlighterAttribute *defaultAttribute(int index) const override;
    QString keywordsOfKind(int tokenKind) const override;

private:
    QString m_name;
    LexerFactory m_factory;
    QList<QList<int>> m_styles; // parallel to the attributes
    QString m_extras;
};

// A lexer of the Scintilla library chosen by its name, with its keyword lists.
class BundledLexer : public QsciLexer {
    Q_OBJECT
public:
    BundledLexer(const char *lexerName, QList<QByteArray> keywordSets, bool caseSensitive, QObject *parent);
    const char *language() const override { return m_name.constData(); }
    const char *lexer() const override { return m_name.constData(); }
    const char *keywords(int set) const override;
    QString description(int style) const override;
    bool caseSensitive() const override { return m_caseSensitive; }

private:
    QByteArray m_name;
    QList<QByteArray> m_keywords;
    bool m_caseSensitive;
};

// The lexer for one editor showing the shared highlighter h (ours or a stock one).
QsciLexer *makeEditorLexer(Highlighter *h, QObject *parent);
// Sets the base font of an editor's lexer; attribute styles stay on top of it.
void setEditorLexerFont(QsciLexer *lexer, const QFont &font);
// Under a lexer the editor's own background is ignored: this hands it to the lexer, so
// every style without a background of its own shows it.
void setEditorLexerPaper(QsciLexer *lexer, const QColor &paper);
// The shared highlighter behind an editor's lexer, or null.
Highlighter *highlighterOfLexer(QsciLexer *lexer);
// The style numbers in which an editor's lexer shows strings, character literals and
// comments (ours and stock lexers alike); empty without a lexer.
QList<int> literalStyles(QsciLexer *lexer);
