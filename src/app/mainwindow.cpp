#include "app/mainwindow.h"

#include "app/greyimage.h"
#include "app/messagepanel.h"
#include "commands/textcommandsinstall.h"
#include "document/documentnames.h"
#include "document/fileops.h"
#include "document/sourceedit.h"
#include "document/documentwindow.h"
#include "platform/helpopener.h"
#include "platform/prompter.h"
#include "platform/statusline.h"
#include "settings/editorsettings.h"
#include "settings/folders.h"
#include "settings/editorsettingsdialog.h"
#include "settings/editorfinetuningdialog.h"
#include "settings/windowposition.h"
#include "highlight/assignmenttable.h"
#include "highlight/highlightselect.h"
#include "search/searchinstall.h"
#include "structure/structureinstall.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

namespace {
MainWindow *g_mainform = nullptr;

QString dateTimeText(const QDateTime &dt)
{
    return QLocale::system().toString(dt, QLocale::ShortFormat);
}

QString stripQuotes(const QString &name)
{
    return name.startsWith(u'"') ? name.mid(1, name.size() - 2) : name;
}

// A template's $date$ and $time$ become the date and time of now.
void fillTemplateFields(SourceEdit *editor)
{
    const QString text = editor->Text();
    const QString filled =
        QString(text)
            .replace(QStringLiteral("$date$"), QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat))
            .replace(QStringLiteral("$time$"), QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    if (filled != text)
        editor->SetText(filled);
}

QDateTime fileTime(const QString &name)
{
    const QFileInfo fi(name);
    return fi.exists() ? fi.lastModified() : QDateTime();
}
} // namespace

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent)
{
    g_mainform = this;
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Quillon"));
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("MDIArea"));
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdi);
    connect(m_mdi, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *) { updateMenuBar(); });

    createActions();
    createMenus();
    createToolBar();
    createStatusBar();
    setStatusSink([this](const QString &t) { showStatus(t); });

    installHighlighterMainCommands(this, this);
    installStructureMainCommands(this, [] { return assignmentTable().allHighlighters(); });

    // Output of an earlier run's compilers is stale now.
    QFile::remove(compilerOutputFile());

    m_recent.load();
    m_openFolder = folders().documents;
    resize(1100, 750);
    LoadWindowPosition(this);
    applyToolbarVisibility();
    updateMenuBar();
    setAcceptDrops(true);
}

MainWindow::~MainWindow()
{
    // Document windows still open are torn down with the frame; the frame must not react to
    // their activation changes while it is half destroyed.
    m_mdi->disconnect(this);
    m_destroying = true;
    setStatusSink({});
    if (g_mainform == this)
        g_mainform = nullptr;
}

MainWindow *MainWindow::instance() { return g_mainform; }

DocumentWindow *MainWindow::newestDocumentWindow() const { return m_newest; }

QPrinter *MainWindow::printer()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return m_printer.get();
}

QString MainWindow::programPath() { return QCoreApplication::applicationFilePath(); }

QString MainWindow::compilerOutputFile() { return folders().settings + QLatin1String(kCompilerOutputFileName); }

// ---------------------------------------------------------------------------------------------
// Menus, tool bar, status bar

QAction *MainWindow::addItem(QMenu *menu, const char *name, const QString &caption, const QKeySequence &key,
                            void (MainWindow::*slot)())
{
    auto *a = new QAction(caption, this);
    a->setObjectName(QLatin1String(name));
    if (!key.isEmpty())
        a->setShortcut(key);
    if (slot)
        connect(a, &QAction::triggered, this, slot);
    menu->addAction(a);
    return a;
}

QAction *MainWindow::addLaterItem(QMenu *menu, const char *name, const QString &caption, const QKeySequence &key)
{
    QAction *a = addItem(menu, name, caption, key);
    a->setEnabled(false); // enabled when its command is connected
    return a;
}

void MainWindow::createActions() {}

