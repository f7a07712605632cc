#pragma once

#include "app/recentfiles.h"

#include <QMainWindow>
#include <QPointer>
#include <memory>

class QComboBox;
class QFontComboBox;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QPrinter;
class QToolBar;
class TEditform;

// The main window: the frame that holds the document windows, the main menu and tool bar,
// the status line, and every way a file reaches a document window.
class TMainform : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainform(QWidget *parent = nullptr);
    ~TMainform() override;

    static TMainform *instance();

    QMdiArea *mdiArea() const { return m_mdi; }
    QList<TEditform *> editforms() const; // in the frame's child order
    TEditform *activeEditform() const;
    int editformCount() const { return int(editforms().size()); }
    // The document window most recently created by an open or new operation.
    TEditform *NewestEditform() const;

    // --- Opening ------------------------------------------------------------------------
    void Openfile(const QString &name, bool vorlage);
    void Openfiles(const QStringList &names);
    TEditform *Neues_Fenster(const QString &name, bool vorlage);
    TEditform *Neues_Fenster_With_Exceptions(const QString &name);
    // Files dropped on the main window.
    void Dropfiles(const QStringList &names);
    // Start-up: the program's parameters (without the program path).
    void openCommandLine(const QStringList &params);

    // --- Status line and caption ----------------------------------------------------------
    void Status(const QString &text);
    void Statusclear();
    void setPanel(int index, const QString &text);
    QString panelText(int index) const;
    void Updatewindowcount(int n);

    // --- Recent files ---------------------------------------------------------------------
    RecentFiles &Dateiliste() { return m_recent; }
    void Dateieinliste_Erweitern(const QString &name);
    void Dateiliste_Erweitern(const QStringList &names);
    // Fills a "Neu öffnen" submenu; mainList entries drop names that fail to open.
    void fillRecentMenu(QMenu *menu, bool mainList);

    // --- All windows ----------------------------------------------------------------------
    void Allesspeichern();
    void Changesyntax();
    void ChangeFontSizeStyle();
    void changeFontSizeBy(int delta);
    // Writes every document's text to settings folder + "Autosave<i>.sav".
    void emergencySave() noexcept;

    // --- Commands -------------------------------------------------------------------------
    void Neu1Click();
    void NeuausZwischenablage1Click();
    void NeuvonVorlage1Click();
    void OpenClick();
    void Autosaveffnen1Click();
    // The open dialog's shared state (type last chosen, folder).
    int openDialogFilterIndex() const { return m_openFilterIndex; }
    QString openDialogFolder() const { return m_openFolder; }
    // File types offered in open and save dialogs.
    QStringList fileFilters() const;

    // The printer shared by page set-up and printing.
    QPrinter *printer();

    QAction *action(const QString &objectName) const;
    QMenu *menuNamed(const QString &objectName) const;
    QToolBar *mainToolBar() const { return m_toolBar; }
    // Merges the active document window's menus into the menu bar.
    void updateMenuBar();
    void applyToolbarVisibility();

    // Program path as the instance channel and the open operations compare it.
    static QString programPath();

protected:
    void closeEvent(QCloseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void dragEnterEvent(QDragEnterEvent *e) override;
    void dropEvent(QDropEvent *e) override;

private:
    friend class TEditform;
    void createActions();
    void createMenus();
    void createToolBar();
    void createStatusBar();
    QAction *addItem(QMenu *menu, const char *name, const QString &caption, const QKeySequence &key = {},
                     void (TMainform::*slot)() = nullptr);
    QAction *addLaterItem(QMenu *menu, const char *name, const QString &caption, const QKeySequence &key = {});
    TEditform *createEditform();
    QString Neues_FensterNoShow(const QString &name, TEditform **created);
    void prepareWindow(TEditform *w, const QString &name);
    void activateForm(TEditform *w);
    bool isOwnProgram(const QString &name) const;
    void tile(Qt::Orientation orientation);
    void fillWindowMenu();
    void fontSizeChosen(const QString &text);
    void fontNameChosen(const QString &name);

    QMdiArea *m_mdi = nullptr;
    QPointer<TEditform> m_newest;
    RecentFiles m_recent;
    QMenu *m_datei = nullptr;
    QMenu *m_einstellungen = nullptr;
    QMenu *m_fenster = nullptr;
    QMenu *m_hilfe = nullptr;
    QMenu *m_recentMenu = nullptr;
    QToolBar *m_toolBar = nullptr;
    QComboBox *m_sizeBox = nullptr;
    QFontComboBox *m_fontBox = nullptr;
    QLabel *m_panels[4] = {};
    int m_openFilterIndex = 0;
    QString m_openFolder;
    bool m_closing = false;
    bool m_destroying = false;
    std::unique_ptr<QPrinter> m_printer;
};
