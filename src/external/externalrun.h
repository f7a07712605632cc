#pragma once

#include "platform/commandtable.h"

class DocumentHost;
class DocumentWindow;
class QWidget;

// The document window's "&Compiler/Interpreter aufrufen", in menu order.
CommandTable<DocumentWindow> externalCommands();
void installExternalCommands(DocumentWindow *form);

// Saves the document, starts the program its extension names in the list (no shell between)
// and, unless "Kein Ergebnis" is ticked, shows its output in the results list when it ends.
void runExternalProgram(DocumentWindow *form);

// Main window "&Compiler/Interpreter": the list form, modal; script entries open through host.
void showExternalProgramsForm(DocumentHost *host, QWidget *parent);
