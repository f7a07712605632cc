#pragma once

#include "platform/commandtable.h"

class SourceEdit;
class DocumentWindow;

// A text command runs on a window and its editor.
using TextCommandHandler = void (*)(DocumentWindow *, SourceEdit *);
using TextCommandTable = std::span<const Command<TextCommandHandler>>;

// The text transformation, marking and block commands, in menu order.
TextCommandTable textCommands();

// Adds the text transformation, marking, block and bookmark commands to a document window's
// menus and context menus. Installing twice changes nothing.
void installTextCommands(DocumentWindow *form);

// The backup before a rewrite: selects all when nothing is selected, then copies the
// selection to the clipboard.
void prepareUndo(SourceEdit *editor);
