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

} // namespace TextCommands
