/*
 * Frame window that holds the document windows in an MDI area and builds the main menus, the tool
 * bar with font boxes, and the status bar with its panels. Files are opened through
 * openIntoWindow, which creates a document window, installs every area's commands, loads the file
 * and adds the window to the frame. Each change of the active sub-window rebuilds the menu bar
 * from the active document's merged menus plus the frame's own, and decides which of the frame's
 * shortcuts give way. The recent-file list, font choices, tiling, emergency copies and closing of
 * all documents act on documentWindows(), which lists windows in creation order. One frame is
 * reachable through instance(); it is set in the constructor and cleared in the destructor.
 */
#include "app/mainwindow.h"

#include "platform/toolicons.h"
#include "app/mainwindownames.h"
#include "app/messagepanel.h"
#include "clipboard/clipboardcommands.h"
#include "clipboard/clipboardstore.h"
#include "commands/textcommandsinstall.h"
#include "document/documentnames.h"
#include "document/fileops.h"
#include "external/externalrun.h"
#include "document/sourceedit.h"
#include "document/documentwindow.h"
#include "document/historybrowser.h"
#include "platform/prompter.h"
#include "platform/statusline.h"
#include "settings/editorsettings.h"
#include "settings/folders.h"
#include "settings/windowposition.h"
#include "highlight/highlightselect.h"
#include "insertion/insertioncommands.h"
#include "lookups/lookupcommands.h"
#include "macros/macrocommands.h"
#include "macros/macrorecorder.h"
#include "menus/menuapply.h"
#include "menus/menunames.h"
#include "print/printcommands.h"
#include "print/printcomponent.h"
#include "search/searchinstall.h"
#include "structure/structureinstall.h"
#include "tidy/tidycommands.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPrinter>
#include <QSet>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

using namespace MainWindowNames;

namespace {
// Set by the constructor; the destructor clears it only while it still points at the window being
// destroyed.
MainWindow *g_mainform = nullptr;

QString dateTimeText(const QDateTime &dt)
{
    return QLocale::system().toString(dt, QLocale::ShortFormat);
}

// Drops the first and last character whenever the name starts with a double quote, e.g. "\"C:/a
// b.txt\"" becomes "C:/a b.txt".
QString stripQuotes(const QString &name)
{
    return name.startsWith(u'"') ? name.mid(1, name.size() - 2) : name;
}

// A template's $date$ and $time$ become the date and time of now.
void fillTemplateFields(SourceEdit *editor)
{
    const QString text = editor->wholeText();
    const QString filled =
        QString(text)
            .replace(QStringLiteral("$date$"), QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat))
            .replace(QStringLiteral("$time$"), QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    // A template without fields is left untouched rather than written back unchanged.
    if (filled != text)
        editor->setWholeText(filled);
}

// Fonts an editor can use: fixed pitch, scalable, with the Latin letters of the ANSI code page.
QStringList editorFontFamilies()
{
    QStringList out;
    for (const QString &family : QFontDatabase::families(QFontDatabase::Latin))
        if (QFontDatabase::isFixedPitch(family) && QFontDatabase::isScalable(family) && !QFontDatabase::isPrivateFamily(family))
            out << family;
    return out;
}

QDateTime fileTime(const QString &name)
{
    const QFileInfo fi(name);
    // A missing file gives an invalid QDateTime, which openFile takes as nothing to compare.
    return fi.exists() ? fi.lastModified() : QDateTime();
}
} // namespace

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent)
{
    g_mainform = this;
    setObjectName(QLatin1String(kWindow));
    setWindowTitle(QStringLiteral("Quillon"));
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QLatin1String(kMdiArea));
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdi);
    // Every change of the active document window rebuilds the menu bar and its shortcut rules.
    connect(m_mdi, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *) { updateMenuBar(); });

    createMenus();
    createToolBar();
    createStatusBar();
    // Status texts from anywhere go to panel 0; the destructor unhooks this again.
    setStatusSink([this](const QString &t) { showStatus(t); });

    m_macroRecorder = new MacroRecorder(this);
    m_clipboards = new ClipboardStore(this);
    // Shown once the window is up, not over an empty screen.
    if (const QStringList problems = m_clipboards->loadSlots(folders().settings); !problems.isEmpty())
        QTimer::singleShot(0, this, [problems] { prompter().showMessage(problems.join(u'\r'), MsgType::Error); });

    loadHighlighterTables();
    loadStructureTables();

    // Output of an earlier run's compilers is stale now.
    QFile::remove(compilerOutputFile());

    // The recent list is read before any file is opened, so openings from the command line are
    // added to it.
    m_recent.load();
    m_recent.storeLater();
    m_openFolder = folders().documents;
    resize(1100, 750);
    // The fixed size is in place first, so it holds when loadWindowPosition leaves the size alone.
    loadWindowPosition(this);
    applyToolbarVisibility();
    updateMenuBar();
    setAcceptDrops(true);
}

