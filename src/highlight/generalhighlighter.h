/*
 * Declares the token kinds, comment-style bit set, range states and quote modes of the general
 * scanner, and GeneralHighlighter, which applies them. Configuration goes in through the list
 * setters, setComments, setDetectPreprocessor, setStringDelim and setIdentifierChars. Scanning
 * runs through next(), whose per-character ...Proc helpers are protected so a subclass can call
 * them alongside its own presetRule.
 */
#pragma once

#include "highlight/highlighter.h"

#include <functional>
#include <vector>

// tokenKind() returns these values as plain ints; keywordsOfKind answers only for TkKey.
enum TokenKind : int {
    TkComment, TkIdentifier, TkKey, TkNull, TkNumber, TkPreprocessor, TkSpace, TkString, TkSymbol,
    TkUnknown, Tkparameter, Tksysvariables, Tkoperands
};
enum CommentStyle : int { CsAnsiStyle, CsPasStyle, CsCStyle, CsAsmStyle, CsBasStyle, CsCPPStyle };
// Bit n for CommentStyle n.
using CommentStyles = quint8;
// CsCStyle gives 4 and CsCPPStyle 32, so all six styles fit the eight bits of CommentStyles.
constexpr CommentStyles commentBit(CommentStyle s) { return CommentStyles(1u << s); }
// RsAnsi, RsPasStyle and RsCStyle mean the line begins inside an open comment of that kind; RsANil
// and RsUnKnown scan normally.
enum RangeState : int { RsANil, RsAnsi, RsPasStyle, RsCStyle, RsUnKnown };
// An accepted quote opens a string, which then closes only on that same character.
enum StringDelimiter : int { SdSingleQuote, SdDoubleQuote, SdSingleAndDoubleQuote };

// The configurable highlighter behind every user-defined language.
class GeneralHighlighter : public Highlighter {
    Q_OBJECT
public:
    // ASCII letters, digits and '_'.
    static const QString DefaultIdentChars;

    explicit GeneralHighlighter(QObject *parent = nullptr);
    ~GeneralHighlighter() override;

    void next() override;
    int tokenKind() const override { return m_tokenId; }
    TokenKind tokenId() const { return m_tokenId; }
    HighlighterAttribute *tokenAttribute() const override;
    int range() const override { return m_range; }
    // Values outside RsANil..RsUnKnown become RsUnKnown, so setRange(9) leaves the scanner in its
    // normal state.
    void setRange(int value) override { m_range = RangeState(value >= RsANil && value <= RsUnKnown ? value : RsUnKnown); }
    void resetRange() override { m_range = RsUnKnown; }
    HighlighterAttribute *defaultAttribute(int index) const override;
    QString languageName() const override { return m_languageName; }
    // Always "General", even after setLanguageName changes languageName().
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
    // The lists come back upper-cased, de-duplicated and in case-insensitive order.
    const QStringList &keyWords() const { return m_keyWords; }
    const QStringList &parameters() const { return m_parameters; }
    const QStringList &sysvariables() const { return m_sysvariables; }
    const QStringList &operands() const { return m_operands; }

    CommentStyles comments() const { return m_comments; }
    void setComments(CommentStyles value);
    bool detectPreprocessor() const { return m_detectPreprocessor; }
    void setDetectPreprocessor(bool value);
    StringDelimiter stringDelim() const { return m_stringDelim; }
    void setStringDelim(StringDelimiter value) { m_stringDelim = value; }
    QString identifierChars() const { return m_identChars; }
    void setIdentifierChars(const QString &value);
    void setLanguageName(const QString &value) { m_languageName = value; }
    // The base class's default filter, which the constructor sets to the all-files entry.
    QString filter() const { return defaultFilter(); }
    void setFilter(const QString &value) { setDefaultFilter(value); }
    // Lets an unclosed string run across LF and CR until its closer or NUL.
    bool stringMultiLine = false;

    // Called with every attribute tokenAttribute returns.
    std::function<void(HighlighterAttribute *&)> onGetTokenAttribute;

    HighlighterAttribute *commentAttri() const { return m_commentAttri; }
    HighlighterAttribute *identifierAttri() const { return m_identifierAttri; }
    HighlighterAttribute *keyAttri() const { return m_keyAttri; }
    HighlighterAttribute *numberAttri() const { return m_numberAttri; }
    HighlighterAttribute *spaceAttri() const { return m_spaceAttri; }
    HighlighterAttribute *stringAttri() const { return m_stringAttri; }
    HighlighterAttribute *symbolAttri() const { return m_symbolAttri; }
    HighlighterAttribute *preprocessorAttri() const { return m_preprocessorAttri; }
    HighlighterAttribute *parameterAttri() const { return m_parameterAttri; }
    HighlighterAttribute *sysvariableAttri() const { return m_sysvariableAttri; }
    HighlighterAttribute *operandsAttri() const { return m_operandsAttri; }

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

    // Visible to subclasses: a presetRule that makes a token sets m_tokenId, and m_range carries
    // an open comment to the next line.
    RangeState m_range = RsUnKnown;
    TokenKind m_tokenId = TkUnknown;

private:
    void setList(QStringList &target, std::vector<QString> &lower, QStringList *list);
    // Expects the word lower-cased and the vector sorted in case-sensitive QString order, as
    // setList leaves it.
    static bool inList(const std::vector<QString> &lower, QStringView lowerWord);

    QString m_identChars;
    // One flag per ASCII code unit, filled by setIdentifierChars with index 0 always false.
    bool m_identAscii[128];
    // Each is set once by the constructor through addAttribute.
    HighlighterAttribute *m_commentAttri;
    HighlighterAttribute *m_identifierAttri;
    HighlighterAttribute *m_keyAttri;
    HighlighterAttribute *m_numberAttri;
    HighlighterAttribute *m_spaceAttri;
    HighlighterAttribute *m_stringAttri;
    HighlighterAttribute *m_symbolAttri;
    HighlighterAttribute *m_preprocessorAttri;
    HighlighterAttribute *m_parameterAttri;
    HighlighterAttribute *m_sysvariableAttri;
    HighlighterAttribute *m_operandsAttri;
    QString m_languageName;
    QStringList m_keyWords;
    QStringList m_parameters;
    QStringList m_sysvariables;
    QStringList m_operands;
    // Lower-cased, sorted copies for the scanner, which sees the line lower-cased.
    std::vector<QString> m_keysLower, m_paramLower, m_sysLower, m_operandsLower;
    // No comment style by default, so '(', '{', '/' and ';' scan as symbols until setComments adds
    // bits.
    CommentStyles m_comments = 0;
    // Single quote only by default, so a double quote scans as an unknown token.
    StringDelimiter m_stringDelim = SdSingleQuote;
    // Off by default, so '#' starts a string token with its digits.
    bool m_detectPreprocessor = false;
};
