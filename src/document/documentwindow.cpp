/*
 * A document window joins a SourceEdit with a Document: the editor holds the text, the Document
 * holds name, format, modified flag and copy counters, and every frame-wide action goes through
 * the DocumentHost. Loading, saving (with .bak or history copies), autosave ticks and closing (a
 * save question, then an offer to delete copies) run here. The status line is refreshed by one
 * queued updateStatus per event-loop turn; whole-text counts are redone only when m_stats is dirty
 * and held back for big texts. The constructor must create the editor, timers, menus and tool bars
 * before the settings are applied, because those steps use them.
 */
#include "document/documentwindow.h"

#include "commands/selectioncommands.h"
#include "document/documenthost.h"
#include "document/documentnames.h"
#include "document/documentwindownames.h"
#include "document/fileops.h"
#include "document/historybrowser.h"
#include "document/savedcopies.h"
#include "document/sourceedit.h"
#include "highlight/highlightselect.h"
#include "highlight/stockhighlighter.h"
#include "document/textstats.h"
#include "platform/clipboardtext.h"
#include "platform/codepages.h"
#include "platform/prompter.h"
#include "platform/toolicons.h"
#include "settings/editorsettings.h"
#include "settings/folders.h"

#include <Qsci/qscilexer.h>

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QGridLayout>
#include <QVBoxLayout>

namespace {
// The value holds red in the low byte, then green, then blue: 0x000080FF gives red 255, green 128,
// blue 0.
QColor colorFromSetting(int value)
{
    const quint32 v = quint32(value);
    if (v & 0xFF000000u) {
        // A system colour: the window background is the only one the settings use.
        return QApplication::palette().color(QPalette::Base);
    }
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

// Blanks and tabs before every line break and at the end of the text are dropped.
QByteArray trimTrailingBlanks(QByteArrayView utf8)
{
    // A run of blanks is held back (pendingFrom) until the next other byte: it is copied only if
    // that byte is not CR or LF, and a run at the end is never copied. Example: "a \t\r\nb  "
    // gives "a\r\nb". The bytes of multi-byte UTF-8 sequences are never 0x20 or 0x09, so they pass
    // unchanged.
    QByteArray out;
    out.reserve(utf8.size());
    // -1: no run of blanks is being held.
    qsizetype pendingFrom = -1;
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        if (c == ' ' || c == '\t') {
            if (pendingFrom < 0)
                pendingFrom = i;
            continue;
        }
        if (pendingFrom >= 0 && c != '\r' && c != '\n')
            out.append(utf8.data() + pendingFrom, i - pendingFrom);
        pendingFrom = -1;
        out.append(c);
    }
    return out;
}

bool clipboardHasText() { return ClipboardText::instance().present(); }
} // namespace

using namespace DocumentWindowNames;

DocumentWindow::DocumentWindow(DocumentHost *host, QWidget *parent) : QWidget(parent), m_host(host)
{
    // With the attribute off, close() hides the window without deleting it; deletion is left to
    // whoever owns it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setObjectName(QLatin1String(kWindow));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    editor = new SourceEdit(this);
    editor->setObjectName(QLatin1String(kEditor));
    // The document mirrors the editor's flag before anyone else hears of a change.
    connect(editor, &QsciScintilla::modificationChanged, this, [this](bool m) { m_document.setModified(m); });
    autosaveTimer = new QTimer(this);
    autosaveTimer->setObjectName(QLatin1String(kAutosaveTimer));
    connect(autosaveTimer, &QTimer::timeout, this, &DocumentWindow::autosaveTick);
    resultsTimer = new QTimer(this);
    resultsTimer->setObjectName(QLatin1String(kResultsTimer));
    resultsTimer->setInterval(1000);

    // createToolBars looks up actions by object name, so the menus that create those actions must
    // come first.
    createMenus();
    createToolBars();
    m_bars = new QGridLayout;
    m_bars->setContentsMargins(0, 0, 0, 0);
    m_bars->setSpacing(0);
    toolBar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    ownToolBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The first call finds m_bars empty and width() 0, so it always places both bars in one row.
    arrangeToolBars();
    layout->addLayout(m_bars);
    layout->addWidget(editor, 1);

    m_statsTimer = new QTimer(this);
    // Single-shot: each start() restarts the 400 ms wait, so the timer fires 400 ms after the last
    // start; m_statsTimerFired then lets refreshWholeTextStats count a text above 2 MiB.
    m_statsTimer->setSingleShot(true);
    m_statsTimer->setInterval(400);
    connect(m_statsTimer, &QTimer::timeout, this, [this] {
        m_statsTimerFired = true;
        if (m_host->activeDocumentWindow() == this)
            updateStatus();
    });
    // A text counted after its first paint: the counts of a bigger one come just after.
    connect(editor, &SourceEdit::firstPainted, this, [this] {
        if (m_stats.dirty && m_host->activeDocumentWindow() == this)
            scheduleStatusUpdate();
    });
    connect(editor, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int updated) {
        if (updated & 0x01) // content changed
            textMayHaveChanged();
    });
    connect(editor, &QsciScintilla::modificationChanged, this, [this](bool) { textMayHaveChanged(); });
    followEdits();
    connect(editor, &SourceEdit::keyReleased, this, &DocumentWindow::onEditorKeyUp);
    connect(editor, &SourceEdit::markBetweenRequested, this, &DocumentWindow::markBetween);
    connect(editor, &SourceEdit::mousePressed, this, &DocumentWindow::scheduleStatusUpdate);
    connect(editor, &SourceEdit::mouseMoved, this, &DocumentWindow::scheduleStatusUpdate);
    // A drop sets the modified flag itself and updates the status at once instead of waiting for
    // the queued update.
    connect(editor, &SourceEdit::textDropped, this, [this] {
        textMayHaveChanged();
        setModified(true);
        updateStatus();
    });
    connect(editor, &SourceEdit::filesDropped, this, &DocumentWindow::onFilesDropped);
    connect(editor, &SourceEdit::gutterClicked, this, &DocumentWindow::toggleBookmarkAt);
    // The save item follows the text at once, not with the coalesced status: a key typed
    // right after a change must find "Speichern" enabled.
    connect(editor, &QsciScintilla::modificationChanged, this, [this](bool) {
        updateCaption();
        saveAction->setEnabled(isModified());
    });
    editor->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(editor, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        // A highlighter without its own popup menu, or with an empty one, shows no menu at all.
        if (m_currentPopup && !m_currentPopup->isEmpty())
            m_currentPopup->popup(editor->mapToGlobal(p));
    });

    // Creation steps: font and colours, editor settings, options, autosave timer, counters.
    applyFont();
    // applyEditorSettings reads toolBar, ownToolBar and openHistoryAction, so it must come after
    // createMenus and createToolBars.
    applyEditorSettings();
    applyOptionSet();
    startAutosaveTimer();
    // Run after buildCommands so that the shortcut of every action is already known.
    releaseEditorKeysForMenus();
    selectContextMenu();
}

