/*
 * Test prompter. Each question is recorded in m_asked with its kind and text, then answered from
 * the front of its own queue of scripted answers. When that queue is empty, it gets the same
 * cancel-like answer the base class gives. Open and save dialogs share one queue. It also defines
 * prompter() and setPrompter(), with a ScriptedPrompter as the default.
 */
#include "platform/scriptedprompter.h"

namespace {
ScriptedPrompter g_defaultPrompter;
Prompter *g_prompter = nullptr;

// Pops and returns the front of the queue, or returns fallback unchanged when the queue is empty;
// fallback also holds the answer moved out of the queue.
template <typename T>
T take(std::deque<T> &queue, T fallback)
{
    if (!queue.empty()) {
        fallback = std::move(queue.front());
        queue.pop_front();
    }
    return fallback;
}
} // namespace

Prompter &prompter() { return g_prompter ? *g_prompter : g_defaultPrompter; }
void setPrompter(Prompter *p) { g_prompter = p; }

QStringList ScriptedPrompter::messages() const
{
    QStringList out;
    for (const Asked &a : m_asked)
        if (a.kind == QLatin1String("message"))
            out << a.text;
    return out;
}

void ScriptedPrompter::clear()
{
    // Drops the scripted answers still queued as well as the record of questions asked.
    m_messages.clear();
    m_inputs.clear();
    m_files.clear();
    m_tasks.clear();
    m_colors.clear();
    m_fonts.clear();
    m_asked.clear();
}

MsgAnswer ScriptedPrompter::messageDlg(const QString &text, MsgType type, MsgButtons buttons, int helpContext)
{
    Asked a;
    a.kind = QStringLiteral("message");
    a.text = text;
    a.type = type;
    a.buttons = buttons;
    a.helpContext = helpContext;
    m_asked << a;
    MsgAnswer fallback = MsgAnswer::Ok;
    switch (buttons) {
    case MsgButtons::Ok: fallback = MsgAnswer::Ok; break;
    case MsgButtons::YesNo: fallback = MsgAnswer::No; break;
    case MsgButtons::YesNoCancel: fallback = MsgAnswer::Cancel; break;
    case MsgButtons::YesNoAbort: fallback = MsgAnswer::Abort; break;
    }
    return take(m_messages, fallback);
}

std::optional<QString> ScriptedPrompter::inputBox(const QString &caption, const QString &prompt, const QString &)
{
    Asked a;
    a.kind = QStringLiteral("input");
    // Caption and prompt are recorded on two lines; the proposed value is ignored.
    a.text = caption + u'\n' + prompt;
    m_asked << a;
    return take(m_inputs, std::optional<QString>());
}

QStringList ScriptedPrompter::openFiles(FileDialogRequest &request)
{
    Asked a;
    a.kind = QStringLiteral("open");
    a.text = request.title;
    a.file = request;
    m_asked << a;
    // A filterIndex of -1 means "no choice": the request keeps its filter, as it does for any
    // scripted answer with a negative index.
    FileAnswer ans = take(m_files, FileAnswer{{}, -1});
    if (ans.filterIndex >= 0)
        request.filterIndex = ans.filterIndex;
    return ans.files;
}

QString ScriptedPrompter::saveFile(FileDialogRequest &request)
{
    Asked a;
    a.kind = QStringLiteral("save");
    a.text = request.title;
    a.file = request;
    m_asked << a;
    FileAnswer ans = take(m_files, FileAnswer{{}, -1});
    if (ans.filterIndex >= 0)
        request.filterIndex = ans.filterIndex;
    // Only the first scripted file is returned; an empty list gives an empty name.
    return ans.files.value(0);
}

TaskDialogResult ScriptedPrompter::taskDialog(const TaskDialogRequest &request)
{
    Asked a;
    a.kind = QStringLiteral("task");
    a.text = request.instruction;
    a.task = request;
    m_asked << a;
    return take(m_tasks, TaskDialogResult{false, request.defaultRadio});
}

std::optional<quint32> ScriptedPrompter::chooseColor(quint32)
{
    Asked a;
    a.kind = QStringLiteral("color");
    m_asked << a;
    return take(m_colors, std::optional<quint32>());
}

std::optional<FontChoice> ScriptedPrompter::chooseFont(const FontChoice &)
{
    Asked a;
    a.kind = QStringLiteral("font");
    m_asked << a;
    return take(m_fonts, std::optional<FontChoice>());
}
