// Highlighter definition files (".def"): read into a general highlighter that then scans text.
#include "fuzzsupport.h"
#include "highlight/generalhighlighter.h"
#include "highlight/highlighterdef.h"

#include <memory>

namespace {
// The fallback text mixes several comment, string, number and preprocessor forms, so that most
// definitions find something to match.
const char kSample[] = "#include <x.h>\n/* a\nb */ int main() { return 0x1F + 'c' + \"s\"; } // end\n"
                       "{ pascal } (* ansi *) ; asm\nREM basic\n";
}

void scanLines(Highlighter &h, const QStringList &lines);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The part before "\n----\n" becomes the definition file, and the part after it becomes the
    // text to scan.
    const fuzz::Parts parts = fuzz::splitInput(data, size);
    const QString file = fuzz::writeScratch("language.def", parts.file);
    QString extension;
    // Any bytes must still yield a highlighter, so a null result counts as a finding.
    std::unique_ptr<GeneralHighlighter> h(readHighlighterDefinition(file, nullptr, &extension));
    if (!h)
        fuzz::fail("no highlighter");
    (void)h->sampleSource();
    scanLines(*h, fuzz::textLines(parts.text, kSample));
    // The definition's own sample is scanned too, split at CRLF.
    scanLines(*h, h->sampleSource().split(QStringLiteral("\r\n")));
    return 0;
}