MainWindow::~MainWindow()
{
    // Document windows still open are torn down with the frame; the frame must not react to
    // their activation changes while it is half destroyed.
    m_mdi->disconnect(this);
    // Makes updateMenuBar return at once from here on.
    m_destroying = true;
    // Status texts sent while the panels are being destroyed no longer reach them.
    setStatusSink({});
    // A slot that cannot be written does not keep the others from being written.
    if (const QStringList problems = m_clipboards->saveSlots(folders().settings); !problems.isEmpty())
        prompter().showMessage(problems.join(u'\r'), MsgType::Error);
    if (g_mainform == this)
        g_mainform = nullptr;
}

MainWindow *MainWindow::instance() { return g_mainform; }

DocumentWindow *MainWindow::newestDocumentWindow() const { return m_newest; }

QPrinter *MainWindow::printer() { return printComponent()->printer(); }

PrintComponent *MainWindow::printComponent()
{
    // Created on first use and owned by the frame as its parent.
    if (!m_printComponent)
        m_printComponent = new PrintComponent(this);
    return m_printComponent;
}

QString MainWindow::programPath() { return QCoreApplication::applicationFilePath(); }

QString MainWindow::compilerOutputFile() { return folders().settings + QLatin1String(kCompilerOutputFileName); }

// ---------------------------------------------------------------------------------------------
// Menus, tool bar, status bar

void MainWindow::createMenus()
{
    m_fileMenu = createMenu(this, kFileMenu, "&Datei");
    m_settingsMenu = createMenu(this, kSettingsMenu, "Einstellungen");
    m_windowMenu = createMenu(this, kWindowMenu, "&Fenster");
    m_helpMenu = createMenu(this, kHelpMenu, "&Hilfe");
    // Rows without a run function become actions that are disabled below.
    buildCommands(this, commands(), this);
    // Commands whose area is still to come stay greyed.
    for (const auto &row : commands())
        if (row.kind == CommandKind::Action && !row.run)
            action(QLatin1String(row.name))->setEnabled(false);
    // The key settings command exists but is kept out of sight.
    action(QLatin1String(kKeySettings))->setVisible(false);
    // The menu file may rearrange the menus; it is applied before the recent and window menus are
    // looked up below.
    applyMenuFileTo(this, menuFilePath(MenuFileNames::kMainMenuFile), MissingVisibility::KeepCurrent);

    m_recentMenu = menuNamed(QLatin1String(kRecentMenu));
    // The recent menu is rebuilt each time it opens, so it always shows the current list.
    connect(m_recentMenu, &QMenu::aboutToShow, this, &MainWindow::fillMainRecentMenu);
    // The list of document windows follows this separator.
    m_windowMenu->addSeparator()->setObjectName(QLatin1String(kWindowListSeparator));
    connect(m_windowMenu, &QMenu::aboutToShow, this, &MainWindow::fillWindowMenu);
}

void MainWindow::fillWindowMenu()
{
    // The arrangement commands stay; the list of document windows is rebuilt each time.
    for (QAction *a : m_windowMenu->actions())
        if (a->property("windowEntry").toBool()) {
            m_windowMenu->removeAction(a);
            a->deleteLater();
        }
    int i = 1;
    // Entries follow creation order and are numbered from 1, e.g. "&1 a.txt", with the active
    // sub-window checked.
    for (QMdiSubWindow *sw : m_mdi->subWindowList()) {
        auto *a = new QAction(QStringLiteral("&%1 %2").arg(i++).arg(sw->windowTitle()), m_windowMenu);
        a->setProperty("windowEntry", true);
        a->setCheckable(true);
        a->setChecked(sw == m_mdi->activeSubWindow());
        connect(a, &QAction::triggered, this, [this, sw] { m_mdi->setActiveSubWindow(sw); });
        m_windowMenu->addAction(a);
    }
}

