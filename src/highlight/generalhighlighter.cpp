#include "highlight/generalhighlighter.h"

#include <algorithm>

const QString GeneralHighlighter::DefaultIdentChars =
    QStringLiteral("_0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");

GeneralHighlighter::GeneralHighlighter(QObject *parent) : Highlighter(parent)
{
    setIdentifierChars(DefaultIdentChars);
    FCommentAttri = addAttribute(QStringLiteral("Comment"), QStringLiteral("Comment"), fsItalic);
    FIdentifierAttri = addAttribute(QStringLiteral("Identifier"), QStringLiteral("Identifier"));
    FKeyAttri = addAttribute(QStringLiteral("ReservedWord"), QStringLiteral("Reserved Word"), fsBold);
    FNumberAttri = addAttribute(QStringLiteral("Number"), QStringLiteral("Number"));
    FSpaceAttri = addAttribute(QStringLiteral("Space"), QStringLiteral("Space"));
    FStringAttri = addAttribute(QStringLiteral("String"), QStringLiteral("String"));
    FSymbolAttri = addAttribute(QStringLiteral("Symbol"), QStringLiteral("Symbol"));
    FPreprocessorAttri = addAttribute(QStringLiteral("Preprocessor"), QStringLiteral("Preprocessor"));
    Fparamattri = addAttribute(QStringLiteral("Predefined"), QStringLiteral("Predefined"));
    FSysvariableattri = addAttribute(QStringLiteral("SpecialVariable"), QStringLiteral("SpecialVariable"));
    Foperandsattri = addAttribute(QStringLiteral("Operator"), QStringLiteral("Operator"));
    Flanguagename = QStringLiteral("General");
    setDefaultFilter(QStringLiteral("Alle Dateien (*.*)|*.*"));
}

GeneralHighlighter::~GeneralHighlighter() = default;

void GeneralHighlighter::setIdentifierChars(const QString &value)
{
    FIdentChars = value;
    std::fill(std::begin(m_identAscii), std::end(m_identAscii), false);
    for (QChar c : value)
        if (c.unicode() < 128)
            m_identAscii[c.unicode()] = true;
}

bool GeneralHighlighter::isIdentChar(QChar c) const
{
    const char16_t u = c.unicode();
    if (u < 128)
        return m_identAscii[u];
    return FIdentChars.contains(c);
}

bool GeneralHighlighter::isWordBreakChar(QChar c) const
{
    return Highlighter::isWordBreakChar(c) && !isIdentChar(c);
}

