// Colour scheme files (".colschem"): read into the colour slots; what is read is what a save
// writes back.
#include "fuzzsupport.h"
#include "highlight/colourslots.h"
#include "settings/editorsettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString file = fuzz::writeScratch("scheme.colschem", QByteArrayView(data, qsizetype(size)));
    loadColourScheme(file);
    ColourSlotValue read[SlotCount];
    for (int i = 0; i < SlotCount; ++i) {
        read[i] = colourSlot(i);
        if (decodeStyle(read[i].style) != decodeStyle(encodeStyle(decodeStyle(read[i].style))))
            fuzz::fail("style bits do not survive a round trip");
    }
    // A line break inside a value is escaped on writing, so the font name comes back as it was.
    const QString font = editorSettings().fontName;
    const int fontSize = editorSettings().fontSize;

    const QString copy = fuzz::scratchFile("copy.colschem");
    QFile::remove(copy);
    if (!saveColourScheme(copy))
        fuzz::fail("the scheme could not be saved");
    loadColourScheme(copy);
    for (int i = 0; i < SlotCount; ++i)
        if (colourSlot(i).colour != read[i].colour || colourSlot(i).style != read[i].style)
            fuzz::fail("a slot does not survive saving and reading");
    if (editorSettings().fontName != font || editorSettings().fontSize != fontSize)
        fuzz::fail("the font does not survive saving and reading");
    return 0;
}
