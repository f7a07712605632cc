#pragma once

#include <QString>

// Values that must stay on one line of a settings or list file. A value with line breaks (and
// one that happens to begin with the marker) is stored as "\ml:" followed by the text with
// "\\" for a backslash, "\r" for CR and "\n" for LF. Every other value is stored as it stands,
// so files written by older versions read as before.
namespace LineEscape {
QString escape(const QString &value);
QString unescape(const QString &stored);
} // namespace LineEscape
