#pragma once

#include "insertion/codetemplates.h"
#include "platform/commandtable.h"

#include <QList>
#include <QString>

class DocumentWindow;

// The insertion commands (date, time, file name, personal information, tags, links, text
// blocks) and the code-template switch, in menu order.
CommandTable<DocumentWindow> insertionCommands();

// Adds them to a document window, with the editor's key Ctrl+J for expanding a template.
// Installing twice changes nothing.
void installInsertionCommands(DocumentWindow *form);

// The commands, one per menu item.
void insertDate(DocumentWindow *form);
void insertTime(DocumentWindow *form);
void insertDateTime(DocumentWindow *form);
void insertFileName(DocumentWindow *form);
void insertPersonalInfo(DocumentWindow *form);
void insertTagPair(DocumentWindow *form);
void insertLink(DocumentWindow *form);
void insertImageTag(DocumentWindow *form);
void writeBlock(DocumentWindow *form);
void insertBlock(DocumentWindow *form);
void toggleAutoComplete(DocumentWindow *form);
// Ctrl+J: expands the keyword left of the caret while auto-completion is on.
void expandTemplateAtCaret(DocumentWindow *form);

// Auto-completion of a window: on while the window has a template list (possibly empty).
bool autoCompleteOn(DocumentWindow *form);
// The window's template list; empty while auto-completion is off.
QList<CodeTemplate> windowTemplates(DocumentWindow *form);
// Replaces the list with the templates of the file, while auto-completion is on; a file
// that cannot be read leaves the list as it is.
void loadTemplates(DocumentWindow *form, const QString &file);

// Main window "Persönliches Info": edits "personal.info" in the multi-line text dialog.
void editPersonalInfo();
