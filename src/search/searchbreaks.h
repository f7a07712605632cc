#pragma once

#include <QString>

// Line breaks in search and replace texts.
namespace SearchBreaks {

// How a line break shows in a one-line search field: the "return" arrow.
constexpr char16_t FieldMarker = 0x21B5;

// The text as the field shows it: every CR LF, CR and LF becomes one marker.
QString toField(const QString &text);
// The text of a field: every marker becomes CR LF, as the document's text has its breaks.
QString fromField(const QString &shown);

// A regular expression whose line breaks match every document's break: a break typed into the
// pattern, "\n" and "\r\n" outside a character class each match CR LF, LF or CR alone.
QString regexPattern(const QString &pattern);
// Whether the pattern asks for a line break (a typed break, "\n", "\r\n" or "\R"), so that it
// has to be run across lines rather than on one line at a time.
bool regexSpansLines(const QString &pattern);

} // namespace SearchBreaks
