#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// What the text command files of this folder share; not for use elsewhere.
namespace TextCommands {

extern const QString CrLf;

inline char16_t asciiUpper(char16_t u) { return (u >= 'a' && u <= 'z') ? char16_t(u - 32) : u; }
inline char16_t asciiLower(char16_t u) { return (u >= 'A' && u <= 'Z') ? char16_t(u + 32) : u; }

// Case-insensitive (ASCII) test whether s continues at pos with prefix.
bool continuesWithCi(const QString &s, qsizetype pos, QStringView prefix);
// CR LF, CR or LF end a line; a final break adds no empty line.
QStringList splitLines(const QString &text);
// Every line followed by CR LF.
QString joinWithBreaks(const QStringList &lines);
// The table's characters to entities (htmlentities.cpp).
QString tableCharsToEntities(const QString &text, int *count);

} // namespace TextCommands