void MainWindow::createToolBar()
{
    m_toolBar = addToolBar(QStringLiteral("Werkzeuge"));
    m_toolBar->setObjectName(QLatin1String(kToolBar));
    m_toolBar->setMovable(false);
    // An entry with a null action stands for a separator.
    const struct {
        const char *action;
        ToolGlyph icon;
    } buttons[] = {
        {kNewDocument, ToolGlyph::NewDocument},
        {kOpen, ToolGlyph::Open},
        {nullptr, {}},
        {kEditorSettings, ToolGlyph::EditorSettings},
        {kColoursAndStyle, ToolGlyph::Colours},
        {kExecutables, ToolGlyph::Run},
        {nullptr, {}},
        {kTileSideBySide, ToolGlyph::TileSideBySide},
        {kTileStacked, ToolGlyph::TileStacked},
        {kCascade, ToolGlyph::Cascade},
        {nullptr, {}},
        {kHelp, ToolGlyph::Help},
    };
    for (const auto &b : buttons) {
        if (!b.action) {
            m_toolBar->addSeparator();
            continue;
        }
        QAction *a = action(QLatin1String(b.action));
        a->setIcon(toolIcon(b.icon));
        m_toolBar->addAction(a);
    }
    m_toolBar->addSeparator();
    m_sizeBox = new QComboBox(m_toolBar);
    m_sizeBox->setObjectName(QLatin1String(kFontSizeBox));
    m_sizeBox->setEditable(true);
    // The size box offers 7 to 20 points.
    for (int s = 7; s <= 20; ++s)
        m_sizeBox->addItem(QString::number(s));
    m_sizeBox->setCurrentIndex(m_sizeBox->findText(QString::number(editorSettings().fontSize)));
    // A stored size outside that range, say 24, is found at index -1, so it is written into the
    // edit field instead.
    if (m_sizeBox->currentIndex() < 0)
        m_sizeBox->setEditText(QString::number(editorSettings().fontSize));
    m_sizeBox->setToolTip(QStringLiteral("Schriftgröße"));
    // textActivated fires when an item is picked or a typed text is confirmed with Enter.
    connect(m_sizeBox, &QComboBox::textActivated, this, &MainWindow::fontSizeChosen);
    m_toolBar->addWidget(m_sizeBox);
    // A plain list of names: the toolkit's font box reads image files for its item icons,
    // which loads every image decoder while the window is being made.
    m_fontBox = new QComboBox(m_toolBar);
    m_fontBox->setObjectName(QLatin1String(kFontBox));
    m_fontBox->setEditable(true);
    m_fontBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_fontBox->setMinimumContentsLength(18);
    m_fontBox->addItems(editorFontFamilies());
    m_fontBox->setEditText(editorSettings().fontName);
    m_fontBox->setToolTip(QStringLiteral("Schriftart"));
    connect(m_fontBox, &QComboBox::textActivated, this, &MainWindow::fontNameChosen);
    m_toolBar->addWidget(m_fontBox);
}

void MainWindow::createStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QLatin1String(kStatusBar));
    // The frame resizes the window. The grip would be shown only after the first paint, and
    // showing a widget asks the display server where the pointer is, which waits until the
    // server has drawn everything sent before.
    bar->setSizeGripEnabled(false);
    // Starting widths of the four text panels; only panel 0 gets stretch.
    const int widths[4] = {300, 200, 525, 250};
    for (int i = 0; i < 4; ++i) {
        // Panel 0 is a MessagePanel; setPanel relies on this when it casts it back.
        m_panels[i] = i == 0 ? new MessagePanel(bar) : new QLabel(bar);
        m_panels[i]->setObjectName(QStringLiteral("Panel%1").arg(i));
        m_panels[i]->setFixedWidth(widths[i]);
        m_panels[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        m_panels[i]->setTextFormat(Qt::PlainText);
        bar->addWidget(m_panels[i], i == 0 ? 1 : 0);
    }
    // Panel 0 gives way when the window is too narrow for all four; fixed, it would lie under
    // panel 1 and its text would show through.
    m_panels[0]->setMinimumWidth(0);
    m_panels[0]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    m_encodingPanel = new QToolButton(bar);
    m_encodingPanel->setObjectName(QStringLiteral("Panel%1").arg(DocumentWindowNames::kEncodingPanel));
    m_encodingPanel->setAutoRaise(true);
    m_encodingPanel->setToolTip(QStringLiteral("Kodierung und Zeilenumbruch: Klicken zum Neu laden oder Speichern mit "
                                               "anderer Kodierung"));
    bar->addPermanentWidget(m_encodingPanel);
    // Fixed in both directions, a panel whose text changes on every key does not make the
    // status bar lay itself out again.
    int height = m_encodingPanel->sizeHint().height();
    for (QLabel *panel : m_panels)
        height = std::max(height, panel->sizeHint().height());
    for (int i = 1; i < 4; ++i) {
        m_panels[i]->setFixedHeight(height);
        // Opaque: a new text repaints the panel alone, not the status bar and window under it.
        m_panels[i]->setAutoFillBackground(true);
    }
    // The encoding button acts on the active document window and does nothing when none exists.
    connect(m_encodingPanel, &QToolButton::clicked, this, [this] {
        if (DocumentWindow *w = activeDocumentWindow())
            w->chooseEncoding();
    });
}

