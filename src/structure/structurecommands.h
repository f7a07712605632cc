#pragma once

#include "structure/rulestructurer.h"

#include <QString>

class SourceEdit;

// The structuring commands of a document window. Each works on the window's editor and
// reports through showStatus() and prompter().

// "Strukturieren": re-indents the whole text by the rule file of the language ("standard"
// for a window without highlighter); the old text goes to the clipboard first.
void structureEditorByRules(SourceEdit *ed, const QString &languageName);
// Indentation on Enter: puts the caret of the caret's line at the column the window's rule
// set computes. Loads the rule set into `set` on first use.
void structureIndent(SourceEdit *ed, const QString &languageName, WindowRuleSet &set);
// "Pascal Strukturieren": the Pascal token structurer over the whole text.
void structureEditorPascal(SourceEdit *ed);
// "Quelltext einrücken": brace indent of the selection or the whole text.
void indentEditorBraces(SourceEdit *ed);
// "Klammern in eine Zeile": braces on lines of their own, then brace indent.
void splitEditorBraces(SourceEdit *ed);
// "Assembler Strukturieren": label, instruction and comment columns.
void structureEditorAssembler(SourceEdit *ed);
// "Formatiere Operatoren": C operator spacing, then brace indent.
void formatEditorCOperators(SourceEdit *ed);
// "Operatoren in Leerzeichen einbetten": Pascal operator spacing, then the Pascal structurer.
void spaceOutEditorPascalOperators(SourceEdit *ed);

// The message of "Strukturieren" when the language has no rule file.
extern const char *const kNoStructureRules;
