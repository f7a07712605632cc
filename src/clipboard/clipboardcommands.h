#pragma once

#include "platform/commandtable.h"

class DocumentWindow;

// A document window's part in the clipboards its host keeps: "Zwischenablage...." shows the
// history, the submenus "Kopieren &in..." and "Einfügen &von ..." fill and insert the
// numbered clipboards; in menu order.
CommandTable<DocumentWindow> clipboardCommands();
// Builds the rows, feeds the history from copy and cut, keeps the slot captions current and
// lets "&Einfügen" follow the system clipboard.
void installClipboardCommands(DocumentWindow *form);
