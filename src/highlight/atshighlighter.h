#pragma once

#include "highlight/highlighter.h"

#include <vector>

// ATS BASIC: a keyword-table lexer, not case-sensitive.
class AtsHighlighter : public Highlighter {
    Q_OBJECT
public:
    enum Ttktokenkind : int {
        Tkcomment, Tkidentifier, Tkkey, Tknull, Tknumber, Tkspace, Tkstring, Tksymbol, Tkunknown, Tkparameter,
        Tkregister, Tkoperands
    };
    static constexpr quint32 bucketCount = 4561;
    static quint32 hashOf(QStringView word);

    explicit AtsHighlighter(QObject *parent = nullptr);

    void Next() override;
    int GetTokenKind() const override { return fTokenID; }
    HighlighterAttribute *GetTokenAttribute() const override;
    int GetRange() const override { return 0; }
    void SetRange(int) override {}
    void ResetRange() override {}
    HighlighterAttribute *GetDefaultAttribute(int index) const override;
    QString GetLanguageName() const override { return QStringLiteral("ATS BASIC"); }
    QString GetKeyWords(int tokenKind) const override;

private:
    struct Entry {
        QString word; // lower-cased
        Ttktokenkind kind;
    };
    void addWords(const char *list, Ttktokenkind kind);
    Ttktokenkind lookup(QStringView word) const;

    std::vector<std::vector<Entry>> fKeywords;
    Ttktokenkind fTokenID = Tkunknown;
    HighlighterAttribute *fCommentAttri;
    HighlighterAttribute *fIdentifierAttri;
    HighlighterAttribute *fKeyAttri;
    HighlighterAttribute *fNumberAttri;
    HighlighterAttribute *fSpaceAttri;
    HighlighterAttribute *fStringAttri;
    HighlighterAttribute *fSymbolAttri;
    HighlighterAttribute *Fparamattri;
    HighlighterAttribute *Fregisterattri;
    HighlighterAttribute *Foperandsattri;
};
