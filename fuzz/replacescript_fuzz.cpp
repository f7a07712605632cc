// Replace scripts ("*.obj"): records decode, survive a write and read, and run on a text.
#include "fuzzsupport.h"
#include "search/replacescript.h"

namespace {
const char kSample[] = "Der Text, in dem ersetzt wird: abc ABC 123 äöü ß\r\nzweite Zeile\tmit Tab\r\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const fuzz::Parts parts = fuzz::splitInput(data, size);
    const QString file = fuzz::writeScratch("script.obj", parts.file);
    const ReplaceScript::LoadResult loaded = ReplaceScript::load(file);
    if (!loaded.ok)
        fuzz::fail("an existing script was not read");
    if (loaded.steps.size() > ReplaceScript::MaxSteps)
        fuzz::fail("more steps than allowed");

    // What was read is what a save writes back.
    const QList<SearchRecord> again = ReplaceScript::decode(ReplaceScript::encode(loaded.steps));
    if (again != loaded.steps)
        fuzz::fail("a script does not survive writing and reading");

    // Running stays bounded: a few steps on a short text.
    QString text = parts.text.isEmpty() ? QString::fromUtf8(kSample) : QString::fromUtf8(parts.text.first(qMin<qsizetype>(parts.text.size(), 512)));
    // One step at a time: a replacement that matches the empty string multiplies the text by
    // its own length, and four such steps in a row reach gigabytes.
    QString error;
    for (qsizetype i = 0; i < qMin<qsizetype>(loaded.steps.size(), 4) && text.size() <= 16 * 1024; ++i)
        (void)ReplaceScript::run(loaded.steps.mid(i, 1), text, QStringLiteral("datei.txt"), &error);
    return 0;
}
