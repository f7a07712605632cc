/*
 * Counts comma-separated items, words and brackets in text held as UTF-16 units or as bytes, and
 * formats the German status-panel strings. Each public counter turns its view into a pointer range
 * and hands it to one template, so both text forms are counted by the same rules. Nothing keeps
 * state between calls.
 */
#include "document/textstats.h"

namespace {

// Blanks around items are skipped, and a quoted item runs to its closing quote, so it may hold
// commas. Example: "\"x\"\"y\", z" gives 2, and "a,b," gives 3.
template <typename Unit>
int countItems(const Unit *p, const Unit *end)
{
    // A NUL ends the text, as the end of the buffer does.
    auto at = [&](const Unit *q) -> unsigned { return q < end ? unsigned(*q) : 0u; };
    auto isBlank = [](unsigned c) { return c >= 1 && c <= 32; };
    int count = 0;
    while (isBlank(at(p)))
        ++p;
    while (at(p) != 0) {
        if (at(p) == '"') {
            ++p;
            // A quote that is never closed takes the rest of the text as one item.
            while (at(p) != 0) {
                if (at(p) == '"') {
                    ++p;
                    if (at(p) != '"')
                        break; // closing quote; a doubled one stands for a quote
                }
                ++p;
            }
        } else {
            // An unquoted item ends at a blank, comma or NUL. A following item needs no comma, so
            // "a b" counts 2.
            while (at(p) > 32 && at(p) != ',')
                ++p;
        }
        ++count;
        while (isBlank(at(p)))
            ++p;
        if (at(p) == ',') {
            if (at(p + 1) == 0)
                ++count; // trailing comma: one empty item
            do
                ++p;
            while (isBlank(at(p)));
        }
    }
    return count;
}

inline bool isWordSeparator(unsigned c)
{
    // Control characters, space and the listed punctuation split words. Every other unit belongs
    // to a word, including each byte of a multibyte UTF-8 character.
    if (c <= 32)
        return true;
    switch (c) {
    case '(':
    case ')':
    case ',':
    case '.':
    case '/':
    case ':':
    case ';':
    case '?':
    case '\\':
        return true;
    default:
        return false;
    }
}

template <typename Unit>
int countWords(const Unit *p, const Unit *end)
{
    int words = 0;
    bool inWord = false;
    for (; p < end; ++p) {
        const bool sep = isWordSeparator(unsigned(*p));
        // A word is counted where a non-separator follows a separator or the start, so "foo.bar
        // baz" gives 3.
        if (!sep && !inWord)
            ++words;
        inWord = !sep;
    }
    return words;
}

template <typename Unit>
BracketCounts countBrackets(const Unit *p, const Unit *end)
{
    BracketCounts c;
    for (; p < end; ++p)
        countBracket(c, unsigned(*p));
    return c;
}

const char16_t *units(QStringView v) { return v.utf16(); }
const unsigned char *bytes(QByteArrayView v) { return reinterpret_cast<const unsigned char *>(v.data()); }

} // namespace

int countDelimitedItems(QStringView t) { return countItems(units(t), units(t) + t.size()); }
int countDelimitedItems(QByteArrayView t) { return countItems(bytes(t), bytes(t) + t.size()); }
int countWords(QStringView t) { return countWords(units(t), units(t) + t.size()); }
int countWords(QByteArrayView t) { return countWords(bytes(t), bytes(t) + t.size()); }
BracketCounts countBrackets(QStringView t) { return countBrackets(units(t), units(t) + t.size()); }
BracketCounts countBrackets(QByteArrayView t) { return countBrackets(bytes(t), bytes(t) + t.size()); }

QString bracketCountText(const BracketCounts &c)
{
    // Each bracket pair shows its two counts with a slash between them.
    return QStringLiteral("(): %1/%2 {}: %3/%4 []: %5/%6 <>: %7/%8")
        .arg(c.round[0]).arg(c.round[1]).arg(c.curly[0]).arg(c.curly[1])
        .arg(c.square[0]).arg(c.square[1]).arg(c.angle[0]).arg(c.angle[1]);
}

QString caretPanelText(int line, int column, SelectionMode mode)
{
    // Any mode other than Line and Column is shown as Normal.
    const char *suffix = mode == SelectionMode::Line     ? " [Zeile]"
                         : mode == SelectionMode::Column ? " [Block]"
                                                         : " [Normal]";
    return QStringLiteral("Zeile: %1 Spalte: %2").arg(line).arg(column) + QLatin1String(suffix);
}

QString selectionPanelText(qsizetype selChars, qsizetype selItems, qsizetype totalChars, qsizetype totalItems)
{
    return QStringLiteral("Markiert %1/%2 von %3/%4 Zeichen/Worten")
        .arg(selChars).arg(selItems).arg(totalChars).arg(totalItems);
}

QString characterPanelText(char32_t c)
{
    // The code point is shown in decimal and in lowercase hex, so 'A' gives "Zeichen A, Code 65 =
    // 41 hex".
    return QStringLiteral("Zeichen %1, Code %2 = %3 hex")
        .arg(QString::fromUcs4(&c, 1))
        .arg(qulonglong(c))
        .arg(qulonglong(c), 0, 16);
}

QString selectionCharOrBracketText(QStringView selection)
{
    if (selection.isEmpty())
        return {};
    // One character, also when it needs a surrogate pair.
    if (selection.size() == 1)
        return characterPanelText(selection.at(0).unicode());
    // A high surrogate followed by a low one is one character and is shown by its code point. Any
    // other selection of two or more units gets the bracket counts.
    if (selection.size() == 2 && selection.at(0).isHighSurrogate() && selection.at(1).isLowSurrogate())
        return characterPanelText(QChar::surrogateToUcs4(selection.at(0), selection.at(1)));
    return bracketCountText(selection);
}