void MainWindow::resizeEvent(QResizeEvent *e)
{
    QMainWindow::resizeEvent(e);
    // Panel 0 may be at most the window width minus 700, never under 50: a 1100 pixel window gives
    // 400, a 720 pixel one gives 50.
    if (m_panels[0])
        m_panels[0]->setMaximumWidth(qMax(50, width() - 700));
}

void MainWindow::applyToolbarVisibility() { m_toolBar->setVisible(editorSettings().mainToolBar); }

// findChild searches all descendants by object name and yields null when none matches;
// createToolBar uses the result without checking.
QAction *MainWindow::action(const QString &objectName) const { return findChild<QAction *>(objectName); }

QMenu *MainWindow::menuNamed(const QString &objectName) const { return findChild<QMenu *>(objectName); }

void MainWindow::updateMenuBar()
{
    if (m_destroying)
        return;
    QMenuBar *bar = menuBar();
    // The bar is emptied and refilled on every call, so menus never appear twice.
    bar->clear();
    DocumentWindow *active = activeDocumentWindow();
    for (DocumentWindow *w : documentWindows())
        w->setShortcutsActive(w == active);
    // The document window's "&Datei" takes the place of ours, shortcuts included, and a key
    // its menus claim is theirs while it is active (the menu files may give it one of ours).
    QSet<QKeySequence> claimed;
    if (active)
        for (QAction *a : menuItemsOf(active))
            if (!a->shortcut().isEmpty())
                claimed.insert(a->shortcut());
    for (QAction *a : menuItemsOf(this)) {
        // A frame action yields when it sits in the frame's file menu or its key is also bound in
        // the active document's menus, e.g. Ctrl+S in both; WidgetShortcut then lets it fire only
        // while its own widget has focus, leaving the key to the document.
        const bool yields = active && (m_fileMenu->actions().contains(a) || claimed.contains(a->shortcut()));
        a->setShortcutContext(yields ? Qt::WidgetShortcut : Qt::WindowShortcut);
    }
    // With a document active its merged menus replace the frame's file menu; settings, window and
    // help menus always follow.
    if (active)
        for (QMenu *m : active->mergedMenus())
            bar->addMenu(m);
    else
        bar->addMenu(m_fileMenu);
    bar->addMenu(m_settingsMenu);
    bar->addMenu(m_windowMenu);
    bar->addMenu(m_helpMenu);
}

// ---------------------------------------------------------------------------------------------
// Document windows

QList<DocumentWindow *> MainWindow::documentWindows() const
{
    QList<DocumentWindow *> out;
    // Sub-windows marked "closing" and those holding no DocumentWindow are left out.
    for (QMdiSubWindow *sw : m_mdi->subWindowList(QMdiArea::CreationOrder))
        if (auto *w = qobject_cast<DocumentWindow *>(sw->widget()))
            if (!sw->property("closing").toBool())
                out << w;
    return out;
}

DocumentWindow *MainWindow::activeDocumentWindow() const
{
    QMdiSubWindow *sw = m_mdi->activeSubWindow();
    if (!sw)
        sw = m_mdi->currentSubWindow();
    return sw ? qobject_cast<DocumentWindow *>(sw->widget()) : nullptr;
}

DocumentWindow *MainWindow::createDocumentWindow(bool inFrame)
{
    auto *w = new DocumentWindow(this);
    // Each area adds its commands to the new window's menus.
    installSearchCommands(w);
    installStructureCommands(w);
    installHighlighterCommands(w);
    installInsertionCommands(w);
    installTextCommands(w);
    installMacroCommands(w);
    installClipboardCommands(w);
    installPrintCommands(w);
    installExternalCommands(w);
    installTidyCommands(w);
    installLookupCommands(w);
    applyKeyFileTo(w->editor, menuFilePath(MenuFileNames::kKeyFile));
    applyMenuFileTo(w, menuFilePath(MenuFileNames::kEditorMenuFile), MissingVisibility::Visible);
    // A key bound in a menu wins over the editor's own table.
    w->releaseEditorKeysForMenus();
    // A window created without the frame belongs to the caller until addToFrame takes it.
    if (inFrame)
        addToFrame(w);
    return w;
}

