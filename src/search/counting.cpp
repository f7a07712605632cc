#include "search/counting.h"

#include "search/regexpr.h"

CountResult CountMatches(const QString &text, const QString &pattern, bool ignoreCase, bool wholeWords,
                         const std::function<void(int)> &progress)
{
    CountResult res;
    RegExpr re;
    re.setModifier(u'r', false);
    re.setModifier(u'g', true);
    re.setModifier(u'i', ignoreCase);
    re.setExpression(wholeWords ? QStringLiteral("\\b") + pattern + QStringLiteral("\\b") : pattern);
    if (!re.compile()) {
        res.error = re.errorText();
        return res;
    }
    res.ok = true;
    if (!re.exec(text))
        return res;
    res.found = 1;
    while (re.execNext()) {
        ++res.found;
        if (progress && res.found % 10 == 0)
            progress(res.found);
    }
    return res;
}
