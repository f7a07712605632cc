#pragma once

// What the outside reads of the external programs: objectNames (menu files and the form state
// address them), settings keys, captions and messages.
namespace ExternalNames {

// Document window command
constexpr char kRunProgram[] = "Exeausfuehren";

// The list form and its controls
constexpr char kProgramsForm[] = "viewersetzenform";
constexpr char kProgramsCaption[] = "Viewer setzen";
constexpr char kEntryList[] = "eintraege";
constexpr char kExtensionEdit[] = "erweiterung";
constexpr char kExtensionLabel[] = "Erweiterung";
constexpr char kDefaultExtension[] = ".pas";
constexpr char kProgramEdit[] = "neuer_eintrag";
constexpr char kProgramLabel[] = "Anwendung";
constexpr char kNoQuotesBox[] = "anfuehrungszeichen";
constexpr char kNoQuotesCaption[] = "Keine Anführungszeichen";
constexpr char kNoResultBox[] = "NoResult";
constexpr char kNoResultCaption[] = "Kein Ergebnis";
constexpr char kAddButton[] = "Anfuegen";
constexpr char kAddCaption[] = "&Anfügen";
constexpr char kDeleteButton[] = "Loeschen";
constexpr char kDeleteCaption[] = "&Löschen";
constexpr char kChangeButton[] = "Aendern";
constexpr char kChangeCaption[] = "Ä&ndern";
constexpr char kOkButton[] = "Ok";
constexpr char kOkCaption[] = "&Ok";
constexpr char kHelpButton[] = "Hilfe";
constexpr char kHelpCaption[] = "&Hilfe";
constexpr int kProgramsHelpContext = 200;
constexpr char kChooseProgramTitle[] = "Externer Compiler /Interpreter setzen";
constexpr char kChooseProgramFilter[] = "Alles (*)";
constexpr char kChooseProgramTip[] = "Doppelklick: Programm auswählen";

// Settings file
constexpr char kSection[] = "Einstellungen";
constexpr char kCountKey[] = "DateiAnzahl";
constexpr char kExtensionKey[] = "Dateiendung";
constexpr char kCommandKey[] = "Application";

// The mark in a command that keeps substituted values unprotected
constexpr char kNoQuotesMark = '#';

// Messages
constexpr char kCannotSaveList[] = "Die Einstellungen konnten nicht in %1 gespeichert werden.";
constexpr char kSelectEntryFirst[] = "Bitte zuerst einen Eintrag auswählen!";
constexpr char kNoProgramFor[] = "Keine Anwendung mit Erweiterung %1 verknüpft!";
constexpr char kRunning[] = "Führe aus : ";
constexpr char kCannotStart[] = "Fehler beim Aufrufen des Compilers";
constexpr char kNoProgramInCommand[] = "Der Eintrag nennt kein Programm vor den Platzhaltern (%l, %f, ...).";

} // namespace ExternalNames