DocumentWindow::~DocumentWindow() = default;

QMdiSubWindow *DocumentWindow::subWindow() const { return qobject_cast<QMdiSubWindow *>(parentWidget()); }

bool DocumentWindow::isModified() const { return m_document.isModified(); }

void DocumentWindow::setModified(bool modified)
{
    // The editor can only clear its flag; a change of the text sets it.
    editor->setModified(modified);
    // Read back instead of copying the argument: setModified(true) on unchanged text leaves the
    // document unmodified.
    m_document.setModified(editor->isModified());
    updateCaption();
}

// ---------------------------------------------------------------------------------------------
// Menus and tool bars

void DocumentWindow::arrangeToolBars()
{
    // Side by side while both fit, otherwise the highlighter/search bar gets a row of its own.
    const int needed = toolBar->sizeHint().width() + ownToolBar->sizeHint().width();
    // Example: hints 300 + 250 = 550; at a width of 500 the bars take two rows, at 600 one. A
    // width of 0 (not laid out yet) always gives one row.
    const bool twoRows = width() > 0 && width() < needed;
    // Once the layout holds the bars, only a change between one and two rows re-adds them, so most
    // resizes return here.
    if (m_bars->count() > 0 && twoRows == m_twoRowBars)
        return;
    m_twoRowBars = twoRows;
    m_bars->removeWidget(toolBar);
    m_bars->removeWidget(ownToolBar);
    m_bars->addWidget(toolBar, 0, 0, Qt::AlignLeft);
    if (twoRows)
        m_bars->addWidget(ownToolBar, 1, 0);
    else
        m_bars->addWidget(ownToolBar, 0, 1);
    // In one row, column 1 takes the spare width so that the expanding ownToolBar fills the rest
    // of the line.
    m_bars->setColumnStretch(1, twoRows ? 0 : 1);
}

void DocumentWindow::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    arrangeToolBars();
}

