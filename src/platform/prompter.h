#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Every question the program asks the user goes through a Prompter, so that the flows
// behind the questions run headless in tests with a scripted Prompter.
enum class MsgType { Error, Information, Confirmation, Warning };
enum class MsgButtons { Ok, YesNo, YesNoCancel, YesNoAbort };
enum class MsgAnswer { Ok, Yes, No, Cancel, Abort };

struct FileDialogRequest {
    QString title;
    QStringList filters;       // "Alles (*.*)", "Pascal (*.pas;*.pp)", ...
    int filterIndex = 0;       // in: selected type; out: the type the user chose
    QString directory;         // default folder
    QString fileName;          // proposed name
    QString defaultSuffix;     // without dot; empty = none
    bool mustExist = true;     // open: the chosen file must exist
    bool multiple = false;     // open: several files at once
};

struct TaskDialogRequest {
    QString title;       // window title
    QString instruction; // main instruction
    QString content;
    QStringList radioButtons;
    int defaultRadio = 0;
};
struct TaskDialogResult {
    bool accepted = false;
    int radio = 0; // index of the selected radio button
};

struct FontChoice {
    QString family;
    int size = 9;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
};

// The base class answers every question as a user who cancels would (Ok, No, Cancel, Abort,
// no file, no colour) and shows nothing: the answers of a run with no window to ask in.
class Prompter {
public:
    virtual ~Prompter() = default;

    virtual MsgAnswer messageDlg(const QString &text, MsgType type, MsgButtons buttons, int helpContext = 0);
    // Returns no value when the user cancels.
    virtual std::optional<QString> inputBox(const QString &caption, const QString &prompt, const QString &value);
    // Empty list when cancelled.
    virtual QStringList openFiles(FileDialogRequest &request);
    // Empty string when cancelled.
    virtual QString saveFile(FileDialogRequest &request);
    virtual TaskDialogResult taskDialog(const TaskDialogRequest &request);
    // Colours are 0x00BBGGRR values.
    virtual std::optional<quint32> chooseColor(quint32 initial);
    virtual std::optional<FontChoice> chooseFont(const FontChoice &initial);

    // Convenience: a single-button message.
    void showMessage(const QString &text, MsgType type = MsgType::Information, int helpContext = 0)
    {
        messageDlg(text, type, MsgButtons::Ok, helpContext);
    }
};

// The program-wide prompter. Until one is installed, the base class answers every
// question with its default (Ok / No / cancel).
Prompter &prompter();
// Installs p (not owned); nullptr restores the default.
void setPrompter(Prompter *p);
