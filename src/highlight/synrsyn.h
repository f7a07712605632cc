#pragma once

#include "highlight/synhighlighter.h"

#include <QHash>

// The R language: case-sensitive, large word tables, strings that may go on over lines.
class TSynRSyn : public SynCustomHighlighter {
    Q_OBJECT
public:
    enum TtkTokenKind : int {
        tkComment, tkIdentifier, tkKey, tkNull, tkNumber, tkSpace, tkString, tkSymbol, tkNonKeyword, tkModifier,
        tkTrippleQuotedString, tkSystemDefined, tkHex, tkOct, tkFloat, tkUnknown
    };
    enum TRangeState : int { rsANil, rsComment, rsUnKnown, rsMultilineString, rsMultilineString2, rsMultilineString3 };

    explicit TSynRSyn(QObject *parent = nullptr);

    void Next() override;
    int GetTokenKind() const override { return FTokenID; }
    SynHighlighterAttribute *GetTokenAttribute() const override;
    // The range and, for a continued quoted string, its quote character (bits 8-23).
    int GetRange() const override { return int(fRange) | (int(fStringStarter) << 8); }
    void SetRange(int value) override;
    void ResetRange() override { fRange = rsUnKnown; fStringStarter = 0; }
    SynHighlighterAttribute *GetDefaultAttribute(int index) const override;
    QString GetLanguageName() const override { return QStringLiteral("R"); }
    bool IsIdentChar(QChar c) const override;
    QString GetKeyWords(int tokenKind) const override;

    // Reads one word per line from `fileName` (when it exists) and adds them with `kind`
    // to the table, or replaces the table with them.
    bool LoadExternalKeyWords(const QString &fileName, TtkTokenKind kind, bool add);
    // The kind a word has in the table, or -1.
    int keywordKind(const QString &word) const { return FKeywords.value(word, -1); }

    SynHighlighterAttribute *stringAttri() const { return fStringAttri; }
    SynHighlighterAttribute *commentAttri() const { return fCommentAttri; }

private:
    void addWords(const char *const *words, int count, TtkTokenKind kind);
    void StringProc();
    void ContinueString();
    void NumberProc();
    void WordProc();
    bool escaped(int pos) const;

    TRangeState fRange = rsUnKnown;
    char16_t fStringStarter = 0;
    TtkTokenKind FTokenID = tkUnknown;
    QHash<QString, int> FKeywords;

    SynHighlighterAttribute *fStringAttri;
    SynHighlighterAttribute *fDocStringAttri;
    SynHighlighterAttribute *fNumberAttri;
    SynHighlighterAttribute *fHexAttri;
    SynHighlighterAttribute *fOctalAttri;
    SynHighlighterAttribute *fFloatAttri;
    SynHighlighterAttribute *fKeyAttri;
    SynHighlighterAttribute *fNonKeyAttri;
    SynHighlighterAttribute *fModifierAttri;
    SynHighlighterAttribute *fSystemAttri;
    SynHighlighterAttribute *fSymbolAttri;
    SynHighlighterAttribute *fCommentAttri;
    SynHighlighterAttribute *fIdentifierAttri;
    SynHighlighterAttribute *fSpaceAttri;
    SynHighlighterAttribute *fErrorAttri;
};
