// One of our own lexers (QUILLON_LEXER names it as the catalogue does) on any text.
#include "fuzzsupport.h"
#include "highlight/presets.h"

#include <memory>

void scanLines(Highlighter &h, const QStringList &lines);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const std::unique_ptr<Highlighter> h(makePresetHighlighter(QStringLiteral(QUILLON_LEXER)));
    if (!h)
        fuzz::fail("unknown lexer");
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    scanLines(*h, text.split(u'\n'));
    return 0;
}
