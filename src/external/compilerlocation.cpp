/*
 * Reads the file, line and column named by one line of compiler or interpreter output. Three
 * patterns are tried in a fixed order, and the first one that matches decides the result.
 */
#include "external/compilerlocation.h"

#include <QRegularExpression>

namespace {

// Empty, non-numeric, zero or negative text gives 1.
int numberOr1(const QString &text)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    return ok && v > 0 ? v : 1;
}

} // namespace

std::optional<SourceLocation> parseCompilerLocation(const QString &line)
{
    static const QRegularExpression python(QString::fromLatin1(R"re(^\s*File "([^"]+)", line (\d+))re"));
    static const QRegularExpression pascal(QString::fromLatin1(R"re(^(\S[^(]*)\((\d+)(?:,(\d+))?\)\s+\w+:)re"));
    static const QRegularExpression colons(
        QString::fromLatin1(R"re(^(?:In file included from |\s+from )?(\S.*?):(\d+)(?::(\d+))?[:,](?:\s|$))re"));

    for (const QRegularExpression *re : {&python, &pascal, &colons}) {
        const QRegularExpressionMatch m = re->match(line);
        if (!m.hasMatch())
            continue;
        SourceLocation at;
        at.file = m.captured(1);
        at.line = numberOr1(m.captured(2));
        // Python lines have no third group, and a pascal or colon line without a column leaves it
        // empty; both give column 1.
        at.column = m.lastCapturedIndex() >= 3 ? numberOr1(m.captured(3)) : 1;
        return at;
    }
    return std::nullopt;
}
