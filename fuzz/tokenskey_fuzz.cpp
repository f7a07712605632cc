// tokens.key: the Pascal token table, read and then used to indent text.
#include "fuzzsupport.h"
#include "structure/pascalstructurer.h"

namespace {
const char kSample[] = "program p;\nvar x: integer;\nbegin\nif x > 0 then\nbegin\nrepeat x := x - 1 until x = 0;\n"
                       "case x of 1: ; else ; end;\nend else\nwhile true do ;\ntry\nexcept\nend;\nend.\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const fuzz::Parts parts = fuzz::splitInput(data, size);
    const QString file = fuzz::writeScratch("tokens.key", parts.file);
    QString notice;
    const PascalTokenTable table = readTokenTable(file, &notice);
    // Whatever the file holds, the reader must keep the table within kMaxTokenRows rows and
    // kMaxIgnoredPhrases ignored phrases.
    if (int(table.rows.size()) > kMaxTokenRows || table.ignored.size() > kMaxIgnoredPhrases)
        fuzz::fail("the table is larger than its limits");
    const QStringList text = fuzz::textLines(parts.text, kSample);
    QStringList lines = text;
    // Indenting works in place on lines; text stays as the reference for both checks below.
    const PascalIndentResult r = indentPascal(lines, table);
    if (lines.size() != text.size())
        fuzz::fail("indenting changed the number of lines");
    // When indentPascal reports failure, the lines must come back exactly as given, not partly
    // indented.
    if (!r.ok && lines != text)
        fuzz::fail("a failed indentation changed the text");
    return 0;
}
