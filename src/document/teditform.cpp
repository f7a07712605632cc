/*
 * Implements the document window: a SourceEdit under two tool bars, the window's menus and context
 * menus, and the file commands (open, save, save as, save as template, reload, autosave, backup
 * copies, closing). The constructor builds the menus first, then the tool bars from those same
 * actions, then applies font, settings and options, and last takes every menu shortcut out of the
 * editor's key table. Editor signals set a dirty flag for whole-text statistics and call Status,
 * which fills panels 1 to 3 of the main form; big texts are counted only after a 400 ms
 * single-shot timer. Closing runs a save query once, then offers to delete backups.
 */
#include "document/teditform.h"

#include "app/tmainform.h"
#include "document/documentnames.h"
#include "document/fileops.h"
#include "document/sourceedit.h"
#include "highlight/highlightselect.h"
#include "highlight/synstocksyn.h"
#include "document/textstats.h"
#include "platform/codepages.h"
#include "platform/prompter.h"
#include "settings/editorsettings.h"
#include "settings/folders.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <Qsci/qscilexer.h>

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QGridLayout>
#include <QVBoxLayout>

namespace {
// Turns a stored colour setting into a QColor: the low byte is red, the next green, the third
// blue, so 0x00332211 gives red 17, green 34, blue 51.
QColor colorFromSetting(int value)
{
    const quint32 v = quint32(value);
    // Any bit in the top byte marks a system colour rather than RGB, and every such value is
    // mapped to the palette's Base colour.
    if (v & 0xFF000000u) {
        // A system colour: the window background is the only one the settings use.
        return QApplication::palette().color(QPalette::Base);
    }
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

// Blanks and tabs before every line break and at the end of the text are dropped.
QByteArray trimTrailingBlanks(QByteArrayView utf8)
{
    // Reserving the input size avoids reallocation, since the output is never longer than the
    // input.
    QByteArray out;
    out.reserve(utf8.size());
    // Start of the current run of blanks and tabs not yet copied, or -1 when there is none; the
    // run is held back until the next other byte shows whether it ends a line.
    qsizetype pendingFrom = -1;
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        if (c == ' ' || c == '\t') {
            if (pendingFrom < 0)
                pendingFrom = i;
            continue;
        }
        // The run is copied only when text follows it on the same line; before '\r' or '\n' it is
        // dropped. For "a \t\r\nb  " the result is "a\r\nb": the last run is never flushed because
        // the loop ends first.
        if (pendingFrom >= 0 && c != '\r' && c != '\n')
            out.append(utf8.data() + pendingFrom, i - pendingFrom);
        pendingFrom = -1;
        out.append(c);
    }
    return out;
}

bool clipboardHasText()
{
    const QMimeData *m = QApplication::clipboard()->mimeData();
    // False when the clipboard holds no MIME data at all, so the Paste and New-from-clipboard
    // actions are disabled then.
    return m && m->hasText();
}
} // namespace

TEditform::TEditform(TMainform *mainform, QWidget *parent) : QWidget(parent), m_main(mainform)
{
    // The form is not deleted when it closes.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setObjectName(QStringLiteral("Editform"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Source = new SourceEdit(this);
    Source->setObjectName(QStringLiteral("Source"));
    // Autosave timer; its interval and running state are set by EditorAnpassung and Timerset,
    // never here.
    Autosavetimer = new QTimer(this);
    Autosavetimer->setObjectName(QStringLiteral("Autosavetimer"));
    connect(Autosavetimer, &QTimer::timeout, this, &TEditform::Autosavetimertimer);
    Ergebnistimer = new QTimer(this);
    Ergebnistimer->setObjectName(QStringLiteral("Ergebnistimer"));
    Ergebnistimer->setInterval(1000);

    // Menus must exist before the tool bars, because createToolBars looks its buttons up among the
    // menu actions by object name.
    createMenus();
    createToolBars();
    m_bars = new QGridLayout;
    m_bars->setContentsMargins(0, 0, 0, 0);
    m_bars->setSpacing(0);
    // ToolBar1 keeps its natural width and Owntoolbar takes the rest of the row; arrangeToolBars
    // relies on their size hints.
    ToolBar1->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    Owntoolbar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    arrangeToolBars();
    layout->addLayout(m_bars);
    layout->addWidget(Source, 1);

    // Delays whole-text counting of big documents: refreshWholeTextStats restarts it on each call,
    // so counting happens 400 ms after the last call.
    m_statsTimer = new QTimer(this);
    m_statsTimer->setSingleShot(true);
    m_statsTimer->setInterval(400);
    connect(m_statsTimer, &QTimer::timeout, this, [this] {
        // The flag lets the next refreshWholeTextStats count even a big text; Status runs only for
        // the active form, since the panels belong to the main form.
        m_statsTimerFired = true;
        if (m_main->activeEditform() == this)
            Status();
    });
    // Content changes only mark the statistics dirty; counting is left to the next Status call.
    connect(Source, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int updated) {
        if (updated & 0x01) // content changed
            textMayHaveChanged();
    });
    connect(Source, &QsciScintilla::modificationChanged, this, [this](bool) { textMayHaveChanged(); });
    connect(Source, &SourceEdit::keyReleased, this, &TEditform::Sourcekeyup);
    connect(Source, &SourceEdit::mousePressed, this, &TEditform::Status);
    connect(Source, &SourceEdit::mouseMoved, this, &TEditform::Status);
    // A drop inside the editor is treated as an edit: the statistics are marked dirty, the
    // modified flag set and the panels refreshed.
    connect(Source, &SourceEdit::textDropped, this, [this] {
        textMayHaveChanged();
        setModified(true);
        Status();
    });
    connect(Source, &SourceEdit::filesDropped, this, &TEditform::Sourcedropfiles);
    connect(Source, &SourceEdit::gutterClicked, this, &TEditform::Sourcegutterclick);
    connect(Source, &QsciScintilla::modificationChanged, this, [this](bool) { updateCaption(); });
    Source->setContextMenuPolicy(Qt::CustomContextMenu);
    // A custom menu policy lets the form show the popup chosen for the current highlighter;
    // nothing appears when none is chosen or it has no actions.
    connect(Source, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        if (m_currentPopup && !m_currentPopup->isEmpty())
            m_currentPopup->popup(Source->mapToGlobal(p));
    });

    // Creation steps: font and colours, editor settings, options, autosave timer, counters.
    applyFont();
    EditorAnpassung();
    EditorOptions();
    Timerset();
    Backupnummer = 0;
    Autosavenummer = 0;
    // Runs after every action with a shortcut exists, so that each menu key is freed from the
    // editor.
    releaseEditorKeysForMenus();
    // Picks the context menu for the current highlighter, falling back to the general one.
    SelectPopupMenu();
}