void DocumentWindow::createMenus()
{
    const struct {
        const char *name;
        const char *title;
    } menus[] = {{kFileMenu, "&Datei"},
                 {kEditMenu, "&Bearbeiten"},
                 {kInsertMenu, "&Einfügen"},
                 {kSelectMenu, "&Auswählen"},
                 {kSearchMenu, "&Suchen/Ersetzen"},
                 {kSyntaxMenu, "Synta&x"},
                 {kSpecialMenu, "Sonderfunktionen"},
                 {kCharsetMenu, "&Zeichensatz"},
                 {kMacroMenu, "&Makro"}};
    for (const auto &menu : menus)
        m_menus << createMenu(this, menu.name, menu.title);
    for (const char *name : kPopups)
        m_popups << createMenu(this, name);
    buildCommands(this, commands(), this);

    // action() searches children by object name and gives nullptr for a name no command created,
    // so these lookups must come after buildCommands.
    saveAction = action(QLatin1String(kSave));
    reloadAction = action(QLatin1String(kReload));
    openHistoryAction = action(QLatin1String(kOpenHistory));
    newFromClipboardAction = action(QLatin1String(kNewFromClipboard));
    // Asking the display server on every status update would cost a round trip per key.
    newFromClipboardAction->setEnabled(clipboardHasText());
    // The changed signal keeps the item current between menu openings; aboutToShow below asks
    // again when the menu is opened.
    connect(&ClipboardText::instance(), &ClipboardText::changed, newFromClipboardAction, &QAction::setEnabled);
    connect(menuNamed(QLatin1String(kFileMenu)), &QMenu::aboutToShow, this,
            [this] { newFromClipboardAction->setEnabled(clipboardHasText()); });
    connect(menuNamed(QLatin1String(kEditMenu)), &QMenu::aboutToShow, this,
            [this] { action(QLatin1String(kPaste))->setEnabled(clipboardHasText()); });
    QMenu *recent = menuNamed(QLatin1String(kRecentMenu));
    // The submenu is refilled from the host each time it opens, so it shows the list as it stands
    // then.
    connect(recent, &QMenu::aboutToShow, this, [this, recent] { m_host->fillRecentMenu(recent, false); });
}

// ---------------------------------------------------------------------------------------------
// Commands that reach the frame

void DocumentWindow::newDocument() { m_host->newDocument(); }

void DocumentWindow::newFromTemplate() { m_host->newFromTemplate(); }

void DocumentWindow::newFromClipboard() { m_host->newFromClipboard(); }

void DocumentWindow::openWithDialog()
{
    // An untitled, empty window makes room for the file about to be opened.
    DocumentHost *host = m_host;
    // Only an untitled window holding nothing or one lone CR LF counts as empty; textLength()
    // above 2 skips the wholeText() read.
    if (m_document.isUntitled() && editor->textLength() <= 2 &&
        (editor->textLength() == 0 || editor->wholeText() == QLatin1String("\r\n"))) {
        // With the flag cleared and m_queryDone set by closeAfterQuery, closing asks no question.
        setModified(false);
        closeAfterQuery();
    }
    host->openWithDialog();
}

void DocumentWindow::quitProgram() { m_host->quit(); }

void DocumentWindow::createToolBars()
{
    toolBar = new QToolBar(this);
    toolBar->setObjectName(QLatin1String(kToolBar));
    toolBar->setIconSize(QSize(16, 16));
    const struct {
        const char *action;
        ToolGlyph icon;
    } buttons[] = {{kNewDocument, ToolGlyph::NewDocument}, {kOpen, ToolGlyph::Open},
                   {kSave, ToolGlyph::Save},               {kReload, ToolGlyph::Reload},
                   {kUndo, ToolGlyph::Undo},               {kRedo, ToolGlyph::Redo}};
    for (const auto &b : buttons) {
        QAction *a = action(QLatin1String(b.action));
        a->setIcon(toolIcon(b.icon));
        toolBar->addAction(a);
    }
    ownToolBar = new QToolBar(this);
    ownToolBar->setObjectName(QLatin1String(kOwnToolBar));
    ownToolBar->setIconSize(QSize(16, 16));
}

QMenu *DocumentWindow::menuNamed(const QString &objectName) const
{
    for (QMenu *m : m_menus)
        if (m->objectName() == objectName)
            return m;
    // Searched after the top menus: findChild looks through all descendants, so submenus such as
    // the recent-files menu are found too.
    return findChild<QMenu *>(objectName);
}

QAction *DocumentWindow::action(const QString &objectName) const { return findChild<QAction *>(objectName); }

QMenu *DocumentWindow::popupMenu(const QString &objectName) const
{
    for (QMenu *m : m_popups)
        if (m->objectName() == objectName)
            return m;
    // Only popups made from kPopups are found; any other name gives nullptr.
    return nullptr;
}

void DocumentWindow::releaseEditorKeysForMenus()
{
    for (QAction *a : findChildren<QAction *>()) {
        const QKeySequence ks = a->shortcut();
        // Only ks[0] counts: of a multi-key sequence just its first key combination is released.
        if (!ks.isEmpty())
            editor->releaseKey(ks[0]);
    }
}

void DocumentWindow::setShortcutsActive(bool active)
{
    for (QAction *a : findChildren<QAction *>())
        a->setShortcutContext(active ? Qt::WindowShortcut : Qt::WidgetShortcut);
}

// ---------------------------------------------------------------------------------------------
// Settings

void DocumentWindow::applyFont()
{
    QFont f(editorSettings().fontName);
    f.setStyleHint(QFont::Monospace);
    // A size of 0 or less in the settings becomes 1 point.
    f.setPointSize(qMax(1, editorSettings().fontSize));
    editor->setFont(f);
    setEditorLexerFont(editor->lexer(), f);
    editor->setMarginsFont(f);
    editor->setGutterVisible(!editorSettings().hideGutter); // sized for the new font
}

