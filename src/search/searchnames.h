#pragma once

// objectNames of the search commands: menu files address them, so they never change.
namespace SearchNames {

constexpr char kSearchCommands[] = "SearchCommands";

constexpr char kFind[] = "Suchen1";
constexpr char kReplace[] = "Ersetzen1";
constexpr char kFindNext[] = "Weitersuchen";
constexpr char kExtendedReplace[] = "Extreplace";
constexpr char kReplaceInAllFiles[] = "InallenoffnenDateienersetzen1";
constexpr char kCreateSearchReplaceList[] = "SuchErsetzListeErstellen";
constexpr char kCount[] = "Zaehlen";
constexpr char kFilterLogFile[] = "Logfilefilter1";
constexpr char kGoToLine[] = "Gehezuzeile1";
// Counting in the context menus, under a caption of its own
constexpr char kCountInPopup[] = "Zaehlen2";

} // namespace SearchNames