TEditform::~TEditform() = default;

// The MDI sub-window when the form sits in one, otherwise null; callers then act on the form
// itself.
QMdiSubWindow *TEditform::subWindow() const { return qobject_cast<QMdiSubWindow *>(parentWidget()); }

bool TEditform::isModified() const { return Source->isModified(); }

void TEditform::setModified(bool modified)
{
    // The caption is updated directly as well, so it is right even when the flag did not change.
    Source->setModified(modified);
    updateCaption();
}

// ---------------------------------------------------------------------------------------------
// Menus and tool bars

void TEditform::arrangeToolBars()
{
    // Side by side while both fit, otherwise the highlighter/search bar gets a row of its own.
    const int needed = ToolBar1->sizeHint().width() + Owntoolbar->sizeHint().width();
    // With width 0 (not laid out yet) one row is used; e.g. hints of 300 and 500 in a form 600
    // wide give two rows.
    const bool twoRows = width() > 0 && width() < needed;
    // Nothing changes when the bars are already placed in the wanted arrangement, so repeated
    // resizes do not rebuild the grid.
    if (m_bars->count() > 0 && twoRows == m_twoRowBars)
        return;
    m_twoRowBars = twoRows;
    m_bars->removeWidget(ToolBar1);
    m_bars->removeWidget(Owntoolbar);
    m_bars->addWidget(ToolBar1, 0, 0, Qt::AlignLeft);
    if (twoRows)
        m_bars->addWidget(Owntoolbar, 1, 0);
    else
        m_bars->addWidget(Owntoolbar, 0, 1);
    // In one row, column 1 stretches so Owntoolbar fills the space right of ToolBar1; in two rows
    // no stretch is needed.
    m_bars->setColumnStretch(1, twoRows ? 0 : 1);
}

void TEditform::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    arrangeToolBars();
}

// Creates a menu action named `name`; an empty key sets no shortcut and a null slot connects
// nothing, leaving the caller to connect it (as for actions served by the main form).
QAction *TEditform::addItem(QMenu *menu, const char *name, const QString &caption, const QKeySequence &key,
                            void (TEditform::*slot)())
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

