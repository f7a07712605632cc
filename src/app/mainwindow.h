#pragma once

#include "app/recentfiles.h"
#include "document/documenthost.h"
#include "platform/commandtable.h"

#include <QMainWindow>
#include <QPointer>
#include <memory>

class QComboBox;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QPrinter;
class QToolBar;
class ClipboardStore;
class DocumentWindow;
class MacroRecorder;
class PrintComponent;

// The main window: the frame that holds the document windows, the main menu and tool bar,
// the status line, and every way a file reaches a document window.
class MainWindow : public QMainWindow, public DocumentHost {
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    static MainWindow *instance();

    QMdiArea *mdiArea() const { return m_mdi; }
    QList<DocumentWindow *> documentWindows() const override; // in the frame's child order
    DocumentWindow *activeDocumentWindow() const override;
    void documentClosing(DocumentWindow *window) override;
    int documentWindowCount() const { return int(documentWindows().size()); }
    // The document window most recently created by an open or new operation.
    DocumentWindow *newestDocumentWindow() const;

    // --- Opening ------------------------------------------------------------------------
    // How openIntoWindow treats a name.
    struct OpenOptions {
        // The text becomes a new untitled document with $date$ and $time$ filled in.
        bool asTemplate = false;
        // Shown, activated and reported in the status line now; otherwise the caller shows it.
        bool show = true;
        // An unreadable file leaves an empty untitled window and a message; otherwise the
        // window is dropped and the message handed back.
        bool keepOnFailure = true;
    };
    // The one way a name becomes a document window, for opening, templates and new documents:
    // a new window, the file read into it (an untitled name stays empty), its highlighter,
    // name and time stamp. nullptr when the window was dropped; *failure then says why.
    DocumentWindow *openIntoWindow(const QString &name, const OpenOptions &options, QString *failure = nullptr);
    // Opens a file unless a window has it already (that one is raised).
    void openFile(const QString &name, bool asTemplate) override;
    // Opens the files in hidden windows and shows them together; stops at the first failure.
    void openFiles(const QStringList &names) override;
    // Files dropped on the main window.
    void dropFiles(const QStringList &names);
    // Start-up: the program's parameters (without the program path).
    void openCommandLine(const QStringList &params);
    // The files openCommandLine opens for these parameters, in order.
    static QStringList filesOfCommandLine(const QStringList &params);

    // --- updateStatus line and caption ----------------------------------------------------------
    void showStatus(const QString &text) override;
    void clearStatus() override;
    void setPanel(int index, const QString &text) override;
    QString panelText(int index) const;
    void updateWindowCount(int n) override;

    // --- Recent files ---------------------------------------------------------------------
    RecentFiles &recentFiles() { return m_recent; }
    void addRecentFile(const QString &name);
    void addRecentFiles(const QStringList &names) override;
    // Fills a "Neu öffnen" submenu; mainList entries drop names that fail to open.
    void fillRecentMenu(QMenu *menu, bool mainList) override;

    // --- All windows ----------------------------------------------------------------------
    void saveAllDocuments() override;
    void reapplyHighlighters();
    void applyFontToAll();
    void changeFontSizeBy(int delta) override;
    // After the editor settings dialog applied its values.
    void applyChangedSettings();
    // Writes every document's text to settings folder + "Autosave<i>.sav".
    void emergencySave() noexcept;

    // --- Commands -------------------------------------------------------------------------
    void newDocument() override;
    void newFromClipboard() override;
    void newFromTemplate() override;
    void openWithDialog() override;
    void openAutosaveCopies();
    void quit() override { close(); }
    // The open dialog's shared state (type last chosen, folder).
    int openDialogFilterIndex() const override { return m_openFilterIndex; }
    QString openDialogFolder() const { return m_openFolder; }
    // File types offered in open and save dialogs.
    QStringList fileFilters() const override;

    MacroRecorder *macroRecorder() override { return m_macroRecorder; }
    ClipboardStore *clipboardStore() override { return m_clipboards; }
    PrintComponent *printComponent() override;
    QString programOutputFile() const override { return compilerOutputFile(); }

    // A document window outside the frame, made as every window is (commands, menu and key
    // files), for the editors that need one; the caller frees it.
    std::unique_ptr<DocumentWindow> createDetachedDocumentWindow();

    // The printer shared by page set-up and printing.
    QPrinter *printer();

    // The commands of the main window's menus, in menu order.
    static CommandTable<MainWindow> commands();
    QAction *action(const QString &objectName) const;
    QMenu *menuNamed(const QString &objectName) const;
    QToolBar *mainToolBar() const { return m_toolBar; }
    // Merges the active document window's menus into the menu bar.
    void updateMenuBar();
    void applyToolbarVisibility();

    // Program path as the instance channel and the open operations compare it.
    static QString programPath();
    // The file external programs write their output to; deleted when the main window is made.
    static constexpr const char *kCompilerOutputFileName = "quillon-compilerausgabe.txt";
    static QString compilerOutputFile();

protected:
    void closeEvent(QCloseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void dragEnterEvent(QDragEnterEvent *e) override;
    void dropEvent(QDropEvent *e) override;

private:
    void createMenus();
    void createToolBar();
    void createStatusBar();
    DocumentWindow *createDocumentWindow(bool inFrame = true);
    void addToFrame(DocumentWindow *w);
    DocumentWindow *windowOf(const QString &name) const; // the window of a file, by name in any case
    void activateDocument(DocumentWindow *w);
    bool isOwnProgram(const QString &name) const;
    void tile(Qt::Orientation orientation);
    void tileSideBySide();
    void tileStacked();
    void fillMainRecentMenu();
    void fillWindowMenu();
    void fontSizeChosen(const QString &text);
    void fontNameChosen(const QString &name);

    QMdiArea *m_mdi = nullptr;
    QPointer<DocumentWindow> m_newest;
    RecentFiles m_recent;
    QMenu *m_fileMenu = nullptr;
    QMenu *m_settingsMenu = nullptr;
    QMenu *m_windowMenu = nullptr;
    QMenu *m_helpMenu = nullptr;
    QMenu *m_recentMenu = nullptr;
    QToolBar *m_toolBar = nullptr;
    QComboBox *m_sizeBox = nullptr;
    QComboBox *m_fontBox = nullptr;
    QLabel *m_panels[4] = {};
    class QToolButton *m_encodingPanel = nullptr; // encoding and line breaks; a click opens the choice
    int m_openFilterIndex = 0;
    QString m_openFolder;
    bool m_closing = false;
    bool m_destroying = false;
    PrintComponent *m_printComponent = nullptr;
    MacroRecorder *m_macroRecorder = nullptr;
    ClipboardStore *m_clipboards = nullptr;
};
