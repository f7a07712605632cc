// The general highlighter in any configuration, and every preset built on it, on any text.
#include "fuzzsupport.h"
#include "highlight/generalhighlighter.h"
#include "highlight/presets.h"

#include <fuzzer/FuzzedDataProvider.h>
#include <memory>

// Every highlighter this target builds, preset or custom, is driven through this one function with
// the text split at '\n'.
void scanLines(Highlighter &h, const QStringList &lines);

namespace {
// Takes at most 48 bytes and splits them at spaces, dropping empty pieces, so "a  b " gives ["a",
// "b"] and an empty draw gives an empty list.
QStringList words(FuzzedDataProvider &in)
{
    return QString::fromUtf8(in.ConsumeRandomLengthString(48)).split(u' ', Qt::SkipEmptyParts);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Made once: building the presets' word tables costs more than scanning a few lines.
    static const QStringList presets = presetLanguageNames();
    // One highlighter per preset index is built on first use and kept for the whole process, so
    // later inputs reuse it with whatever state scanning left.
    static std::vector<std::unique_ptr<Highlighter>> made(presets.size());
    static GeneralHighlighter custom;

    FuzzedDataProvider in(data, size);
    // A byte below the preset count picks that preset. With 20 presets, for example, the values 20
    // to 255 all configure the shared custom highlighter instead.
    const uint8_t preset = in.ConsumeIntegral<uint8_t>();
    Highlighter *h = nullptr;
    GeneralHighlighter *general = nullptr;
    if (preset < presets.size()) {
        if (!made[preset])
            made[preset].reset(makePresetHighlighter(presets.at(preset)));
        h = made[preset].get();
        if (!h)
            fuzz::fail("a listed preset could not be made");
        general = qobject_cast<GeneralHighlighter *>(h);
    } else {
        // custom is static, but every setter below runs on each input, so no setting carries over
        // from the previous one.
        general = &custom;
        h = general;
        general->setComments(in.ConsumeIntegral<uint8_t>());
        general->setDetectPreprocessor(in.ConsumeBool());
        general->setStringDelim(StringDelimiter(in.ConsumeIntegralInRange(0, 2)));
        general->stringMultiLine = in.ConsumeBool();
        general->setIdentifierChars(in.ConsumeBool() ? QString::fromUtf8(in.ConsumeRandomLengthString(24))
                                                     : GeneralHighlighter::DefaultIdentChars);
        general->setKeyWordList(words(in));
        general->setParameterList(words(in));
        general->setSysvariableList(words(in));
        general->setOperandList(words(in));
    }
    const QString text = QString::fromUtf8(in.ConsumeRemainingBytesAsString());
    scanLines(*h, text.split(u'\n'));
    // A preset that is not a GeneralHighlighter leaves general null, which skips this check.
    for (const QString &w : general ? general->keyWords() : QStringList())
        if (!general->isKeyword(w))
            fuzz::fail("a keyword of the list is not found");
    return 0;
}
