/*
 * Implements a document window's macro menu over the host's one MacroRecorder. Each handler
 * reaches the recorder through onRecorder, does its work and reports the outcome on the status
 * line, or shows the German error from the recorder or the file code in a message box. Saving and
 * loading go through file dialogs that open in the macros folder and through MacroFile.
 */
#include "macros/macrocommands.h"

#include "document/documenthost.h"
#include "document/documentwindow.h"
#include "document/documentwindownames.h"
#include "document/fileops.h"
#include "document/sourceedit.h"
#include "macros/macro.h"
#include "macros/macronames.h"
#include "macros/macrorecorder.h"
#include "platform/prompter.h"
#include "settings/folders.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

using namespace DocumentWindowNames;
using namespace MacroNames;

namespace {

// Saving and loading share this request: the macros folder as start, plus the .mac filter and
// default suffix.
FileDialogRequest macroFileRequest(const QString &title)
{
    FileDialogRequest r;
    r.title = title;
    r.directory = folders().macros;
    r.filters = {QLatin1String(kFileFilter)};
    r.defaultSuffix = QLatin1String(kFileSuffix);
    return r;
}

void recordMacro(DocumentWindow *form, MacroRecorder *recorder)
{
    QString error;
    if (!recorder->record(form->editor, &error)) {
        prompter().showMessage(error, MsgType::Error);
        return;
    }
    form->host()->showStatus(QLatin1String(kRecordStatus));
}

void playMacro(DocumentWindow *form, MacroRecorder *recorder)
{
    QString error;
    if (!recorder->play(form->editor, &error)) {
        prompter().showMessage(error, MsgType::Error);
        return;
    }
    // Playback may have changed the text, so the window is told after a successful run.
    form->textMayHaveChanged();
    form->host()->showStatus(QLatin1String(kPlayStatus));
}

void stopMacro(DocumentWindow *form, MacroRecorder *recorder)
{
    recorder->stop();
    // The status text is shown even when the recorder was already stopped.
    form->host()->showStatus(QLatin1String(kStopStatus));
}

void saveMacro(DocumentWindow *form, MacroRecorder *recorder)
{
    FileDialogRequest r = macroFileRequest(QStringLiteral("Makro speichern"));
    r.mustExist = false;
    const QString name = prompter().saveFile(r);
    if (name.isEmpty())
        return;
    // An existing file is overwritten only after a Yes; any other answer ends the command without
    // writing.
    if (QFileInfo::exists(name) &&
        prompter().messageDlg(name + QString::fromUtf8(kOverwriteQuestion), MsgType::Confirmation, MsgButtons::YesNo) !=
            MsgAnswer::Yes)
        return;
    clearFileAttributes(name);
    QString error;
    if (!MacroFile::save(name, recorder->macro(), &error)) {
        prompter().showMessage(error, MsgType::Error);
        return;
    }
    form->host()->showStatus(QLatin1String(kSaveStatus));
}

void loadMacro(DocumentWindow *form, MacroRecorder *recorder)
{
    FileDialogRequest r = macroFileRequest(QStringLiteral("Makro laden"));
    const QStringList names = prompter().openFiles(r);
    if (names.isEmpty())
        return;
    Macro macro;
    QString error;
    // Only the first chosen file is loaded; if it fails, the recorder and its current macro stay
    // as they were.
    if (!MacroFile::load(names.first(), &macro, &error)) {
        prompter().showMessage(error, MsgType::Error);
        return;
    }
    // A recording going on would add its steps to the loaded macro.
    recorder->stop();
    recorder->setMacro(macro);
    form->host()->showStatus(QLatin1String(kLoadStatus));
}

// A handler of the table: the command runs on the recorder of the window's host.
template <void (*command)(DocumentWindow *, MacroRecorder *)> void onRecorder(DocumentWindow *form)
{
    // The command is bound as a template argument, so each table row gets a plain one-argument
    // handler; a window whose host has no recorder ignores the command.
    if (MacroRecorder *recorder = form->host()->macroRecorder())
        command(form, recorder);
}

} // namespace

CommandTable<DocumentWindow> macroCommands()
{
    static const Command<CommandHandler<DocumentWindow>> rows[] = {
        {kRecordMacro, "&Aufnehmen", {}, {kMacroMenu}, onRecorder<recordMacro>},
        {kPlayMacro, "&Wiedergeben", {}, {kMacroMenu}, onRecorder<playMacro>},
        {kStopMacro, "Sto&ppen", {}, {kMacroMenu}, onRecorder<stopMacro>, "Hält Aufnahme / Wiedergabe an"},
        {kSaveMacro, "&Speichern...", {}, {kMacroMenu}, onRecorder<saveMacro>},
        {kLoadMacro, "&Laden...", {}, {kMacroMenu}, onRecorder<loadMacro>},
    };
    return rows;
}

void installMacroCommands(DocumentWindow *form) { buildCommands(form, macroCommands(), form); }
