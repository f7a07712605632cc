#pragma once

#include <QDialog>

class CheckListBox;

// "Editor Feineinstellungen": one tick per editor option. "OK" rebuilds the option set from
// the ticks; the caller applies the set to every editor after the form has closed.
class EditorFineTuningDialog : public QDialog {
    Q_OBJECT
public:
    explicit EditorFineTuningDialog(quint32 options, QWidget *parent = nullptr);

    // The set as the ticks give it.
    quint32 options() const;

    // Opens the form modally on editorSettings().editOptions, stores the new set on "OK",
    // and returns the set the editors are to get (unchanged after "Abbrechen").
    static quint32 execute(QWidget *parent = nullptr);

    static constexpr int HelpContext = 500;

private:
    CheckListBox *ropt;
};
