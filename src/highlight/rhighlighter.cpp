/*
 * Tokenizes R source one token per next() call for the shared Highlighter framework. The
 * constructor registers the colour attributes and fills one case-sensitive word table from three
 * built-in lists, which loadExternalKeyWords can extend or replace, and wordProc looks each word
 * up there. next() dispatches on the first character to wordProc, numberProc or stringProc. A
 * quoted string left open at a line end is recorded in fRange and fStringStarter, which range()
 * and setRange() carry from line to line, so that the following line starts in continueString.
 */
#include "highlight/rhighlighter.h"

#include <QFile>
#include <QTextStream>

namespace {
// Words that take tkKey; they are entered first, so no later table can give them another kind.
const char *const rReserved[] = {
    "break", "class", "do", "done", "else", "F", "FALSE", "for", "function", "if", "ifelse", "in", "Inf",
    "inherits", "NA", "NaN", "next", "NULL", "repeat", "return", "switch", "T", "then", "TRUE", "unclass", "while"};

const char *const rFunctions[] = {
#include "highlight/rfunctions.inc"
};

const char *const rModifiers[] = {
    "abline", "adj", "angle", "ann", "arrows", "ask", "axes", "axis.lty", "axisnames", "beside", "bg", "border",
    "br", "breaks", "bty", "cex", "cex.axis", "cex.lab", "cex.main", "cex.names", "cex.sub", "cin", "col",
    "col.axis", "col.lab", "col.main", "col.sub", "cra", "crt", "csi", "cxy", "din", "err", "fg", "fig", "fin",
    "font", "font.axis", "font.lab", "font.main", "font.sub", "freq", "gamma", "h", "horiz", "include.lowest",
    "inside", "lab", "las", "legend.text", "lend", "lheight", "ljoin", "lmitre", "lty", "lwd", "mai", "main", "mar",
    "mex", "mfcol", "mfg", "mfrow", "mgp", "mkh", "mtext", "names.arg", "nclass", "notch", "new", "oma", "omd",
    "omi", "pch", "pin", "plt", "prob", "probability", "ps", "pty", "right", "smo", "space", "srt", "tck", "tcl",
    "tmag", "type", "usr", "xaxp", "xaxs", "xaxt", "xlab", "xlim", "xlog", "xpd", "yaxp", "yaxs", "yaxt", "ylab",
    "ylim", "ylog"};

// Only ASCII letters, digits, '.' and '_' count, so 'is.na' and 'my_var' are single words and any
// non-ASCII character ends a word; numberProc also uses it to tell whether a number runs on into
// letters.
inline bool isWordChar(char16_t c)
{
    return c == '.' || c == '_' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
} // namespace

RHighlighter::RHighlighter(QObject *parent) : Highlighter(parent)
{
    // wordProc's lookup is an exact hash match in any case, so 'true' does not find 'TRUE'.
    setCaseSensitive(true);
    fStringAttri = addAttribute(QStringLiteral("String"), QStringLiteral("String"));
    fDocStringAttri = addAttribute(QStringLiteral("Documentation"), QStringLiteral("Documentation"));
    fNumberAttri = addAttribute(QStringLiteral("Number"), QStringLiteral("Number"));
    fHexAttri = addAttribute(QStringLiteral("Hexadecimal"), QStringLiteral("Hexadecimal"));
    fOctalAttri = addAttribute(QStringLiteral("Octal"), QStringLiteral("Octal"));
    fFloatAttri = addAttribute(QStringLiteral("Float"), QStringLiteral("Float"));
    fKeyAttri = addAttribute(QStringLiteral("ReservedWord"), QStringLiteral("Reserved Word"), fsBold);
    fNonKeyAttri = addAttribute(QStringLiteral("NonreservedKeyword"), QStringLiteral("NonreservedKeyword"), fsBold);
    fModifierAttri = addAttribute(QStringLiteral("Modifier keywords"),
                                  QStringLiteral("Aditional arguments for some function"), fsBold);
    fSystemAttri = addAttribute(QStringLiteral("SystemFunctionsAndVariables"),
                                QStringLiteral("SystemFunctionsAndVariables"), fsBold);
    fSymbolAttri = addAttribute(QStringLiteral("Symbol"), QStringLiteral("Symbol"));
    fCommentAttri = addAttribute(QStringLiteral("Comment"), QStringLiteral("Comment"), fsItalic);
    fIdentifierAttri = addAttribute(QStringLiteral("Identifier"), QStringLiteral("Identifier"));
    fSpaceAttri = addAttribute(QStringLiteral("Space"), QStringLiteral("Space"));
    fErrorAttri = addAttribute(QStringLiteral("SyntaxError"), QStringLiteral("SyntaxError"));
    beginUpdate();
    fStringAttri->setDefaults(16711680, clNone, 0);
    fDocStringAttri->setDefaults(8421376, clNone, 0);
    for (HighlighterAttribute *a : {fNumberAttri, fHexAttri, fOctalAttri, fFloatAttri})
        a->setDefaults(16711680, clNone, 0);
    fNonKeyAttri->setDefaults(8388608, clNone, fsBold);
    fModifierAttri->setDefaults(16711935, clNone, fsBold);
    fCommentAttri->setDefaults(8421504, clNone, fsItalic);
    fErrorAttri->setDefaults(255, clNone, 0);
    endUpdate();

    // addWords never overwrites, so the order of these calls decides a word's kind: reserved words
    // beat modifiers, and modifiers beat functions.
    addWords(rReserved, int(std::size(rReserved)), tkKey);
    // Graphics parameters such as "col" are also functions; they read as parameters.
    addWords(rModifiers, int(std::size(rModifiers)), tkModifier);
    addWords(rFunctions, int(std::size(rFunctions)), tkNonKeyword);
    setDefaultFilter(QStringLiteral("R Files (*.r)|*.r"));
}

void RHighlighter::addWords(const char *const *words, int count, TokenKind kind)
{
    for (int i = 0; i < count; ++i) {
        const QString w = QString::fromLatin1(words[i]);
        if (!m_keywords.contains(w)) // the first table that names a word keeps it
            m_keywords.insert(w, kind);
    }
}

// Returns false and leaves the table as it is when the file is missing or cannot be opened; only
// after a successful open does add == false clear it, built-in words included. Lines are trimmed
// and blank ones skipped, and a word already present keeps its earlier kind, so a word listed
// twice takes the first kind.
bool RHighlighter::loadExternalKeyWords(const QString &fileName, TokenKind kind, bool add)
{
    QFile f(fileName);
    if (!f.exists() || !f.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    if (!add)
        m_keywords.clear();
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString w = in.readLine().trimmed();
        if (!w.isEmpty() && !m_keywords.contains(w))
            m_keywords.insert(w, kind);
    }
    notifyChanged();
    return true;
}

// Unpacks what range() packed: the low byte is the state and bits 8-23 are the quote. A double
// quote (34) continued after a backslash packs as 5 | (34 << 8) = 8709, and setRange(8709) gives
// back rsMultilineString3 and the double quote. A low byte outside rsANil..rsMultilineString3
// becomes rsUnKnown.
void RHighlighter::setRange(int value)
{
    const int r = value & 0xFF;
    fRange = RangeState(r >= rsANil && r <= rsMultilineString3 ? r : rsUnKnown);
    fStringStarter = char16_t((value >> 8) & 0xFFFF);
}

bool RHighlighter::isIdentChar(QChar c) const
{
    return isWordChar(c.unicode());
}

// Sorting is case-sensitive, so capitalised words come first; with only the built-in tables, tkKey
// gives 'F,FALSE,Inf,NA,NULL,NaN,T,TRUE,break,...'.
QString RHighlighter::keywordsOfKind(int tokenKind) const
{
    QStringList words;
    for (auto it = m_keywords.cbegin(); it != m_keywords.cend(); ++it)
        if (it.value() == tokenKind)
            words << it.key();
    words.sort();
    return words.join(u',');
}

// Only indices 0, 2, 4 and 5 map to an attribute (comment, reserved word, space, symbol); 1, 3 and
// any other index give null.
HighlighterAttribute *RHighlighter::defaultAttribute(int index) const
{
    switch (index) {
    case 0: return fCommentAttri;
    case 2: return fKeyAttri;
    case 4: return fSpaceAttri;
    case 5: return fSymbolAttri;
    default: return nullptr;
    }
}

// tkNull, and any value outside the enum, has no attribute; triple-quoted strings use the
// Documentation attribute and tkUnknown uses the SyntaxError one.
HighlighterAttribute *RHighlighter::tokenAttribute() const
{
    switch (m_tokenId) {
    case tkComment: return fCommentAttri;
    case tkIdentifier: return fIdentifierAttri;
    case tkKey: return fKeyAttri;
    case tkNull: return nullptr;
    case tkNumber: return fNumberAttri;
    case tkSpace: return fSpaceAttri;
    case tkString: return fStringAttri;
    case tkSymbol: return fSymbolAttri;
    case tkNonKeyword: return fNonKeyAttri;
    case tkModifier: return fModifierAttri;
    case tkTrippleQuotedString: return fDocStringAttri;
    case tkSystemDefined: return fSystemAttri;
    case tkHex: return fHexAttri;
    case tkOct: return fOctalAttri;
    case tkFloat: return fFloatAttri;
    case tkUnknown: return fErrorAttri;
    }
    return nullptr;
}

// With one backslash before the quote n is 1 and the quote is escaped; with two they escape each
// other, n is 2 and the quote closes the string. The scan stops at position 0.
bool RHighlighter::escaped(int pos) const
{
    // A quote is escaped by an odd number of backslashes right before it.
    int n = 0;
    while (pos - 1 - n >= 0 && ch(pos - 1 - n) == '\\')
        ++n;
    return n % 2 == 1;
}

void RHighlighter::next()
{
    m_tokenPos = m_run;
    // An open multi-line string takes over before the character is even classified, so a quote or
    // '#' inside it is never read as code.
    if (fRange == rsMultilineString || fRange == rsMultilineString2 || fRange == rsMultilineString3) {
        continueString();
        return;
    }
    const char16_t c = ch(m_run);
    switch (c) {
    case 0:
        m_tokenId = tkNull;
        ++m_run;
        return;
    case 10:
        m_tokenId = tkSpace;
        ++m_run;
        return;
    // CR and CR LF each form a single space token, so a Windows line break is not split in two.
    case 13:
        m_tokenId = tkSpace;
        ++m_run;
        if (ch(m_run) == 10)
            ++m_run;
        return;
    case '!': case '%': case '&': case '(': case ')': case '*': case '+': case ',': case '-': case '/':
    case ':': case ';': case '=': case '[': case '\\': case ']': case '^': case '`': case '{': case '|':
    case '}': case '~':
        m_tokenId = tkSymbol;
        ++m_run;
        return;
    case '"': case '\'':
        stringProc();
        return;
    // The comment runs to the line end and leaves fRange alone, so the next line starts in its
    // normal state.
    case '#':
        m_tokenId = tkComment;
        while (!isLineEnd(m_run))
            ++m_run;
        return;
    case '<':
        m_tokenId = tkSymbol;
        // '<=' and '<>' are one two-character symbol, as is '>=' below; any other '<' is a symbol
        // on its own.
        m_run += (ch(m_run + 1) == '=' || ch(m_run + 1) == '>') ? 2 : 1;
        return;
    case '>':
        m_tokenId = tkSymbol;
        m_run += ch(m_run + 1) == '=' ? 2 : 1;
        return;
    default:
        break;
    }
    // Blanks and control characters group into one space token but stop before a line end, which
    // gets its own token above. Any character not matched so far, such as '$', '@' or a non-ASCII
    // letter, becomes a one-character tkUnknown token.
    if (c <= 32) {
        m_tokenId = tkSpace;
        ++m_run;
        while (ch(m_run) <= 32 && !isLineEnd(m_run))
            ++m_run;
    } else if (c >= '0' && c <= '9') {
        numberProc();
    } else if (c == '.' || c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
        wordProc();
    } else {
        m_tokenId = tkUnknown;
        ++m_run;
    }
}

// Takes the longest run of word characters and looks it up as typed. A word missing from the table
// that is longer than four characters and starts and ends with exactly two underscores counts as
// system-defined: '__init__' does (w[2] and w[5] are 'i'), while '____' (too short) and '___x__'
// (third char '_') do not.
void RHighlighter::wordProc()
{
    while (isWordChar(ch(m_run)))
        ++m_run;
    const QStringView w(m_line + m_tokenPos, m_run - m_tokenPos);
    const auto it = m_keywords.constFind(w.toString());
    if (it != m_keywords.cend()) {
        m_tokenId = TokenKind(it.value());
        return;
    }
    const int n = int(w.size());
    if (n > 4 && w[0] == u'_' && w[1] == u'_' && w[2] != u'_' && w[n - 1] == u'_' && w[n - 2] == u'_'
        && w[n - 3] != u'_')
        m_tokenId = tkSystemDefined;
    else
        m_tokenId = tkIdentifier;
}

// '0x1F' is hex. '0755' is octal because it starts with 0, has more than one digit and every later
// digit is at most 7, while '089' stays tkNumber. A fraction or exponent makes the token tkFloat,
// so '0755.5' ends up a float.
void RHighlighter::numberProc()
{
    auto isDigit = [](char16_t c) { return c >= '0' && c <= '9'; };
    auto isHex = [](char16_t c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); };
    m_tokenId = tkNumber;
    if (ch(m_run) == '0' && (ch(m_run + 1) == 'x' || ch(m_run + 1) == 'X')) {
        m_tokenId = tkHex;
        m_run += 2;
        while (isHex(ch(m_run)))
            ++m_run;
    } else {
        while (isDigit(ch(m_run)))
            ++m_run;
        if (ch(m_tokenPos) == '0' && m_run - m_tokenPos > 1) {
            bool octal = true;
            for (int i = m_tokenPos + 1; i < m_run; ++i)
                octal = octal && ch(i) <= '7';
            if (octal)
                m_tokenId = tkOct;
        }
        // A '.' followed by another '.' is left out, so the number stops before '..'.
        if (ch(m_run) == '.' && ch(m_run + 1) != '.') {
            m_tokenId = tkFloat;
            ++m_run;
            while (isDigit(ch(m_run)))
                ++m_run;
        }
        // An exponent is taken only with a digit after 'e' or after its sign: '2E-3' is a float,
        // while for '1e' and '1e+' nothing is consumed here.
        if ((ch(m_run) == 'e' || ch(m_run) == 'E')
            && (isDigit(ch(m_run + 1)) || ((ch(m_run + 1) == '+' || ch(m_run + 1) == '-') && isDigit(ch(m_run + 2))))) {
            m_tokenId = tkFloat;
            m_run += 2;
            while (isDigit(ch(m_run)))
                ++m_run;
        }
    }
    // R's integer and complex suffixes belong to the number.
    if ((ch(m_run) == 'L' || ch(m_run) == 'i') && !isWordChar(ch(m_run + 1))) {
        ++m_run;
        return;
    }
    // Word characters running straight on make the whole run one tkUnknown token: '12abc', '1e'
    // and '10Lx' are errors, while '10L' and '3i' were accepted above.
    if (isWordChar(ch(m_run)) && !(ch(m_run) == '.' && ch(m_run + 1) == '.')) {
        m_tokenId = tkUnknown;
        while (isWordChar(ch(m_run)))
            ++m_run;
    }
}

