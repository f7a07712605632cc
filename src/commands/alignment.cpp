/*
 * Pads lines so that the first occurrence of a sequence stands in one column for all of them.
 */
#include "commands/textcommands.h"

#include "commands/textcommandsshared.h"

#include <algorithm>

// Lines aligned at a character sequence.

namespace TextCommands {

QString alignAt(const QString &text, const QString &sequence)
{
    QStringList lines = splitLines(text);
    if (sequence.isEmpty())
        return joinWithBreaks(lines);
    QList<qsizetype> pos;
    qsizetype a = 0;
    for (const QString &l : lines) {
        pos << l.indexOf(sequence) + 1;
        a = std::max(a, pos.last());
    }
    for (qsizetype k = 0; k < lines.size(); ++k) {
        const qsizetype p = pos[k];
        // pos is one-based and 0 when the sequence is absent. For "x=1" and "long=2" at "=" it is
        // 2 and 5, so "x=1" gets 3 spaces before '=' and becomes "x   =1".
        if (a - p > 0)
            lines[k].insert(std::max<qsizetype>(0, p - 1), QString(a - p, u' '));
    }
    return joinWithBreaks(lines);
}

} // namespace TextCommands