void MainWindow::createMenus()
{
    m_datei = new QMenu(QStringLiteral("&Datei"), this);
    m_datei->setObjectName(QStringLiteral("Datei"));
    addItem(m_datei, "Neu1", QStringLiteral("&Neu"), QKeySequence(Qt::CTRL | Qt::Key_N), &MainWindow::newDocument);
    addItem(m_datei, "NeuausZwischenablage1", QStringLiteral("&Neu aus Zwischenablage"), {},
            &MainWindow::newFromClipboard);
    addItem(m_datei, "NeuvonVorlage1", QStringLiteral("Neu von &Vorlage..."), {}, &MainWindow::newFromTemplate);
    addItem(m_datei, "Open", QStringLiteral("&Öffnen"), QKeySequence(Qt::CTRL | Qt::Key_O), &MainWindow::openWithDialog);
    m_recentMenu = m_datei->addMenu(QStringLiteral("Neu öffnen"));
    m_recentMenu->setObjectName(QStringLiteral("Neuoeffnen"));
    connect(m_recentMenu, &QMenu::aboutToShow, this, [this] { fillRecentMenu(m_recentMenu, true); });
    addItem(m_datei, "Autosaveffnen1", QStringLiteral("&Autosave öffnen"), {}, &MainWindow::openAutosaveCopies);
    m_datei->addSeparator();
    connect(addItem(m_datei, "Druckereinrichtung1", QStringLiteral("&Druckereinrichtung")), &QAction::triggered, this,
            [this] {
                QPageSetupDialog dlg(printer(), this);
                dlg.exec();
            });
    addLaterItem(m_datei, "BacthTidy1", QStringLiteral("Batch Tidy"));
    m_datei->addSeparator();
    connect(addItem(m_datei, "Schliessen1", QStringLiteral("&Quillon beenden"), QKeySequence(Qt::ALT | Qt::Key_F4)),
            &QAction::triggered, this, &QWidget::close);

    m_einstellungen = new QMenu(QStringLiteral("Einstellungen"), this);
    m_einstellungen->setObjectName(QStringLiteral("Einstellungen1"));
    addLaterItem(m_einstellungen, "Executables1", QStringLiteral("&Compiler/Interpreter"), QKeySequence(Qt::Key_F8));
    addLaterItem(m_einstellungen, "Filterzuordnen1", QStringLiteral("Filter zuordnen"));
    addLaterItem(m_einstellungen, "IconsneuSetzen1", QStringLiteral("&Icon / Verknüpfung neu setzen"), QKeySequence(Qt::Key_F11));
    addLaterItem(m_einstellungen, "reg_exts", QStringLiteral("Erweiterungen &registieren"), QKeySequence(Qt::Key_F10));
    addLaterItem(m_einstellungen, "tidyKonfiguration", QStringLiteral("Tidy Konfiguration"));
    m_einstellungen->addSeparator();
    addLaterItem(m_einstellungen, "FarbenundStil", QStringLiteral("&Farben und Stil"), QKeySequence(Qt::Key_F2));
    connect(addItem(m_einstellungen, "editsetups", QStringLiteral("&Editor"), QKeySequence(Qt::Key_F9)), &QAction::triggered,
            this, [this] {
                auto *form = new EditorSettingsDialog(this);
                connect(form, &EditorSettingsDialog::applied, this, [this] {
                    applyToolbarVisibility();
                    reapplyHighlighters();
                });
                form->show();
            });
    connect(addItem(m_einstellungen, "Feineinstellungen1", QStringLiteral("Feineinstellungen")), &QAction::triggered, this,
            [this] {
                const quint32 options = EditorFineTuningDialog::execute(this);
                for (DocumentWindow *w : documentWindows())
                    w->editor->applyEditorOptions(options);
            });
    m_einstellungen->addSeparator();
    addLaterItem(m_einstellungen, "hauptmenusetup", QStringLiteral("Haupt&menü"));
    addLaterItem(m_einstellungen, "EditorMenusetup", QStringLiteral("&Editor Menü"));
    addLaterItem(m_einstellungen, "keysettings", QStringLiteral("&Tastenbelegung"))->setVisible(false);
    m_einstellungen->addSeparator();
    addLaterItem(m_einstellungen, "COperatoren1", QStringLiteral("C &Operatoren"));
    addLaterItem(m_einstellungen, "PascalOperatoren1", QStringLiteral("&Pascal Operatoren"));
    addLaterItem(m_einstellungen, "Codevorlagen", QStringLiteral("Codevorlagen"));
    addLaterItem(m_einstellungen, "PersnlichesInfo1", QStringLiteral("Persönliches Info"));
    addLaterItem(m_einstellungen, "NeueHighligthervorlage1", QStringLiteral("&Highlighter definieren"));
    addLaterItem(m_einstellungen, "Strukter1", QStringLiteral("Strukter definieren ..."));
    m_einstellungen->addSeparator();
    addLaterItem(m_einstellungen, "RegistriereVorschauHandler1", QStringLiteral("Registriere VorschauHandler"));
    addLaterItem(m_einstellungen, "RegistrierungVorschauhandleraufheben1",
            QStringLiteral("Registrierung Vorschauhandler aufheben"));

    m_fenster = new QMenu(QStringLiteral("&Fenster"), this);
    m_fenster->setObjectName(QStringLiteral("Fenster1"));
    connect(m_fenster, &QMenu::aboutToShow, this, &MainWindow::fillWindowMenu);
    fillWindowMenu();

    m_hilfe = new QMenu(QStringLiteral("&Hilfe"), this);
    m_hilfe->setObjectName(QStringLiteral("Hilfe1"));
    connect(addItem(m_hilfe, "Hilfe2", QStringLiteral("Hilfe"), QKeySequence(Qt::Key_F1)), &QAction::triggered, this,
            [] { openHelp(100); });
    addLaterItem(m_hilfe, "info", QStringLiteral("&Info"));
    addLaterItem(m_hilfe, "astenbelegungen1", QStringLiteral("Tastenbelegungen"));
}

