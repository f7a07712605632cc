/*
 * Declares a highlighter for ATS BASIC that sorts words by looking them up in a keyword table of
 * lower-cased words. The table is kept in buckets picked by hashOf, and each entry pairs a word
 * with its token kind. Next advances over one token, and GetTokenKind and GetTokenAttribute report
 * the last one.
 */
#pragma once

#include "highlight/synhighlighter.h"

#include <vector>

// ATS BASIC: a keyword-table lexer, not case-sensitive.
class Tsynhighlighterats : public SynCustomHighlighter {
    Q_OBJECT
public:
    enum Ttktokenkind : int {
        Tkcomment, Tkidentifier, Tkkey, Tknull, Tknumber, Tkspace, Tkstring, Tksymbol, Tkunknown, Tkparameter,
        Tkregister, Tkoperands
    };
    static constexpr quint32 bucketCount = 4561;
    static quint32 hashOf(QStringView word);

    explicit Tsynhighlighterats(QObject *parent = nullptr);

    void Next() override;
    int GetTokenKind() const override { return fTokenID; }
    SynHighlighterAttribute *GetTokenAttribute() const override;
    // The range is always 0 and setting it does nothing, so no state carries from one line into
    // the next.
    int GetRange() const override { return 0; }
    void SetRange(int) override {}
    void ResetRange() override {}
    SynHighlighterAttribute *GetDefaultAttribute(int index) const override;
    QString GetLanguageName() const override { return QStringLiteral("ATS BASIC"); }
    QString GetKeyWords(int tokenKind) const override;

private:
    struct Entry {
        QString word; // lower-cased
        Ttktokenkind kind;
    };
    void addWords(const char *list, Ttktokenkind kind);
    Ttktokenkind lookup(QStringView word) const;

    // Buckets of entries; words that hash alike share one inner vector.
    std::vector<std::vector<Entry>> fKeywords;
    Ttktokenkind fTokenID = Tkunknown;
    SynHighlighterAttribute *fCommentAttri;
    SynHighlighterAttribute *fIdentifierAttri;
    SynHighlighterAttribute *fKeyAttri;
    SynHighlighterAttribute *fNumberAttri;
    SynHighlighterAttribute *fSpaceAttri;
    SynHighlighterAttribute *fStringAttri;
    SynHighlighterAttribute *fSymbolAttri;
    SynHighlighterAttribute *Fparamattri;
    SynHighlighterAttribute *Fregisterattri;
    SynHighlighterAttribute *Foperandsattri;
};
