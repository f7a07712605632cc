#pragma once

#include "document/textfile.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>

class QMdiSubWindow;
class QMenu;
class QTimer;
class QToolBar;
class SourceEdit;
class TMainform;

// A document window: one file in one editor, with its own menus (merged into the main
// window's menu bar while it is active), tool bars, context menus and timers.
class TEditform : public QWidget {
    Q_OBJECT
public:
    explicit TEditform(TMainform *mainform, QWidget *parent = nullptr);
    ~TEditform() override;

    // --- Document state -------------------------------------------------------------------
    SourceEdit *Source = nullptr;
    QString Dateiname;
    QDateTime Datum;          // time stamp of the file when last loaded or saved; invalid until then
    QString Sprache;          // language name of the current highlighter
    int Backupnummer = 0;
    int Autosavenummer = 0;
    bool Autosaving = false;
    TextFormat Format;        // encoding and line breaks found when the file was read

    QTimer *Autosavetimer = nullptr;
    QTimer *Ergebnistimer = nullptr;
    QToolBar *ToolBar1 = nullptr;
    QToolBar *Owntoolbar = nullptr;
    QAction *Speichern = nullptr;
    QAction *Reload1 = nullptr;
    QAction *LetzteSpeicherstaendeOeffnen = nullptr;
    QAction *NeuausZwischenablage1 = nullptr;
    QString saveDialogFolder;  // SaveDialog1's default folder
    int saveDialogFilterIndex = 0;

    QMdiSubWindow *subWindow() const;
    bool isModified() const;
    void setModified(bool modified);

    // --- Menus ----------------------------------------------------------------------------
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
    void Speichernclick();
    void Speichernunter1Click();
    void Spechernalsvorlage1Click();
    void Allesspeichernclick();
    void Speichernundschliessen1Click();
    void Schliessenclick();
    void Reload1Click();
    void Autosaveffnen1Click();
    void LetzteSpeicherstaendeOeffnenClick();
    void Info1Click();

    // --- Closing --------------------------------------------------------------------------
    bool Formclosequery();  // the "speichern?" question; false keeps the window
    void Formclose();       // backup deletion question and status
    // Closes after the main window has already asked Formclosequery.
    void closeAfterQuery();

    // --- Settings and status --------------------------------------------------------------
    void EditorAnpassung();
    void EditorOptions();
    void Timerset();
    void Autosavetimertimer();
    void Status();
    void applyFont();
    // Marks the whole-text counts of the status line as out of date.
    void textMayHaveChanged();

    // --- Commands -------------------------------------------------------------------------
    void Blockclick();
    void Zeileclick();
    void Normalclick();
    void Allesauswhlenclick();
    void ANSIToUTFClick();
    void UTF2ASNSIClick();
    void Undo1Click();
    void Redo1Click();
    void Kopieren1Click();
    void Ausschneiden1Click();
    void Einfgen1Click();

    // Highlighter choice for a file name and the context menu that goes with it. The
    // highlighter catalogue hooks in here.
    void Zuordnung(const QString &name);
    void SelectPopupMenu();

    // Clicking bookmarks in the gutter.
    void Sourcegutterclick(int line0);
    // Ctrl+7/8/9/< marking between a pair of characters.
    void markBetween(QChar open, QChar close);

protected:
    void closeEvent(QCloseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void createMenus();
    void createToolBars();
    void Sourcekeyup(int key, Qt::KeyboardModifiers mods, quint32 scanCode);
    void Sourcedropfiles(const QStringList &files);
    QAction *addItem(QMenu *menu, const char *name, const QString &caption, const QKeySequence &key,
                     void (TEditform::*slot)());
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
    QTimer *m_statsTimer = nullptr;
    bool m_statsTimerFired = false;
    class QGridLayout *m_bars = nullptr;
    bool m_twoRowBars = false;

    TMainform *m_main = nullptr;
    QList<QMenu *> m_menus;
    QList<QMenu *> m_popups;
    QMenu *m_currentPopup = nullptr;
    bool m_queryDone = false;
    bool m_closing = false;
};
