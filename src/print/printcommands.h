#pragma once

#include "platform/commandtable.h"

class DocumentWindow;
class QPrinter;
class QWidget;

// Printing, page setup, preview and the exports of a document window, in menu order.
CommandTable<DocumentWindow> printCommands();
// Adds them to the window's "Datei" menu, before closing the window.
void installPrintCommands(DocumentWindow *form);

void printDocument(DocumentWindow *form);
void printerSetup(DocumentWindow *form);
void pageSetup(DocumentWindow *form);
void printPreview(DocumentWindow *form);
void exportHtml(DocumentWindow *form);
void exportRtf(DocumentWindow *form);
void exportTex(DocumentWindow *form);
void htmlToClipboard(DocumentWindow *form);
void rtfToClipboard(DocumentWindow *form);
void texToClipboard(DocumentWindow *form);

// The system's printer set-up for the shared printer.
void showPrinterSetup(QPrinter *printer, QWidget *parent);