void DocumentWindow::applyEditorSettings()
{
    const EditorSettings &s = editorSettings();
    editor->setTabWidth(s.tabWidth);
    // The extra spacing is split with the odd pixel below: 5 gives 2 above and 3 below.
    editor->setExtraAscent(s.extraLineSpacing / 2);
    editor->setExtraDescent(s.extraLineSpacing - s.extraLineSpacing / 2);
    editor->setPaper(colorFromSetting(s.backgroundColour));
    setEditorLexerPaper(editor->lexer(), editor->paper());
    editor->setCaretLineVisible(true);
    editor->setCaretLineBackgroundColor(colorFromSetting(s.caretLineColour));
    editor->setGutterVisible(!s.hideGutter);
    editor->setEdgeMode(QsciScintilla::EdgeLine);
    editor->setEdgeColumn(s.rand);
    editor->setWrapMode(s.wordwrap ? QsciScintilla::WrapWord : QsciScintilla::WrapNone);
    editor->setReadOnly(s.readOnly);
    editor->setHorizontalScrollBarPolicy(s.horizScrollbar ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    editor->setVerticalScrollBarPolicy(s.vertScrollbar ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    toolBar->setVisible(s.editorToolBar);
    ownToolBar->setVisible(s.highlighterSearchBar);
    // At least one minute: a setting of 0 gives 60000 ms, but then the timer is stopped.
    autosaveTimer->setInterval(qMax(1, s.autosave) * 60000);
    autosaving = s.autosave > 1;
    if (autosaving)
        autosaveTimer->start();
    else
        autosaveTimer->stop();
    // The browser lists .bak and automatic copies too, so it is useful in every backup mode.
    openHistoryAction->setEnabled(true);
}

void DocumentWindow::applyOptionSet() { editor->applyEditorOptions(editorSettings().editOptions); }

// Also called after every save and every tick: start() restarts a running timer, so the next
// automatic copy comes a full interval later.
void DocumentWindow::startAutosaveTimer()
{
    const int minutes = editorSettings().autosave;
    autosaveTimer->setInterval(qMax(1, minutes) * 60000);
    autosaving = minutes > 0;
    if (autosaving)
        autosaveTimer->start();
    else
        autosaveTimer->stop();
}

// ---------------------------------------------------------------------------------------------
// Loading and saving

bool DocumentWindow::loadFile(const QString &name, QString *error)
{
    TextFormat format;
    // The loader fills format with what it finds in the file; the document takes it only when
    // loading succeeded.
    if (!loadFileShowingProgress(name, &format, error))
        return false;
    m_document.setFormat(format);
    // A new text makes the counts stale; clearing the flag afterwards makes the loaded text count
    // as unchanged.
    textMayHaveChanged();
    setModified(false);
    return true;
}

void DocumentWindow::setDocumentName(const QString &name)
{
    m_document.setFileName(name);
    // A name that does not exist on disk leaves the old stamp in place, and Reload stays disabled.
    m_document.takeFileStampFromDisk();
    setWindowTitle(name);
    saveDialogFolder = QFileInfo(name).absolutePath();
    reloadAction->setEnabled(QFileInfo::exists(name));
}

bool DocumentWindow::writeDocument(const QString &name, QString *error)
{
    // Only the written bytes are trimmed; the blanks stay in the editor's text.
    if (editor->trimsTrailingSpaces())
        return m_document.write(name, trimTrailingBlanks(editor->utf8View()), error);
    return m_document.write(name, editor->utf8View(), error);
}

void DocumentWindow::addToRecentLists(const QString &name) { m_host->addRecentFiles({name}); }

void DocumentWindow::save()
{
    // Cleared first so that, after any return below, it tells whether this call wrote the file.
    m_lastSaveWritten = false;
    if (m_document.isUntitled()) {
        saveAs();
        return;
    }
    switch (editorSettings().backup) {
    // Backup mode 1: the .bak is made only when none exists, so it keeps the file as it was before
    // the first save that made it.
    case 1: {
        const QString bak = bakFileName(m_document.fileName());
        if (!QFileInfo::exists(bak) && QFileInfo::exists(m_document.fileName()))
            QFile::copy(m_document.fileName(), bak);
        break;
    }
    // Backup mode 2: a save makes the automatic copies stale; the history copy holds the text
    // being saved now, and its number moves only when it was written.
    case 2: {
        m_document.dropAutosaveCopies(folders().autoSave);
        QString ignored;
        if (writeDocument(m_document.historyCopyName(), &ignored))
            m_document.historyCopyWritten();
        break;
    }
    default:
        break;
    }
    // The question is asked only when the file exists and noQuestionOverwrite is set; any answer
    // but Yes returns before the write and before the timer restart below.
    if (QFileInfo::exists(m_document.fileName()) && editorSettings().noQuestionOverwrite) {
        if (prompter().messageDlg(QFileInfo(m_document.fileName()).fileName() + QStringLiteral(" überschreiben?"), MsgType::Confirmation,
                                  MsgButtons::YesNo) != MsgAnswer::Yes)
            return;
    }
    clearFileAttributes(m_document.fileName());
    QString error;
    // Compared after the write: a change of encoding means the text did not fit ANSI and the file
    // went out as UTF-8.
    const TextFormat before = m_document.format();
    if (writeDocument(m_document.fileName(), &error)) {
        m_lastSaveWritten = true;
        addToRecentLists(m_document.fileName());
        m_document.takeFileStampFromDisk();
        if (before.encoding != m_document.format().encoding)
            m_host->showStatus(m_document.fileName() + QStringLiteral(" wurde als UTF-8 gespeichert (Zeichen außerhalb von ANSI)"));
        else
            m_host->showStatus(m_document.fileName() + QStringLiteral(" wurde gespeichert"));
        setModified(false);
        saveAction->setEnabled(false);
    } else {
        prompter().messageDlg(m_document.fileName() + QStringLiteral(" konnte nicht gespeichert werden\rMögliche Ursache: Ein zweites "
                                                         "Programm greift auf die Datei zu"),
                              MsgType::Error, MsgButtons::Ok);
    }
    // Reached after a failed write too, so the timer restarts either way.
    startAutosaveTimer();
    reloadAction->setEnabled(QFileInfo::exists(m_document.fileName()));
}

void DocumentWindow::saveAs()
{
    FileDialogRequest r;
    r.title = QStringLiteral("Datei speichern");
    // Types and default extension follow the highlighter of the window.
    HighlighterChoice *choice = highlighterChoice(this);
    r.filters = choice && !choice->saveDialogFilters.isEmpty() ? choice->saveDialogFilters
                                                               : QStringList{QStringLiteral("Alles (*.*)")};
    r.filterIndex = saveDialogFilterIndex;
    r.fileName = m_document.fileName();
    r.directory = saveDialogFolder.isEmpty() ? QFileInfo(m_document.fileName()).absolutePath() : saveDialogFolder;
    if (!editorSettings().noExtension) {
        r.defaultSuffix = choice ? choice->saveDialogDefaultExt : QString();
        if (r.defaultSuffix.isEmpty())
            r.defaultSuffix = extractFileExt(m_document.fileName()).mid(1);
    }
    r.mustExist = false;
    const QString old = m_document.fileName();
    const QString chosen = prompter().saveFile(r);
    // An empty result means the dialog was cancelled; name, folder and filter index stay as they
    // were.
    if (chosen.isEmpty())
        return;
    saveDialogFilterIndex = r.filterIndex;
    // The name is set before save() so that the save writes to the new file and does not count as
    // untitled.
    m_document.setFileName(chosen);
    saveDialogFolder = QFileInfo(chosen).absolutePath();
    save();
    assignHighlighter(m_document.fileName());
    selectContextMenu();
    addToRecentLists(m_document.fileName());
    // Run after save() so that the old untitled name's copies are deleted only once the document
    // has its new name.
    m_document.forgetUntitledCopies(old, folders().autoSave);
    updateCaption();
}

void DocumentWindow::saveAsTemplate()
{
    FileDialogRequest r;
    r.title = QStringLiteral("Datei speichern");
    // The dialog offers only the file name, placed in the templates folder; the document then
    // takes the template's name.
    r.fileName = QFileInfo(m_document.fileName()).fileName();
    r.directory = folders().templates;
    r.filters = m_host->fileFilters();
    r.filterIndex = m_host->openDialogFilterIndex();
    r.mustExist = false;
    if (!editorSettings().noExtension)
        r.defaultSuffix = extractFileExt(m_document.fileName()).mid(1);
    const QString chosen = prompter().saveFile(r);
    if (chosen.isEmpty())
        return;
    const QString oldExt = extractFileExt(m_document.fileName());
    m_document.setFileName(chosen);
    save();
    setModified(false);
    // The highlighter is reassigned only when the extension changed.
    if (extractFileExt(m_document.fileName()) != oldExt)
        assignHighlighter(m_document.fileName());
    addToRecentLists(m_document.fileName());
    updateCaption();
}

void DocumentWindow::saveAll() { m_host->saveAllDocuments(); }

void DocumentWindow::saveAndClose()
{
    // If the save fails the document stays modified, so closing asks the save question again.
    save();
    closeWindow();
}

void DocumentWindow::closeWindow()
{
    if (QMdiSubWindow *sw = subWindow())
        sw->close();
    else
        close();
}

void DocumentWindow::reload()
{
    // A missing file is reported and the text stays untouched.
    if (!QFileInfo::exists(m_document.fileName())) {
        prompter().messageDlg(QStringLiteral("Kann nicht Datei neu laden!\rDatei nicht mehr vorhanden!"), MsgType::Information,
                              MsgButtons::Ok);
        return;
    }
    if (isModified() && prompter().messageDlg(QStringLiteral("Reload ersetzt den aktuellen inhalt\rWollen Sie das?"),
                                              MsgType::Confirmation, MsgButtons::YesNo) != MsgAnswer::Yes)
        return;
    QString error;
    if (!loadFile(m_document.fileName(), &error)) {
        prompter().messageDlg(error + QStringLiteral("\rDatei ") + m_document.fileName() + QStringLiteral(" kann nicht geöffnet werden!"),
                              MsgType::Error, MsgButtons::Ok);
        return;
    }
    // Done again after the load because loadFile does not touch the stamp.
    m_document.takeFileStampFromDisk();
    m_host->showStatus(m_document.fileName() + QStringLiteral(" wurde neu eingeladen"));
    setModified(false);
}

void DocumentWindow::openAutosaveCopies()
{
    FileDialogRequest r;
    r.title = QStringLiteral("Autosave Dateien öffnen");
    r.directory = folders().autoSave;
    r.fileName = QStringLiteral("Autosave*.*");
    r.filters = m_host->fileFilters();
    const QStringList files = prompter().openFiles(r);
    // Only the first of the chosen files is opened.
    if (!files.isEmpty())
        m_host->openFile(files.first(), false);
}

void DocumentWindow::openHistoryCopies() { browseSavedCopies(this); }

// ---------------------------------------------------------------------------------------------
// Closing

bool DocumentWindow::queryClose()
{
    // m_queryDone makes every call after a question, or after closeAfterQuery, pass without
    // asking.
    if (m_queryDone || !isModified())
        return true;
    const MsgAnswer a =
        prompter().messageDlg(m_document.fileName() + QStringLiteral(" speichern?"), MsgType::Confirmation, MsgButtons::YesNoAbort);
    if (a == MsgAnswer::Yes) {
        save();
    } else if (a == MsgAnswer::No) {
        // No discards the changes: with the flag cleared nothing asks about them again.
        setModified(false);
    } else {
        // Abort, or any other answer, refuses the close.
        return false;
    }
    m_queryDone = true;
    return true;
}

void DocumentWindow::finishClose()
{
    const bool history = editorSettings().backup == 2;
    TaskDialogRequest t;
    t.instruction = QStringLiteral("Sollen Sicherungen gelöscht werden?");
    t.title = QStringLiteral("Welche Sicherungen sollen gelöscht werden");
    bool autosaveAdded = false;
    bool historyAdded = false;
    // "Keine" is button 0; with neither autosave nor history copies the list stays empty and no
    // dialog is shown.
    if (autosaving || history)
        t.radioButtons << QStringLiteral("&Keine");
    // Only copy 0 is checked: copies numbered above a missing 0 are not offered.
    if (autosaving && QFileInfo::exists(autosaveFileName(m_document.fileName(), 0, folders().autoSave))) {
        t.radioButtons << QStringLiteral("Autosave Sicherungen");
        autosaveAdded = true;
    }
    if (history && QFileInfo::exists(historyFileName(m_document.fileName(), 0))) {
        t.radioButtons << QStringLiteral("History Sicherungen");
        historyAdded = true;
    }
    if (autosaveAdded && historyAdded)
        t.radioButtons << QStringLiteral("Beide Sicherungen");
    // At least two buttons means at least one kind of copy was found besides "Keine".
    if (t.radioButtons.size() >= 2) {
        const TaskDialogResult r = prompter().taskDialog(t);
        // radio is the button's position. Button 1 is the first kind found, automatic if any, else
        // history; 2 and 3 exist only when both kinds were found, as history and both.
        switch (r.radio) {
        case 1:
            if (autosaveAdded)
                deleteAutosaveFiles(m_document.fileName(), folders().autoSave);
            else
                deleteHistoryFiles(m_document.fileName());
            break;
        case 2:
            deleteHistoryFiles(m_document.fileName());
            break;
        case 3:
            deleteAutosaveFiles(m_document.fileName(), folders().autoSave);
            deleteHistoryFiles(m_document.fileName());
            break;
        default:
            break;
        }
    }
    m_host->clearStatus();
    m_host->showStatus(QStringLiteral("Datei ") + m_document.fileName() + QStringLiteral(" wurde geschlossen"));
    // Minus one because this window is still among the host's windows while it closes.
    m_host->updateWindowCount(int(m_host->documentWindows().size()) - 1);
}

void DocumentWindow::closeAfterQuery()
{
    m_queryDone = true;
    closeWindow();
}

void DocumentWindow::closeEvent(QCloseEvent *e)
{
    // A second close event for a window already closing is accepted without any question.
    if (m_closing) {
        e->accept();
        return;
    }
    if (!queryClose()) {
        e->ignore();
        return;
    }
    m_closing = true;
    // Stopped before the copies are offered for deletion, so no tick writes a new one in between.
    autosaveTimer->stop();
    finishClose();
    if (QMdiSubWindow *sw = subWindow())
        sw->setProperty("closing", true);
    e->accept();
    m_host->documentClosing(this);
}

// ---------------------------------------------------------------------------------------------
// Autosave and status

void DocumentWindow::autosaveTick()
{
    // Restarted first so the next tick is a full interval away, whether a copy is written or not.
    startAutosaveTimer();
    if (!isModified())
        return;
    // The number is taken even if the write below fails, so a failed copy leaves a gap in the
    // numbers.
    const QString name = m_document.takeAutosaveName(folders().autoSave);
    clearFileAttributes(name);
    QString error;
    if (m_document.writeCopy(name, editor->utf8View(), &error)) {
        m_host->showStatus(QStringLiteral("Autosave : ") + name);
        const TextFormat &f = m_document.format();
        recordAutosaveCopy(folders().autoSave, name, m_document.fileName(),
                           f.encoding == TextFormat::Encoding::Named ? f.codec : QString());
    }
}

void DocumentWindow::updateCaption()
{
    QString caption = m_document.fileName();
    if (isModified())
        caption += QStringLiteral(" (geändert)");
    // The titles are set only when the text changed, so repeated status updates leave them alone.
    if (windowTitle() != caption) {
        setWindowTitle(caption);
        if (QMdiSubWindow *sw = subWindow())
            sw->setWindowTitle(caption);
    }
}

void DocumentWindow::updateStatus()
{
    m_host->setPanel(1, caretPanelText(editor->caretY(), editor->caretX(), editor->selectionMode()));
    const QString sel = editor->selText();
    refreshWholeTextStats();
    m_host->setPanel(2, selectionPanelText(sel.size(), countDelimitedItems(sel), m_stats.length, m_stats.items));
    updateCaption();
    // With no selection the panel shows the bracket counts of the whole text.
    m_host->setPanel(3, sel.isEmpty() ? m_stats.brackets : selectionCharOrBracketText(sel));
    m_host->setPanel(kEncodingPanel, encodingPanelText());
    saveAction->setEnabled(isModified());
}

void DocumentWindow::scheduleStatusUpdate()
{
    // One pending update at a time: a burst of calls in one event-loop turn gives a single
    // updateStatus.
    if (m_statusUpdateQueued)
        return;
    m_statusUpdateQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before updating, so a call made during updateStatus queues a fresh update.
            m_statusUpdateQueued = false;
            updateStatus();
        },
        Qt::QueuedConnection);
}

