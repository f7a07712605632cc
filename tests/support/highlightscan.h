#pragma once

#include "highlight/highlighter.h"

#include <QStringList>
#include <functional>

// Highlights lines in order, carrying the range from one line to the next as the editor does,
// and renders each token with `render` (an empty string leaves the token out). A "|" closes
// every line. *endRange receives the range after the last line.
using TokenRender = std::function<QString(const QString &line, const HighlightToken &token)>;
QStringList scanLines(Highlighter &h, const QStringList &lines, const TokenRender &render, int *endRange = nullptr);
