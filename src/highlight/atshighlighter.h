/*
 * Declares the ATS BASIC lexer, a Highlighter that classifies one token per next() call and looks
 * words up in a table of keyword chains indexed by hashOf. It keeps no state between lines:
 * range() is always 0, and setRange and resetRange do nothing.
 */
#pragma once

#include "highlight/highlighter.h"

#include <vector>

// ATS BASIC: a keyword-table lexer, not case-sensitive.
class AtsHighlighter : public Highlighter {
    Q_OBJECT
public:
    // These values are both what tokenKind() returns and the kinds stored with keywords.
    // keywordsOfKind compares them with its int argument.
    enum TokenKind : int {
        Tkcomment, Tkidentifier, Tkkey, Tknull, Tknumber, Tkspace, Tkstring, Tksymbol, Tkunknown, Tkparameter,
        Tkregister, Tkoperands
    };
    static constexpr quint32 bucketCount = 4561;
    static quint32 hashOf(QStringView word);

    explicit AtsHighlighter(QObject *parent = nullptr);

    void next() override;
    int tokenKind() const override { return fTokenID; }
    HighlighterAttribute *tokenAttribute() const override;
    int range() const override { return 0; }
    void setRange(int) override {}
    void resetRange() override {}
    HighlighterAttribute *defaultAttribute(int index) const override;
    QString languageName() const override { return QStringLiteral("ATS BASIC"); }
    QString keywordsOfKind(int tokenKind) const override;

private:
    // The word is stored lower-cased, and lookup compares it with the text ignoring case.
    struct Entry {
        QString word; // lower-cased
        TokenKind kind;
    };
    void addWords(const char *list, TokenKind kind);
    TokenKind lookup(QStringView word) const;

    // Holds one chain per hash bucket, each ordered by ascending word length.
    std::vector<std::vector<Entry>> fKeywords;
    // The kind of the token most recently found by next().
    TokenKind fTokenID = Tkunknown;
    HighlighterAttribute *fCommentAttri;
    HighlighterAttribute *fIdentifierAttri;
    HighlighterAttribute *fKeyAttri;
    HighlighterAttribute *fNumberAttri;
    HighlighterAttribute *fSpaceAttri;
    HighlighterAttribute *fStringAttri;
    HighlighterAttribute *fSymbolAttri;
    HighlighterAttribute *m_parameterAttri;
    HighlighterAttribute *m_registerAttri;
    HighlighterAttribute *m_operandsAttri;
};
