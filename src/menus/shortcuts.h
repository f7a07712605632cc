#pragma once

#include <QString>

#include <optional>

// Shortcuts are Qt key combinations (QKeyCombination::toCombined()); 0 is no shortcut.

// The portable notation, modifiers in Qt's order: "Ctrl+Alt+Shift+S", "F8", "Ctrl++".
QString shortcutText(int key);

// Reads the portable notation and the German one a user may type by hand ("Strg+S",
// "Umschalt+Entf", "Strg+Bild ab"); case and blanks around the parts do not matter.
// Empty and unparsable texts give 0.
int parseShortcut(const QString &text);

// The integer notation of the key file: key code in the low byte, Shift 0x2000, Ctrl 0x4000,
// Alt 0x8000. No value for a key that has no code in it (see keyCodeOf).
std::optional<int> shortcutCode(int key);
// The key of an integer shortcut: 0 for 0; no value for an unusable number (negative, out of
// range, unknown bits or a key code we do not know).
std::optional<int> shortcutFromCode(int code);

// An entry of the editor's key table as the key file names it: the command's description,
// " - ", the shortcut as text and, when there is one, a blank and the second shortcut.
QString keyEntryDisplayName(const QString &description, int key, int alternateKey);
