#pragma once

#include <QString>
#include <optional>

class QWidget;

// Edits text in the shared multi-line text dialog under caption. When accepted, returns
// the lines with CR LF after each one, the last included.
std::optional<QString> editMultilineText(const QString &caption, const QString &text);
