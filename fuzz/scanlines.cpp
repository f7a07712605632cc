// One check for every tokenizer: tokens tile each line in order, ranges stay non-negative, and a
// line scanned again from the same range gives the same tokens.
#include "fuzzsupport.h"
#include "highlight/highlighter.h"

#include <vector>

void scanLines(Highlighter &h, const QStringList &input)
{
    // The editor never hands over a line break inside a line.
    QStringList lines;
    for (const QString &l : input)
        lines += QString(l).replace(u'\r', u'\n').split(u'\n');
    int range = initialRange(h);
    std::vector<HighlightToken> tokens, again;
    for (const QString &line : lines) {
        if (range < 0)
            fuzz::fail("negative range");
        tokens.clear();
        const int start = range;
        range = highlightLine(h, line, start, tokens);
        int pos = 0;
        for (const HighlightToken &t : tokens) {
            if (t.start != pos || t.length <= 0)
                fuzz::fail("tokens do not tile the line");
            pos += t.length;
            (void)h.token();
        }
        if (pos != line.size())
            fuzz::fail("tokens do not cover the line");
        again.clear();
        if (highlightLine(h, line, start, again) != range || again.size() != tokens.size())
            fuzz::fail("scanning the same line again differs");
        for (size_t i = 0; i < tokens.size(); ++i)
            if (again[i].start != tokens[i].start || again[i].kind != tokens[i].kind
                || again[i].attribute != tokens[i].attribute)
                fuzz::fail("scanning the same line again differs");
    }
}
