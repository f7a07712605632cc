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

    void Next() override;
    int GetTokenKind() const override { return FTokenID; }
    TtkTokenKind GetTokenID() const { return FTokenID; }
    HighlighterAttribute *GetTokenAttribute() const override;
    int GetRange() const override { return FRange; }
    void SetRange(int value) override { FRange = RangeState(value >= RsANil && value <= RsUnKnown ? value : RsUnKnown); }
    void ResetRange() override { FRange = RsUnKnown; }
    HighlighterAttribute *GetDefaultAttribute(int index) const override;
    QString GetLanguageName() const override { return Flanguagename; }
    QString GetFriendlyLanguageName() const override { return QStringLiteral("General"); }
    bool IsIdentChar(QChar c) const override;
    bool IsWordBreakChar(QChar c) const override;
    QString GetKeyWords(int tokenKind) const override;

    QChar GetCharBeforeToken(int offset) const;
    QChar GetCharAfterToken(int offset) const;

    bool IsKeyword(const QString &aKeyword) const;
    bool IsOperand(const QString &aKeyword) const;
    bool IsParameter(const QString &aKeyword) const;
    bool IsSysvariable(const QString &aKeyword) const;
    bool IsStringDelim(QChar c) const;

    // The setters upper-case the caller's list in place (a null list empties the word list).
    void SetKeyWords(QStringList *list);
    void SetParameter(QStringList *list);
    void SetSysvariables(QStringList *list);
    void SetOperands(QStringList *list);
    // Convenience for code that does not need its list back.
    void setKeyWordList(QStringList list) { SetKeyWords(&list); }
    void setParameterList(QStringList list) { SetParameter(&list); }
    void setSysvariableList(QStringList list) { SetSysvariables(&list); }
    void setOperandList(QStringList list) { SetOperands(&list); }
    const QStringList &KeyWords() const { return FKeyWords; }
    const QStringList &Parameter() const { return FParameter; }
    const QStringList &Sysvariables() const { return Fsysvariables; }
    const QStringList &Operands() const { return FOperands; }

    CommentStyles Comments() const { return FComments; }
    void SetComments(CommentStyles value);
    bool DetectPreprocessor() const { return FDetectPreprocessor; }
    void SetDetectPreprocessor(bool value);
    TStringDelim StringDelim() const { return FStringDelim; }
    void SetStringDelim(TStringDelim value) { FStringDelim = value; }
    QString IdentifierChars() const { return FIdentChars; }
    void SetIdentifierChars(const QString &value);
    void SetLanguageName(const QString &value) { Flanguagename = value; }
    QString Filter() const { return GetDefaultFilter(); }
    void SetFilter(const QString &value) { SetDefaultFilter(value); }
    bool StringMultiLine = false;

    // Called with every attribute GetTokenAttribute returns.
    std::function<void(HighlighterAttribute *&)> OnGetTokenAttribute;

    HighlighterAttribute *CommentAttri() const { return FCommentAttri; }
    HighlighterAttribute *IdentifierAttri() const { return FIdentifierAttri; }
    HighlighterAttribute *KeyAttri() const { return FKeyAttri; }
    HighlighterAttribute *NumberAttri() const { return FNumberAttri; }
    HighlighterAttribute *SpaceAttri() const { return FSpaceAttri; }
    HighlighterAttribute *StringAttri() const { return FStringAttri; }
    HighlighterAttribute *SymbolAttri() const { return FSymbolAttri; }
    HighlighterAttribute *PreprocessorAttri() const { return FPreprocessorAttri; }
    HighlighterAttribute *Parameterattri() const { return Fparamattri; }
    HighlighterAttribute *Sysvariableattri() const { return FSysvariableattri; }
    HighlighterAttribute *Operandsattri() const { return Foperandsattri; }

protected:
    // Lets presets add their own rules before the general ones; true when a token was made.
    virtual bool presetRule() { return false; }

    void AnsiProc();
    void PasStyleProc();
    void CStyleProc();
    void ScanCommentTo(const char16_t *closing);
    void SpaceProc();
    void CRProc();
    void LFProc();
    void NullProc();
    void HashProc();
    void HexProc();
    void RoundOpenProc();
    void SlashProc();
    void NumberProc();
    void SemicolonProc();
    void IdentProc();
    void BraceOpenProc();
    void StringProc();
    void UnknownProc();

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
