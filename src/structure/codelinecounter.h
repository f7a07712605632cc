#pragma once

#include <QString>

enum class CodeLanguageGroup { Pascal = 0, C = 1 };

// Lines that stay non-empty once comments are removed and are not a lone block keyword or brace.
int countCodeLines(const QString &text, CodeLanguageGroup group);
// Lines of a document as the editor counts them: an empty document has none, and a final
// line break ends the last line rather than starting another.
int documentLineCount(const QString &text);