void MainWindow::fillWindowMenu()
{
    // The arrangement commands stay; the list of document windows is rebuilt each time.
    if (m_fenster->actions().isEmpty()) {
        connect(addItem(m_fenster, "Nchtes1", QStringLiteral("&Nächtes"), QKeySequence(Qt::Key_F5)),
                &QAction::triggered, m_mdi, &QMdiArea::activateNextSubWindow);
        connect(addItem(m_fenster, "Vorheriges1", QStringLiteral("&Vorheriges"), QKeySequence(Qt::Key_F6)),
                &QAction::triggered, m_mdi, &QMdiArea::activatePreviousSubWindow);
        connect(addItem(m_fenster, "Nebeneinander1", QStringLiteral("Nebeneinander")), &QAction::triggered, this,
                [this] { tile(Qt::Horizontal); });
        connect(addItem(m_fenster, "bereinander2", QStringLiteral("Übereinander")), &QAction::triggered, this,
                [this] { tile(Qt::Vertical); });
        connect(addItem(m_fenster, "bereinander1", QStringLiteral("Überlappend")), &QAction::triggered, m_mdi,
                &QMdiArea::cascadeSubWindows);
        m_fenster->addSeparator()->setObjectName(QStringLiteral("WindowListSeparator"));
        return;
    }
    for (QAction *a : m_fenster->actions())
        if (a->property("windowEntry").toBool()) {
            m_fenster->removeAction(a);
            a->deleteLater();
        }
    int i = 1;
    for (QMdiSubWindow *sw : m_mdi->subWindowList()) {
        auto *a = new QAction(QStringLiteral("&%1 %2").arg(i++).arg(sw->windowTitle()), m_fenster);
        a->setProperty("windowEntry", true);
        a->setCheckable(true);
        a->setChecked(sw == m_mdi->activeSubWindow());
        connect(a, &QAction::triggered, this, [this, sw] { m_mdi->setActiveSubWindow(sw); });
        m_fenster->addAction(a);
    }
}

