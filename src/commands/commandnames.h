/*
 * Fixed objectName strings for the text commands, grouped by the menu they belong to. Code and
 * menu files find actions only through these exact values, so a changed value still compiles but
 * loses its action.
 */
#pragma once

// objectNames of the text commands: menu files address them, so they never change.
namespace CommandNames {

constexpr char kTextCommandState[] = "TextCommandState";

// Bearbeiten
constexpr char kUpperCase[] = "Klein_In_Gross";
// Every value here must stay unique among the objectNames, because a duplicate would let one
// lookup hit the wrong action.
constexpr char kLowerCase[] = "Kleinschreibung";
constexpr char kWordCase[] = "Wortschreibung";
constexpr char kReverseText[] = "Schreibweiseumkehren1";
constexpr char kIndentBlock[] = "Blockeinruecken";
constexpr char kOutdentBlock[] = "Blockausruecken";

// Auswählen
constexpr char kMarkAngleBrackets[] = "MarkSpitzeKlammern";
constexpr char kMarkParentheses[] = "MarkRoundKlammer";
constexpr char kMarkBraces[] = "MarkGeschweifteKlammer";
// Each InPopup constant is a separate objectName for the command whose constant has the same stem,
// and the two values differ by a trailing digit.
constexpr char kMarkAngleBracketsInPopup[] = "MarkSpitzeKlammern2";
constexpr char kMarkParenthesesInPopup[] = "MarkRoundKlammer2";
constexpr char kMarkBlock[] = "Markiereabklammer1";
constexpr char kMarkString[] = "MarkiereString";
constexpr char kMarkTag[] = "Markieretag";
constexpr char kMarkLine[] = "MarkiereZeile";
constexpr char kCopyLink[] = "LinkmarkierenundKopieren1";
constexpr char kCopyLinkInPopup[] = "LinkmarkierenundKopieren2";
constexpr char kMatchingBracket[] = "Klammernsuchen";
constexpr char kPreviousQuickMatch[] = "ZurStartposition1";

// Bookmarks 0-9: "bookmarkset<n>" in Einfügen, "bookmarkgoto<n>" in Auswählen
constexpr char kSetBookmarkMenu[] = "Bookmarkmnu";
constexpr char kGoToBookmarkMenu[] = "Bookmarkgoto";
// Bookmark item names are built from these prefixes plus the digits 0 to 9 rather than listed, so
// changing a prefix renames all ten items at once.
constexpr char kSetBookmarkPrefix[] = "bookmarkset";
constexpr char kGoToBookmarkPrefix[] = "bookmarkgoto";

// Sonderfunktionen
constexpr char kSortLines[] = "Sortieren2";
// kSortLines and this name both carry digits ("Sortieren2" and "Sortieren1"), so neither can be
// told apart by its stem alone.
constexpr char kSortLinesInPopup[] = "Sortieren1";
constexpr char kSortByColumn[] = "NachSpalteSortieren";
constexpr char kTabsToSpaces[] = "Ersetzetabs1";
constexpr char kSpacesToTabs[] = "Spacesintabs1";
constexpr char kWindowsLineBreaks[] = "Zeilenumbruch1";
constexpr char kMacLineBreaks[] = "ZeilenumbruchCR1";
constexpr char kUnixLineBreaks[] = "ZeilenumbruchLF1";
// kWrapAtMargin ("Zeilenumbruch") and kWindowsLineBreaks ("Zeilenumbruch1") differ only by the
// digit. Mixing them up would bind the other command.
constexpr char kWrapAtMargin[] = "Zeilenumbruch";
constexpr char kReformatText[] = "Textumformatieren";
constexpr char kReformatQuoted[] = "Extumformatierenundentfernen1";
constexpr char kQuoteLines[] = "Amzeilenanfangeinfgen1";
constexpr char kAlignAtCharacter[] = "AnZeichenEinrcken1";
constexpr char kStripControlCodes[] = "Steuercodesstripen1";
constexpr char kDeleteCommentsAndStrings[] = "KommentareundStringslschen1";

// Suchen/Ersetzen
constexpr char kReplaceLineBreaks[] = "Zeilenumbruchersetzen1";

// Zeichensatz
constexpr char kDosToWindows[] = "Dostowindows";
constexpr char kWindowsToDos[] = "Windowstodos";
// The plain and InPopup forms here are "Umlauteinhtml1" and "Umlauteinhtml2".
constexpr char kCharsToHtml[] = "Umlauteinhtml1";
constexpr char kHtmlToChars[] = "Htmlinumlaut";

// HTML and comments, in the context menus
constexpr char kCharsToHtmlInPopup[] = "Umlauteinhtml2";
constexpr char kStripTags[] = "Tagsstrippen";
constexpr char kStripAttributes[] = "Attributestrippen";
constexpr char kTextToHtml[] = "Text_To_Html";
constexpr char kCsvToHtml[] = "Csv2Html";
constexpr char kTableToCsv[] = "Abellezucsv1";
constexpr char kCreateTable[] = "Abelleerstellen1";
constexpr char kAdjustLocalLinks[] = "LokaleLinksanpassen1";
constexpr char kDeleteCComments[] = "Delcomments";
// Two names for two comment syntaxes; each one is looked up independently of the other.
constexpr char kDeletePascalComments[] = "Kommentareentfernen1";

} // namespace CommandNames
