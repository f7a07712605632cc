/*
 * Stands in for the prompter in tests. Each question is first appended to m_asked with its kind
 * and text. It is then answered by taking the front of the queue for that kind or, when that queue
 * is empty, with what the base class returns. Both file dialogs go through askFile and share one
 * queue, so queued file answers serve open and save questions alike, in the order they were
 * queued.
 */
#include "support/scriptedprompter.h"

namespace {
// Moves the front element out and pops it; with an empty queue the fallback is returned unchanged.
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
    // Drops the queued answers and the record of questions alike.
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
    return take(m_messages, Prompter::messageDlg(text, type, buttons, helpContext));
}

std::optional<QString> ScriptedPrompter::inputBox(const QString &caption, const QString &prompt, const QString &value)
{
    Asked a;
    a.kind = QStringLiteral("input");
    // Caption and prompt are kept in one text, separated by a newline.
    a.text = caption + u'\n' + prompt;
    m_asked << a;
    return take(m_inputs, Prompter::inputBox(caption, prompt, value));
}

ScriptedPrompter::FileAnswer ScriptedPrompter::askFile(const QString &kind, FileDialogRequest &request)
{
    Asked a;
    a.kind = kind;
    a.text = request.title;
    a.file = request;
    m_asked << a;
    // With nothing queued, the answer is no files and filter index -1, which leaves the request's
    // filter as it was.
    FileAnswer ans = take(m_files, FileAnswer{{}, -1});
    if (ans.filterIndex >= 0)
        request.filterIndex = ans.filterIndex;
    return ans;
}

QStringList ScriptedPrompter::openFiles(FileDialogRequest &request)
{
    return askFile(QStringLiteral("open"), request).files;
}

QString ScriptedPrompter::saveFile(FileDialogRequest &request)
{
    // Only the first queued file counts; an answer with no files gives an empty string.
    return askFile(QStringLiteral("save"), request).files.value(0);
}

TaskDialogResult ScriptedPrompter::taskDialog(const TaskDialogRequest &request)
{
    Asked a;
    a.kind = QStringLiteral("task");
    a.text = request.instruction;
    a.task = request;
    m_asked << a;
    return take(m_tasks, Prompter::taskDialog(request));
}

std::optional<quint32> ScriptedPrompter::chooseColor(quint32 initial)
{
    Asked a;
    a.kind = QStringLiteral("color");
    m_asked << a;
    return take(m_colors, Prompter::chooseColor(initial));
}

std::optional<FontChoice> ScriptedPrompter::chooseFont(const FontChoice &initial)
{
    Asked a;
    a.kind = QStringLiteral("font");
    m_asked << a;
    return take(m_fonts, Prompter::chooseFont(initial));
}