void MainWindow::createToolBar()
{
    m_toolBar = addToolBar(QStringLiteral("Werkzeuge"));
    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    m_toolBar->setMovable(false);
    const struct {
        const char *action;
        QStyle::StandardPixmap icon;
    } buttons[] = {
        {"Neu1", QStyle::SP_FileIcon},
        {"Open", QStyle::SP_DialogOpenButton},
        {nullptr, {}},
        {"editsetups", QStyle::SP_FileDialogDetailedView},
        {"FarbenundStil", QStyle::SP_DesktopIcon},
        {"Executables1", QStyle::SP_MediaPlay},
        {nullptr, {}},
        {"Nebeneinander1", QStyle::SP_ToolBarHorizontalExtensionButton},
        {"bereinander2", QStyle::SP_ToolBarVerticalExtensionButton},
        {"bereinander1", QStyle::SP_TitleBarNormalButton},
        {nullptr, {}},
        {"Hilfe2", QStyle::SP_DialogHelpButton},
    };
    for (const auto &b : buttons) {
        if (!b.action) {
            m_toolBar->addSeparator();
            continue;
        }
        QAction *a = action(QLatin1String(b.action));
        a->setIcon(iconWithGreyDisabled(style()->standardIcon(b.icon)));
        m_toolBar->addAction(a);
    }
    m_toolBar->addSeparator();
    m_sizeBox = new QComboBox(m_toolBar);
    m_sizeBox->setObjectName(QStringLiteral("ComboBox1"));
    m_sizeBox->setEditable(true);
    for (int s = 7; s <= 20; ++s)
        m_sizeBox->addItem(QString::number(s));
    m_sizeBox->setCurrentIndex(m_sizeBox->findText(QString::number(editorSettings().groesse)));
    if (m_sizeBox->currentIndex() < 0)
        m_sizeBox->setEditText(QString::number(editorSettings().groesse));
    m_sizeBox->setToolTip(QStringLiteral("Schriftgröße"));
    connect(m_sizeBox, &QComboBox::textActivated, this, &MainWindow::fontSizeChosen);
    m_toolBar->addWidget(m_sizeBox);
    m_fontBox = new QFontComboBox(m_toolBar);
    m_fontBox->setObjectName(QStringLiteral("Fontbox"));
    m_fontBox->setFontFilters(QFontComboBox::MonospacedFonts | QFontComboBox::ScalableFonts);
    m_fontBox->setEditable(true);
    m_fontBox->setEditText(editorSettings().schriftart);
    m_fontBox->setToolTip(QStringLiteral("Schriftart"));
    connect(m_fontBox, &QComboBox::textActivated, this, &MainWindow::fontNameChosen);
    m_toolBar->addWidget(m_fontBox);
}

void MainWindow::createStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("Statusbar"));
    const int widths[4] = {300, 200, 525, 250};
    for (int i = 0; i < 4; ++i) {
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
}

void MainWindow::resizeEvent(QResizeEvent *e)
{
    QMainWindow::resizeEvent(e);
    if (m_panels[0])
        m_panels[0]->setMaximumWidth(qMax(50, width() - 700));
}

void MainWindow::applyToolbarVisibility() { m_toolBar->setVisible(editorSettings().haupttoolpalette); }

QAction *MainWindow::action(const QString &objectName) const { return findChild<QAction *>(objectName); }

QMenu *MainWindow::menuNamed(const QString &objectName) const { return findChild<QMenu *>(objectName); }

void MainWindow::updateMenuBar()
{
    if (m_destroying)
        return;
    QMenuBar *bar = menuBar();
    bar->clear();
    DocumentWindow *active = activeDocumentWindow();
    for (DocumentWindow *w : documentWindows())
        w->setShortcutsActive(w == active);
    // The document window's "&Datei" takes the place of ours, shortcuts included.
    for (QAction *a : m_datei->actions())
        a->setShortcutContext(active ? Qt::WidgetShortcut : Qt::WindowShortcut);
    if (active)
        for (QMenu *m : active->mergedMenus())
            bar->addMenu(m);
    else
        bar->addMenu(m_datei);
    bar->addMenu(m_einstellungen);
    bar->addMenu(m_fenster);
    bar->addMenu(m_hilfe);
}

