#pragma once

#include "platform/prompter.h"

#include <QColor>

class QWidget;

// The Prompter of the running program: Qt message boxes and dialogs with German texts.
class QtPrompter : public Prompter {
public:
    MsgAnswer messageDlg(const QString &text, MsgType type, MsgButtons buttons, int helpContext = 0) override;
    std::optional<QString> inputBox(const QString &caption, const QString &prompt, const QString &value) override;
    QStringList openFiles(FileDialogRequest &request) override;
    QString saveFile(FileDialogRequest &request) override;
    TaskDialogResult taskDialog(const TaskDialogRequest &request) override;
    std::optional<quint32> chooseColor(quint32 initial) override;
    std::optional<FontChoice> chooseFont(const FontChoice &initial) override;
};

// While on, every open modal dialog is rejected and the QtPrompter answers each new question
// at once with its cancel answer (Escape), showing nothing: the program is asked to end.
void cancelAllDialogs(bool on);
bool dialogsCancelled();

// Installs a QtPrompter as the program-wide prompter. Call once after the QApplication exists
// (Qt's German texts for the file, colour and font dialogs come from the qtbase translation).
void installQtPrompter();

// Colour values of the settings: 0x00BBGGRR, or 0xFF000000 + a system colour index that is
// taken from the application palette.
QColor colorFromValue(quint32 value);
quint32 valueFromColor(const QColor &c);

// A file-dialog filter as Qt expects it: "Pascal (*.pas;*.pp)" and "Pascal|*.pas;*.pp"
// become "Pascal (*.pas *.pp)", and "*.*" matches every file.
QString qtFileFilter(const QString &filter);
