// The general highlighter in any configuration, and every preset built on it, on any text.
#include "fuzzsupport.h"
#include "highlight/generalhighlighter.h"
#include "highlight/presets.h"

#include <fuzzer/FuzzedDataProvider.h>
#include <memory>

void scanLines(Highlighter &h, const QStringList &lines);

namespace {
QStringList words(FuzzedDataProvider &in)
{
    return QString::fromUtf8(in.ConsumeRandomLengthString(48)).split(u' ', Qt::SkipEmptyParts);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const uint8_t preset = in.ConsumeIntegral<uint8_t>();
    const QStringList presets = presetLanguageNames();
    std::unique_ptr<Highlighter> owner;
    GeneralHighlighter *general = nullptr;
    if (preset < presets.size()) {
        owner.reset(makePresetHighlighter(presets.at(preset)));
        if (!owner)
            fuzz::fail("a listed preset could not be made");
        general = qobject_cast<GeneralHighlighter *>(owner.get());
    } else {
        general = new GeneralHighlighter;
        owner.reset(general);
        general->setComments(in.ConsumeIntegral<uint8_t>());
        general->setDetectPreprocessor(in.ConsumeBool());
        general->setStringDelim(StringDelimiter(in.ConsumeIntegralInRange(0, 2)));
        general->stringMultiLine = in.ConsumeBool();
        if (in.ConsumeBool())
            general->setIdentifierChars(QString::fromUtf8(in.ConsumeRandomLengthString(24)));
        general->setKeyWordList(words(in));
        general->setParameterList(words(in));
        general->setSysvariableList(words(in));
        general->setOperandList(words(in));
    }
    const QString text = QString::fromUtf8(in.ConsumeRemainingBytesAsString());
    scanLines(*owner, text.split(u'\n'));
    if (general) {
        for (const QString &w : general->keyWords())
            if (!general->isKeyword(w))
                fuzz::fail("a keyword of the list is not found");
    }
    return 0;
}
