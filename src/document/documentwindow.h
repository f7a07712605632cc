#pragma once

#include "document/document.h"
#include "document/documentwindownames.h"
#include "document/livetextcounts.h"
#include "platform/commandtable.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>

class QMdiSubWindow;
class QMenu;
class QTimer;
class QToolBar;
class SourceEdit;
class DocumentHost;

// For command rows: every context menu of a document window, after `menu` when given.
constexpr MenuNames withAllPopups(const char *menu = nullptr)
{
    MenuNames names{menu};
    for (std::size_t i = 0; i < std::size(DocumentWindowNames::kPopups); ++i)
        names[i + 1] = DocumentWindowNames::kPopups[i];
    return names;
}

// A document window: one file in one editor, with its own menus (merged into the main
// window's menu bar while it is active), tool bars, context menus and timers. It reaches the
// frame that holds it only through its host.
class DocumentWindow : public QWidget {
    Q_OBJECT
public:
    explicit DocumentWindow(DocumentHost *host, QWidget *parent = nullptr);
    ~DocumentWindow() override;

    DocumentHost *host() const { return m_host; }

    // --- Document state -------------------------------------------------------------------
    // File name, format, copy counters and modified flag; the text is the editor's.
    Document &document() { return m_document; }
    const Document &document() const { return m_document; }
    SourceEdit *editor = nullptr;
    QString language;          // language name of the current highlighter
    bool autosaving = false;

    QTimer *autosaveTimer = nullptr;
    QTimer *resultsTimer = nullptr;
    QToolBar *toolBar = nullptr;
    QToolBar *ownToolBar = nullptr;
    QAction *saveAction = nullptr;
    QAction *reloadAction = nullptr;
    QAction *openHistoryAction = nullptr;
    QAction *newFromClipboardAction = nullptr;
    QString saveDialogFolder;  // SaveDialog1's default folder
    int saveDialogFilterIndex = 0;

    QMdiSubWindow *subWindow() const;
    bool isModified() const;
    void setModified(bool modified);

    // --- Menus ----------------------------------------------------------------------------
    // The window's own commands, in menu order; the areas add theirs when the window is made.
    static CommandTable<DocumentWindow> commands();
    // The menus merged into the main window's menu bar, in their order.
    QList<QMenu *> mergedMenus() const { return m_menus; }
    QMenu *menuNamed(const QString &objectName) const;
    QAction *action(const QString &objectName) const;
    // The seven context menus by name (PopupCJava, PopupHTML, ...).
    QMenu *popupMenu(const QString &objectName) const;
    QMenu *currentPopup() const { return m_currentPopup; }
    void setCurrentPopup(QMenu *menu) { m_currentPopup = menu; }
    // Takes the key of every menu shortcut out of the editor's own key table, so the menu wins.
    void releaseEditorKeysForMenus();
    // Only the active window's shortcuts may fire; the others would make every key ambiguous.
    void setShortcutsActive(bool active);

    // --- File operations ------------------------------------------------------------------
    // Reads a file into the editor (encoding, line breaks); false with a German error text.
    bool loadFile(const QString &name, QString *error);
    // Names the document after it was read (or made): caption, time stamp of the file,
    // folder of the save dialog, "Reload" only for a file that exists.
    void setDocumentName(const QString &name);
    void save();
    void saveAs();
    void saveAsTemplate();
    void saveAll();
    void saveAndClose();
    void closeWindow();
    void reload();
    void openAutosaveCopies();
    void openHistoryCopies();
    void showFileInfo();

    // --- Closing --------------------------------------------------------------------------
    bool queryClose();  // the "speichern?" question; false keeps the window
    void finishClose();       // backup deletion question and status
    // Closes after the main window has already asked queryClose.
    void closeAfterQuery();

    // --- Settings and status --------------------------------------------------------------
    void applyEditorSettings();
    void applyOptionSet();
    void startAutosaveTimer();
    void autosaveTick();
    void updateStatus();
    // updateStatus once the current burst of events is handled: keys and mouse moves come
    // many to one turn of the event loop, and the status line needs to follow only once.
    void scheduleStatusUpdate();
    void applyFont();
    // Marks the whole-text counts of the status line as out of date.
    void textMayHaveChanged();

    // --- Commands -------------------------------------------------------------------------
    void selectColumnMode();
    void selectLineMode();
    void selectNormalMode();
    void selectAllText();
    void convertAnsiToUtf8();
    void convertUtf8ToAnsi();
    void undo();
    void redo();
    void copy();
    void cut();
    void paste();

    // Highlighter choice for a file name and the context menu that goes with it. The
    // highlighter catalogue hooks in here.
    void assignHighlighter(const QString &name);
    void selectContextMenu();

    // Clicking bookmarks in the gutter.
    void toggleBookmarkAt(int line0);
    // Ctrl+7/8/9/< marking between a pair of characters.
    void markBetween(QChar open, QChar close);

    // --- Saved copies and encodings -----------------------------------------------------------
    // Replaces the whole text as one undo step (restoring a saved copy).
    void replaceTextUndoably(const QString &text);
    // The encoding panel of the status line: reload or save in another encoding.
    void chooseEncoding();
    void reloadWithEncodingChoice();
    void saveWithEncodingChoice();
    // Re-reads the file in codec (asking first when the text is modified).
    bool reloadWithEncoding(const QString &codec);
    // Writes the text in codec through the normal save, warning first when characters would
    // be lost; false when nothing was written.
    bool saveWithEncoding(const QString &codec, bool bom, TextFormat::LineBreak style);
    // "Shift_JIS · Windows (CR LF)"
    QString encodingPanelText() const;

signals:
    // Copy and cut are about to hand this text (the selection) to the system clipboard.
    void copying(const QString &text);

protected:
    void closeEvent(QCloseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    // documentwindowprogress.cpp: a big file shows its reading in a progress dialog.
    bool loadFileShowingProgress(const QString &name, TextFormat *format, QString *error);
    // documentwindowcounts.cpp: the counts of the whole text follow the edits.
    void followEdits();
    bool countsNeedWholeText();
    void takeCounts();
    void createMenus();
    void createToolBars();
    void onEditorKeyUp(int key, Qt::KeyboardModifiers mods, quint32 scanCode);
    void onFilesDropped(const QStringList &files);
    void newDocument();
    void newFromTemplate();
    void newFromClipboard();
    void openWithDialog();
    void quitProgram();
    bool writeDocument(const QString &name, QString *error);
    void addToRecentLists(const QString &name);
    void updateCaption();
    void convertSelection(bool ansiToUtf);
    void refreshWholeTextStats();
    void arrangeToolBars();

    struct WholeTextStats {
        int length = 0;
        int items = 0;
        QString brackets;
        bool dirty = true;
    };
    WholeTextStats m_stats;
    LiveTextCounts m_counts;
    const void *m_countedDocument = nullptr;
    QTimer *m_statsTimer = nullptr;
    bool m_statsTimerFired = false;
    bool m_statusUpdateQueued = false;
    class QGridLayout *m_bars = nullptr;
    bool m_twoRowBars = false;

    Document m_document;
    DocumentHost *m_host = nullptr;
    QList<QMenu *> m_menus;
    QList<QMenu *> m_popups;
    QMenu *m_currentPopup = nullptr;
    bool m_queryDone = false;
    bool m_closing = false;
    bool m_lastSaveWritten = false; // the last save() wrote the file
};
