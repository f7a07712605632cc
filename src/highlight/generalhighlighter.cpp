/*
 * Implements the scanner for user-defined languages. Each call to next() starts a token at the
 * current run position, picks a ...Proc helper by the open comment range or the first character,
 * moves m_run past one token and records its TokenKind, which tokenAttribute maps to one of the
 * attributes made in the constructor. Multi-line comments carry between lines through m_range, so
 * each line must be scanned with the range its predecessor left. Word lists are kept as upper-case
 * lists plus lower-cased sorted copies that identProc searches without copying the word.
 */
#include "highlight/generalhighlighter.h"

#include <algorithm>

const QString GeneralHighlighter::DefaultIdentChars =
    QStringLiteral("_0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");

GeneralHighlighter::GeneralHighlighter(QObject *parent) : Highlighter(parent)
{
    // Fills the ASCII lookup table before any scanning; m_identAscii has no initialiser of its
    // own.
    setIdentifierChars(DefaultIdentChars);
    // defaultAttribute's indexes 0..5 follow their own order (comment, identifier, key, string,
    // space, symbol), not this creation order.
    m_commentAttri = addAttribute(QStringLiteral("Comment"), QStringLiteral("Comment"), fsItalic);
    m_identifierAttri = addAttribute(QStringLiteral("Identifier"), QStringLiteral("Identifier"));
    m_keyAttri = addAttribute(QStringLiteral("ReservedWord"), QStringLiteral("Reserved Word"), fsBold);
    m_numberAttri = addAttribute(QStringLiteral("Number"), QStringLiteral("Number"));
    m_spaceAttri = addAttribute(QStringLiteral("Space"), QStringLiteral("Space"));
    m_stringAttri = addAttribute(QStringLiteral("String"), QStringLiteral("String"));
    m_symbolAttri = addAttribute(QStringLiteral("Symbol"), QStringLiteral("Symbol"));
    m_preprocessorAttri = addAttribute(QStringLiteral("Preprocessor"), QStringLiteral("Preprocessor"));
    m_parameterAttri = addAttribute(QStringLiteral("Predefined"), QStringLiteral("Predefined"));
    m_sysvariableAttri = addAttribute(QStringLiteral("SpecialVariable"), QStringLiteral("SpecialVariable"));
    m_operandsAttri = addAttribute(QStringLiteral("Operator"), QStringLiteral("Operator"));
    m_languageName = QStringLiteral("General");
    setDefaultFilter(QStringLiteral("Alle Dateien (*.*)|*.*"));
}

GeneralHighlighter::~GeneralHighlighter() = default;

void GeneralHighlighter::setIdentifierChars(const QString &value)
{
    m_identChars = value;
    // Clearing the whole table first means characters left out of the new value stop counting as
    // word characters.
    std::fill(std::begin(m_identAscii), std::end(m_identAscii), false);
    for (QChar c : value)
        if (c.unicode() < 128)
            m_identAscii[c.unicode()] = true;
    // NUL ends every scanned line; as a word character it would let a word run past the end.
    m_identAscii[0] = false;
}

bool GeneralHighlighter::isIdentChar(QChar c) const
{
    const char16_t u = c.unicode();
    if (u < 128)
        return m_identAscii[u];
    return m_identChars.contains(c);
}

bool GeneralHighlighter::isWordBreakChar(QChar c) const
{
    // A configured identifier character never breaks a word, whatever the base class says about
    // it.
    return Highlighter::isWordBreakChar(c) && !isIdentChar(c);
}

bool GeneralHighlighter::isStringDelim(QChar c) const
{
    switch (m_stringDelim) {
    case SdSingleQuote:
        return c == u'\'';
    case SdDoubleQuote:
        return c == u'"';
    default:
        return c == u'\'' || c == u'"';
    }
}

QChar GeneralHighlighter::charBeforeToken(int offset) const
{
    const int i = m_tokenPos + offset;
    // Indexes 0 through m_lineLength inclusive are read from m_line, others give QChar(0); both
    // functions compute m_tokenPos + offset, so the sign of offset picks the direction.
    return i < 0 || i > m_lineLength ? QChar(0) : m_line[i];
}

QChar GeneralHighlighter::charAfterToken(int offset) const
{
    const int i = m_tokenPos + offset;
    return i < 0 || i > m_lineLength ? QChar(0) : m_line[i];
}

