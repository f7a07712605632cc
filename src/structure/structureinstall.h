#pragma once

#include "platform/commandtable.h"

class DocumentWindow;

// The structuring commands of a document window, in menu order.
CommandTable<DocumentWindow> structureCommands();
// Adds the structuring commands to a document window's menus and context menus (reusing an
// action of the same name when the window already has one) and hooks indentation on Enter.
void installStructureCommands(DocumentWindow *form);

// Reads the operator switches and tokens.key (a cut table is reported in the status line);
// program-wide tables, read while the main window is being created.
void loadStructureTables();