void DocumentWindow::refreshWholeTextStats()
{
    if (!m_stats.dirty)
        return;
    // Counting a big text on every key stroke would make typing slow: small texts are counted
    // at once, big ones shortly after the last change.
    // Edits are counted as they come; only a new text is read whole.
    // A text about to be shown for the first time is drawn before it is counted.
    const bool wholeText = countsNeedWholeText();
    // Above 256 * 1024 = 262144, a visible editor not yet painted is left uncounted; firstPainted
    // schedules the count. m_stats stays dirty meanwhile.
    if (wholeText && editor->length() > 256 * 1024 && editor->isVisible() && !editor->hasBeenPainted())
        return;
    // Above 2 * 1024 * 1024 the count waits for m_statsTimer. Example: in a 3 MiB text each key
    // restarts the 400 ms wait; once it fires, the next update counts and clears
    // m_statsTimerFired.
    if (wholeText && editor->length() > 2 * 1024 * 1024 && !m_statsTimerFired) {
        m_statsTimer->start();
        return;
    }
    m_statsTimerFired = false;
    takeCounts();
    m_stats.dirty = false;
}

void DocumentWindow::textMayHaveChanged() { m_stats.dirty = true; }

// ---------------------------------------------------------------------------------------------
// Information

void DocumentWindow::showFileInfo()
{
    QFileInfo fi(m_document.fileName());
    if (!fi.exists()) {
        if (prompter().messageDlg(QStringLiteral("Für diese Funktion muss der Text gespeichert werden\r\nSpeichern?"),
                                  MsgType::Confirmation, MsgButtons::YesNo) != MsgAnswer::Yes)
            return;
        // A cancelled or failed save leaves the file missing, and the second check below returns.
        save();
        fi = QFileInfo(m_document.fileName());
        if (!fi.exists())
            return;
    }
    // refresh() drops cached details, so size and date come from the file as it is now.
    fi.refresh();
    const QLocale loc = QLocale::system();
    const QString msg =
        QStringLiteral("Datei ") + fi.fileName() + QStringLiteral(" befindet sich im Verzeichnis \r") +
        QDir::toNativeSeparators(fi.absolutePath()) + QStringLiteral("\rGröße im Speicher: ") + QString::number(editor->textLength()) +
        QStringLiteral("\rGröße auf der Platte: ") + QString::number(fi.size()) + QStringLiteral("\rDatum im Speicher   : ") +
        loc.toString(m_document.fileStamp(), QLocale::ShortFormat) + QStringLiteral("\rDatum auf der Platte: ") +
        loc.toString(fi.lastModified(), QLocale::ShortFormat) + QStringLiteral("\rNoch nicht gespeicherte Änderungen: ") +
        (isModified() ? QStringLiteral("Ja") : QStringLiteral("Nein")) + QStringLiteral("\rAnzahl an Wörtern: ") +
        QString::number(countWords(editor->utf8View())) + QStringLiteral("\rAnzahl an Zeilen: ") + QString::number(editor->lineCount());
    prompter().messageDlg(msg, MsgType::Information, MsgButtons::Ok);
}