// Three equal quotes start a triple-quoted string: three single quotes set rsMultilineString and
// three double quotes set rsMultilineString2, which continueString keeps until the same three
// quotes appear. If they close on this line, the range goes back to rsUnKnown at once.
void RHighlighter::stringProc()
{
    const char16_t q = ch(m_run);
    if (ch(m_run + 1) == q && ch(m_run + 2) == q) {
        m_tokenId = tkTrippleQuotedString;
        fRange = q == '\'' ? rsMultilineString : rsMultilineString2;
        m_run += 3;
        while (!isLineEnd(m_run)) {
            if (ch(m_run) == q && ch(m_run + 1) == q && ch(m_run + 2) == q) {
                m_run += 3;
                fRange = rsUnKnown;
                return;
            }
            ++m_run;
        }
        return;
    }
    // An ordinary string ends at the first matching quote with an even run of backslashes before
    // it.
    m_tokenId = tkString;
    ++m_run;
    for (;;) {
        // A line that ends inside the string continues it only if its last character is a
        // backslash and at least one character follows the opening quote; the quote is saved so
        // that the next line looks for the same one. Otherwise the string stops at the line end
        // and fRange is not touched.
        if (isLineEnd(m_run)) {
            if (m_run > m_tokenPos + 1 && ch(m_run - 1) == '\\') {
                fStringStarter = q;
                fRange = rsMultilineString3;
            }
            return;
        }
        if (ch(m_run) == q && !escaped(m_run)) {
            ++m_run;
            return;
        }
        ++m_run;
    }
}