void TEditform::createMenus()
{
    // Every top-level menu is recorded in m_menus, the list menuNamed searches first.
    auto newMenu = [this](const char *name, const QString &title) {
        auto *m = new QMenu(title, this);
        m->setObjectName(QLatin1String(name));
        m_menus << m;
        return m;
    };
    QMenu *datei = newMenu("Edit_Datei", QStringLiteral("&Datei"));
    // The clipboard is checked each time the menu opens, so the action matches the clipboard's
    // current content.
    connect(datei, &QMenu::aboutToShow, this, [this] { NeuausZwischenablage1->setEnabled(clipboardHasText()); });
    addItem(datei, "NewFile", QStringLiteral("&Neu"), QKeySequence(Qt::CTRL | Qt::Key_N), nullptr);
    connect(action(QStringLiteral("NewFile")), &QAction::triggered, m_main, &TMainform::Neu1Click);
    addItem(datei, "NewFileFromVorlage", QStringLiteral("Neu von &Vorlage"), {}, nullptr);
    connect(action(QStringLiteral("NewFileFromVorlage")), &QAction::triggered, m_main, &TMainform::NeuvonVorlage1Click);
    NeuausZwischenablage1 = addItem(datei, "NeuausZwischenablage1", QStringLiteral("&Neu aus Zwischenablage"), {}, nullptr);
    connect(NeuausZwischenablage1, &QAction::triggered, m_main, &TMainform::NeuausZwischenablage1Click);
    QAction *open = addItem(datei, "Offnen", QStringLiteral("Ö&ffnen"), QKeySequence(Qt::CTRL | Qt::Key_O), nullptr);
    // Opening from an empty untitled window replaces that window instead of leaving it behind.
    connect(open, &QAction::triggered, this, [this] {
        // An untitled, empty window makes room for the file about to be opened.
        TMainform *main = m_main;
        // Length 0 or a single line break (two characters, as breaks count as two) means empty;
        // the length test comes first so a big text is never fetched.
        if (IsUntitled(Dateiname) && Source->textLength() <= 2 &&
            (Source->textLength() == 0 || Source->Text() == QLatin1String("\r\n"))) {
            // closeAfterQuery skips the save query; the modified flag is cleared along with it.
            setModified(false);
            closeAfterQuery();
        }
        main->OpenClick();
    });
    QMenu *recent = datei->addMenu(QStringLiteral("Neu öffnen"));
    recent->setObjectName(QStringLiteral("Editor_Dateiliste"));
    // The recent-files submenu is filled afresh each time it opens.
    connect(recent, &QMenu::aboutToShow, this, [this, recent] { m_main->fillRecentMenu(recent, false); });
    datei->addSeparator();
    Speichern = addItem(datei, "Speichern", QStringLiteral("&Speichern"), QKeySequence(Qt::CTRL | Qt::Key_S),
                        &TEditform::Speichernclick);
    addItem(datei, "Speichernunter1", QStringLiteral("Speichern &unter..."), QKeySequence(Qt::CTRL | Qt::Key_U),
            &TEditform::Speichernunter1Click);
    addItem(datei, "Spechernalsvorlage1", QStringLiteral("Spechern als &Vorlage"), {}, &TEditform::Spechernalsvorlage1Click);
    addItem(datei, "Allesspeichern", QStringLiteral("&Alles speichern"), {}, &TEditform::Allesspeichernclick);
    addItem(datei, "Speichernundschliessen1", QStringLiteral("Speichern und Sc&hliessen"), {},
            &TEditform::Speichernundschliessen1Click);
    Reload1 = addItem(datei, "Reload1", QStringLiteral("&Reload"), QKeySequence(Qt::CTRL | Qt::Key_R), &TEditform::Reload1Click);
    datei->addSeparator();
    addItem(datei, "Autosaveffnen1", QStringLiteral("&Autosave öffnen"), {}, &TEditform::Autosaveffnen1Click);
    LetzteSpeicherstaendeOeffnen = addItem(datei, "LetzteSpeicherstaendeOeffnen", QStringLiteral("Letzte Speicherstände öffnen"),
                                           {}, &TEditform::LetzteSpeicherstaendeOeffnenClick);
    addItem(datei, "Info1", QStringLiteral("&Info"), {}, &TEditform::Info1Click);
    datei->addSeparator();
    addItem(datei, "Schliessen", QStringLiteral("Fenster Sch&liessen"), QKeySequence(Qt::CTRL | Qt::Key_W),
            &TEditform::Schliessenclick);
    // Quit closes the main form.
    QAction *quit = addItem(datei, "Beenden", QStringLiteral("Quillon &Beenden"), QKeySequence(Qt::ALT | Qt::Key_F4), nullptr);
    connect(quit, &QAction::triggered, m_main, &QWidget::close);

    QMenu *bearbeiten = newMenu("Bearbeiten1", QStringLiteral("&Bearbeiten"));
    addItem(bearbeiten, "Undo1", QStringLiteral("&Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z), &TEditform::Undo1Click);
    addItem(bearbeiten, "Redo1", QStringLiteral("&Redo"), QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_Backspace),
            &TEditform::Redo1Click);
    bearbeiten->addSeparator();
    addItem(bearbeiten, "Ausschneiden1", QStringLiteral("&Ausschneiden"), QKeySequence(Qt::CTRL | Qt::Key_X),
            &TEditform::Ausschneiden1Click);
    addItem(bearbeiten, "Kopieren1", QStringLiteral("&Kopieren"), QKeySequence(Qt::CTRL | Qt::Key_C), &TEditform::Kopieren1Click);
    addItem(bearbeiten, "Einfgen1", QStringLiteral("&Einfügen"), QKeySequence(Qt::CTRL | Qt::Key_V), &TEditform::Einfgen1Click);
    // Paste is enabled only while the clipboard holds text, checked when the menu opens.
    connect(bearbeiten, &QMenu::aboutToShow, this, [this] { action(QStringLiteral("Einfgen1"))->setEnabled(clipboardHasText()); });

    // Several menus are created empty here and found later by name through menuNamed.
    newMenu("Einfuegen1", QStringLiteral("&Einfügen"));
    QMenu *auswahl = newMenu("Auswaehlen1", QStringLiteral("&Auswählen"));
    addItem(auswahl, "Block", QStringLiteral("&Block"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C), &TEditform::Blockclick);
    addItem(auswahl, "Zeile", QStringLiteral("&Zeile"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_L), &TEditform::Zeileclick);
    addItem(auswahl, "Normal", QStringLiteral("&Normal"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_N), &TEditform::Normalclick);
    auswahl->addSeparator();
    addItem(auswahl, "Allesauswhlen", QStringLiteral("&Alles auswählen"), QKeySequence(Qt::CTRL | Qt::Key_A),
            &TEditform::Allesauswhlenclick);
    newMenu("SuchenErsetzen1", QStringLiteral("&Suchen/Ersetzen"));
    newMenu("Syntax1", QStringLiteral("Synta&x"));
    newMenu("Sonderfunktionen1", QStringLiteral("Sonderfunktionen"));
    QMenu *zeichensatz = newMenu("Zeichensatz1", QStringLiteral("&Zeichensatz"));
    addItem(zeichensatz, "ANSIToUTF", QStringLiteral("&ANSI → UTF"), {}, &TEditform::ANSIToUTFClick);
    addItem(zeichensatz, "UTF2ASNSI", QStringLiteral("&UTF → ANSI"), {}, &TEditform::UTF2ASNSIClick);
    newMenu("Makro1", QStringLiteral("&Makro"));

    // Seven context menus, one per highlighter group plus a general one; SelectPopupMenu picks
    // among them by object name.
    for (const char *name : {"PopupCJava", "PopupHTML", "Popupasml", "PopupPascal", "PopupMenuXML", "PopupMenuOthers",
                             "popupMenuallgemein"}) {
        auto *m = new QMenu(this);
        m->setObjectName(QLatin1String(name));
        m_popups << m;
    }
    // Every context menu starts with the basic editing commands.
    for (QMenu *m : m_popups) {
        m->addAction(action(QStringLiteral("Undo1")));
        m->addSeparator();
        m->addAction(action(QStringLiteral("Ausschneiden1")));
        m->addAction(action(QStringLiteral("Kopieren1")));
        m->addAction(action(QStringLiteral("Einfgen1")));
        m->addSeparator();
        m->addAction(action(QStringLiteral("Allesauswhlen")));
    }
}

void TEditform::createToolBars()
{
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setIconSize(QSize(16, 16));
    const struct {
        const char *action;
        QStyle::StandardPixmap icon;
    } buttons[] = {{"NewFile", QStyle::SP_FileIcon},       {"Offnen", QStyle::SP_DialogOpenButton},
                   {"Speichern", QStyle::SP_DialogSaveButton}, {"Reload1", QStyle::SP_BrowserReload},
                   {"Undo1", QStyle::SP_ArrowBack},         {"Redo1", QStyle::SP_ArrowForward}};
    // action() must find each name listed above; all of them were created in createMenus.
    for (const auto &b : buttons) {
        QAction *a = action(QLatin1String(b.action));
        a->setIcon(style()->standardIcon(b.icon));
        ToolBar1->addAction(a);
    }
    // Owntoolbar starts empty; other code fills it by name.
    Owntoolbar = new QToolBar(this);
    Owntoolbar->setObjectName(QStringLiteral("Owntoolbar"));
    Owntoolbar->setIconSize(QSize(16, 16));
}

QMenu *TEditform::menuNamed(const QString &objectName) const
{
    // The top-level menus are checked first; submenus such as the recent-files list are found
    // among all child menus.
    for (QMenu *m : m_menus)
        if (m->objectName() == objectName)
            return m;
    return findChild<QMenu *>(objectName);
}

// Searches all descendants and returns the first action with that name, or null when none has it.
QAction *TEditform::action(const QString &objectName) const { return findChild<QAction *>(objectName); }

QMenu *TEditform::popupMenu(const QString &objectName) const
{
    for (QMenu *m : m_popups)
        if (m->objectName() == objectName)
            return m;
    return nullptr;
}

// Clears, in QScintilla's standard command set, each primary or alternate key that a menu action
// uses as a shortcut, so the action fires instead of the editor command.
void TEditform::releaseEditorKeysForMenus()
{
    QsciCommandSet *set = Source->standardCommands();
    for (QAction *a : findChildren<QAction *>()) {
        const QKeySequence ks = a->shortcut();
        if (ks.isEmpty())
            continue;
        // Only the first key combination of a shortcut sequence is compared with the command keys.
        const int key = ks[0].toCombined();
        for (QsciCommand *cmd : set->commands()) {
            if (cmd->key() == key)
                cmd->setKey(0);
            if (cmd->alternateKey() == key)
                cmd->setAlternateKey(0);
        }
    }
}

// With WidgetShortcut an action's key works only while a widget showing it has focus, so an
// inactive form's keys do not fire in the shared window.
void TEditform::setShortcutsActive(bool active)
{
    for (QAction *a : findChildren<QAction *>())
        a->setShortcutContext(active ? Qt::WindowShortcut : Qt::WidgetShortcut);
}

// ---------------------------------------------------------------------------------------------
// Settings

void TEditform::applyFont()
{
    // The font comes from the editor settings; the point size is kept at 1 or more.
    QFont f(editorSettings().schriftart);
    f.setStyleHint(QFont::Monospace);
    f.setPointSize(qMax(1, editorSettings().groesse));
    Source->setFont(f);
    // The lexer gets the font too, so highlighted styles use the same face and size as plain text.
    setEditorLexerFont(Source->lexer(), f);
    Source->setMarginsFont(f);
    // An empty string gives margin 0 no width when the left margin is turned off; otherwise it is
    // sized for five digits.
    Source->setMarginWidth(0, editorSettings().linkerRand ? QString() : QStringLiteral("00000"));
}

void TEditform::EditorAnpassung()
{
    const EditorSettings &s = editorSettings();
    Source->setTabWidth(s.tabWidth);
    // Extra line spacing is split between ascent and descent, the odd pixel going below: 5 gives 2
    // above and 3 below.
    Source->setExtraAscent(s.extraLineSpacing / 2);
    Source->setExtraDescent(s.extraLineSpacing - s.extraLineSpacing / 2);
    Source->setPaper(colorFromSetting(s.farbe));
    Source->setCaretLineVisible(true);
    Source->setCaretLineBackgroundColor(colorFromSetting(s.aktivelineFarbe));
    Source->setGutterVisible(!s.linkerRand);
    Source->setEdgeMode(QsciScintilla::EdgeLine);
    Source->setEdgeColumn(s.rand);
    Source->setWrapMode(s.wordwrap ? QsciScintilla::WrapWord : QsciScintilla::WrapNone);
    Source->setReadOnly(s.nurLesen);
    Source->setHorizontalScrollBarPolicy(s.horizScrollbar ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    Source->setVerticalScrollBarPolicy(s.vertScrollbar ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    ToolBar1->setVisible(s.editortoolpalette);
    Owntoolbar->setVisible(s.highlightersuchpalette);
    // The setting is in minutes; the interval is at least one minute (60000 ms) even when autosave
    // is off.
    Autosavetimer->setInterval(qMax(1, s.autosave) * 60000);
    Autosaving = s.autosave > 1;
    if (Autosaving)
        Autosavetimer->start();
    else
        Autosavetimer->stop();
    // Opening older saved states only makes sense when history backups (mode 2) are written.
    LetzteSpeicherstaendeOeffnen->setEnabled(s.backup == 2);
}

// Passes the option bits to the editor, which maps those it supports.
void TEditform::EditorOptions() { Source->applyEditorOptions(editorSettings().editOptions); }

void TEditform::Timerset()
{
    // The timer is always restarted here (start and setInterval both restart a running QTimer), so
    // each call begins a fresh autosave countdown; 0 minutes stops it.
    const int minutes = editorSettings().autosave;
    Autosavetimer->setInterval(qMax(1, minutes) * 60000);
    Autosaving = minutes > 0;
    if (Autosaving)
        Autosavetimer->start();
    else
        Autosavetimer->stop();
}

// ---------------------------------------------------------------------------------------------
// Loading and saving

bool TEditform::loadFile(const QString &name, QString *error)
{
    // On failure the editor keeps its old text and Format and the modified flag stay as they were.
    if (!Source->loadFile(name, &Format, error))
        return false;
    // The new text needs fresh statistics, and the loaded file counts as unmodified.
    textMayHaveChanged();
    setModified(false);
    return true;
}

// Writes the editor's bytes to name, Format possibly changed by writeTextFile.
bool TEditform::writeDocument(const QString &name, QString *error)
{
    // With the trim option a trimmed copy is written; otherwise the editor's buffer goes straight
    // to writeTextFile.
    if (hasOption(Source->editorOptions(), eoTrimTrailingSpaces))
        return writeTextFile(name, trimTrailingBlanks(Source->utf8View()), Format, error);
    return writeTextFile(name, Source->utf8View(), Format, error);
}

void TEditform::addToRecentLists(const QString &name) { m_main->Dateieinliste_Erweitern(name); }

void TEditform::Speichernclick()
{
    // An untitled document goes through Save As, which sets a name and calls this method again.
    if (IsUntitled(Dateiname)) {
        Speichernunter1Click();
        return;
    }
    switch (editorSettings().backup) {
    // Mode 1 makes the backup copy only when none exists yet, so it keeps the file as it was
    // before the first save.
    case 1: {
        const QString bak = BakFileName(Dateiname);
        if (!QFileInfo::exists(bak) && QFileInfo::exists(Dateiname))
            QFile::copy(Dateiname, bak);
        break;
    }
    // Mode 2 deletes the autosave files, then writes the current text to the next numbered history
    // file; the counter advances only when that write succeeds, and its error is ignored.
    case 2: {
        DeleteAutosaveFiles(Dateiname, folders().autoSave);
        Autosavenummer = 0;
        QString ignored;
        if (writeDocument(HistoryFileName(Dateiname, Backupnummer), &ignored))
            ++Backupnummer;
        break;
    }
    default:
        break;
    }
    // When the file exists and this setting is set, the user is asked before the file is
    // overwritten; No cancels the save.
    if (QFileInfo::exists(Dateiname) && editorSettings().noQuestionOverwrite) {
        if (prompter().messageDlg(QFileInfo(Dateiname).fileName() + QStringLiteral(" überschreiben?"), MsgType::Confirmation,
                                  MsgButtons::YesNo) != MsgAnswer::Yes)
            return;
    }
    ClearFileAttributes(Dateiname);
    QString error;
    // Format is copied first because writeDocument may change its encoding; a change is reported
    // as a switch to UTF-8.
    const TextFormat before = Format;
    if (writeDocument(Dateiname, &error)) {
        addToRecentLists(Dateiname);
        // Datum holds the disk time of the last save or reload; Info shows it next to the file's
        // current time.
        Datum = QFileInfo(Dateiname).lastModified();
        if (before.encoding != Format.encoding)
            m_main->Status(Dateiname + QStringLiteral(" wurde als UTF-8 gespeichert (Zeichen außerhalb von ANSI)"));
        else
            m_main->Status(Dateiname + QStringLiteral(" wurde gespeichert"));
        setModified(false);
        Speichern->setEnabled(false);
    } else {
        prompter().messageDlg(Dateiname + QStringLiteral(" konnte nicht gespeichert werden\rMögliche Ursache: Ein zweites "
                                                         "Programm greift auf die Datei zu"),
                              MsgType::Error, MsgButtons::Ok);
    }
    // Restarts the autosave countdown whether or not the save worked.
    Timerset();
    // Reload is possible only while the named file exists.
    Reload1->setEnabled(QFileInfo::exists(Dateiname));
}

void TEditform::Speichernunter1Click()
{
    FileDialogRequest r;
    r.title = QStringLiteral("Datei speichern");
    // Types and default extension follow the highlighter of the window.
    HighlighterChoice *choice = highlighterChoice(this);
    // Filters and default extension follow the window's highlighter; without one, a single
    // all-files filter is offered.
    r.filters = choice && !choice->saveDialogFilters.isEmpty() ? choice->saveDialogFilters
                                                               : QStringList{QStringLiteral("Alles (*.*)")};
    r.filterIndex = saveDialogFilterIndex;
    r.fileName = Dateiname;
    // The dialog opens in the folder of the last Save As, or else in the folder of the current
    // file.
    r.directory = saveDialogFolder.isEmpty() ? QFileInfo(Dateiname).absolutePath() : saveDialogFolder;
    if (!editorSettings().keineErweiterung) {
        // Unless extensions are switched off, the highlighter's extension is used, else the
        // current one without its dot ("a.txt" gives "txt").
        r.defaultSuffix = choice ? choice->saveDialogDefaultExt : QString();
        if (r.defaultSuffix.isEmpty())
            r.defaultSuffix = ExtractFileExt(Dateiname).mid(1);
    }
    r.mustExist = false;
    const QString old = Dateiname;
    const QString chosen = prompter().saveFile(r);
    // An empty result means the dialog was cancelled; nothing changes.
    if (chosen.isEmpty())
        return;
    saveDialogFilterIndex = r.filterIndex;
    // The name is replaced before Speichernclick, so the save goes to the chosen file; the
    // highlighter and popup are then chosen for the new name.
    Dateiname = chosen;
    saveDialogFolder = QFileInfo(chosen).absolutePath();
    Speichernclick();
    Zuordnung(Dateiname);
    SelectPopupMenu();
    addToRecentLists(Dateiname);
    // Backups of an untitled window were named after its placeholder name; they are deleted and
    // both counters start again from 0.
    if (IsUntitled(old)) {
        DeleteAutosaveFiles(old, folders().autoSave);
        DeleteHistoryFiles(old);
        Autosavenummer = 0;
        Backupnummer = 0;
    }
    updateCaption();
}

void TEditform::Spechernalsvorlage1Click()
{
    FileDialogRequest r;
    r.title = QStringLiteral("Datei speichern");
    r.fileName = QFileInfo(Dateiname).fileName();
    // A template is saved in the templates folder with the main form's filters and the open
    // dialog's filter index.
    r.directory = folders().templates;
    r.filters = m_main->fileFilters();
    r.filterIndex = m_main->openDialogFilterIndex();
    r.mustExist = false;
    if (!editorSettings().keineErweiterung)
        r.defaultSuffix = ExtractFileExt(Dateiname).mid(1);
    const QString chosen = prompter().saveFile(r);
    if (chosen.isEmpty())
        return;
    const QString oldExt = ExtractFileExt(Dateiname);
    // The window takes the template's name, so later saves also go to the template.
    Dateiname = chosen;
    Speichernclick();
    setModified(false);
    // The highlighter is chosen again only when the extension changed.
    if (ExtractFileExt(Dateiname) != oldExt)
        Zuordnung(Dateiname);
    addToRecentLists(Dateiname);
    updateCaption();
}

void TEditform::Allesspeichernclick() { m_main->Allesspeichern(); }

void TEditform::Speichernundschliessen1Click()
{
    // If the save did not happen or failed, the text is still modified, so the close query asks
    // again.
    Speichernclick();
    Schliessenclick();
}

void TEditform::Schliessenclick()
{
    // Closing the sub-window sends the close event to this form as well.
    if (QMdiSubWindow *sw = subWindow())
        sw->close();
    else
        close();
}

void TEditform::Reload1Click()
{
    // A vanished file cannot be reloaded; the user is told and the text is kept.
    if (!QFileInfo::exists(Dateiname)) {
        prompter().messageDlg(QStringLiteral("Kann nicht Datei neu laden!\rDatei nicht mehr vorhanden!"), MsgType::Information,
                              MsgButtons::Ok);
        return;
    }
    // Unsaved changes are replaced only after the user agrees.
    if (isModified() && prompter().messageDlg(QStringLiteral("Reload ersetzt den aktuellen inhalt\rWollen Sie das?"),
                                              MsgType::Confirmation, MsgButtons::YesNo) != MsgAnswer::Yes)
        return;
    QString error;
    // On failure the message gives loadFile's error first, then the file name.
    if (!loadFile(Dateiname, &error)) {
        prompter().messageDlg(error + QStringLiteral("\rDatei ") + Dateiname + QStringLiteral(" kann nicht geöffnet werden!"),
                              MsgType::Error, MsgButtons::Ok);
        return;
    }
    Datum = QFileInfo(Dateiname).lastModified();
    m_main->Status(Dateiname + QStringLiteral(" wurde neu eingeladen"));
    setModified(false);
}

void TEditform::Autosaveffnen1Click()
{
    FileDialogRequest r;
    r.title = QStringLiteral("Autosave Dateien öffnen");
    r.directory = folders().autoSave;
    r.fileName = QStringLiteral("Autosave*.*");
    r.filters = m_main->fileFilters();
    const QStringList files = prompter().openFiles(r);
    // Only the first chosen file is opened.
    if (!files.isEmpty())
        m_main->Openfile(files.first(), false);
}

void TEditform::LetzteSpeicherstaendeOeffnenClick()
{
    const QFileInfo fi(Dateiname);
    const QString ext = ExtractFileExt(Dateiname);
    // The file name without its extension, e.g. "notes" from "notes.txt" when ExtractFileExt gives
    // ".txt"; the dialog then lists "notes*.txt" in the autosave folder.
    const QString base = fi.fileName().left(fi.fileName().size() - ext.size());
    FileDialogRequest r;
    r.title = QStringLiteral("Autosave Dateien öffnen");
    r.directory = folders().autoSave;
    r.fileName = base + u'*' + ext;
    r.filters = m_main->fileFilters();
    const QStringList files = prompter().openFiles(r);
    if (!files.isEmpty())
        m_main->Openfile(files.first(), false);
}

// ---------------------------------------------------------------------------------------------
// Closing

bool TEditform::Formclosequery()
{
    // Runs the query once per close: after an answer, or after closeAfterQuery, it returns true at
    // once.
    if (m_queryDone || !isModified())
        return true;
    const MsgAnswer a =
        prompter().messageDlg(Dateiname + QStringLiteral(" speichern?"), MsgType::Confirmation, MsgButtons::YesNoAbort);
    // Yes saves and lets the window close even if the save failed; No drops the changes; any other
    // answer cancels closing.
    if (a == MsgAnswer::Yes) {
        Speichernclick();
    } else if (a == MsgAnswer::No) {
        setModified(false);
    } else {
        return false;
    }
    m_queryDone = true;
    return true;
}

void TEditform::Formclose()
{
    // History backups exist only in backup mode 2.
    const bool history = editorSettings().backup == 2;
    TaskDialogRequest t;
    t.instruction = QStringLiteral("Sollen Sicherungen gelöscht werden?");
    t.title = QStringLiteral("Welche Sicherungen sollen gelöscht werden");
    bool autosaveAdded = false;
    bool historyAdded = false;
    // "Keine" (index 0) is offered only when some kind of backup is in use; the other choices are
    // added only for backups that exist, judged by file number 0.
    if (Autosaving || history)
        t.radioButtons << QStringLiteral("&Keine");
    if (Autosaving && QFileInfo::exists(AutosaveFileName(Dateiname, 0, folders().autoSave))) {
        t.radioButtons << QStringLiteral("Autosave Sicherungen");
        autosaveAdded = true;
    }
    if (history && QFileInfo::exists(HistoryFileName(Dateiname, 0))) {
        t.radioButtons << QStringLiteral("History Sicherungen");
        historyAdded = true;
    }
    if (autosaveAdded && historyAdded)
        t.radioButtons << QStringLiteral("Beide Sicherungen");
    // The dialog appears only with "Keine" and at least one real choice.
    if (t.radioButtons.size() >= 2) {
        const TaskDialogResult r = prompter().taskDialog(t);
        switch (r.radio) {
        // Indices shift with the choices offered: 1 is the autosave files when they were offered,
        // else the history files; 2 is history and 3 both only when both kinds were offered.
        case 1:
            if (autosaveAdded)
                DeleteAutosaveFiles(Dateiname, folders().autoSave);
            else
                DeleteHistoryFiles(Dateiname);
            break;
        case 2:
            DeleteHistoryFiles(Dateiname);
            break;
        case 3:
            DeleteAutosaveFiles(Dateiname, folders().autoSave);
            DeleteHistoryFiles(Dateiname);
            break;
        default:
            break;
        }
    }
    m_main->Statusclear();
    m_main->Status(QStringLiteral("Datei ") + Dateiname + QStringLiteral(" wurde geschlossen"));
    // The count is reduced by one because this form is still counted while it closes.
    m_main->Updatewindowcount(m_main->editformCount() - 1);
}

void TEditform::closeAfterQuery()
{
    // Marks the query as done so the close goes through without asking about saving.
    m_queryDone = true;
    Schliessenclick();
}

void TEditform::closeEvent(QCloseEvent *e)
{
    // A second close event during the same close, e.g. from the sub-window, is accepted without
    // asking again.
    if (m_closing) {
        e->accept();
        return;
    }
    // Ignoring the event keeps the window open when the user cancelled the save query.
    if (!Formclosequery()) {
        e->ignore();
        return;
    }
    m_closing = true;
    // The timer stops first so no autosave runs while backups are deleted.
    Autosavetimer->stop();
    Formclose();
    if (QMdiSubWindow *sw = subWindow())
        sw->setProperty("closing", true);
    e->accept();
    // The menu bar update is deferred until the close has finished; main is the context object and
    // is captured instead of this.
    QTimer::singleShot(0, m_main, [main = m_main] { main->updateMenuBar(); });
}

// ---------------------------------------------------------------------------------------------
// Autosave and status

void TEditform::Autosavetimertimer()
{
    // Timerset runs on each tick so a changed autosave setting takes effect and the countdown
    // restarts.
    Timerset();
    if (!isModified())
        return;
    // Each autosave goes to the next numbered file; the number advances even when the write fails,
    // so a name is not reused.
    const QString name = AutosaveFileName(Dateiname, Autosavenummer, folders().autoSave);
    ++Autosavenummer;
    ClearFileAttributes(name);
    // A copy of Format is passed so that writeTextFile cannot change the document's own format;
    // autosave neither trims blanks nor clears the modified flag.
    TextFormat f = Format;
    QString error;
    if (writeTextFile(name, Source->utf8View(), f, &error))
        m_main->Status(QStringLiteral("Autosave : ") + name);
}

void TEditform::updateCaption()
{
    QString caption = Dateiname;
    if (isModified())
        caption += QStringLiteral(" (geändert)");
    // The title is set only when it differs, since Status calls this after every key and mouse
    // event.
    if (windowTitle() != caption) {
        setWindowTitle(caption);
        if (QMdiSubWindow *sw = subWindow())
            sw->setWindowTitle(caption);
    }
}

void TEditform::Status()
{
    // Panel 1: caret line and column with the selection mode.
    m_main->setPanel(1, CaretPanelText(Source->CaretY(), Source->CaretX(), Source->selectionMode()));
    const QString sel = Source->SelText();
    // Updates the whole-text counts unless they are clean or put off for a big text.
    refreshWholeTextStats();
    m_main->setPanel(2, SelectionPanelText(sel.size(), CountDelimitedItems(sel), m_stats.length, m_stats.items));
    updateCaption();
    // Panel 3 shows the whole text's bracket counts without a selection, otherwise the selection's
    // character or bracket text.
    m_main->setPanel(3, sel.isEmpty() ? m_stats.brackets : SelectionCharOrBracketText(sel));
    const bool paste = clipboardHasText();
    action(QStringLiteral("Einfgen1"))->setEnabled(paste);
    NeuausZwischenablage1->setEnabled(paste);
    // Save is enabled only while there are unsaved changes.
    Speichern->setEnabled(isModified());
}

void TEditform::refreshWholeTextStats()
{
    // Counts only after a change marked the statistics dirty; until then the stored values are
    // shown again.
    if (!m_stats.dirty)
        return;
    // Counting a big text on every key stroke would make typing slow: small texts are counted
    // at once, big ones shortly after the last change.
    if (Source->length() > 2 * 1024 * 1024 && !m_statsTimerFired) { // bytes: no character index needed
        // Starting the single-shot timer again puts counting off by another 400 ms; the panels
        // keep the older counts meanwhile.
        m_statsTimer->start();
        return;
    }
    m_statsTimerFired = false;
    // Counting works on the editor's bytes without converting the text to QString.
    const QByteArrayView text = Source->utf8View();
    m_stats.length = Source->textLength();
    m_stats.items = CountDelimitedItems(text);
    m_stats.brackets = BracketCountText(CountBrackets(text));
    m_stats.dirty = false;
}

// Only marks the statistics; counting happens in refreshWholeTextStats.
void TEditform::textMayHaveChanged() { m_stats.dirty = true; }

// ---------------------------------------------------------------------------------------------
// Information

void TEditform::Info1Click()
{
    QFileInfo fi(Dateiname);
    // The information needs a file on disk; an unsaved text may be saved first.
    if (!fi.exists()) {
        if (prompter().messageDlg(QStringLiteral("Für diese Funktion muss der Text gespeichert werden\r\nSpeichern?"),
                                  MsgType::Confirmation, MsgButtons::YesNo) != MsgAnswer::Yes)
            return;
        Speichernclick();
        // Speichernclick can rename the document through Save As, so the name is read again; a
        // cancelled or failed save ends here.
        fi = QFileInfo(Dateiname);
        if (!fi.exists())
            return;
    }
    // refresh reads size and time again after a save just made.
    fi.refresh();
    const QLocale loc = QLocale::system();
    const QString msg =
        QStringLiteral("Datei ") + fi.fileName() + QStringLiteral(" befindet sich im Verzeichnis \r") +
        QDir::toNativeSeparators(fi.absolutePath()) + QStringLiteral("\rGröße im Speicher: ") + QString::number(Source->textLength()) +
        QStringLiteral("\rGröße auf der Platte: ") + QString::number(fi.size()) + QStringLiteral("\rDatum im Speicher   : ") +
        loc.toString(Datum, QLocale::ShortFormat) + QStringLiteral("\rDatum auf der Platte: ") +
        loc.toString(fi.lastModified(), QLocale::ShortFormat) + QStringLiteral("\rNoch nicht gespeicherte Änderungen: ") +
        (isModified() ? QStringLiteral("Ja") : QStringLiteral("Nein")) + QStringLiteral("\rAnzahl an Wörtern: ") +
        QString::number(CountWords(Source->utf8View())) + QStringLiteral("\rAnzahl an Zeilen: ") + QString::number(Source->lineCount());
    prompter().messageDlg(msg, MsgType::Information, MsgButtons::Ok);
}

// ---------------------------------------------------------------------------------------------
// Selection modes and encodings

void TEditform::Blockclick()
{
    Source->setSelectionMode(SourceEdit::SelMode::Column);
    m_main->Status(QStringLiteral("Selektionmode Block"));
}

void TEditform::Zeileclick()
{
    Source->setSelectionMode(SourceEdit::SelMode::Line);
    m_main->Status(QStringLiteral("Selektionmode Zeile"));
}

void TEditform::Normalclick()
{
    Source->setSelectionMode(SourceEdit::SelMode::Normal);
    m_main->Status(QStringLiteral("Selektionmode Normal"));
}

// Selects the whole text.
void TEditform::Allesauswhlenclick() { Source->SelectAll(); }

void TEditform::convertSelection(bool ansiToUtf)
{
    // Without a selection the whole text is converted.
    if (!Source->SelAvail())
        Source->SelectAll();
    const QString text = Source->SelText();
    // One way the selection's UTF-8 bytes are decoded by CodePages::fromAnsi; the other way the
    // text is encoded by toAnsi and those bytes read as UTF-8.
    const QString converted = ansiToUtf ? CodePages::fromAnsi(text.toUtf8()) : QString::fromUtf8(CodePages::toAnsi(text));
    // The converted text replaces the selection.
    Source->SetSelText(converted);
}

void TEditform::ANSIToUTFClick() { convertSelection(true); }

void TEditform::UTF2ASNSIClick() { convertSelection(false); }

// ---------------------------------------------------------------------------------------------
// Basic editing

void TEditform::Undo1Click()
{
    Source->undo();
    m_main->Status(QStringLiteral("Undo"));
}

void TEditform::Redo1Click()
{
    Source->redo();
    m_main->Status(QStringLiteral("Redo"));
}

void TEditform::Kopieren1Click()
{
    Source->copy();
    m_main->Status(QStringLiteral("Kopiert in Zwischenablage"));
}

void TEditform::Ausschneiden1Click()
{
    Source->cut();
    m_main->Status(QStringLiteral("Ausgeschnitten in Zwischenablage"));
}

void TEditform::Einfgen1Click()
{
    Source->paste();
    m_main->Status(QStringLiteral("Eingefügt aus Zwischenablage"));
}

// Chooses the highlighter for the file name.
void TEditform::Zuordnung(const QString &name) { ZuordnungFor(this, name); }

void TEditform::SelectPopupMenu()
{
    selectPopupForHighlighter(this);
    // When the highlighter chose no popup, the general one is used.
    if (!m_currentPopup)
        m_currentPopup = popupMenu(QStringLiteral("popupMenuallgemein"));
}

// ---------------------------------------------------------------------------------------------
// Editor events

void TEditform::Sourcekeyup(int key, Qt::KeyboardModifiers mods, quint32)
{
    // Any released key may have changed the text, so the statistics are marked dirty.
    textMayHaveChanged();
    // Keypad keys carry KeypadModifier, so it is removed before testing that Ctrl alone is held,
    // then checked again for the keypad minus and plus.
    const Qt::KeyboardModifiers plain = mods & ~Qt::KeypadModifier;
    if (plain == Qt::ControlModifier) {
        if ((mods & Qt::KeypadModifier) && key == Qt::Key_Minus)
            m_main->changeFontSizeBy(-1);
        else if ((mods & Qt::KeypadModifier) && key == Qt::Key_Plus)
            m_main->changeFontSizeBy(1);
        else if (key == Qt::Key_7)
            markBetween(u'{', u'}');
        else if (key == Qt::Key_8)
            markBetween(u'[', u']');
        else if (key == Qt::Key_9)
            markBetween(u'(', u')');
        else if (key == Qt::Key_Less)
            markBetween(u'<', u'>');
    }
    // Each key release refreshes the panels.
    Status();
}

void TEditform::markBetween(QChar open, QChar close)
{
    // Text() and the selection use the same UTF-16 positions with line breaks as two characters,
    // so the offsets match.
    const QString text = Source->Text();
    const int start = Source->SelStart();
    const int end = Source->SelEnd();
    // The nearest open character before the selection and the nearest close character from its end
    // are taken, without looking at nesting: in "f(ab)" with "a" selected, from is 1 and to is 4,
    // selecting "(ab)".
    const qsizetype from = start > 0 ? text.lastIndexOf(open, start - 1) : -1;
    const qsizetype to = text.indexOf(close, end);
    // When either character is missing, the selection stays as it was.
    if (from < 0 || to < 0)
        return;
    Source->Select(int(from), int(to) + 1);
}

void TEditform::Sourcedropfiles(const QStringList &files)
{
    // Dropped files are opened and added to the recent list.
    m_main->Openfiles(files);
    m_main->Dateiliste_Erweitern(files);
}

void TEditform::Sourcegutterclick(int line0)
{
    // A click toggles: the lowest bookmark on that line is removed if there is one.
    const int existing = Source->BookmarkAtLine(line0);
    if (existing >= 0) {
        Source->ClearBookmark(existing);
        return;
    }
    // Otherwise the lowest free number 0 to 9 is set on that line; when all ten are in use the
    // click does nothing.
    for (int n = 0; n < 10; ++n)
        if (Source->BookmarkLine(n) < 0) {
            Source->SetBookmark(n, line0);
            return;
        }
}