std::unique_ptr<DocumentWindow> MainWindow::createDetachedDocumentWindow()
{
    // Used for a window that never joins the frame; the caller's pointer deletes it.
    return std::unique_ptr<DocumentWindow>(createDocumentWindow(false));
}

void MainWindow::addToFrame(DocumentWindow *w)
{
    QMdiSubWindow *sw = m_mdi->addSubWindow(w);
    // Closing the sub-window deletes it together with its document window.
    sw->setAttribute(Qt::WA_DeleteOnClose);
    sw->setWindowIcon(toolIcon(ToolGlyph::Document));
    // The frame's system menu has keys of its own (Ctrl+W, Ctrl+F4 for "Close"); they would
    // make the menus' keys ambiguous, and the menus have those commands anyway.
    if (QMenu *system = sw->systemMenu())
        for (QAction *a : system->actions())
            a->setShortcuts({});
    // newestDocumentWindow() returns this window until another one joins the frame.
    m_newest = w;
}

void MainWindow::documentClosing(DocumentWindow *)
{
    // The menus are rebuilt once the closing window is gone.
    QTimer::singleShot(0, this, [this] { updateMenuBar(); });
}

void MainWindow::activateDocument(DocumentWindow *w)
{
    // A window outside the frame has no sub-window and only gets the focus.
    if (QMdiSubWindow *sw = w->subWindow()) {
        if (!sw->isVisible())
            sw->showMaximized();
        m_mdi->setActiveSubWindow(sw);
        sw->raise();
    }
    w->editor->setFocus();
}

bool MainWindow::isOwnProgram(const QString &name) const
{
    // Compares absolute paths after stripping quotes, so the program's own file given on the
    // command line is ignored.
    return !name.isEmpty() && QFileInfo(stripQuotes(name)).absoluteFilePath() == QFileInfo(programPath()).absoluteFilePath();
}

DocumentWindow *MainWindow::windowOf(const QString &name) const
{
    // The comparison ignores case: "C:/A.TXT" finds the window of "c:/a.txt".
    const QString lower = name.toLower();
    for (DocumentWindow *w : documentWindows())
        if (w->document().fileName().toLower() == lower)
            return w;
    return nullptr;
}

DocumentWindow *MainWindow::openIntoWindow(const QString &nameIn, const OpenOptions &options, QString *failure)
{
    // A window that is dropped again on failure joins the frame only once its file is loaded:
    // one added and removed again would take the maximised state from the document shown.
    DocumentWindow *w = createDocumentWindow(options.keepOnFailure);
    QString name = stripQuotes(nameIn);
    QString error;
    bool ok = true;
    if (!isUntitledName(name))
        ok = w->loadFile(name, &error);
    // With keepOnFailure false the window joins the frame only after a successful load.
    if (ok && !options.keepOnFailure)
        addToFrame(w);
    bool loadedFile = false;
    if (!isUntitledName(name)) {
        if (ok) {
            loadedFile = true;
            w->assignHighlighter(name);
            if (options.show)
                showStatus(name + QStringLiteral(" geladen"));
            if (options.asTemplate) {
                // A template keeps its text but takes a new untitled name, so saving never writes
                // over the template file.
                name = Document::untitledName(documentWindowCount(), extractFileExt(name));
                fillTemplateFields(w->editor);
            }
        }
    }
    if (!ok) {
        const QString message = error + QStringLiteral("\rDatei ") + name + QStringLiteral(" kann nicht geöffnet werden!");
        if (!options.keepOnFailure) {
            // The unused window is deleted and the message goes back to the caller instead of a
            // dialog.
            w->deleteLater();
            if (failure)
                *failure = message;
            return nullptr;
        }
        // The window stays, empty; it gets an untitled name so that it can be saved.
        prompter().messageDlg(message, MsgType::Error, MsgButtons::Ok);
        // The window is already in the frame at this point.
        name = Document::untitledName(documentWindowCount() - 1);
    }
    w->setDocumentName(name);
    if (options.show) {
        w->selectContextMenu();
        activateDocument(w);
        // Once shown: a bigger text is then drawn before it is counted.
        if (loadedFile)
            w->updateStatus();
    }
    // openFile and the recent menu read this property to learn whether the file was loaded.
    w->setProperty("openFailed", !ok);
    return w;
}

