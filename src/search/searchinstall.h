#pragma once

#include "platform/commandtable.h"

class DocumentWindow;
class SearchCommands;

// The search commands of a document window, in menu order.
CommandTable<SearchCommands> searchCommands();
// Adds the search commands to a document window's search menu and context menus
// (reusing an action of the same name when the window already has one) and puts the quick
// search bar on its tool bar "Owntoolbar".
void installSearchCommands(DocumentWindow *form);
// The window's search state, installed by installSearchCommands (nullptr before).
SearchCommands *searchCommandsOf(DocumentWindow *form);
