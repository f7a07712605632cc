// Structure rule files (".struc"): read into the rule set, which then re-indents text the way
// the structure command and the indentation on Enter do.
#include "fuzzsupport.h"
#include "structure/rulestructurer.h"

namespace {
const char kSample[] = "procedure P;\nbegin\nif a then\nbegin\n  x := 'it''s'; { note }\nend;\n"
                       "/* c */ while (b) {\n// line\n\"s\" }\nend.\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const fuzz::Parts parts = fuzz::splitInput(data, size);
    const QString file = fuzz::writeScratch("rules.struc", parts.file);
    currentStructureRules() = RuleSet();
    if (!loadStrucFile(file))
        fuzz::fail("an existing rule file was not read");
    const QStringList text = fuzz::textLines(parts.text, kSample);

    RuleSet whole = currentStructureRules();
    QStringList lines = text;
    whole.stopAtLine = int(lines.size()) - 1;
    structureLines(whole, lines);
    if (lines.size() != text.size())
        fuzz::fail("structuring changed the number of lines");

    // Indentation on Enter: the window's copy with the letter case unchanged, up to a line.
    RuleSet window = currentStructureRules();
    window.letterCase = CaseUnchanged;
    for (int y : {0, 1, int(text.size()) / 2, int(text.size()) + 1}) {
        QStringList l = text;
        window.stopAtLine = y - 2;
        (void)structureLines(window, l);
    }
    return 0;
}
