#pragma once

// What the desktop and the user see of the shell integration: object names, captions and
// messages. Code and tests use these constants.
namespace ShellNames {

// The type name under which extensions open with this program.
inline constexpr char kProgramTypeName[] = "Quillon";
// Prefix of the type name for an extension that opens with another program.
inline constexpr char kOtherProgramTypePrefix[] = "File";

// Registration form
inline constexpr char kRegisterForm[] = "Tregistrierenform";
inline constexpr char kRegisterCaption[] = "Quillon für Erweiterungen registrieren";
inline constexpr char kOwnPage[] = "Eigene";
inline constexpr char kOwnModeGroup[] = "ownreg";
inline constexpr char kOwnExtension[] = "ownext";
inline constexpr char kOwnWithProgram[] = "quillonbut";
inline constexpr char kOwnWithOther[] = "ownprogrammbut";
inline constexpr char kRegisterButton[] = "Registrieren";
inline constexpr char kUnregisterButton[] = "Deregistrieren";
inline constexpr char kChooseProgramTitle[] = "Anwendung auswählen";
inline constexpr int kRegisterHelpContext = 700;

// Link form
inline constexpr char kLinkForm[] = "Tverknuepfungsform";
inline constexpr char kLinkCaption[] = "Verknüpfungen anlegen";
inline constexpr char kDesktopIconButton[] = "Desktop Icon";
inline constexpr char kProgramMenuButton[] = "Programm Menü";
inline constexpr char kSendToButton[] = "Senden an Menü";
inline constexpr char kHtmlEditorButton[] = "HTML Editor";
inline constexpr int kLinkHelpContext = 172;
inline constexpr char kNoLinkRight[] = "Sie haben keine Berechtigung Applikationen zu verknüpfen!";
inline constexpr char kNoHtmlEditorRight[] =
    "Sie haben keine Berechtigung das Programm als HTML Editor zu verknüpfen!\r"
    "Starten sie Quillon als Administrator und wählen sie dann die Funktion.";

// Preview handler (a thumbnailer here)
inline constexpr int kPreviewHelpContext = 100;
inline constexpr char kRegisterSucceeded[] = "Registrierung war erfolgreich!";
inline constexpr char kRegisterFailed[] = "Registrierung scheiterte mit Code %1";
inline constexpr char kUnregisterSucceeded[] = "Deregistrierung war erfolgreich!";
inline constexpr char kUnregisterFailed[] = "Deregistrierung scheiterte mit Code %1";

} // namespace ShellNames
