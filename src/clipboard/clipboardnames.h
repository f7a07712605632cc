#pragma once

// Names the outside reads: menu item and window names (the menu files and the form-state
// store address them), captions and status texts.
// The edit menu and "Einfügen" are DocumentWindowNames'.
namespace ClipboardNames {
inline constexpr char kHistoryCommand[] = "Zwischenbalge1";
inline constexpr char kCopyToMenu[] = "Kopierenin";
inline constexpr char kPasteFromMenu[] = "Einfuegenvon";
// The items of slot n: "k" + n stores, "e" + n inserts.
inline constexpr const char *kCopyToItems[] = {"k0", "k1", "k2", "k3", "k4", "k5", "k6", "k7", "k8", "k9"};
inline constexpr const char *kPasteFromItems[] = {"e0", "e1", "e2", "e3", "e4", "e5", "e6", "e7", "e8", "e9"};
// The caption of an empty slot's items; a filled slot adds the ends of its text.
inline constexpr const char *kEmptySlotCaptions[] = {
    "Zwischenablage &0", "Zwischenablage &1", "Zwischenablage &2", "Zwischenablage &3", "Zwischenablage &4",
    "Zwischenablage &5", "Zwischenablage &6", "Zwischenablage &7", "Zwischenablage &8", "Zwischenablage &9"};
inline constexpr char kSlotStatus[] = "Kopiere in Zwischenablage "; // + slot number

// The history window.
inline constexpr char kHistoryWindow[] = "ZwischenablageForm";
inline constexpr char kHistoryCaption[] = "Zwischenablage";
inline constexpr char kHistoryGrid[] = "erg";
inline constexpr char kHistoryPreview[] = "SynEdit1";
inline constexpr char kInsertButton[] = "Einfuegenbut";
inline constexpr char kInsertCaption[] = "Eintrag einfügen/ersetzen";
inline constexpr char kDeleteButton[] = "Loeschenbut";
inline constexpr char kDeleteCaption[] = "Eintrag löschen";
inline constexpr char kOkButton[] = "Okbut";
inline constexpr char kHelpButton[] = "Hilfebut";
inline constexpr int kHistoryHelpContext = 171;
} // namespace ClipboardNames
