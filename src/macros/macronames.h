#pragma once

// Names the outside reads: menu item names (the menu files address them), captions,
// status texts and the file dialogs' types.
// The menu itself is DocumentWindowNames::kMacroMenu.
namespace MacroNames {
inline constexpr char kRecordMacro[] = "Macroaufnehmen";
inline constexpr char kPlayMacro[] = "Macrowiedergeben";
inline constexpr char kStopMacro[] = "Macrostoppen";
inline constexpr char kSaveMacro[] = "Macrospeichern";
inline constexpr char kLoadMacro[] = "Macroladen";

inline constexpr char kRecordStatus[] = "Macro Aufnahme";
inline constexpr char kPlayStatus[] = "Macro wiedergegeben";
inline constexpr char kStopStatus[] = "Macro gestoppt";
inline constexpr char kSaveStatus[] = "Macro gespeichert";
inline constexpr char kLoadStatus[] = "Macro geladen";

inline constexpr char kFileFilter[] = "Makros (*.mac)";
inline constexpr char kFileSuffix[] = "mac";
inline constexpr char kOverwriteQuestion[] = " überschreiben?";
} // namespace MacroNames