// Line-break characters still come out as their own tokens without changing fRange, so the open
// state survives to the next line.
void RHighlighter::continueString()
{
    switch (ch(m_run)) {
    case 0:
        m_tokenId = tkNull;
        ++m_run;
        return;
    case 10:
        m_tokenId = tkSpace;
        ++m_run;
        return;
    case 13:
        m_tokenId = tkSpace;
        ++m_run;
        if (ch(m_run) == 10)
            ++m_run;
        return;
    default:
        break;
    }
    if (fRange == rsMultilineString3) {
        m_tokenId = tkString;
        // fStringStarter is 0 when the state came back from a value without the quote bits; a
        // double quote is then assumed.
        const char16_t q = fStringStarter ? fStringStarter : u'"';
        while (!isLineEnd(m_run)) {
            if (ch(m_run) == q && !escaped(m_run)) {
                ++m_run;
                fRange = rsUnKnown;
                fStringStarter = 0;
                return;
            }
            ++m_run;
        }
        // Only a backslash at the end carries the string on to the next line.
        if (ch(m_run - 1) != '\\') {
            fRange = rsUnKnown;
            fStringStarter = 0;
        }
        return;
    }
    // Triple-quoted text closes at the first three matching quotes not preceded by an odd run of
    // backslashes; a line without them leaves fRange set, so the string goes on.
    m_tokenId = tkTrippleQuotedString;
    const char16_t q = fRange == rsMultilineString ? u'\'' : u'"';
    while (!isLineEnd(m_run)) {
        if (ch(m_run) == q && ch(m_run + 1) == q && ch(m_run + 2) == q && !escaped(m_run)) {
            m_run += 3;
            fRange = rsUnKnown;
            return;
        }
        ++m_run;
    }
}