// ---------------------------------------------------------------------------------------------
// Document windows

QList<DocumentWindow *> MainWindow::documentWindows() const
{
    QList<DocumentWindow *> out;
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
    installTextCommands(w);
    w->releaseEditorKeysForMenus();
    if (inFrame)
        addToFrame(w);
    return w;
}

void MainWindow::addToFrame(DocumentWindow *w)
{
    QMdiSubWindow *sw = m_mdi->addSubWindow(w);
    sw->setAttribute(Qt::WA_DeleteOnClose);
    sw->setWindowIcon(style()->standardIcon(QStyle::SP_FileIcon));
    // The frame's system menu has keys of its own (Ctrl+W, Ctrl+F4 for "Close"); they would
    // make the menus' keys ambiguous, and the menus have those commands anyway.
    if (QMenu *system = sw->systemMenu())
        for (QAction *a : system->actions())
            a->setShortcuts({});
    m_newest = w;
}

void MainWindow::documentClosing(DocumentWindow *)
{
    // The menus are rebuilt once the closing window is gone.
    QTimer::singleShot(0, this, [this] { updateMenuBar(); });
}

void MainWindow::activateDocument(DocumentWindow *w)
{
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
    return !name.isEmpty() && QFileInfo(stripQuotes(name)).absoluteFilePath() == QFileInfo(programPath()).absoluteFilePath();
}

DocumentWindow *MainWindow::windowOf(const QString &name) const
{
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
    if (!IsUntitled(name))
        ok = w->loadFile(name, &error);
    if (ok && !options.keepOnFailure)
        addToFrame(w);
    if (!IsUntitled(name)) {
        if (ok) {
            w->assignHighlighter(name);
            if (options.show) {
                showStatus(name + QStringLiteral(" geladen"));
                w->updateStatus();
            }
            if (options.asTemplate) {
                name = Document::untitledName(documentWindowCount(), ExtractFileExt(name));
                fillTemplateFields(w->editor);
            }
        }
    }
    if (!ok) {
        const QString message = error + QStringLiteral("\rDatei ") + name + QStringLiteral(" kann nicht geöffnet werden!");
        if (!options.keepOnFailure) {
            w->deleteLater();
            if (failure)
                *failure = message;
            return nullptr;
        }
        // The window stays, empty; it gets an untitled name so that it can be saved.
        prompter().messageDlg(message, MsgType::Error, MsgButtons::Ok);
        name = Document::untitledName(documentWindowCount() - 1);
    }
    w->setDocumentName(name);
    if (options.show) {
        w->selectContextMenu();
        activateDocument(w);
    }
    w->setProperty("openFailed", !ok);
    return w;
}

void MainWindow::openFile(const QString &name, bool asTemplate)
{
    if (name.isEmpty() || isOwnProgram(name))
        return;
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
    hidden.show = false; // all are shown together once every file is read
    hidden.keepOnFailure = false;
    for (const QString &quoted : names) {
        const QString name = stripQuotes(quoted);
        if (isOwnProgram(name) || name.isEmpty())
            continue;
        prepared << name;
        if (windowOf(name))
            continue;
        DocumentWindow *w = openIntoWindow(name, hidden, &failure);
        if (!w)
            break;
        last = w;
    }
    updateWindowCount(documentWindowCount());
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
    if (params.isEmpty() && editorSettings().dokuatStart && documentWindowCount() == 0) {
        newDocument();
        return;
    }
    const QString joined = params.join(u' ');
    if (joined.isEmpty())
        return;
    // The joined text names one file when that file exists (a name with blanks given
    // without quotes); otherwise each parameter is a file of its own, as a shell passes them.
    if (params.size() == 1 || QFileInfo::exists(joined)) {
        openFile(QFileInfo(joined).absoluteFilePath(), false);
        return;
    }
    for (const QString &p : params)
        openFile(QFileInfo(p).absoluteFilePath(), false);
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
    m_openFilterIndex = r.filterIndex;
    if (files.isEmpty())
        return;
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
    for (int i = 0; i < 4; ++i)
        setPanel(i, {});
}