void MainWindow::openFile(const QString &name, bool asTemplate)
{
    if (name.isEmpty() || isOwnProgram(name))
        return;
    // A file already open is not loaded twice: a differing disk time is reported and its window is
    // activated.
    if (DocumentWindow *w = windowOf(stripQuotes(name))) {
        const QDateTime disk = fileTime(stripQuotes(name));
        if (disk.isValid() && disk != w->document().fileStamp())
            showStatus(QStringLiteral("Unterschiedliches Speicherdatum : Datei auf der Platte: ") + dateTimeText(disk) +
                   QStringLiteral("Bytes\rDatei im Editor: ") + dateTimeText(w->document().fileStamp()));
        activateDocument(w);
        return;
    }
    OpenOptions options;
    options.asTemplate = asTemplate;
    DocumentWindow *w = openIntoWindow(name, options);
    if (!w->property("openFailed").toBool())
        addRecentFile(stripQuotes(name));
    updateWindowCount(documentWindowCount());
}

void MainWindow::openFiles(const QStringList &names)
{
    QStringList prepared;
    DocumentWindow *last = nullptr;
    QString failure;
    OpenOptions hidden;
    // Loaded windows stay hidden and are shown maximised together after the loop.
    hidden.show = false; // all are shown together once every file is read
    hidden.keepOnFailure = false;
    for (const QString &quoted : names) {
        const QString name = stripQuotes(quoted);
        // Names are prepared even when already open, so they are still added to the recent list.
        if (isOwnProgram(name) || name.isEmpty())
            continue;
        prepared << name;
        if (windowOf(name))
            continue;
        DocumentWindow *w = openIntoWindow(name, hidden, &failure);
        // The first file that fails ends the loop; its message is shown after the loaded files are
        // on screen.
        if (!w)
            break;
        last = w;
    }
    updateWindowCount(documentWindowCount());
    // addRecentFiles drops names that do not exist, so a failed file does not enter the list.
    addRecentFiles(prepared);
    if (last) {
        last->updateStatus();
        last->selectContextMenu();
        for (DocumentWindow *w : documentWindows())
            if (w->subWindow() && !w->subWindow()->isVisible())
                w->subWindow()->showMaximized();
        activateDocument(last);
        showStatus(last->document().fileName() + QStringLiteral(" geladen"));
    }
    if (!failure.isEmpty())
        prompter().messageDlg(failure, MsgType::Error, MsgButtons::Ok);
}

void MainWindow::openCommandLine(const QStringList &params)
{
    // Automatic copies an earlier run left behind are offered once the start is done.
    QTimer::singleShot(0, this, [this] { offerAutosaveRecovery(this, this); });
    // A start without parameters and without windows opens a new document instead of files.
    if (params.isEmpty() && editorSettings().helpAtStart && documentWindowCount() == 0) {
        newDocument();
        return;
    }
    for (const QString &name : filesOfCommandLine(params))
        openFile(name, false);
}

QStringList MainWindow::filesOfCommandLine(const QStringList &params)
{
    const QString joined = params.join(u' ');
    if (joined.isEmpty())
        return {};
    // The joined text names one file when that file exists (a name with blanks given
    // without quotes); otherwise each parameter is a file of its own, as a shell passes them.
    if (params.size() == 1 || QFileInfo::exists(joined))
        return {QFileInfo(joined).absoluteFilePath()};
    QStringList files;
    for (const QString &p : params)
        files << QFileInfo(p).absoluteFilePath();
    return files;
}

// ---------------------------------------------------------------------------------------------
// Commands

void MainWindow::newDocument()
{
    openIntoWindow(Document::untitledName(documentWindowCount()), OpenOptions());
    updateWindowCount(documentWindowCount());
}

void MainWindow::newFromClipboard()
{
    newDocument();
    // newDocument has just made the newest window, so the clipboard text lands in the new
    // document.
    if (DocumentWindow *w = newestDocumentWindow())
        w->paste();
}

QStringList MainWindow::fileFilters() const { return filterFor(); }

void MainWindow::newFromTemplate()
{
    FileDialogRequest r;
    r.title = QStringLiteral("Vorlage angeben");
    r.directory = folders().templates;
    r.filters = fileFilters();
    r.filterIndex = m_openFilterIndex;
    const QStringList files = prompter().openFiles(r);
    if (!files.isEmpty())
        openFile(files.first(), true);
}