// ---------------------------------------------------------------------------------------------
// Selection modes and encodings

void DocumentWindow::selectColumnMode()
{
    editor->setSelectionMode(SourceEdit::SelMode::Column);
    m_host->showStatus(QStringLiteral("Selektionmode Block"));
}

void DocumentWindow::selectLineMode()
{
    editor->setSelectionMode(SourceEdit::SelMode::Line);
    m_host->showStatus(QStringLiteral("Selektionmode Zeile"));
}

void DocumentWindow::selectNormalMode()
{
    editor->setSelectionMode(SourceEdit::SelMode::Normal);
    m_host->showStatus(QStringLiteral("Selektionmode Normal"));
}

void DocumentWindow::selectAllText() { editor->selectAll(); }

void DocumentWindow::convertSelection(bool ansiToUtf)
{
    // Without a selection the whole text is converted.
    if (!editor->hasSelection())
        editor->selectAll();
    const QString text = editor->selText();
    // ANSI to UTF-8 hands the selection's UTF-8 bytes to CodePages::fromAnsi; the other way reads
    // the bytes of CodePages::toAnsi back as UTF-8.
    const QString converted = ansiToUtf ? CodePages::fromAnsi(text.toUtf8()) : QString::fromUtf8(CodePages::toAnsi(text));
    editor->setSelText(converted);
}

