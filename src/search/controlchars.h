#pragma once

#include <QString>

// The notations for control characters in search and replace texts, as the user types them.
namespace ControlChars {
// "\0", "\\", "\a", "\b", "\f", "\t", "\v", "\n" (CR LF), "\x" + hex digits.
QString decodeSlash(const QString &s);
// "^" + a character of codes 64..95 or a letter: the control character (upper-case code - 64).
QString decodeCaret(const QString &s);
// "#" + decimal digits: the character with that code.
QString decodeHash(const QString &s);
// Codes 0..31 as "#" and two decimal digits (tab "#09", a line break "#13#10").
QString encodeHash(const QString &s);
// The notations switched on, in the order backslash, caret, hash.
QString decode(const QString &s, bool slash, bool caret, bool hash);
} // namespace ControlChars
