#pragma once

// What the outside reads of the insertion commands and code templates: objectNames (menu
// files address them), captions, file names and messages.
namespace InsertionNames {

// Document window commands
constexpr char kInsertDate[] = "Datumeinfgen1";
constexpr char kInsertTime[] = "Zeiteinfgen1";
constexpr char kInsertDateTime[] = "Daumundzeiteinfgen1";
constexpr char kInsertFileName[] = "Dateinameeinfgen1";
constexpr char kInsertPersonalInfo[] = "Personalinfoeinfuegen";
constexpr char kInsertTagPair[] = "Exteintagen1";
constexpr char kInsertLink[] = "Linkeinfgen1";
constexpr char kInsertImageTag[] = "Imgtageinfgen1";
constexpr char kWriteBlock[] = "Blockschreiben1";
constexpr char kInsertBlock[] = "Blockeinfgen1";
constexpr char kAutoComplete[] = "AutocompleteMenu";
// The editor's key for expanding a code template; not in any menu.
constexpr char kExpandTemplate[] = "AutocompleteKey";

// Files
constexpr char kPersonalInfoFile[] = "personal.info";
constexpr char kTemplateExtension[] = ".dci";

// Captions and texts (UTF-8)
constexpr char kTagCaption[] = "Tag eingeben";
constexpr char kTagPrompt[] = "Ohne <>";
constexpr char kSaveForLinkQuestion[] =
    "Für das Erstellen eines Links, relativ zum Dateinamen\rmuss die Datei zuerst gespeichert werden.\rWollen Sie dies?";
constexpr char kHtmlFilesType[] = "HTML Dateien (*.htm;*.shtml)";
constexpr char kHtmlFilesMask[] = "*.htm?;*.shtm?";
constexpr char kImagesType[] = "Bilder";
constexpr char kImagesMask[] = "*.jpg;*.png;*.gif";
constexpr char kAllType[] = "Alles";
constexpr char kAllMask[] = "*.*";
constexpr char kWriteBlockTitle[] = "Block schreiben";
constexpr char kInsertBlockTitle[] = "Block einfügen";
constexpr char kPersonalInfoInserted[] = "personal.infoPersönliches Info eingefügt";
constexpr char kPersonalInfoCaption[] = "Perönliches Info editieren";
constexpr int kPersonalInfoHelpContext = 2202;

// The code templates dialog
constexpr char kCodeTemplatesForm[] = "CodeVorlagenForm";
constexpr char kCodeTemplatesCaption[] = "Code Vorlagen";
constexpr char kLanguageLabel[] = "Sprache / Highlighter";
constexpr char kLanguageList[] = "ListBox1";
constexpr char kTemplateEditor[] = "Editor";
constexpr char kNewButton[] = "Button1";
constexpr char kOpenButton[] = "Button2";
constexpr char kSaveButton[] = "Button3";
constexpr char kHelpButton[] = "Button4";
constexpr char kCloseButton[] = "Button5";
constexpr char kChooseLanguageFirst[] = "Bitte wählen sie zuerst eine Sprache in der Liste aus!";
constexpr int kCodeTemplatesHelpContext = 2536;

} // namespace InsertionNames
