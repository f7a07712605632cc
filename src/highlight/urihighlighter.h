#pragma once

#include "highlight/highlighter.h"

// Plain text with links: web, mail and file addresses stand out from the text around them.
class UriHighlighter : public Highlighter {
    Q_OBJECT
public:
    enum TokenKind : int { tkNull, tkSpace, tkText, tkURI };

    explicit UriHighlighter(QObject *parent = nullptr);

    void Next() override;
    int GetTokenKind() const override { return m_kind; }
    HighlighterAttribute *GetTokenAttribute() const override;
    int GetRange() const override { return 0; }
    void SetRange(int) override {}
    void ResetRange() override {}
    HighlighterAttribute *GetDefaultAttribute(int index) const override;
    QString GetLanguageName() const override { return QStringLiteral("URI"); }

    // Length of the address starting at `pos` of `line` (lower-cased), 0 when none starts there.
    static int addressLength(const QChar *line, int len, int pos);

private:
    TokenKind m_kind = tkNull;
    HighlighterAttribute *fIdentifierAttri;
    HighlighterAttribute *fSpaceAttri;
    HighlighterAttribute *fURIAttri;
    HighlighterAttribute *fVisitedURIAttri;
};
