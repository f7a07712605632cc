// Code template files (".dci"): read like the completer reads them, then every template is
// looked up by its keyword and expanded.
#include "fuzzsupport.h"
#include "insertion/codetemplates.h"
#include "insertion/textblockfiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString file = fuzz::writeScratch("language.dci", QByteArrayView(data, qsizetype(size)));
    QString message;
    const std::optional<TextFileLines> read = readTextLines(file, &message);
    if (!read)
        fuzz::fail("an existing template file could not be read");
    if (read->binary)
        return 0;
    const QList<CodeTemplate> templates = parseCodeTemplates(read->lines);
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
    for (const QString &line : read->lines.mid(0, 16))
        for (int column = 0; column <= qMin<int>(int(line.size()), 40); ++column)
            (void)tokenBefore(line, column);
    return 0;
}