void DocumentWindow::convertAnsiToUtf8() { convertSelection(true); }

void DocumentWindow::convertUtf8ToAnsi() { convertSelection(false); }

// ---------------------------------------------------------------------------------------------
// Basic editing

void DocumentWindow::undo()
{
    editor->undo();
    m_host->showStatus(QStringLiteral("Undo"));
}

void DocumentWindow::redo()
{
    editor->redo();
    m_host->showStatus(QStringLiteral("Redo"));
}

void DocumentWindow::copy()
{
    // Emitted before the editor copies, with the same selected text.
    emit copying(editor->selText());
    editor->copy();
    m_host->showStatus(QStringLiteral("Kopiert in Zwischenablage"));
}

void DocumentWindow::cut()
{
    emit copying(editor->selText());
    editor->cut();
    m_host->showStatus(QStringLiteral("Ausgeschnitten in Zwischenablage"));
}

void DocumentWindow::paste()
{
    editor->paste();
    m_host->showStatus(QStringLiteral("Eingefügt aus Zwischenablage"));
}

void DocumentWindow::assignHighlighter(const QString &name) { assignHighlighterFor(this, name); }

void DocumentWindow::selectContextMenu()
{
    selectPopupForHighlighter(this);
    // The general popup is the fallback when the highlighter leaves no popup chosen.
    if (!m_currentPopup)
        m_currentPopup = popupMenu(QLatin1String(kGeneralPopup));
}

