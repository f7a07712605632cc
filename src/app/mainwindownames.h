/*
 * Holds the objectName strings the main window gives itself, its frame, tool bar, font boxes,
 * status bar, menus and commands, grouped by menu. Each is a constexpr char array, usable wherever
 * a C string is wanted. The command table pairs each command constant with its caption and menu,
 * and the menu constants are the names its rows place items in.
 */
#pragma once

// objectNames of the main window, its menus and commands: menu files and the form-state
// settings address them, so they never change.
namespace MainWindowNames {

constexpr char kWindow[] = "MainForm";
constexpr char kMdiArea[] = "MDIArea";
constexpr char kToolBar[] = "ToolBar1";
// The font size combo box; kFontBox names the box for the font name.
constexpr char kFontSizeBox[] = "ComboBox1";
constexpr char kFontBox[] = "Fontbox";
constexpr char kStatusBar[] = "Statusbar";

// Menus
constexpr char kFileMenu[] = "Datei";
// Serves as the objectName of the recent-files submenu, which the command table's Submenu row
// places inside kFileMenu.
constexpr char kRecentMenu[] = "Neuoeffnen";
constexpr char kSettingsMenu[] = "Einstellungen1";
constexpr char kWindowMenu[] = "Fenster1";
constexpr char kWindowListSeparator[] = "WindowListSeparator";
constexpr char kHelpMenu[] = "Hilfe1";

// Datei
constexpr char kNewDocument[] = "Neu1";
constexpr char kNewFromClipboard[] = "NeuausZwischenablage1";
constexpr char kNewFromTemplate[] = "NeuvonVorlage1";
constexpr char kOpen[] = "Open";
constexpr char kOpenAutosave[] = "Autosaveffnen1";
constexpr char kPageSetup[] = "Druckereinrichtung1";
constexpr char kBatchTidy[] = "BacthTidy1";
constexpr char kQuit[] = "Schliessen1";

// Einstellungen
constexpr char kExecutables[] = "Executables1";
constexpr char kAssignFilters[] = "Filterzuordnen1";
constexpr char kResetIcons[] = "IconsneuSetzen1";
constexpr char kRegisterExtensions[] = "reg_exts";
constexpr char kTidyConfiguration[] = "tidyKonfiguration";
constexpr char kColoursAndStyle[] = "FarbenundStil";
constexpr char kEditorSettings[] = "editsetups";
constexpr char kFineTuning[] = "Feineinstellungen1";
constexpr char kMainMenuSetup[] = "hauptmenusetup";
constexpr char kEditorMenuSetup[] = "EditorMenusetup";
constexpr char kKeySettings[] = "keysettings";
constexpr char kCOperators[] = "COperatoren1";
constexpr char kPascalOperators[] = "PascalOperatoren1";
constexpr char kCodeTemplates[] = "Codevorlagen";
constexpr char kPersonalInfo[] = "PersnlichesInfo1";
constexpr char kDefineHighlighter[] = "NeueHighligthervorlage1";
constexpr char kStructureRules[] = "Strukter1";
constexpr char kRegisterPreviewHandler[] = "RegistriereVorschauHandler1";
constexpr char kUnregisterPreviewHandler[] = "RegistrierungVorschauhandleraufheben1";

// Fenster
constexpr char kNextWindow[] = "Nchtes1";
// kNextWindow and kPreviousWindow carry F5 and F6 in the command table.
constexpr char kPreviousWindow[] = "Vorheriges1";
constexpr char kTileSideBySide[] = "Nebeneinander1";
constexpr char kTileStacked[] = "bereinander2";
constexpr char kCascade[] = "bereinander1";

// Hilfe
constexpr char kHelp[] = "Hilfe2";
constexpr char kAbout[] = "info";
constexpr char kKeyOverview[] = "astenbelegungen1";

} // namespace MainWindowNames
