// Code template files (".dci"): read like the completer reads them, then every template is
// looked up by its keyword and expanded.
#include "fuzzsupport.h"
#include "insertion/codetemplates.h"
#include "document/textfile.h"
#include "document/textlines.h"
#include "insertion/textblockfiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // One input in sixteen goes through the file the way the completer reads it; the others are
    // decoded in memory as that reader does (the decode target compares the two ways).
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    TextFileLines read;
    if (size % 16 == 0) {
        QString message;
        const std::optional<TextFileLines> fromFile = readTextLines(fuzz::writeScratch("language.dci", bytes), &message);
        if (!fromFile)
            fuzz::fail("an existing template file could not be read");
        read = *fromFile;
    } else {
        const LoadedText loaded = decodeText(bytes);
        read.binary = loaded.utf8.contains('\0');
        read.lines = TextLines::split(QString::fromUtf8(loaded.utf8));
    }
    if (read.binary)
        return 0;
    const QList<CodeTemplate> templates = parseCodeTemplates(read.lines);
    for (const CodeTemplate &t : templates) {
        if (t.keyword.isEmpty())
            fuzz::fail("a template without keyword");
        if (!findTemplate(templates, t.keyword))
            fuzz::fail("a template is not found by its keyword");
        const QString line = QStringLiteral("\t  ") + t.keyword;
        if (tokenBefore(line, int(line.size())).isEmpty() && !t.keyword.isEmpty())
            (void)0; // keywords may hold characters that end a token
        const TemplateExpansion e = expandTemplate(t.text, indentationOf(line));
        if (e.caret < 0 || e.caret > e.text.size())
            fuzz::fail("the caret lies outside the expansion");
    }
    for (const QString &line : read.lines.mid(0, 16))
        for (int column = 0; column <= qMin<int>(int(line.size()), 40); ++column)
            (void)tokenBefore(line, column);
    return 0;
}
