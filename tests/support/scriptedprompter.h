#pragma once

#include "platform/prompter.h"

#include <QList>
#include <QVariant>
#include <deque>

// A Prompter for tests: answers come from a queue, in order, and every question is recorded.
// An empty queue answers with the base class's cancel-like default.
class ScriptedPrompter : public Prompter {
public:
    struct Asked {
        QString kind; // "message", "input", "open", "save", "task", "color", "font"
        QString text; // message text, prompt or dialog title
        MsgType type = MsgType::Information;
        MsgButtons buttons = MsgButtons::Ok;
        int helpContext = 0;
        FileDialogRequest file;
        TaskDialogRequest task;
    };

    // Queue answers; each is taken by the next question of a matching kind.
    void answer(MsgAnswer a) { m_messages.push_back(a); }
    void answerInput(std::optional<QString> s) { m_inputs.push_back(std::move(s)); }
    void answerFiles(QStringList files, int filterIndex = -1) { m_files.push_back({std::move(files), filterIndex}); }
    void answerTask(TaskDialogResult r) { m_tasks.push_back(r); }
    void answerColor(std::optional<quint32> c) { m_colors.push_back(c); }
    void answerFont(std::optional<FontChoice> f) { m_fonts.push_back(std::move(f)); }

    const QList<Asked> &asked() const { return m_asked; }
    QStringList messages() const; // texts of the message boxes shown, in order
    void clear();

    MsgAnswer messageDlg(const QString &text, MsgType type, MsgButtons buttons, int helpContext = 0) override;
    std::optional<QString> inputBox(const QString &caption, const QString &prompt, const QString &value) override;
    QStringList openFiles(FileDialogRequest &request) override;
    QString saveFile(FileDialogRequest &request) override;
    TaskDialogResult taskDialog(const TaskDialogRequest &request) override;
    std::optional<quint32> chooseColor(quint32 initial) override;
    std::optional<FontChoice> chooseFont(const FontChoice &initial) override;

private:
    struct FileAnswer {
        QStringList files;
        int filterIndex;
    };
    // Records a file question and takes its answer; the chosen type goes back into the request.
    FileAnswer askFile(const QString &kind, FileDialogRequest &request);
    std::deque<MsgAnswer> m_messages;
    std::deque<std::optional<QString>> m_inputs;
    std::deque<FileAnswer> m_files;
    std::deque<TaskDialogResult> m_tasks;
    std::deque<std::optional<quint32>> m_colors;
    std::deque<std::optional<FontChoice>> m_fonts;
    QList<Asked> m_asked;
};
