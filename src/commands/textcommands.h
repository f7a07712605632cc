#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Whole-text transformations of the document window. Every function takes the text and
// returns the new text; counts go to *count where the command reports one. Texts use
// CR LF between lines, as the editor hands them out.
namespace TextCommands {

// --- Case and reversal (casecommands.cpp) -----------------------------------------------------
QString upperAscii(const QString &s);   // only a-z change
QString lowerAscii(const QString &s);   // only A-Z change
QString wordCase(const QString &s);     // lower case, then an ASCII letter at a word start upper
QString reverseChars(const QString &s); // "Satzweise"
QString reverseWords(const QString &s); // "Wortweise": each blank-separated stretch reversed

// --- Sorting (linesorting.cpp) ----------------------------------------------------------------
enum class SortMode {
    CaseInsensitiveUnique, // "Sortieren": lines equal but for case count as one (first kept)
    CaseSensitiveUnique,   // "&Sortieren", Yes
    CaseInsensitiveAll,    // "&Sortieren", No
};
QStringList sortLines(const QStringList &lines, SortMode mode);
// The same on a document's UTF-8 text: lines split at CR LF, LF or CR, joined by lineBreak,
// with a break after the last when the text ends in one. Each line keeps its bytes.
QByteArray sortLinesUtf8(QByteArrayView utf8, SortMode mode, QByteArrayView lineBreak);
// Sorts by the `width` characters from the 1-based `column` (ordinal, case-sensitive);
// lines with equal keys may change their order.
QStringList sortByColumn(const QStringList &lines, int column, int width);

// --- Tabs and blanks (tabsandblanks.cpp) ------------------------------------------------------
QString tabsToSpaces(const QString &line, int tabWidth, int *count);
QStringList tabsToSpaces(const QStringList &lines, int tabWidth, int *count);
// The same on a whole text: every CR or LF starts a new line.
QString tabsToSpacesText(const QString &text, int tabWidth, int *count);
QString spacesToTabs(const QString &text, int tabWidth, int *count);
// The same on a document's UTF-8 bytes, columns counted as in its UTF-16 form; bytes that are
// not UTF-8 pass unchanged. Empty when nothing changes.
QByteArray tabsToSpacesUtf8(QByteArrayView text, int tabWidth, int *count);
QByteArray spacesToTabsUtf8(QByteArrayView text, int tabWidth, int *count);

// --- Line breaks and wrapping (linewrapping.cpp) ----------------------------------------------
QString toCrBreaks(const QString &text); // CR LF and LF become CR
QString toLfBreaks(const QString &text); // CR LF and CR become LF
// Breaks a line longer than maxCol after the last blank or tab that keeps it within the
// margin; quoted text is not broken; existing CR LF pairs are kept.
QString wrapLine(const QString &line, int maxCol);
// The selection split into lines, each wrapped, every resulting line followed by CR LF.
QString wrapAtMargin(const QString &text, int maxCol);
// What "Zeilenum&bruch ersetzen" puts in place of CR LF for an entry of its list (or the text
// as typed); '#' codes are left for the replace routine.
QString lineBreakReplacement(const QString &entry);

// --- Code pages, ANSI / OEM (codepagecommands.cpp) --------------------------------------------
// false when a character has no place in the code page on the way; *out is then untouched.
bool dosToWindows(const QString &text, QString *out);
bool windowsToDos(const QString &text, QString *out);

// --- Entities (htmlentities.cpp) --------------------------------------------------------------
struct EntityRow {
    QString chars;
    QString entity;
};
const QList<EntityRow> &entityTable();
QString charsToEntities(const QString &text, int *count);      // table rows, then escaped entities
QString nonAsciiToReferences(const QString &text, int *count); // from 128 up as "&#%d", no semicolon
QString umlauteInHtml(const QString &text, int *count);        // both of the above
// The same on well-formed UTF-8 (a document's own bytes); empty when nothing was replaced.
QByteArray umlauteInHtmlUtf8(QByteArrayView utf8, int *count);
QString htmlInUmlaute(const QString &text, int *count);

// --- Markup (htmlmarkup.cpp) ------------------------------------------------------------------
QString stripControlCodes(const QString &text);
// tagNames in lower case ("b", "font", ...): their opening and closing tags are removed.
QString stripTags(const QString &text, const QStringList &tagNames);
QString stripAttributes(const QString &text);
QString textToHtml(const QStringList &lines); // the new lines joined by CR LF, last one included

// --- Tables (htmltables.cpp) ------------------------------------------------------------------
QString csvToHtml(const QString &text, const QString &fieldDelim, const QString &stringDelim);

struct CsvSettings {
    QString fieldDelim = QStringLiteral(";");
    QString stringDelim = QStringLiteral("\"");
    QString numberFormat = QStringLiteral("%g");
    bool recognizeNumbers = false;
};
// "#9" and the like become the characters with those codes.
QString decodeHashCodes(const QString &s);
// No value when the text holds no table.
std::optional<QString> tableToCsv(const QString &html, const CsvSettings &settings);
QString createTable(const QString &selection);

// --- Links (htmllinks.cpp) --------------------------------------------------------------------
QString normalizeWebsite(const QString &address);
QString adjustLocalLinks(const QString &text, const QString &website);

// --- Reformatting (linewrapping.cpp) ----------------------------------------------------------
constexpr int Unlimited = 0x7fffffff;
QString reformatText(const QString &text, int margin, bool collapseBlanks);
QString reformatQuoted(const QString &text, int margin);
QString quoteLines(const QString &text);

// --- Alignment (alignment.cpp) ----------------------------------------------------------------
QString alignAt(const QString &text, const QString &sequence);

// --- Comments and strings (commentremoval.cpp) ------------------------------------------------
struct CommentPattern {
    QString caption;
    QString expression;
};
const QList<CommentPattern> &commentStringPatterns(); // the entries of "Kommentare und Strings löschen"
// Removes every match of each expression in turn (multi-line, '.' matches breaks, lazy
// quantifiers). *error receives the German message of an expression that does not compile.
QString removeMatches(const QString &text, const QStringList &expressions, QString *error = nullptr);
QString removeCComments(const QString &text);
QString removePascalComments(const QString &text);

} // namespace TextCommands
