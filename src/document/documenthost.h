#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class ClipboardStore;
class DocumentWindow;
class MacroRecorder;
class PrintComponent;
class QMenu;

// What a document window needs of the frame that holds it: the status line, the other
// windows, opening files, the recent-files list and the file dialogs' shared state. The main
// window implements it; a test can give a window a small fake. Search, structure, highlight
// and text commands reach the frame only through the host of the window they serve.
class DocumentHost {
public:
    virtual ~DocumentHost() = default;

    // --- Status line: panel 0 messages, 1 caret, 2 selection and counts, 3 character/brackets,
    // 4 encoding and line breaks
    virtual void showStatus(const QString &text) = 0; // panel 0
    virtual void clearStatus() = 0;
    virtual void setPanel(int index, const QString &text) = 0;
    // The number of open document windows shown in the window menu's caption.
    virtual void updateWindowCount(int count) = 0;

    // --- Windows -------------------------------------------------------------------------
    virtual QList<DocumentWindow *> documentWindows() const = 0;
    virtual DocumentWindow *activeDocumentWindow() const = 0;
    // A window has answered its closing questions and is going away.
    virtual void documentClosing(DocumentWindow *window) = 0;

    // --- Opening and new documents ---------------------------------------------------------
    // Opens a file into a window of its own (or raises the window that has it already); a
    // template becomes a new untitled document.
    virtual void openFile(const QString &name, bool asTemplate) = 0;
    // Opens several files at once, stopping at the first that cannot be read.
    virtual void openFiles(const QStringList &names) = 0;
    virtual void openWithDialog() = 0;
    virtual void newDocument() = 0;
    virtual void newFromTemplate() = 0;
    virtual void newFromClipboard() = 0;

    // --- Recent files ----------------------------------------------------------------------
    virtual void addRecentFiles(const QStringList &names) = 0;
    // Fills a "Neu öffnen" submenu with the list.
    virtual void fillRecentMenu(QMenu *menu, bool mainList) = 0;

    // --- File dialogs ----------------------------------------------------------------------
    virtual QStringList fileFilters() const = 0;
    virtual int openDialogFilterIndex() const = 0;

    // --- Commands of the frame offered in a document window's menus -------------------------
    virtual void saveAllDocuments() = 0;
    virtual void changeFontSizeBy(int delta) = 0;
    virtual void quit() = 0;

    // --- Tools the frame keeps for all windows; a host without them returns nullptr -------
    // The one macro recorder of the program.
    virtual MacroRecorder *macroRecorder() { return nullptr; }
    // The clipboard history and the numbered clipboards.
    virtual ClipboardStore *clipboardStore() { return nullptr; }
    // The print component whose page settings all windows share.
    virtual PrintComponent *printComponent() { return nullptr; }
    // The file that takes the output of external programs; empty: the output is only shown.
    virtual QString programOutputFile() const { return {}; }
};
