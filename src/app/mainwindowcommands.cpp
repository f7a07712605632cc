/*
 * Builds the main window's command table and the free handlers it names. Each row gives a
 * command's fixed objectName, caption, shortcut and menu, and a handler that is either a
 * MainWindow member or a function here taking the window; most of these only open a dialog on it.
 * The editor-menu, key and shortcut dialogs work on a document window, a detached one made for the
 * purpose where needed. After the menu and key editors close, the saved file is applied to every
 * document window and the menu bar is merged again.
 */
#include "app/mainwindow.h"

#include "app/mainwindownames.h"
#include "document/documentwindow.h"
#include "document/sourceedit.h"
#include "external/externalrun.h"
#include "highlight/assignmenttable.h"
#include "highlight/assignmenttabledialog.h"
#include "highlight/colourdialog.h"
#include "highlight/highlighterdefinitiondialog.h"
#include "highlight/highlightselect.h"
#include "info/infodialog.h"
#include "insertion/codetemplatesdialog.h"
#include "insertion/insertioncommands.h"
#include "menus/keyeditordialog.h"
#include "menus/menuapply.h"
#include "menus/menueditordialog.h"
#include "menus/menunames.h"
#include "menus/shortcutoverviewdialog.h"
#include "platform/helpopener.h"
#include "print/printcommands.h"
#include "settings/editorfinetuningdialog.h"
#include "settings/editorsettingsdialog.h"
#include "shell/linkdialog.h"
#include "shell/registerextensionsdialog.h"
#include "structure/operatorsdialog.h"
#include "structure/structurerulesdialog.h"
#include "tidy/tidycommands.h"

#include <QMdiArea>

using namespace MainWindowNames;