bool GeneralHighlighter::isStringDelim(QChar c) const
{
    switch (FStringDelim) {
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
    const int i = FTokenPos + offset;
    return i < 0 || i > FLineLen ? QChar(0) : FLine[i];
}

QChar GeneralHighlighter::charAfterToken(int offset) const
{
    const int i = FTokenPos + offset;
    return i < 0 || i > FLineLen ? QChar(0) : FLine[i];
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
    std::sort(lower.begin(), lower.end());
    notifyChanged();
}

void GeneralHighlighter::setKeyWords(QStringList *list) { setList(FKeyWords, m_keysLower, list); }
void GeneralHighlighter::setParameter(QStringList *list) { setList(FParameter, m_paramLower, list); }
void GeneralHighlighter::setSysvariables(QStringList *list) { setList(Fsysvariables, m_sysLower, list); }
void GeneralHighlighter::setOperands(QStringList *list) { setList(FOperands, m_operandsLower, list); }

bool GeneralHighlighter::inList(const std::vector<QString> &lower, QStringView lowerWord)
{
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
    if (value == FComments)
        return;
    FComments = value;
    notifyChanged();
}

void GeneralHighlighter::setDetectPreprocessor(bool value)
{
    if (value == FDetectPreprocessor)
        return;
    FDetectPreprocessor = value;
    notifyChanged();
}

HighlighterAttribute *GeneralHighlighter::defaultAttribute(int index) const
{
    switch (index) {
    case 0: return FCommentAttri;
    case 1: return FIdentifierAttri;
    case 2: return FKeyAttri;
    case 3: return FStringAttri;
    case 4: return FSpaceAttri;
    case 5: return FSymbolAttri;
    default: return nullptr;
    }
}

HighlighterAttribute *GeneralHighlighter::tokenAttribute() const
{
    HighlighterAttribute *a = nullptr;
    switch (FTokenID) {
    case TkComment: a = FCommentAttri; break;
    case TkIdentifier: a = FIdentifierAttri; break;
    case TkKey: a = FKeyAttri; break;
    case TkNull: a = nullptr; break;
    case TkNumber: a = FNumberAttri; break;
    case TkPreprocessor: a = FPreprocessorAttri; break;
    case TkSpace: a = FSpaceAttri; break;
    case TkString: a = FStringAttri; break;
    case TkSymbol:
    case TkUnknown: a = FSymbolAttri; break;
    case Tkparameter: a = Fparamattri; break;
    case Tksysvariables: a = FSysvariableattri; break;
    case Tkoperands: a = Foperandsattri; break;
    }
    if (onGetTokenAttribute)
        onGetTokenAttribute(a);
    return a;
}

QString GeneralHighlighter::keywordsOfKind(int tokenKind) const
{
    return tokenKind == TkKey ? FKeyWords.join(u',') : QString();
}

void GeneralHighlighter::next()
{
    FTokenPos = Run;
    switch (FRange) {
    case RsAnsi: ansiProc(); return;
    case RsPasStyle: pasStyleProc(); return;
    case RsCStyle: CStyleProc(); return;
    default: break;
    }
    if (presetRule())
        return;
    const char16_t c = ch(Run);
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
    FTokenID = TkNull;
    ++Run;
}

void GeneralHighlighter::LFProc()
{
    FTokenID = TkSpace;
    ++Run;
}

void GeneralHighlighter::CRProc()
{
    FTokenID = TkSpace;
    ++Run;
    if (ch(Run) == 10)
        ++Run;
}

void GeneralHighlighter::spaceProc()
{
    FTokenID = TkSpace;
    ++Run;
    while (ch(Run) <= 32 && !isLineEnd(Run))
        ++Run;
}

void GeneralHighlighter::unknownProc()
{
    FTokenID = TkUnknown;
    ++Run;
}

void GeneralHighlighter::scanCommentTo(const char16_t *closing)
{
    // At the start of a continued line the line ends keep their own tokens.
    switch (ch(Run)) {
    case 0: nullProc(); return;
    case 10: LFProc(); return;
    case 13: CRProc(); return;
    default: break;
    }
    FTokenID = TkComment;
    do {
        if (ch(Run) == closing[0] && (closing[1] == 0 || ch(Run + 1) == closing[1])) {
            FRange = RsUnKnown;
            Run += closing[1] == 0 ? 1 : 2;
            return;
        }
        ++Run;
    } while (!isLineEnd(Run));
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
    ++Run;
    if ((FComments & commentBit(CsAnsiStyle)) && ch(Run) == '*') {
        FTokenID = TkComment;
        FRange = RsAnsi;
        bool closed;
        Run = scanOpenComment(FLine, Run + 1, '*', ')', &closed);
        if (closed)
            FRange = RsUnKnown;
    } else if ((FComments & commentBit(CsAnsiStyle)) && ch(Run) == '.') {
        ++Run;
        FTokenID = TkSymbol;
    } else {
        FTokenID = TkSymbol;
    }
}

void GeneralHighlighter::braceOpenProc()
{
    if (FComments & commentBit(CsPasStyle)) {
        FTokenID = TkComment;
        FRange = RsPasStyle;
        bool closed;
        Run = scanOpenComment(FLine, Run + 1, '}', 0, &closed);
        if (closed)
            FRange = RsUnKnown;
    } else {
        FTokenID = TkSymbol;
        ++Run;
    }
}

void GeneralHighlighter::slashProc()
{
    const char16_t n = ch(Run + 1);
    if (n == '*' && (FComments & commentBit(CsCStyle))) {
        FTokenID = TkComment;
        FRange = RsCStyle;
        bool closed;
        Run = scanOpenComment(FLine, Run + 2, '*', '/', &closed);
        if (closed)
            FRange = RsUnKnown;
    } else if (n == '/' && (FComments & commentBit(CsCPPStyle))) {
        FTokenID = TkComment;
        Run += 2;
        while (!(ch(Run) == 0 || ch(Run) == 10 || ch(Run) == 13))
            ++Run;
    } else {
        FTokenID = TkSymbol;
        ++Run;
    }
}

void GeneralHighlighter::semicolonProc()
{
    if (FComments & (commentBit(CsAsmStyle) | commentBit(CsBasStyle))) {
        FTokenID = TkComment;
        FRange = RsUnKnown;
        ++Run;
        while (ch(Run) != 0)
            ++Run;
    } else {
        FTokenID = TkSymbol;
        ++Run;
    }
}

void GeneralHighlighter::hashProc()
{
    if (FDetectPreprocessor) {
        FTokenID = TkPreprocessor;
        ++Run;
        while (!isLineEnd(Run))
            ++Run;
    } else {
        FTokenID = TkString;
        ++Run;
        while (ch(Run) >= '0' && ch(Run) <= '9')
            ++Run;
    }
}

static inline bool isHexDigit(char16_t c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

void GeneralHighlighter::hexProc()
{
    FTokenID = TkNumber;
    ++Run;
    while (isHexDigit(ch(Run)))
        ++Run;
}

void GeneralHighlighter::numberProc()
{
    FTokenID = TkNumber;
    ++Run;
    for (;;) {
        const char16_t c = ch(Run);
        if (c == '.') {
            if (ch(Run + 1) == '.')
                break;
            ++Run;
        } else if (c == 'x') {
            hexProc();
            break;
        } else if ((c >= '0' && c <= '9') || c == 'e' || c == 'E') {
            ++Run;
        } else {
            break;
        }
    }
}

void GeneralHighlighter::stringProc()
{
    FTokenID = TkString;
    if (isStringDelim(QChar(ch(Run + 1))) && isStringDelim(QChar(ch(Run + 2))))
        Run += 2;
    const char16_t closing = ch(Run);
    for (;;) {
        const char16_t c = ch(Run);
        if (c == 0)
            break;
        if ((c == 10 || c == 13) && !StringMultiLine)
            break;
        ++Run;
        if (ch(Run) == closing)
            break;
    }
    if (ch(Run) != 0)
        ++Run;
}

void GeneralHighlighter::identProc()
{
    ++Run;
    while (isIdentChar(QChar(ch(Run))))
        ++Run;
    const QStringView word(FLine + FTokenPos, Run - FTokenPos);
    if (inList(m_keysLower, word))
        FTokenID = TkKey;
    else if (inList(m_operandsLower, word))
        FTokenID = Tkoperands;
    else if (inList(m_paramLower, word))
        FTokenID = Tkparameter;
    else if (inList(m_sysLower, word))
        FTokenID = Tksysvariables;
    else
        FTokenID = TkIdentifier;
}
