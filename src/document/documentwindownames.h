#pragma once

// objectNames of the document window, its menus, context menus and commands: menu files and
// the form-state settings address them, so they never change.
namespace DocumentWindowNames {

constexpr char kWindow[] = "Editform";
constexpr char kEditor[] = "Source";
constexpr char kAutosaveTimer[] = "Autosavetimer";
constexpr char kResultsTimer[] = "Ergebnistimer";
constexpr char kToolBar[] = "ToolBar1";
constexpr char kOwnToolBar[] = "Owntoolbar";

// Menus merged into the main window's menu bar, in their order
constexpr char kFileMenu[] = "Edit_Datei";
constexpr char kRecentMenu[] = "Editor_Dateiliste";
constexpr char kEditMenu[] = "Bearbeiten1";
constexpr char kInsertMenu[] = "Einfuegen1";
constexpr char kSelectMenu[] = "Auswaehlen1";
constexpr char kSearchMenu[] = "SuchenErsetzen1";
constexpr char kSyntaxMenu[] = "Syntax1";
constexpr char kSpecialMenu[] = "Sonderfunktionen1";
constexpr char kCharsetMenu[] = "Zeichensatz1";
constexpr char kMacroMenu[] = "Makro1";

// Context menus; the highlighter of the window chooses one
constexpr char kCJavaPopup[] = "PopupCJava";
constexpr char kHtmlPopup[] = "PopupHTML";
constexpr char kAssemblerPopup[] = "Popupasml";
constexpr char kPascalPopup[] = "PopupPascal";
constexpr char kXmlPopup[] = "PopupMenuXML";
constexpr char kOthersPopup[] = "PopupMenuOthers";
constexpr char kGeneralPopup[] = "popupMenuallgemein";
constexpr const char *kPopups[] = {kCJavaPopup,  kHtmlPopup,   kAssemblerPopup, kPascalPopup,
                                   kXmlPopup,    kOthersPopup, kGeneralPopup};

// Datei
constexpr char kNewDocument[] = "NewFile";
constexpr char kNewFromTemplate[] = "NewFileFromVorlage";
constexpr char kNewFromClipboard[] = "NeuausZwischenablage1";
constexpr char kOpen[] = "Offnen";
constexpr char kSave[] = "Speichern";
constexpr char kSaveAs[] = "Speichernunter1";
constexpr char kSaveAsTemplate[] = "Spechernalsvorlage1";
constexpr char kSaveAll[] = "Allesspeichern";
constexpr char kSaveAndClose[] = "Speichernundschliessen1";
constexpr char kReload[] = "Reload1";
constexpr char kOpenAutosave[] = "Autosaveffnen1";
constexpr char kOpenHistory[] = "LetzteSpeicherstaendeOeffnen";
constexpr char kFileInfo[] = "Info1";
constexpr char kCloseWindow[] = "Schliessen";
constexpr char kQuit[] = "Beenden";

// Bearbeiten
constexpr char kUndo[] = "Undo1";
constexpr char kRedo[] = "Redo1";
constexpr char kCut[] = "Ausschneiden1";
constexpr char kCopy[] = "Kopieren1";
constexpr char kPaste[] = "Einfgen1";

// Auswählen
constexpr char kColumnMode[] = "Block";
constexpr char kLineMode[] = "Zeile";
constexpr char kNormalMode[] = "Normal";
constexpr char kSelectAll[] = "Allesauswhlen";

// Zeichensatz
constexpr char kAnsiToUtf8[] = "ANSIToUTF";
constexpr char kUtf8ToAnsi[] = "UTF2ASNSI";
constexpr char kReloadWithEncoding[] = "NeuLadenMitKodierung";
constexpr char kSaveWithEncoding[] = "SpeichernMitKodierung";

// Status line panel that shows encoding and line breaks; a click opens the choice.
constexpr int kEncodingPanel = 4;

} // namespace DocumentWindowNames
