#pragma once

#include "platform/commandtable.h"

class DocumentWindow;

// The character converter, the web look-ups, opening the document in the browser and
// handing the selection to the blog: the document window's commands that reach outside.
CommandTable<DocumentWindow> lookupCommands();
void installLookupCommands(DocumentWindow *form);

void showCharConverter(DocumentWindow *form);
void openInBrowser(DocumentWindow *form);
void selectionToBlog(DocumentWindow *form);
