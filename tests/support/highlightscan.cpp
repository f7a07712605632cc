/*
 * Runs lines through the highlighter in order, each line starting in the range the previous line
 * ended in, and collects every non-empty rendered token, with a "|" after each line.
 */
#include "support/highlightscan.h"

QStringList scanLines(Highlighter &h, const QStringList &lines, const TokenRender &render, int *endRange)
{
    QStringList out;
    int range = initialRange(h);
    for (const QString &line : lines) {
        std::vector<HighlightToken> tokens;
        range = highlightLine(h, line, range, tokens);
        for (const HighlightToken &t : tokens) {
            const QString shown = render(line, t);
            if (!shown.isEmpty())
                out << shown;
        }
        out << QStringLiteral("|");
    }
    if (endRange)
        *endRange = range;
    return out;
}
