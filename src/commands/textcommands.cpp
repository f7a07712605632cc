#include "commands/textcommandsshared.h"

#include "document/textlines.h"

// The helpers the text command files share.

namespace TextCommands {

const QString CrLf = QStringLiteral("\r\n");

// Case-insensitive (ASCII) test whether s continues at pos with prefix.
bool continuesWithCi(const QString &s, qsizetype pos, QStringView prefix)
{
    if (pos + prefix.size() > s.size())
        return false;
    for (qsizetype k = 0; k < prefix.size(); ++k)
        if (asciiLower(s[pos + k].unicode()) != asciiLower(prefix[k].unicode()))
            return false;
    return true;
}

// A final break adds no empty line.
QStringList splitLines(const QString &text) { return TextLines::split(text); }

QString joinWithBreaks(const QStringList &lines) { return TextLines::join(lines, true); }

void appendCodePoint(QString &out, char32_t cp)
{
    if (cp > 0xFFFF) {
        out += QChar(QChar::highSurrogate(cp));
        out += QChar(QChar::lowSurrogate(cp));
    } else {
        out += QChar(char16_t(cp));
    }
}

// A code point that can stand in a document (lone surrogates would corrupt it on saving).
bool isStorableCodePoint(quint64 v) { return v <= 0x10FFFF && !(v >= 0xD800 && v <= 0xDFFF); }

} // namespace TextCommands
