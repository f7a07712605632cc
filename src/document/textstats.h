#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Counts and texts of the status panels and the document information. Every count has a
// UTF-8 variant that gives the same result on the editor's bytes without a QString copy
// (all the separators are ASCII, and every byte of a multi-byte character counts like a
// character above code 32).

enum class SelectionMode { Normal, Line, Column };

// Items of a comma/blank separated list: blanks and control characters (codes 1 to 32)
// separate, a comma ends an item, a double-quoted run is one item ("" inside is a quote),
// a comma at the very end adds an empty item. A NUL character ends the text.
int countDelimitedItems(QStringView text);
int countDelimitedItems(QByteArrayView utf8);

// Maximal runs of characters that are not separators (codes 0 to 32 and ( ) , . / : ; ? \).
int countWords(QStringView text);
int countWords(QByteArrayView utf8);

struct BracketCounts {
    int round[2] = {0, 0};  // ( )
    int curly[2] = {0, 0};  // { }
    int square[2] = {0, 0}; // [ ]
    int angle[2] = {0, 0};  // < >
};
// Counts one character (a UTF-16 unit or a byte) when it is a bracket.
inline void countBracket(BracketCounts &c, unsigned ch)
{
    switch (ch) {
    case '(': ++c.round[0]; break;
    case ')': ++c.round[1]; break;
    case '{': ++c.curly[0]; break;
    case '}': ++c.curly[1]; break;
    case '[': ++c.square[0]; break;
    case ']': ++c.square[1]; break;
    case '<': ++c.angle[0]; break;
    case '>': ++c.angle[1]; break;
    default: break;
    }
}
BracketCounts countBrackets(QStringView text);
BracketCounts countBrackets(QByteArrayView utf8);

// "(): 1/1 {}: 0/0 []: 0/0 <>: 0/0"
QString bracketCountText(const BracketCounts &c);
inline QString bracketCountText(QStringView text) { return bracketCountText(countBrackets(text)); }

// Panel 1: "Zeile: 3 Spalte: 7 [Normal]" (line and column 1-based).
QString caretPanelText(int line, int column, SelectionMode mode);
// Panel 2: "Markiert 5/1 von 120/20 Zeichen/Worten".
QString selectionPanelText(qsizetype selChars, qsizetype selItems, qsizetype totalChars, qsizetype totalItems);
// Panel 3 for a single selected character: "Zeichen ä, Code 228 = e4 hex".
QString characterPanelText(char32_t c);
// Panel 3 from the selection: one character gives characterPanelText, a longer selection its
// bracket counts; an empty selection gives an empty string (the caller shows the counts of
// the whole text then).
QString selectionCharOrBracketText(QStringView selection);
