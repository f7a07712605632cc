#pragma once

class SourceEdit;
class TEditform;

// Adds the text transformation, marking, block and bookmark commands to a document window's
// menus and context menus. Installing twice changes nothing.
void installTextCommands(TEditform *form);

// The backup before a rewrite: selects all when nothing is selected, then copies the
// selection to the clipboard.
void Prepeareundo(SourceEdit *editor);
