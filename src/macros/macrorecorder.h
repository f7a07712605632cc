#pragma once

#include "macros/macro.h"

#include <QObject>
#include <QPointer>

class SourceEdit;

// The program's one macro recorder: it records the editing of one editor at a time and
// plays the current macro into any editor. The main window owns it.
class MacroRecorder : public QObject {
    Q_OBJECT
public:
    enum class State { Stopped, Recording, Playing };
    using QObject::QObject;
    ~MacroRecorder() override;

    State state() const { return m_state; }
    // Starts a new macro on the editor; false with a German reason while busy.
    bool record(SourceEdit *editor, QString *error);
    // Ends a recording (or a playback); nothing happens when the recorder is stopped.
    void stop();
    // Plays the current macro into the editor as one undo step; false while busy.
    bool play(SourceEdit *editor, QString *error);

    const Macro &macro() const { return m_macro; }
    void setMacro(const Macro &macro) { m_macro = macro; }

private:
    void onStep(int command, long param, const QByteArray &text);

    State m_state = State::Stopped;
    QPointer<SourceEdit> m_editor;
    Macro m_macro;
};
