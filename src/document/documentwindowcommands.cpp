/*
 * Builds the command table for the document window's Datei, Bearbeiten, Auswählen and Zeichensatz
 * menus. Each row gives an objectName from DocumentWindowNames, a German caption whose & marks the
 * mnemonic, an optional shortcut, the menus it goes into, and the member that runs it. Submenu and
 * Separator rows only shape the menus. The rows are listed in menu order, so moving a row moves
 * its menu entry.
 */
#include "document/documentwindow.h"

using namespace DocumentWindowNames;

CommandTable<DocumentWindow> DocumentWindow::commands()
{
    using W = DocumentWindow;
    // Static, so the rows are built once on the first call and every later call hands back the
    // same array. Rows made with withAllPopups go into their main menu and into all seven context
    // menus as well. So each context menu gets Undo, a separator, Cut, Copy, Paste, a separator
    // and Select All. Redo is listed only under kEditMenu and stays out of them. The two encoding
    // rows go into both Datei and Zeichensatz.
    static const Command<CommandHandler<DocumentWindow>> rows[] = {
        {kNewDocument, "&Neu", Qt::CTRL | Qt::Key_N, {kFileMenu}, &W::newDocument},
        {kNewFromTemplate, "Neu von &Vorlage", {}, {kFileMenu}, &W::newFromTemplate},
        {kNewFromClipboard, "&Neu aus Zwischenablage", {}, {kFileMenu}, &W::newFromClipboard},
        {kOpen, "Ö&ffnen", Qt::CTRL | Qt::Key_O, {kFileMenu}, &W::openWithDialog},
        Submenu{kRecentMenu, "Neu öffnen", kFileMenu},
        Separator{{kFileMenu}},
        {kSave, "&Speichern", Qt::CTRL | Qt::Key_S, {kFileMenu}, &W::save},
        {kSaveAs, "Speichern &unter...", Qt::CTRL | Qt::Key_U, {kFileMenu}, &W::saveAs},
        {kSaveAsTemplate, "Spechern als &Vorlage", {}, {kFileMenu}, &W::saveAsTemplate},
        {kSaveAll, "&Alles speichern", {}, {kFileMenu}, &W::saveAll},
        {kSaveAndClose, "Speichern und Sc&hliessen", {}, {kFileMenu}, &W::saveAndClose},
        {kReload, "&Reload", Qt::CTRL | Qt::Key_R, {kFileMenu}, &W::reload},
        {kReloadWithEncoding, "Neu laden mit &Kodierung...", {}, {kFileMenu, kCharsetMenu}, &W::reloadWithEncodingChoice},
        {kSaveWithEncoding, "Speichern mit K&odierung...", {}, {kFileMenu, kCharsetMenu}, &W::saveWithEncodingChoice},
        Separator{{kFileMenu}},
        {kOpenAutosave, "&Autosave öffnen", {}, {kFileMenu}, &W::openAutosaveCopies},
        {kOpenHistory, "Letzte Speicherstände öffnen", {}, {kFileMenu}, &W::openHistoryCopies},
        {kFileInfo, "&Info", {}, {kFileMenu}, &W::showFileInfo},
        Separator{{kFileMenu}},
        {kCloseWindow, "Fenster Sch&liessen", Qt::CTRL | Qt::Key_W, {kFileMenu}, &W::closeWindow},
        {kQuit, "Quillon &Beenden", Qt::ALT | Qt::Key_F4, {kFileMenu}, &W::quitProgram},

        {kUndo, "&Undo", Qt::CTRL | Qt::Key_Z, withAllPopups(kEditMenu), &W::undo},
        {kRedo, "&Redo", Qt::SHIFT | Qt::ALT | Qt::Key_Backspace, {kEditMenu}, &W::redo},
        Separator{withAllPopups(kEditMenu)},
        {kCut, "&Ausschneiden", Qt::CTRL | Qt::Key_X, withAllPopups(kEditMenu), &W::cut},
        {kCopy, "&Kopieren", Qt::CTRL | Qt::Key_C, withAllPopups(kEditMenu), &W::copy},
        {kPaste, "&Einfügen", Qt::CTRL | Qt::Key_V, withAllPopups(kEditMenu), &W::paste},

        {kColumnMode, "&Block", Qt::CTRL | Qt::ALT | Qt::Key_C, {kSelectMenu}, &W::selectColumnMode},
        {kLineMode, "&Zeile", Qt::CTRL | Qt::ALT | Qt::Key_L, {kSelectMenu}, &W::selectLineMode},
        {kNormalMode, "&Normal", Qt::CTRL | Qt::ALT | Qt::Key_N, {kSelectMenu}, &W::selectNormalMode},
        Separator{withAllPopups(kSelectMenu)},
        {kSelectAll, "&Alles auswählen", Qt::CTRL | Qt::Key_A, withAllPopups(kSelectMenu), &W::selectAllText},

        {kAnsiToUtf8, "&ANSI → UTF", {}, {kCharsetMenu}, &W::convertAnsiToUtf8},
        {kUtf8ToAnsi, "&UTF → ANSI", {}, {kCharsetMenu}, &W::convertUtf8ToAnsi},
    };
    // The static array outlives the call, so the table built from it stays valid.
    return rows;
}
