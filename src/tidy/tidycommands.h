#pragma once

#include "platform/commandtable.h"

class DocumentHost;
class DocumentWindow;
class QWidget;

// The tidy command of a document window: tidies its whole text with the stored options and
// lists libtidy's messages in the results window.
CommandTable<DocumentWindow> tidyCommands();
void installTidyCommands(DocumentWindow *form);
void tidyDocumentWindow(DocumentWindow *form);

// "Tidy Konfiguration": the options dialog, modal.
void showTidySetup(QWidget *parent);
// "Batch Tidy": the batch dialog (kept by `owner`), the run over its files, the report opened
// through the host and the closing message.
void runBatchTidyDialog(DocumentHost *host, QWidget *owner);
