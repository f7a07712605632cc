#pragma once

#include "highlight/highlighter.h"

// Plain text with links: web, mail and file addresses stand out from the text around them.
class UriHighlighter : public Highlighter {
    Q_OBJECT
public:
    enum TokenKind : int { tkNull, tkSpace, tkText, tkURI };

    explicit UriHighlighter(QObject *parent = nullptr);

    void next() override;
    int tokenKind() const override { return m_kind; }
    HighlighterAttribute *tokenAttribute() const override;
    int range() const override { return 0; }
    void setRange(int) override {}
    void resetRange() override {}
    HighlighterAttribute *defaultAttribute(int index) const override;
    QString languageName() const override { return QStringLiteral("URI"); }

    // Length of the address starting at `pos` of `line` (lower-cased), 0 when none starts there.
    static int addressLength(const QChar *line, int len, int pos);

private:
    TokenKind m_kind = tkNull;
    HighlighterAttribute *fIdentifierAttri;
    HighlighterAttribute *fSpaceAttri;
    HighlighterAttribute *fURIAttri;
    HighlighterAttribute *fVisitedURIAttri;
};
