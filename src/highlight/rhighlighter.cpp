#include "highlight/rhighlighter.h"

#include <QFile>
#include <QTextStream>

namespace {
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

inline bool isWordChar(char16_t c)
{
    return c == '.' || c == '_' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
} // namespace

RHighlighter::RHighlighter(QObject *parent) : Highlighter(parent)
{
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

    addWords(rReserved, int(std::size(rReserved)), tkKey);
    // Graphics parameters such as "col" are also functions; they read as parameters.
    addWords(rModifiers, int(std::size(rModifiers)), tkModifier);
    addWords(rFunctions, int(std::size(rFunctions)), tkNonKeyword);
    setDefaultFilter(QStringLiteral("R Files (*.r)|*.r"));
}

void RHighlighter::addWords(const char *const *words, int count, TtkTokenKind kind)
{
    for (int i = 0; i < count; ++i) {
        const QString w = QString::fromLatin1(words[i]);
        if (!FKeywords.contains(w)) // the first table that names a word keeps it
            FKeywords.insert(w, kind);
    }
}

bool RHighlighter::loadExternalKeyWords(const QString &fileName, TtkTokenKind kind, bool add)
{
    QFile f(fileName);
    if (!f.exists() || !f.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    if (!add)
        FKeywords.clear();
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString w = in.readLine().trimmed();
        if (!w.isEmpty() && !FKeywords.contains(w))
            FKeywords.insert(w, kind);
    }
    notifyChanged();
    return true;
}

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

QString RHighlighter::keywordsOfKind(int tokenKind) const
{
    QStringList words;
    for (auto it = FKeywords.cbegin(); it != FKeywords.cend(); ++it)
        if (it.value() == tokenKind)
            words << it.key();
    words.sort();
    return words.join(u',');
}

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

HighlighterAttribute *RHighlighter::tokenAttribute() const
{
    switch (FTokenID) {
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
    FTokenPos = Run;
    if (fRange == rsMultilineString || fRange == rsMultilineString2 || fRange == rsMultilineString3) {
        continueString();
        return;
    }
    const char16_t c = ch(Run);
    switch (c) {
    case 0:
        FTokenID = tkNull;
        ++Run;
        return;
    case 10:
        FTokenID = tkSpace;
        ++Run;
        return;
    case 13:
        FTokenID = tkSpace;
        ++Run;
        if (ch(Run) == 10)
            ++Run;
        return;
    case '!': case '%': case '&': case '(': case ')': case '*': case '+': case ',': case '-': case '/':
    case ':': case ';': case '=': case '[': case '\\': case ']': case '^': case '`': case '{': case '|':
    case '}': case '~':
        FTokenID = tkSymbol;
        ++Run;
        return;
    case '"': case '\'':
        stringProc();
        return;
    case '#':
        FTokenID = tkComment;
        while (!isLineEnd(Run))
            ++Run;
        return;
    case '<':
        FTokenID = tkSymbol;
        Run += (ch(Run + 1) == '=' || ch(Run + 1) == '>') ? 2 : 1;
        return;
    case '>':
        FTokenID = tkSymbol;
        Run += ch(Run + 1) == '=' ? 2 : 1;
        return;
    default:
        break;
    }
    if (c <= 32) {
        FTokenID = tkSpace;
        ++Run;
        while (ch(Run) <= 32 && !isLineEnd(Run))
            ++Run;
    } else if (c >= '0' && c <= '9') {
        numberProc();
    } else if (c == '.' || c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
        wordProc();
    } else {
        FTokenID = tkUnknown;
        ++Run;
    }
}

void RHighlighter::wordProc()
{
    while (isWordChar(ch(Run)))
        ++Run;
    const QStringView w(FLine + FTokenPos, Run - FTokenPos);
    const auto it = FKeywords.constFind(w.toString());
    if (it != FKeywords.cend()) {
        FTokenID = TtkTokenKind(it.value());
        return;
    }
    const int n = int(w.size());
    if (n > 4 && w[0] == u'_' && w[1] == u'_' && w[2] != u'_' && w[n - 1] == u'_' && w[n - 2] == u'_'
        && w[n - 3] != u'_')
        FTokenID = tkSystemDefined;
    else
        FTokenID = tkIdentifier;
}

void RHighlighter::numberProc()
{
    auto isDigit = [](char16_t c) { return c >= '0' && c <= '9'; };
    auto isHex = [](char16_t c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); };
    FTokenID = tkNumber;
    if (ch(Run) == '0' && (ch(Run + 1) == 'x' || ch(Run + 1) == 'X')) {
        FTokenID = tkHex;
        Run += 2;
        while (isHex(ch(Run)))
            ++Run;
    } else {
        while (isDigit(ch(Run)))
            ++Run;
        if (ch(FTokenPos) == '0' && Run - FTokenPos > 1) {
            bool octal = true;
            for (int i = FTokenPos + 1; i < Run; ++i)
                octal = octal && ch(i) <= '7';
            if (octal)
                FTokenID = tkOct;
        }
        if (ch(Run) == '.' && ch(Run + 1) != '.') {
            FTokenID = tkFloat;
            ++Run;
            while (isDigit(ch(Run)))
                ++Run;
        }
        if ((ch(Run) == 'e' || ch(Run) == 'E')
            && (isDigit(ch(Run + 1)) || ((ch(Run + 1) == '+' || ch(Run + 1) == '-') && isDigit(ch(Run + 2))))) {
            FTokenID = tkFloat;
            Run += 2;
            while (isDigit(ch(Run)))
                ++Run;
        }
    }
    // R's integer and complex suffixes belong to the number.
    if ((ch(Run) == 'L' || ch(Run) == 'i') && !isWordChar(ch(Run + 1))) {
        ++Run;
        return;
    }
    if (isWordChar(ch(Run)) && !(ch(Run) == '.' && ch(Run + 1) == '.')) {
        FTokenID = tkUnknown;
        while (isWordChar(ch(Run)))
            ++Run;
    }
}

void RHighlighter::stringProc()
{
    const char16_t q = ch(Run);
    if (ch(Run + 1) == q && ch(Run + 2) == q) {
        FTokenID = tkTrippleQuotedString;
        fRange = q == '\'' ? rsMultilineString : rsMultilineString2;
        Run += 3;
        while (!isLineEnd(Run)) {
            if (ch(Run) == q && ch(Run + 1) == q && ch(Run + 2) == q) {
                Run += 3;
                fRange = rsUnKnown;
                return;
            }
            ++Run;
        }
        return;
    }
    FTokenID = tkString;
    ++Run;
    for (;;) {
        if (isLineEnd(Run)) {
            if (Run > FTokenPos + 1 && ch(Run - 1) == '\\') {
                fStringStarter = q;
                fRange = rsMultilineString3;
            }
            return;
        }
        if (ch(Run) == q && !escaped(Run)) {
            ++Run;
            return;
        }
        ++Run;
    }
}

void RHighlighter::continueString()
{
    switch (ch(Run)) {
    case 0:
        FTokenID = tkNull;
        ++Run;
        return;
    case 10:
        FTokenID = tkSpace;
        ++Run;
        return;
    case 13:
        FTokenID = tkSpace;
        ++Run;
        if (ch(Run) == 10)
            ++Run;
        return;
    default:
        break;
    }
    if (fRange == rsMultilineString3) {
        FTokenID = tkString;
        const char16_t q = fStringStarter ? fStringStarter : u'"';
        while (!isLineEnd(Run)) {
            if (ch(Run) == q && !escaped(Run)) {
                ++Run;
                fRange = rsUnKnown;
                fStringStarter = 0;
                return;
            }
            ++Run;
        }
        // Only a backslash at the end carries the string on to the next line.
        if (ch(Run - 1) != '\\') {
            fRange = rsUnKnown;
            fStringStarter = 0;
        }
        return;
    }
    FTokenID = tkTrippleQuotedString;
    const char16_t q = fRange == rsMultilineString ? u'\'' : u'"';
    while (!isLineEnd(Run)) {
        if (ch(Run) == q && ch(Run + 1) == q && ch(Run + 2) == q && !escaped(Run)) {
            Run += 3;
            fRange = rsUnKnown;
            return;
        }
        ++Run;
    }
}
