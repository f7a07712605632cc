#pragma once

#include "highlight/highlighter.h"

#include <QHash>

// The R language: case-sensitive, large word tables, strings that may go on over lines.
class RHighlighter : public Highlighter {
    Q_OBJECT
public:
    enum TokenKind : int {
        tkComment, tkIdentifier, tkKey, tkNull, tkNumber, tkSpace, tkString, tkSymbol, tkNonKeyword, tkModifier,
        tkTrippleQuotedString, tkSystemDefined, tkHex, tkOct, tkFloat, tkUnknown
    };
    enum RangeState : int { rsANil, rsComment, rsUnKnown, rsMultilineString, rsMultilineString2, rsMultilineString3 };

    explicit RHighlighter(QObject *parent = nullptr);

    void next() override;
    int tokenKind() const override { return m_tokenId; }
    HighlighterAttribute *tokenAttribute() const override;
    // The range and, for a continued quoted string, its quote character (bits 8-23).
    int range() const override { return int(fRange) | (int(fStringStarter) << 8); }
    void setRange(int value) override;
    void resetRange() override { fRange = rsUnKnown; fStringStarter = 0; }
    HighlighterAttribute *defaultAttribute(int index) const override;
    QString languageName() const override { return QStringLiteral("R"); }
    bool isIdentChar(QChar c) const override;
    QString keywordsOfKind(int tokenKind) const override;

    // Reads one word per line from `fileName` (when it exists) and adds them with `kind`
    // to the table, or replaces the table with them.
    bool loadExternalKeyWords(const QString &fileName, TokenKind kind, bool add);
    // The kind a word has in the table, or -1.
    int keywordKind(const QString &word) const { return m_keywords.value(word, -1); }

    HighlighterAttribute *stringAttri() const { return fStringAttri; }
    HighlighterAttribute *commentAttri() const { return fCommentAttri; }

private:
    void addWords(const char *const *words, int count, TokenKind kind);
    void stringProc();
    void continueString();
    void numberProc();
    void wordProc();
    bool escaped(int pos) const;

    RangeState fRange = rsUnKnown;
    char16_t fStringStarter = 0;
    TokenKind m_tokenId = tkUnknown;
    QHash<QString, int> m_keywords;

    HighlighterAttribute *fStringAttri;
    HighlighterAttribute *fDocStringAttri;
    HighlighterAttribute *fNumberAttri;
    HighlighterAttribute *fHexAttri;
    HighlighterAttribute *fOctalAttri;
    HighlighterAttribute *fFloatAttri;
    HighlighterAttribute *fKeyAttri;
    HighlighterAttribute *fNonKeyAttri;
    HighlighterAttribute *fModifierAttri;
    HighlighterAttribute *fSystemAttri;
    HighlighterAttribute *fSymbolAttri;
    HighlighterAttribute *fCommentAttri;
    HighlighterAttribute *fIdentifierAttri;
    HighlighterAttribute *fSpaceAttri;
    HighlighterAttribute *fErrorAttri;
};
