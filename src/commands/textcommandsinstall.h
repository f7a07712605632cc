#pragma once

class SourceEdit;
class DocumentWindow;

// Adds the text transformation, marking, block and bookmark commands to a document window's
// menus and context menus. Installing twice changes nothing.
void installTextCommands(DocumentWindow *form);

// The backup before a rewrite: selects all when nothing is selected, then copies the
// selection to the clipboard.
void prepareUndo(SourceEdit *editor);
