#pragma once

#include "highlight/highlighter.h"

#include <functional>
#include <vector>

enum TtkTokenKind : int {
    TkComment, TkIdentifier, TkKey, TkNull, TkNumber, TkPreprocessor, TkSpace, TkString, TkSymbol,
    TkUnknown, Tkparameter, Tksysvariables, Tkoperands
};
enum TCommentStyle : int { CsAnsiStyle, CsPasStyle, CsCStyle, CsAsmStyle, CsBasStyle, CsCPPStyle };
// Bit n for TCommentStyle n.
using CommentStyles = quint8;
constexpr CommentStyles commentBit(TCommentStyle s) { return CommentStyles(1u << s); }
enum RangeState : int { RsANil, RsAnsi, RsPasStyle, RsCStyle, RsUnKnown };
enum TStringDelim : int { SdSingleQuote, SdDoubleQuote, SdSingleAndDoubleQuote };

// The configurable highlighter behind every user-defined language.
class GeneralHighlighter : public Highlighter {
    Q_OBJECT
public:
    static const QString DefaultIdentChars;

    explicit GeneralHighlighter(QObject *parent = nullptr);
    ~GeneralHighlighter() override;

    void next() override;
    int tokenKind() const override { return FTokenID; }
    TtkTokenKind tokenId() const { return FTokenID; }
    HighlighterAttribute *tokenAttribute() const override;
    int range() const override { return FRange; }
    void setRange(int value) override { FRange = RangeState(value >= RsANil && value <= RsUnKnown ? value : RsUnKnown); }
    void resetRange() override { FRange = RsUnKnown; }
    HighlighterAttribute *defaultAttribute(int index) const override;
    QString languageName() const override { return Flanguagename; }
    QString friendlyLanguageName() const override { return QStringLiteral("General"); }
    bool isIdentChar(QChar c) const override;
    bool isWordBreakChar(QChar c) const override;
    QString keywordsOfKind(int tokenKind) const override;

    QChar charBeforeToken(int offset) const;
    QChar charAfterToken(int offset) const;

    bool isKeyword(const QString &aKeyword) const;
    bool isOperand(const QString &aKeyword) const;
    bool isParameter(const QString &aKeyword) const;
    bool isSysvariable(const QString &aKeyword) const;
    bool isStringDelim(QChar c) const;

    // The setters upper-case the caller's list in place (a null list empties the word list).
    void setKeyWords(QStringList *list);
    void setParameter(QStringList *list);
    void setSysvariables(QStringList *list);
    void setOperands(QStringList *list);
    // Convenience for code that does not need its list back.
    void setKeyWordList(QStringList list) { setKeyWords(&list); }
    void setParameterList(QStringList list) { setParameter(&list); }
    void setSysvariableList(QStringList list) { setSysvariables(&list); }
    void setOperandList(QStringList list) { setOperands(&list); }
    const QStringList &keyWords() const { return FKeyWords; }
    const QStringList &parameters() const { return FParameter; }
    const QStringList &sysvariables() const { return Fsysvariables; }
    const QStringList &operands() const { return FOperands; }

    CommentStyles comments() const { return FComments; }
    void setComments(CommentStyles value);
    bool detectPreprocessor() const { return FDetectPreprocessor; }
    void setDetectPreprocessor(bool value);
    TStringDelim stringDelim() const { return FStringDelim; }
    void setStringDelim(TStringDelim value) { FStringDelim = value; }
    QString identifierChars() const { return FIdentChars; }
    void setIdentifierChars(const QString &value);
    void setLanguageName(const QString &value) { Flanguagename = value; }
    QString filter() const { return defaultFilter(); }
    void setFilter(const QString &value) { setDefaultFilter(value); }
    bool StringMultiLine = false;

    // Called with every attribute tokenAttribute returns.
    std::function<void(HighlighterAttribute *&)> onGetTokenAttribute;

    HighlighterAttribute *commentAttri() const { return FCommentAttri; }
    HighlighterAttribute *identifierAttri() const { return FIdentifierAttri; }
    HighlighterAttribute *keyAttri() const { return FKeyAttri; }
    HighlighterAttribute *numberAttri() const { return FNumberAttri; }
    HighlighterAttribute *spaceAttri() const { return FSpaceAttri; }
    HighlighterAttribute *stringAttri() const { return FStringAttri; }
    HighlighterAttribute *symbolAttri() const { return FSymbolAttri; }
    HighlighterAttribute *preprocessorAttri() const { return FPreprocessorAttri; }
    HighlighterAttribute *parameterAttri() const { return Fparamattri; }
    HighlighterAttribute *sysvariableAttri() const { return FSysvariableattri; }
    HighlighterAttribute *operandsAttri() const { return Foperandsattri; }

protected:
    // Lets presets add their own rules before the general ones; true when a token was made.
    virtual bool presetRule() { return false; }

    void ansiProc();
    void pasStyleProc();
    void CStyleProc();
    void scanCommentTo(const char16_t *closing);
    void spaceProc();
    void CRProc();
    void LFProc();
    void nullProc();
    void hashProc();
    void hexProc();
    void roundOpenProc();
    void slashProc();
    void numberProc();
    void semicolonProc();
    void identProc();
    void braceOpenProc();
    void stringProc();
    void unknownProc();

    RangeState FRange = RsUnKnown;
    TtkTokenKind FTokenID = TkUnknown;

private:
    void setList(QStringList &target, std::vector<QString> &lower, QStringList *list);
    static bool inList(const std::vector<QString> &lower, QStringView lowerWord);

    QString FIdentChars;
    bool m_identAscii[128];
    HighlighterAttribute *FCommentAttri;
    HighlighterAttribute *FIdentifierAttri;
    HighlighterAttribute *FKeyAttri;
    HighlighterAttribute *FNumberAttri;
    HighlighterAttribute *FSpaceAttri;
    HighlighterAttribute *FStringAttri;
    HighlighterAttribute *FSymbolAttri;
    HighlighterAttribute *FPreprocessorAttri;
    HighlighterAttribute *Fparamattri;
    HighlighterAttribute *FSysvariableattri;
    HighlighterAttribute *Foperandsattri;
    QString Flanguagename;
    QStringList FKeyWords;
    QStringList FParameter;
    QStringList Fsysvariables;
    QStringList FOperands;
    // Lower-cased, sorted copies for the scanner, which sees the line lower-cased.
    std::vector<QString> m_keysLower, m_paramLower, m_sysLower, m_operandsLower;
    CommentStyles FComments = 0;
    TStringDelim FStringDelim = SdSingleQuote;
    bool FDetectPreprocessor = false;
};
