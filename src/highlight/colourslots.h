#pragma once

#include <QString>
#include <QtGlobal>

// The twelve program-wide colour slots every highlighter is coloured from.
enum ColourSlot {
    SlotComment, SlotKeywords, SlotIdentifier, SlotNumbers, SlotStrings, SlotSymbols, SlotOperators,
    SlotParameter, SlotSpace, SlotReserved, SlotReserved2, SlotReserved3, SlotCount
};

struct ColourSlotValue {
    quint32 colour = 0; // 0x00BBGGRR
    int style = 0;      // stored encoding: 2 bold, 4 italic, 8 underline, 16 strike-out
};

// Slot name as used in the keys ("Kommentar" -> "KommentarFarbe", "Kommentarstil"); -1 when unknown.
QString colourSlotName(int slot);
int colourSlotByName(const QString &name);
ColourSlotValue defaultColourSlot(int slot);

// The program-wide slots; the font lives in editorSettings() ("Schriftart", "Groesse").
ColourSlotValue &colourSlot(int slot);

// Stored style <-> FontStyle bits of the highlighter attributes. Unknown bits are dropped.
int decodeStyle(int stored);
int encodeStyle(int fontStyle);

// Reads the slots and the font from an INI file (empty = the main settings file); a missing
// key takes its default. A file that does not exist is not read and changes nothing.
void loadColourScheme(const QString &fileName = QString());
// Writes the slots, "Groesse" and "Schriftart" into section "Editor" of the file.
bool saveColourScheme(const QString &fileName = QString());
// Einstellungen folder + language name + ".colschem".
QString colourSchemeFile(const QString &languageName);