void MainWindow::setPanel(int index, const QString &text)
{
    if (index == 0 && m_panels[0])
        static_cast<MessagePanel *>(m_panels[0])->setMessage(text);
    else if (index > 0 && index < 4 && m_panels[index])
        m_panels[index]->setText(text);
}

QString MainWindow::panelText(int index) const
{
    return index >= 0 && index < 4 && m_panels[index] ? m_panels[index]->text() : QString();
}

void MainWindow::updateWindowCount(int n)
{
    m_fenster->setTitle(n <= 0 ? QStringLiteral("&Fenster") : QStringLiteral("&Fenster (%1)").arg(n));
}

void MainWindow::addRecentFile(const QString &name) { addRecentFiles({name}); }

void MainWindow::addRecentFiles(const QStringList &names)
{
    m_recent.removeObsolete();
    for (const QString &n : names)
        if (!IsUntitled(n) && QFileInfo::exists(n))
            m_recent.add(QFileInfo(n).absoluteFilePath());
}

void MainWindow::fillRecentMenu(QMenu *menu, bool mainList)
{
    menu->clear();
    int i = 0;
    for (const QString &name : m_recent.items()) {
        QAction *a = menu->addAction(QStringLiteral("&%1 %2").arg(i++).arg(QDir::toNativeSeparators(name)));
        connect(a, &QAction::triggered, this, [this, name, mainList] {
            openFile(name, false);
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

void MainWindow::saveAllDocuments()
{
    const QList<DocumentWindow *> forms = documentWindows();
    for (auto it = forms.rbegin(); it != forms.rend(); ++it)
        (*it)->save();
}

void MainWindow::reapplyHighlighters()
{
    for (DocumentWindow *w : documentWindows())
        w->applyEditorSettings();
}

void MainWindow::applyFontToAll()
{
    for (DocumentWindow *w : documentWindows())
        w->applyFont();
}

void MainWindow::changeFontSizeBy(int delta)
{
    editorSettings().groesse += delta;
    const QString text = QString::number(editorSettings().groesse);
    m_sizeBox->setCurrentIndex(m_sizeBox->findText(text));
    m_sizeBox->setEditText(text);
    applyFontToAll();
}

void MainWindow::fontSizeChosen(const QString &text)
{
    bool ok = false;
    const int size = text.trimmed().toInt(&ok);
    if (!ok)
        return;
    editorSettings().groesse = size;
    applyFontToAll();
}

void MainWindow::fontNameChosen(const QString &name)
{
    if (name.trimmed().isEmpty())
        return;
    editorSettings().schriftart = name;
    applyFontToAll();
}

void MainWindow::emergencySave() noexcept
{
    try {
        int i = 0;
        for (DocumentWindow *w : documentWindows()) {
            const QString name = folders().settings + QStringLiteral("Autosave%1.sav").arg(i++);
            ClearFileAttributes(name);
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
        sw->showNormal();
        QRect r;
        if (orientation == Qt::Horizontal) { // side by side
            const int w = area.width() / n;
            r = QRect(i * w, 0, i == n - 1 ? area.width() - i * w : w, area.height());
        } else { // one above the other
            const int h = area.height() / n;
            r = QRect(0, i * h, area.width(), i == n - 1 ? area.height() - i * h : h);
        }
        sw->setGeometry(r);
    }
}

void MainWindow::closeEvent(QCloseEvent *e)
{
    const QList<DocumentWindow *> forms = documentWindows();
    for (DocumentWindow *w : forms)
        if (!w->queryClose()) {
            e->ignore();
            return;
        }
    m_closing = true;
    for (auto it = forms.rbegin(); it != forms.rend(); ++it)
        (*it)->closeAfterQuery();
    const QString problem = SaveWindowPosition(this);
    if (!problem.isEmpty())
        prompter().showMessage(problem, MsgType::Error);
    e->accept();
}

void MainWindow::dragEnterEvent(QDragEnterEvent *e)
{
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
    setWindowTitle(QStringLiteral("%1 Dateien gedropped").arg(names.size()));
}