namespace {

// Works on the printer that the main window shares with printing, so what is chosen here carries
// over to the next print.
void showPageSetup(MainWindow *main) { showPrinterSetup(main->printer(), main); }

// The form is shown without blocking and stays open; each time it emits applied, the main window
// takes the new values, so changes show before the form closes.
void showEditorSettings(MainWindow *main)
{
    auto *form = new EditorSettingsDialog(main);
    QObject::connect(form, &EditorSettingsDialog::applied, main, &MainWindow::applyChangedSettings);
    form->show();
}

// execute blocks until the dialog closes; the options it returns go only to the editors of the
// document windows open at that moment.
void showFineTuning(MainWindow *main)
{
    const quint32 options = EditorFineTuningDialog::execute(main);
    for (DocumentWindow *w : main->documentWindows())
        w->editor->applyEditorOptions(options);
}

void showRegisterExtensions(MainWindow *main) { RegisterExtensionsDialog::showForm(main); }
void showLinks(MainWindow *main) { LinkDialog::showForm(main); }
void registerPreview(MainWindow *) { registerPreviewHandler(); }
void unregisterPreview(MainWindow *) { unregisterPreviewHandler(); }
void showExternalPrograms(MainWindow *main) { showExternalProgramsForm(main, main); }
void showAssignmentTable(MainWindow *main) { AssignmentTableDialog::showModal(main); }
void showColours(MainWindow *main) { ColourDialog::showModal(main, main); }
// The definition form is handed updateHighlighters to call; nothing runs here after it returns.
void defineHighlighter(MainWindow *main) { showHighlighterDefinitionForm(main, updateHighlighters); }
void defineStructureRules(MainWindow *main) { showStructureRules(main, assignmentTable().allHighlighters()); }
void editCOperators(MainWindow *main) { showCOperators(main); }
void editPascalOperators(MainWindow *main) { showPascalOperators(main); }
void editCodeTemplates(MainWindow *main)
{
    // A function rather than a list, so the dialog fetches the highlighters when it asks for them;
    // defineStructureRules passes the list as it stands when its form opens.
    showCodeTemplatesDialog(main, [] { return assignmentTable().allHighlighters(); });
}
void editPersonalInformation(MainWindow *) { editPersonalInfo(); }

void activateNextWindow(MainWindow *main) { main->mdiArea()->activateNextSubWindow(); }
void activatePreviousWindow(MainWindow *main) { main->mdiArea()->activatePreviousSubWindow(); }
void cascadeWindows(MainWindow *main) { main->mdiArea()->cascadeSubWindows(); }

void showHelp(MainWindow *) { openHelp(100); }
void showProgramInfo(MainWindow *main) { InfoDialog::showInfo(main); }

void configureTidy(MainWindow *main) { showTidySetup(main); }
void batchTidy(MainWindow *main) { runBatchTidyDialog(main, main); }

// The menu editor on the main window's items; the main window takes the saved file.
void editMainMenu(MainWindow *main)
{
    // exec blocks, so the menu file is applied only after the editor closes, using the file name
    // the editor ends with. Main menu items are applied with KeepCurrent, where document windows
    // use Visible.
    MenuEditorDialog editor(main, menuFilePath(MenuFileNames::kMainMenuFile), main);
    editor.exec();
    applyMenuFileTo(main, editor.fileName(), MissingVisibility::KeepCurrent);
    // The menu bar holds the main menus merged with the active document window's, so it is rebuilt
    // after either changes.
    main->updateMenuBar();
}

// Every document window takes its menu or key file again; keys its menus claim leave the editor.
void reapplyToDocumentWindows(MainWindow *main, const QString &menuFile, const QString &keyFile)
{
    // An empty file name skips that file, so each caller passes only the one it changed. The
    // release runs after both files are applied, so it works on the shortcuts the new files set.
    for (DocumentWindow *w : main->documentWindows()) {
        if (!keyFile.isEmpty())
            applyKeyFileTo(w->editor, keyFile);
        if (!menuFile.isEmpty())
            applyMenuFileTo(w, menuFile, MissingVisibility::Visible);
        w->releaseEditorKeysForMenus();
    }
    main->updateMenuBar();
}

// The menu editor on the items of the first document window, or of one made for the purpose.
void editEditorMenu(MainWindow *main)
{
    // Only filled when the frame holds no document window; then the editor works on a detached
    // one, otherwise on the first window in the frame's child order.
    std::unique_ptr<DocumentWindow> scratch;
    QList<DocumentWindow *> windows = main->documentWindows();
    DocumentWindow *form = windows.isEmpty() ? (scratch = main->createDetachedDocumentWindow()).get() : windows.first();
    MenuEditorDialog editor(form, menuFilePath(MenuFileNames::kEditorMenuFile), main);
    editor.exec();
    // The detached window is freed as soon as the editor has closed, before the file is applied to
    // the frame's windows, which never include it.
    scratch.reset();
    reapplyToDocumentWindows(main, editor.fileName(), {});
}

void editKeys(MainWindow *main)
{
    // The key file is always the default path; the windows take that file after the editor closes.
    const QString defaultFile = menuFilePath(MenuFileNames::kKeyFile);
    {
        std::unique_ptr<DocumentWindow> scratch = main->createDetachedDocumentWindow();
        KeyEditorDialog editor(scratch->editor, defaultFile, main);
        editor.exec();
    }
    reapplyToDocumentWindows(main, {}, defaultFile);
}

void showShortcutOverview(MainWindow *main)
{
    // The detached window is made as every window is, so the overview shows the shortcuts of a
    // freshly made document window; it is freed when the function returns.
    std::unique_ptr<DocumentWindow> scratch = main->createDetachedDocumentWindow();
    ShortcutOverviewDialog overview(main, scratch.get(), scratch->editor, main);
    overview.exec();
}

} // namespace

