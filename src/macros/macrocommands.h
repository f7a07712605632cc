#pragma once

#include "platform/commandtable.h"

class DocumentWindow;

// The "&Makro" menu of a document window: record, play, stop, save and load the program's
// one macro (the recorder its host keeps), in menu order.
CommandTable<DocumentWindow> macroCommands();
void installMacroCommands(DocumentWindow *form);
