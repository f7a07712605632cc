#pragma once

#include "structure/rulestructurer.h"

#include <QString>

class SourceEdit;

// The structuring commands of a document window. Each works on the window's editor and
// reports through showStatus() and prompter().

// "Strukturieren": re-indents the whole text by the rule file of the language ("standard"
// for a window without highlighter); the old text goes to the clipboard first.
void strukturieren(SourceEdit *ed, const QString &languageName);
// Indentation on Enter: puts the caret of the caret's line at the column the window's rule
// set computes. Loads the rule set into `set` on first use.
void strukterEinruecken(SourceEdit *ed, const QString &languageName, WindowRuleSet &set);
// "Pascal Strukturieren": the Pascal token structurer over the whole text.
void pascalStrukturieren(SourceEdit *ed);
// "Quelltext einrücken": brace indent of the selection or the whole text.
void quelltextEinruecken(SourceEdit *ed);
// "Klammern in eine Zeile": braces on lines of their own, then brace indent.
void klammernInEineZeile(SourceEdit *ed);
// "Assembler Strukturieren": label, instruction and comment columns.
void assemblerStrukturieren(SourceEdit *ed);
// "Formatiere Operatoren": C operator spacing, then brace indent.
void formatiereOperatoren(SourceEdit *ed);
// "Operatoren in Leerzeichen einbetten": Pascal operator spacing, then the Pascal structurer.
void operatorenInLeerzeichenEinbetten(SourceEdit *ed);

// The message of "Strukturieren" when the language has no rule file.
extern const char *const kKeineStrukturRegeln;