void MainWindow::openWithDialog()
{
    FileDialogRequest r;
    r.title = QStringLiteral("Dateien einladen");
    r.directory = m_openFolder;
    r.filters = fileFilters();
    r.filterIndex = m_openFilterIndex;
    const QStringList files = prompter().openFiles(r);
    // The filter chosen in the dialog is kept for the next open dialog.
    m_openFilterIndex = r.filterIndex;
    if (files.isEmpty())
        return;
    // Only the first chosen file is opened, and its folder becomes the start folder when it
    // exists.
    openFiles({files.first()});
    const QString folder = QFileInfo(files.first()).absolutePath();
    if (QFileInfo(folder).isDir())
        m_openFolder = folder;
}

void MainWindow::openAutosaveCopies()
{
    FileDialogRequest r;
    r.title = QStringLiteral("Autosave Dateien öffnen");
    r.directory = folders().settings;
    r.fileName = QStringLiteral("Autosave*.*");
    r.filters = fileFilters() << QStringLiteral("Autosave Dateien (Autosave*.*)");
    // The last filter, the one for automatic copies, is preselected.
    r.filterIndex = int(r.filters.size()) - 1;
    const QStringList files = prompter().openFiles(r);
    if (!files.isEmpty())
        openFile(files.first(), false);
}

// ---------------------------------------------------------------------------------------------
// updateStatus, recent files, all windows

void MainWindow::showStatus(const QString &text) { setPanel(0, text); }

void MainWindow::clearStatus()
{
    // Indices between panel 3 and the encoding panel match nothing in setPanel and are skipped.
    for (int i = 0; i <= DocumentWindowNames::kEncodingPanel; ++i)
        setPanel(i, {});
}

void MainWindow::setPanel(int index, const QString &text)
{
    // Index 0 goes to the message panel, 1 to 3 to the labels, the encoding index to the button;
    // any other index is ignored.
    if (index == 0 && m_panels[0])
        static_cast<MessagePanel *>(m_panels[0])->setMessage(text);
    else if (index > 0 && index < 4 && m_panels[index])
        m_panels[index]->setText(text);
    else if (index == DocumentWindowNames::kEncodingPanel && m_encodingPanel)
        m_encodingPanel->setText(text);
}

QString MainWindow::panelText(int index) const
{
    if (index == DocumentWindowNames::kEncodingPanel)
        return m_encodingPanel ? m_encodingPanel->text() : QString();
    return index >= 0 && index < 4 && m_panels[index] ? m_panels[index]->text() : QString();
}

void MainWindow::updateWindowCount(int n)
{
    // E.g. three windows give "&Fenster (3)"; zero or less drops the count.
    m_windowMenu->setTitle(n <= 0 ? QStringLiteral("&Fenster") : QStringLiteral("&Fenster (%1)").arg(n));
}

void MainWindow::addRecentFile(const QString &name) { addRecentFiles({name}); }

void MainWindow::addRecentFiles(const QStringList &names)
{
    QStringList existing;
    // Untitled and missing names are dropped; the rest are stored as absolute paths.
    for (const QString &n : names)
        if (!isUntitledName(n) && QFileInfo::exists(n))
            existing << QFileInfo(n).absoluteFilePath();
    m_recent.addAll(existing);
}

void MainWindow::fillRecentMenu(QMenu *menu, bool mainList)
{
    menu->clear();
    int i = 0;
    for (const QString &name : m_recent.items()) {
        // Recent entries are numbered from 0, unlike the window list.
        QAction *a = menu->addAction(QStringLiteral("&%1 %2").arg(i++).arg(QDir::toNativeSeparators(name)));
        connect(a, &QAction::triggered, this, [this, name, mainList] {
            openFile(name, false);
            // Only the main recent list drops a file that failed to open and remembers its folder.
            if (!mainList)
                return;
            const DocumentWindow *w = newestDocumentWindow();
            if (w && w->property("openFailed").toBool())
                m_recent.remove(name);
            m_openFolder = QFileInfo(name).absolutePath();
        });
    }
    menu->addSeparator();
    connect(menu->addAction(QStringLiteral("&Lösche Dateienliste")), &QAction::triggered, this, [this] { m_recent.clear(); });
    connect(menu->addAction(QStringLiteral("&Lösche obsolete")), &QAction::triggered, this,
            [this] { m_recent.removeObsolete(); });
}

void MainWindow::fillMainRecentMenu() { fillRecentMenu(m_recentMenu, true); }

void MainWindow::saveAllDocuments()
{
    const QList<DocumentWindow *> forms = documentWindows();
    // Documents are saved in reverse creation order.
    for (auto it = forms.rbegin(); it != forms.rend(); ++it)
        (*it)->save();
}