static bool lessNoCase(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

void GeneralHighlighter::setList(QStringList &target, std::vector<QString> &lower, QStringList *list)
{
    if (list) {
        for (QString &s : *list)
            s = s.toUpper();
        target = *list;
    } else {
        target.clear();
    }
    // Sorting and then unique, both ignoring case, drop repeats: {"begin", "Begin", "END"} is
    // upper-cased and ends as {"BEGIN", "END"}.
    std::stable_sort(target.begin(), target.end(), lessNoCase);
    target.erase(std::unique(target.begin(), target.end(),
                             [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }),
                 target.end());
    lower.clear();
    for (const QString &w : target) {
        QString l = w;
        for (QChar &c : l)
            c = c.toLower(); // one to one, as the scanner lower-cases the line
        lower.push_back(l);
    }
    // inList's lower_bound compares with case-sensitive QStringView ordering, so the lower copies
    // are sorted on their own in that same ordering.
    std::sort(lower.begin(), lower.end());
    notifyChanged();
}

void GeneralHighlighter::setKeyWords(QStringList *list) { setList(m_keyWords, m_keysLower, list); }
void GeneralHighlighter::setParameter(QStringList *list) { setList(m_parameters, m_paramLower, list); }
void GeneralHighlighter::setSysvariables(QStringList *list) { setList(m_sysvariables, m_sysLower, list); }
void GeneralHighlighter::setOperands(QStringList *list) { setList(m_operands, m_operandsLower, list); }

bool GeneralHighlighter::inList(const std::vector<QString> &lower, QStringView lowerWord)
{
    // Binary search; the word must already be lower-cased one QChar at a time, as the lists are,
    // or a match is missed.
    if (lower.empty())
        return false;
    const auto it = std::lower_bound(lower.begin(), lower.end(), lowerWord,
                                     [](const QString &a, QStringView w) { return QStringView(a) < w; });
    return it != lower.end() && QStringView(*it) == lowerWord;
}

static QString lowerOneToOne(const QString &s)
{
    QString l = s;
    for (QChar &c : l)
        c = c.toLower();
    return l;
}

bool GeneralHighlighter::isKeyword(const QString &aKeyword) const { return inList(m_keysLower, lowerOneToOne(aKeyword)); }
bool GeneralHighlighter::isOperand(const QString &aKeyword) const { return inList(m_operandsLower, lowerOneToOne(aKeyword)); }
bool GeneralHighlighter::isParameter(const QString &aKeyword) const { return inList(m_paramLower, lowerOneToOne(aKeyword)); }
bool GeneralHighlighter::isSysvariable(const QString &aKeyword) const { return inList(m_sysLower, lowerOneToOne(aKeyword)); }

void GeneralHighlighter::setComments(CommentStyles value)
{
    if (value == m_comments)
        return;
    m_comments = value;
    notifyChanged();
}

void GeneralHighlighter::setDetectPreprocessor(bool value)
{
    if (value == m_detectPreprocessor)
        return;
    m_detectPreprocessor = value;
    notifyChanged();
}

HighlighterAttribute *GeneralHighlighter::defaultAttribute(int index) const
{
    // Only indexes 0..5 are mapped; any other index, including number, operator and preprocessor,
    // yields nullptr.
    switch (index) {
    case 0: return m_commentAttri;
    case 1: return m_identifierAttri;
    case 2: return m_keyAttri;
    case 3: return m_stringAttri;
    case 4: return m_spaceAttri;
    case 5: return m_symbolAttri;
    default: return nullptr;
    }
}

HighlighterAttribute *GeneralHighlighter::tokenAttribute() const
{
    HighlighterAttribute *a = nullptr;
    switch (m_tokenId) {
    case TkComment: a = m_commentAttri; break;
    case TkIdentifier: a = m_identifierAttri; break;
    case TkKey: a = m_keyAttri; break;
    // TkNull, made for a NUL character, gets no attribute, while TkSymbol and TkUnknown share the
    // symbol attribute.
    case TkNull: a = nullptr; break;
    case TkNumber: a = m_numberAttri; break;
    case TkPreprocessor: a = m_preprocessorAttri; break;
    case TkSpace: a = m_spaceAttri; break;
    case TkString: a = m_stringAttri; break;
    case TkSymbol:
    case TkUnknown: a = m_symbolAttri; break;
    case Tkparameter: a = m_parameterAttri; break;
    case Tksysvariables: a = m_sysvariableAttri; break;
    case Tkoperands: a = m_operandsAttri; break;
    }
    // The hook receives the pointer by reference and may replace it; the possibly replaced value
    // is what is returned.
    if (onGetTokenAttribute)
        onGetTokenAttribute(a);
    return a;
}

QString GeneralHighlighter::keywordsOfKind(int tokenKind) const
{
    // Only reserved words are offered, comma-joined in their upper-case form; every other kind
    // gives an empty string.
    return tokenKind == TkKey ? m_keyWords.join(u',') : QString();
}

void GeneralHighlighter::next()
{
    m_tokenPos = m_run;
    // An open multi-line comment comes before everything, presetRule included; RsANil and
    // RsUnKnown scan normally.
    switch (m_range) {
    case RsAnsi: ansiProc(); return;
    case RsPasStyle: pasStyleProc(); return;
    case RsCStyle: CStyleProc(); return;
    default: break;
    }
    if (presetRule())
        return;
    const char16_t c = ch(m_run);
    if (isStringDelim(QChar(c))) {
        stringProc();
        return;
    }
    switch (c) {
    case 0: nullProc(); break;
    case 10: LFProc(); break;
    case 13: CRProc(); break;
    case '#': hashProc(); break;
    case '$': hexProc(); break;
    case '(': roundOpenProc(); break;
    case '/': slashProc(); break;
    case ';': semicolonProc(); break;
    case '{': braceOpenProc(); break;
    default:
        // Other characters up to 32 are space; digits start numbers; ASCII letters and '_' start
        // identifiers even when more identifier characters are configured; any other character,
        // non-ASCII included, is a one-character unknown token.
        if (c <= 32)
            spaceProc();
        else if (c >= '0' && c <= '9')
            numberProc();
        else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_')
            identProc();
        else
            unknownProc();
    }
}

void GeneralHighlighter::nullProc()
{
    m_tokenId = TkNull;
    ++m_run;
}

void GeneralHighlighter::LFProc()
{
    m_tokenId = TkSpace;
    ++m_run;
}

void GeneralHighlighter::CRProc()
{
    m_tokenId = TkSpace;
    ++m_run;
    if (ch(m_run) == 10)
        ++m_run;
}

void GeneralHighlighter::spaceProc()
{
    m_tokenId = TkSpace;
    ++m_run;
    while (ch(m_run) <= 32 && !isLineEnd(m_run))
        ++m_run;
}

void GeneralHighlighter::unknownProc()
{
    m_tokenId = TkUnknown;
    ++m_run;
}

void GeneralHighlighter::scanCommentTo(const char16_t *closing)
{
    // At the start of a continued line the line ends keep their own tokens.
    switch (ch(m_run)) {
    case 0: nullProc(); return;
    case 10: LFProc(); return;
    case 13: CRProc(); return;
    default: break;
    }
    // With closing "*)" and line "x*) y", the loop steps over x, finds the pair at 1, clears the
    // range and leaves m_run at 3; without a closer the rest up to isLineEnd is comment and the
    // range stays for the next line.
    m_tokenId = TkComment;
    do {
        if (ch(m_run) == closing[0] && (closing[1] == 0 || ch(m_run + 1) == closing[1])) {
            m_range = RsUnKnown;
            m_run += closing[1] == 0 ? 1 : 2;
            return;
        }
        ++m_run;
    } while (!isLineEnd(m_run));
}

void GeneralHighlighter::ansiProc() { scanCommentTo(u"*)"); }
void GeneralHighlighter::pasStyleProc() { scanCommentTo(u"}"); }
void GeneralHighlighter::CStyleProc() { scanCommentTo(u"*/"); }

// Scans an opened comment from Run up to its closing mark or the line end.
static int scanOpenComment(const QChar *line, int run, char16_t c1, char16_t c2, bool *closed)
{
    *closed = false;
    for (;;) {
        const char16_t c = line[run].unicode();
        // NUL, LF and CR end the scan unclosed and stay for their own tokens; the range set by the
        // caller then carries the comment to the next line.
        if (c == 0 || c == 10 || c == 13)
            return run;
        if (c == c1 && (c2 == 0 || line[run + 1].unicode() == c2)) {
            *closed = true;
            return run + (c2 == 0 ? 1 : 2);
        }
        ++run;
    }
}

void GeneralHighlighter::roundOpenProc()
{
    ++m_run;
    if ((m_comments & commentBit(CsAnsiStyle)) && ch(m_run) == '*') {
        m_tokenId = TkComment;
        m_range = RsAnsi;
        bool closed;
        // Scanning starts after the '*', so "(*)" stays open, while "(* a *) b" closes and leaves
        // m_run before " b".
        m_run = scanOpenComment(m_line, m_run + 1, '*', ')', &closed);
        if (closed)
            m_range = RsUnKnown;
    } else if ((m_comments & commentBit(CsAnsiStyle)) && ch(m_run) == '.') {
        ++m_run;
        m_tokenId = TkSymbol;
    } else {
        m_tokenId = TkSymbol;
    }
}

void GeneralHighlighter::braceOpenProc()
{
    if (m_comments & commentBit(CsPasStyle)) {
        m_tokenId = TkComment;
        m_range = RsPasStyle;
        bool closed;
        // Scanning starts right after '{', so "{}" closes at once.
        m_run = scanOpenComment(m_line, m_run + 1, '}', 0, &closed);
        if (closed)
            m_range = RsUnKnown;
    } else {
        m_tokenId = TkSymbol;
        ++m_run;
    }
}

void GeneralHighlighter::slashProc()
{
    const char16_t n = ch(m_run + 1);
    if (n == '*' && (m_comments & commentBit(CsCStyle))) {
        m_tokenId = TkComment;
        m_range = RsCStyle;
        bool closed;
        m_run = scanOpenComment(m_line, m_run + 2, '*', '/', &closed);
        if (closed)
            m_range = RsUnKnown;
    } else if (n == '/' && (m_comments & commentBit(CsCPPStyle))) {
        m_tokenId = TkComment;
        m_run += 2;
        // A line comment stops before LF, CR or NUL and leaves m_range alone, so it never
        // continues onto the next line.
        while (!(ch(m_run) == 0 || ch(m_run) == 10 || ch(m_run) == 13))
            ++m_run;
    } else {
        m_tokenId = TkSymbol;
        ++m_run;
    }
}

void GeneralHighlighter::semicolonProc()
{
    if (m_comments & (commentBit(CsAsmStyle) | commentBit(CsBasStyle))) {
        m_tokenId = TkComment;
        m_range = RsUnKnown;
        ++m_run;
        // Unlike the // comment, this runs to NUL only, taking any LF or CR before it into the
        // comment.
        while (ch(m_run) != 0)
            ++m_run;
    } else {
        m_tokenId = TkSymbol;
        ++m_run;
    }
}

void GeneralHighlighter::hashProc()
{
    if (m_detectPreprocessor) {
        m_tokenId = TkPreprocessor;
        ++m_run;
        while (!isLineEnd(m_run))
            ++m_run;
    } else {
        m_tokenId = TkString;
        ++m_run;
        // Without preprocessor detection, '#' and the digits after it form a string token: "#13x"
        // gives "#13".
        while (ch(m_run) >= '0' && ch(m_run) <= '9')
            ++m_run;
    }
}

static inline bool isHexDigit(char16_t c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

void GeneralHighlighter::hexProc()
{
    m_tokenId = TkNumber;
    ++m_run;
    // Serves both '$' and, from numberProc, the 'x' of 0x; the first step skips that prefix
    // character, so "$" alone is still a number, and "0x1F" is one number.
    while (isHexDigit(ch(m_run)))
        ++m_run;
}

void GeneralHighlighter::numberProc()
{
    m_tokenId = TkNumber;
    ++m_run;
    for (;;) {
        const char16_t c = ch(m_run);
        if (c == '.') {
            // A second dot ends the number before the first one, so "1..5" gives "1" and leaves
            // the dots for later calls.
            if (ch(m_run + 1) == '.')
                break;
            ++m_run;
        } else if (c == 'x') {
            hexProc();
            break;
        } else if ((c >= '0' && c <= '9') || c == 'e' || c == 'E') {
            ++m_run;
        } else {
            break;
        }
    }
}

void GeneralHighlighter::stringProc()
{
    m_tokenId = TkString;
    // Three delimiters in a row move m_run to the third, which becomes the closing character; with
    // single quotes, '''abc''' yields the token '''abc' and leaves the last two quotes.
    if (isStringDelim(QChar(ch(m_run + 1))) && isStringDelim(QChar(ch(m_run + 2))))
        m_run += 2;
    const char16_t closing = ch(m_run);
    for (;;) {
        const char16_t c = ch(m_run);
        if (c == 0)
            break;
        // An unclosed string ends at NUL, or at LF or CR unless stringMultiLine is set; the final
        // step then takes such a line end into the token but not a NUL.
        if ((c == 10 || c == 13) && !stringMultiLine)
            break;
        ++m_run;
        // The check follows the step, so the opening delimiter never closes itself: ''x gives the
        // token ''.
        if (ch(m_run) == closing)
            break;
    }
    if (ch(m_run) != 0)
        ++m_run;
}

void GeneralHighlighter::identProc()
{
    ++m_run;
    while (isIdentChar(QChar(ch(m_run))))
        ++m_run;
    // The word is taken straight from m_line without lower-casing, so the lookups rely on the
    // scanned line being lower-cased, as the header's list comment says.
    const QStringView word(m_line + m_tokenPos, m_run - m_tokenPos);
    // Lists are tried in this order, so a word found in several takes the kind of the first.
    if (inList(m_keysLower, word))
        m_tokenId = TkKey;
    else if (inList(m_operandsLower, word))
        m_tokenId = Tkoperands;
    else if (inList(m_paramLower, word))
        m_tokenId = Tkparameter;
    else if (inList(m_sysLower, word))
        m_tokenId = Tksysvariables;
    else
        m_tokenId = TkIdentifier;
}
