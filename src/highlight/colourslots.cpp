/*
 * Keeps the twelve program-wide colour slots in a table that starts equal to the built-in
 * defaults, and moves them to and from section "Editor" of an INI file together with the editor
 * font name and size. Each slot uses two keys, its name plus "Farbe" for the colour and its name
 * plus "stil" for the style. Loading and saving both pass the style through decodeStyle and
 * encodeStyle, so only the bold, italic, underline and strike-out bits survive.
 */
#include "highlight/colourslots.h"

#include "highlight/highlighter.h"
#include "platform/inifile.h"
#include "settings/editorsettings.h"
#include "settings/folders.h"

#include <QFileInfo>

namespace {
struct SlotDef {
    const char *name;
    quint32 colour;
    int style;
};
// Built-in defaults indexed by ColourSlot; the name is both the key prefix and the text
// colourSlotByName matches.
constexpr SlotDef slotDefs[SlotCount] = {
    {"Kommentar", 32768, 4},     {"Keywords", 8388608, 2},  {"Identifier", 0, 0},       {"Nummern", 16711680, 0},
    {"Strings", 8388736, 0},     {"Symbole", 0, 0},         {"Operationen", 8421376, 0}, {"Parameter", 128, 0},
    {"Leerzeichen", 16777215, 0}, {"Reserved", 4194432, 0}, {"Reserved2", 4210688, 0},  {"Reserved3", 8404992, 0},
};

// Current values, seeded with the same numbers as slotDefs, so the program runs on the defaults
// until a scheme is loaded.
ColourSlotValue g_slots[SlotCount] = {
    {32768, 4}, {8388608, 2}, {0, 0}, {16711680, 0}, {8388736, 0}, {0, 0},
    {8421376, 0}, {128, 0}, {16777215, 0}, {4194432, 0}, {4210688, 0}, {8404992, 0},
};

const QString section = QStringLiteral("Editor");
} // namespace

QString colourSlotName(int slot)
{
    return slot >= 0 && slot < SlotCount ? QString::fromLatin1(slotDefs[slot].name) : QString();
}

int colourSlotByName(const QString &name)
{
    for (int i = 0; i < SlotCount; ++i)
        if (name.compare(QLatin1String(slotDefs[i].name), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

ColourSlotValue defaultColourSlot(int slot)
{
    if (slot < 0 || slot >= SlotCount)
        return {};
    return {slotDefs[slot].colour, slotDefs[slot].style};
}

ColourSlotValue &colourSlot(int slot)
{
    static ColourSlotValue dummy;
    // An out-of-range slot gets a shared static that is zeroed on every such call, so anything
    // written through it is lost at the next bad index.
    if (slot < 0 || slot >= SlotCount)
        return dummy = {};
    return g_slots[slot];
}

int decodeStyle(int stored)
{
    int s = 0;
    if (stored & 2) s |= fsBold;
    if (stored & 4) s |= fsItalic;
    if (stored & 8) s |= fsUnderline;
    if (stored & 16) s |= fsStrikeOut;
    return s;
}

int encodeStyle(int fontStyle)
{
    // Each FontStyle flag maps to one stored bit, so encodeStyle(decodeStyle(35)) keeps only bold
    // and gives 2.
    return (fontStyle & fsBold ? 2 : 0) + (fontStyle & fsItalic ? 4 : 0) + (fontStyle & fsUnderline ? 8 : 0)
           + (fontStyle & fsStrikeOut ? 16 : 0);
}

void loadColourScheme(const QString &fileName)
{
    const QString file = fileName.isEmpty() ? folders().settingsFile : fileName;
    // Only an explicitly named file is checked for existence; the main settings file goes to
    // IniFile without that check.
    if (!fileName.isEmpty() && !QFileInfo(file).isFile())
        return;
    const IniFile ini(file);
    for (int i = 0; i < SlotCount; ++i) {
        const QString n = colourSlotName(i);
        const int colour = ini.readInteger(section, n + QStringLiteral("Farbe"), int(slotDefs[i].colour));
        g_slots[i].colour = quint32(colour);
        // Only the four style bits count; a stored 1 reads as no style.
        g_slots[i].style = encodeStyle(decodeStyle(ini.readInteger(section, n + QStringLiteral("stil"), slotDefs[i].style)));
    }
    editorSettings().fontName = ini.readString(section, QStringLiteral("Schriftart"), QStringLiteral("Courier New"));
    editorSettings().fontSize = ini.readInteger(section, QStringLiteral("Groesse"), 9);
}

bool saveColourScheme(const QString &fileName)
{
    const QString file = fileName.isEmpty() ? folders().settingsFile : fileName;
    IniFile ini(file);
    for (int i = 0; i < SlotCount; ++i) {
        const QString n = colourSlotName(i);
        ini.writeInteger(section, n + QStringLiteral("Farbe"), int(g_slots[i].colour));
        ini.writeInteger(section, n + QStringLiteral("stil"), encodeStyle(decodeStyle(g_slots[i].style)));
    }
    ini.writeInteger(section, QStringLiteral("Groesse"), editorSettings().fontSize);
    ini.writeString(section, QStringLiteral("Schriftart"), editorSettings().fontName);
    return ini.updateFile();
}

QString colourSchemeFile(const QString &languageName)
{
    // Plain concatenation with no separator inserted between folder and language name.
    return folders().settings + languageName + QStringLiteral(".colschem");
}