void MainWindow::reapplyHighlighters()
{
    for (DocumentWindow *w : documentWindows())
        w->applyEditorSettings();
}

void MainWindow::applyChangedSettings()
{
    applyToolbarVisibility();
    reapplyHighlighters();
}

void MainWindow::applyFontToAll()
{
    for (DocumentWindow *w : documentWindows())
        w->applyFont();
}

void MainWindow::changeFontSizeBy(int delta)
{
    // The size is not bounded here; outside 7 to 20 the index becomes -1 and the edit text shows
    // the value.
    editorSettings().fontSize += delta;
    const QString text = QString::number(editorSettings().fontSize);
    m_sizeBox->setCurrentIndex(m_sizeBox->findText(text));
    m_sizeBox->setEditText(text);
    applyFontToAll();
}

void MainWindow::fontSizeChosen(const QString &text)
{
    bool ok = false;
    const int size = text.trimmed().toInt(&ok);
    // Text that is no number is ignored; " 12 " is taken as 12.
    if (!ok)
        return;
    editorSettings().fontSize = size;
    applyFontToAll();
}

void MainWindow::fontNameChosen(const QString &name)
{
    if (name.trimmed().isEmpty())
        return;
    editorSettings().fontName = name;
    applyFontToAll();
}

// Writes every document to Autosave0.sav, Autosave1.sav and so on in the settings folder in
// creation order; write errors are dropped, and the catch-all keeps any exception from leaving
// this noexcept function.
void MainWindow::emergencySave() noexcept
{
    try {
        int i = 0;
        for (DocumentWindow *w : documentWindows()) {
            const QString name = folders().settings + QStringLiteral("Autosave%1.sav").arg(i++);
            clearFileAttributes(name);
            QString error;
            w->document().writeCopy(name, w->editor->utf8View(), &error);
        }
    } catch (...) {
    }
}

// ---------------------------------------------------------------------------------------------
// Arrangement, closing, drops

void MainWindow::tile(Qt::Orientation orientation)
{
    const QList<QMdiSubWindow *> wins = m_mdi->subWindowList(QMdiArea::CreationOrder);
    if (wins.isEmpty())
        return;
    const QRect area = m_mdi->viewport()->rect();
    const int n = int(wins.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow *sw = wins[i];
        // showNormal first, so a maximised sub-window takes the geometry set below.
        sw->showNormal();
        QRect r;
        if (orientation == Qt::Horizontal) { // side by side
            const int w = area.width() / n;
            // The last window gets the remainder: a 1000 pixel area and three windows give widths
            // 333, 333 and 334.
            r = QRect(i * w, 0, i == n - 1 ? area.width() - i * w : w, area.height());
        } else { // one above the other
            const int h = area.height() / n;
            r = QRect(0, i * h, area.width(), i == n - 1 ? area.height() - i * h : h);
        }
        sw->setGeometry(r);
    }
}

void MainWindow::tileSideBySide() { tile(Qt::Horizontal); }

void MainWindow::tileStacked() { tile(Qt::Vertical); }

void MainWindow::closeEvent(QCloseEvent *e)
{
    const QList<DocumentWindow *> forms = documentWindows();
    // Every document is asked before any is closed; one refusal cancels the whole close and leaves
    // every window open.
    for (DocumentWindow *w : forms)
        if (!w->queryClose()) {
            e->ignore();
            return;
        }
    m_closing = true;
    // Windows close in reverse creation order, with no second question.
    for (auto it = forms.rbegin(); it != forms.rend(); ++it)
        (*it)->closeAfterQuery();
    const QString problem = saveWindowPosition(this);
    if (!problem.isEmpty())
        prompter().showMessage(problem, MsgType::Error);
    e->accept();
}

void MainWindow::dragEnterEvent(QDragEnterEvent *e)
{
    // Any drag with URLs is accepted here; dropEvent keeps only local files.
    if (e->mimeData()->hasUrls())
        e->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent *e)
{
    QStringList names;
    for (const QUrl &u : e->mimeData()->urls())
        if (u.isLocalFile())
            names << u.toLocalFile();
    if (names.isEmpty())
        return;
    e->acceptProposedAction();
    dropFiles(names);
}

void MainWindow::dropFiles(const QStringList &names)
{
    openFiles(names);
    // The window title is replaced by the number of names dropped, opened or not.
    setWindowTitle(QStringLiteral("%1 Dateien gedropped").arg(names.size()));
}