// ---------------------------------------------------------------------------------------------
// Editor events

void DocumentWindow::onEditorKeyUp(int key, Qt::KeyboardModifiers mods, quint32)
{
    textMayHaveChanged();
    // The keypad flag is ignored, so Ctrl alone qualifies; Ctrl with Shift or Alt changes nothing.
    const Qt::KeyboardModifiers plain = mods & ~Qt::KeypadModifier;
    if (plain == Qt::ControlModifier) {
        if ((mods & Qt::KeypadModifier) && key == Qt::Key_Minus)
            m_host->changeFontSizeBy(-1);
        else if ((mods & Qt::KeypadModifier) && key == Qt::Key_Plus)
            m_host->changeFontSizeBy(1);
    }
    // Once per turn of the event loop, before the next paint: keys that come in a burst
    // (auto-repeat, a paste of typed text) update the status once.
    scheduleStatusUpdate();
}

// The keys give what the menu's "( ... )" and its kin give.
void DocumentWindow::markBetween(QChar open, QChar close)
{
    const SelectionCommands::Range r =
        SelectionCommands::rangeBetween(editor->wholeText(), editor->selStart(), editor->selEnd(), open, close);
    editor->select(r.start, r.end);
}

void DocumentWindow::onFilesDropped(const QStringList &files)
{
    m_host->openFiles(files);
    // Every dropped file goes onto the recent list, including those that openFiles did not open.
    m_host->addRecentFiles(files);
}

void DocumentWindow::toggleBookmarkAt(int line0)
{
    const int existing = editor->bookmarkAtLine(line0);
    // A line that already holds a bookmark loses it; nothing new is set.
    if (existing >= 0) {
        editor->clearBookmark(existing);
        return;
    }
    // The first free slot of ten (0 to 9) takes the line; with all ten in use nothing happens.
    for (int n = 0; n < 10; ++n)
        if (editor->bookmarkLine(n) < 0) {
            editor->setBookmark(n, line0);
            return;
        }
}
