// Macro files (".mac"): any bytes decode or fail with a reason and leave the macro alone; a
// decoded macro survives writing and reading.
#include "fuzzsupport.h"
#include "macros/macro.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const Macro untouched{MacroEvent{2170, 0, {}}};
    Macro macro = untouched;
    QString reason;
    if (!MacroFile::decode(bytes, &macro, &reason)) {
        if (reason.isEmpty())
            fuzz::fail("a refused macro has no reason");
        if (macro != untouched)
            fuzz::fail("a refused macro changed the target");
        return 0;
    }
    Macro again;
    if (!MacroFile::decode(MacroFile::encode(macro), &again, &reason) || again != macro)
        fuzz::fail("a macro does not survive writing and reading");

    const QString file = fuzz::writeScratch("recording.mac", bytes);
    Macro fromFile;
    QString error;
    if (!MacroFile::load(file, &fromFile, &error) || fromFile != macro)
        fuzz::fail("loading the file differs from decoding its bytes");
    return 0;
}
