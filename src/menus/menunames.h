#pragma once

// What the menu and key files, their editors and the shortcut overview show or store: file
// names, INI keys, objectNames, captions and messages, so they never change.
namespace MenuFileNames {

// Files in the settings folder
constexpr char kMainMenuFile[] = "quillonmainmenu.ini";
constexpr char kEditorMenuFile[] = "quilloneditmenu.ini";
constexpr char kKeyFile[] = "quillonkeys.ini";

// Keys of a menu file section (named after the item's objectName) and of a key file section
constexpr char kShortcutKey[] = "Shortcut";
constexpr char kCaptionKey[] = "Caption";
constexpr char kVisibleKey[] = "Visible";

// Grid column texts and row types
constexpr char kTypeColumn[] = "Menüart";
constexpr char kTitleColumn[] = "Titel";
constexpr char kShortcutColumn[] = "Shortcut";
constexpr char kVisibleColumn[] = "Sichtbar";
constexpr char kNumberColumn[] = "Nr:";
constexpr char kPopupType[] = "Popup Menü";
constexpr char kMenuType[] = "Menü";
constexpr char kEditorType[] = "Editor";
constexpr char kTrueText[] = "True";
constexpr char kFalseText[] = "False";

// Messages
constexpr char kSaveQuestion[] = "Einstellungen dauerhaft speichern ?";
constexpr char kDuplicatesFound[] = "%1 doppelte Shortcuts";

// Help contexts
constexpr int kKeyEditorHelp = 3100;
constexpr int kMenuEditorHelp = 3200;
constexpr int kOverviewHelp = 3300;

} // namespace MenuFileNames

// The editors and the overview: objectNames and captions
namespace MenuFileNames {

constexpr char kMenuEditorForm[] = "menueditform";
constexpr char kMenuEditorCaption[] = "Menü Einträge Editieren";
constexpr char kKeyEditorForm[] = "keysettingsform";
constexpr char kKeyEditorCaption[] = "Tastenbelegung editieren";
constexpr char kOverviewForm[] = "tastenbelegungsform";
constexpr char kOverviewCaption[] = "Tastenbelegungen";
constexpr char kGrid[] = "grid";

// Their menus and commands
constexpr char kFileMenu[] = "Datei1";
constexpr char kEditMenu[] = "Bearbeiten1";
constexpr char kOpenFile[] = "ffnen1";
constexpr char kRestoreDefaults[] = "Standardwiederherstellen1";
constexpr char kSaveFile[] = "Speichern1";
constexpr char kSaveAsDefault[] = "AlsStandardspeichern1";
constexpr char kExportHtml[] = "ExportenalsHTML1";
constexpr char kClose[] = "Beenden1";
constexpr char kCheckDuplicates[] = "AufdoppelteShortcutsprfen1";
constexpr char kHelp[] = "Hilfe1";
constexpr char kSortByShortcut[] = "SortierennachShortcut1";
constexpr char kSortByTitle[] = "SortierennachBezeichnung1";
constexpr char kSortByMenu[] = "SortierennachMen1";
constexpr char kSortByGroup[] = "SortierenShortcutnachGruppe1";

// File dialogs
constexpr char kLoadMenuTitle[] = "Menüeinstellungen laden";
constexpr char kSaveIniTitle[] = "Als INI Datei speichern";
constexpr char kIniFilter[] = "INI Dateien (*.ini)";
constexpr char kSaveHtmlTitle[] = "Als HTML speichern";
constexpr char kHtmlFilter[] = "HTML Dateien (*.htm;*.html;*.shtml)";
constexpr char kSaveKeysTitle[] = "Tastenbelegung speichern";
constexpr char kKeysIniFilter[] = "INI-Dateien (*.ini)";
constexpr char kOverviewHtmlFilter[] = "HTML (*.?htm?)";
constexpr char kOverviewHtmlName[] = "Tastenbelegung.html";

// An editor entry whose key a menu item took
constexpr char kTakenByMenu[] = "Diese Taste gehört einem Menüeintrag; im Editor wirkt sie nicht.";

} // namespace MenuFileNames
