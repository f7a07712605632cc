/*
 * Holds the program-wide prompter: a pointer set by setPrompter, with a static base-class instance
 * behind it. Its methods answer every question as cancelled without showing anything.
 */
#include "platform/prompter.h"

namespace {
Prompter g_defaultPrompter;
Prompter *g_prompter = nullptr;
} // namespace

Prompter &prompter() { return g_prompter ? *g_prompter : g_defaultPrompter; }
void setPrompter(Prompter *p) { g_prompter = p; }

MsgAnswer Prompter::messageDlg(const QString &, MsgType, MsgButtons buttons, int)
{
    switch (buttons) {
    case MsgButtons::Ok: return MsgAnswer::Ok;
    // Each answer is the one Escape would give for that set of buttons.
    case MsgButtons::YesNo: return MsgAnswer::No;
    case MsgButtons::YesNoCancel: return MsgAnswer::Cancel;
    case MsgButtons::YesNoAbort: return MsgAnswer::Abort;
    }
    return MsgAnswer::Ok;
}

std::optional<QString> Prompter::inputBox(const QString &, const QString &, const QString &) { return std::nullopt; }

QStringList Prompter::openFiles(FileDialogRequest &) { return {}; }

QString Prompter::saveFile(FileDialogRequest &) { return {}; }

// Not accepted, with the request's default radio selection.
TaskDialogResult Prompter::taskDialog(const TaskDialogRequest &request) { return {false, request.defaultRadio}; }

std::optional<quint32> Prompter::chooseColor(quint32) { return std::nullopt; }

std::optional<FontChoice> Prompter::chooseFont(const FontChoice &) { return std::nullopt; }