// Rows without a handler belong to areas still to come: their items stay greyed.
CommandTable<MainWindow> MainWindow::commands()
{
    // Row order is menu order: items appear as listed within each menu, Separator rows between
    // them and the Submenu row placing the recent-files submenu inside the file menu.
    static const Command<CommandHandler<MainWindow>> rows[] = {
        {kNewDocument, "&Neu", Qt::CTRL | Qt::Key_N, {kFileMenu}, &MainWindow::newDocument},
        {kNewFromClipboard, "&Neu aus Zwischenablage", {}, {kFileMenu}, &MainWindow::newFromClipboard},
        {kNewFromTemplate, "Neu von &Vorlage...", {}, {kFileMenu}, &MainWindow::newFromTemplate},
        {kOpen, "&Öffnen", Qt::CTRL | Qt::Key_O, {kFileMenu}, &MainWindow::openWithDialog},
        Submenu{kRecentMenu, "Neu öffnen", kFileMenu},
        {kOpenAutosave, "&Autosave öffnen", {}, {kFileMenu}, &MainWindow::openAutosaveCopies},
        Separator{{kFileMenu}},
        {kPageSetup, "&Druckereinrichtung", {}, {kFileMenu}, showPageSetup},
        {kBatchTidy, "Batch Tidy", {}, {kFileMenu}, batchTidy},
        Separator{{kFileMenu}},
        {kQuit, "&Quillon beenden", Qt::ALT | Qt::Key_F4, {kFileMenu}, &MainWindow::quit},

        {kExecutables, "&Compiler/Interpreter", Qt::Key_F8, {kSettingsMenu}, showExternalPrograms},
        {kAssignFilters, "Filter zuordnen", {}, {kSettingsMenu}, showAssignmentTable},
        {kResetIcons, "&Icon / Verknüpfung neu setzen", Qt::Key_F11, {kSettingsMenu}, showLinks},
        {kRegisterExtensions, "Erweiterungen &registieren", Qt::Key_F10, {kSettingsMenu}, showRegisterExtensions},
        {kTidyConfiguration, "Tidy Konfiguration", {}, {kSettingsMenu}, configureTidy},
        Separator{{kSettingsMenu}},
        {kColoursAndStyle, "&Farben und Stil", Qt::Key_F2, {kSettingsMenu}, showColours},
        {kEditorSettings, "&Editor", Qt::Key_F9, {kSettingsMenu}, showEditorSettings},
        {kFineTuning, "Feineinstellungen", {}, {kSettingsMenu}, showFineTuning},
        Separator{{kSettingsMenu}},
        {kMainMenuSetup, "Haupt&menü", {}, {kSettingsMenu}, editMainMenu},
        {kEditorMenuSetup, "&Editor Menü", {}, {kSettingsMenu}, editEditorMenu},
        {kKeySettings, "&Tastenbelegung", {}, {kSettingsMenu}, editKeys},
        Separator{{kSettingsMenu}},
        {kCOperators, "C &Operatoren", {}, {kSettingsMenu}, editCOperators},
        {kPascalOperators, "&Pascal Operatoren", {}, {kSettingsMenu}, editPascalOperators},
        {kCodeTemplates, "Codevorlagen", {}, {kSettingsMenu}, editCodeTemplates},
        {kPersonalInfo, "Persönliches Info", {}, {kSettingsMenu}, editPersonalInformation},
        {kDefineHighlighter, "&Highlighter definieren", {}, {kSettingsMenu}, defineHighlighter},
        {kStructureRules, "Strukter definieren ...", {}, {kSettingsMenu}, defineStructureRules},
        Separator{{kSettingsMenu}},
        {kRegisterPreviewHandler, "Registriere VorschauHandler", {}, {kSettingsMenu}, registerPreview},
        {kUnregisterPreviewHandler, "Registrierung Vorschauhandler aufheben", {}, {kSettingsMenu}, unregisterPreview},

        {kNextWindow, "&Nächtes", Qt::Key_F5, {kWindowMenu}, activateNextWindow},
        {kPreviousWindow, "&Vorheriges", Qt::Key_F6, {kWindowMenu}, activatePreviousWindow},
        {kTileSideBySide, "Nebeneinander", {}, {kWindowMenu}, &MainWindow::tileSideBySide},
        {kTileStacked, "Übereinander", {}, {kWindowMenu}, &MainWindow::tileStacked},
        {kCascade, "Überlappend", {}, {kWindowMenu}, cascadeWindows},

        {kHelp, "Hilfe", Qt::Key_F1, {kHelpMenu}, showHelp},
        {kAbout, "&Info", {}, {kHelpMenu}, showProgramInfo},
        {kKeyOverview, "Tastenbelegungen", {}, {kHelpMenu}, showShortcutOverview},
    };
    // The array is static, so it is built on the first call only and lives for the whole program.
    return rows;
}
