#pragma once

// objectNames of the highlighter commands and widgets of a document window: menu files and the
// form-state settings address them, so they never change. The language items are named in the
// catalogue's language table.
namespace HighlightNames {

constexpr char kHighlighterChoice[] = "HighlighterChoice";
// The chooser shown when several highlighters are assigned to a file's extension
constexpr char kHighlighterChooser[] = "Highlighterchoseform";

// Submenus of "Synta&x"
constexpr char kProgrammingMenu[] = "Programmiersprachen1";
constexpr char kScriptingMenu[] = "Scriptsprachen1";
constexpr char kWebMenu[] = "Web1";
constexpr char kDatabaseMenu[] = "Datenbanken1";
constexpr char kAssemblerMenu[] = "Assembler1";
constexpr char kWindowsMenu[] = "Windows1";
constexpr char kTextsMenu[] = "Texte1";
constexpr char kOtherMenu[] = "Sonstiges1";
constexpr char kOwnHighlightersMenu[] = "EigeneHighlighter1";
// "Highlighter<i>" for the i-th user-defined highlighter
constexpr char kOwnHighlighterPrefix[] = "Highlighter";
constexpr char kChosenHighlighter[] = "choosedhighlighter";

constexpr char kInsertKeywords[] = "Kexwords";

// On the window's own tool bar
constexpr char kHighlighterCaption[] = "highligthercaption";
constexpr char kLanguageList[] = "Syntaxliste";

} // namespace HighlightNames
