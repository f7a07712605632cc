#include "macros/macrorecorder.h"

#include "document/sourceedit.h"

MacroRecorder::~MacroRecorder() { stop(); }

bool MacroRecorder::record(SourceEdit *editor, QString *error)
{
    if (m_state != State::Stopped) {
        *error = m_state == State::Recording ? QStringLiteral("Es wird bereits ein Makro aufgenommen.")
                                             : QStringLiteral("Es wird gerade ein Makro wiedergegeben.");
        return false;
    }
    m_macro.clear();
    m_editor = editor;
    m_state = State::Recording;
    connect(editor, &SourceEdit::macroStepRecorded, this, &MacroRecorder::onStep);
    // A window closed while recording ends the recording; what was recorded stays.
    connect(editor, &QObject::destroyed, this, [this] {
        if (m_state == State::Recording)
            m_state = State::Stopped;
    });
    editor->startMacroRecording();
    return true;
}

void MacroRecorder::stop()
{
    if (m_state == State::Recording && m_editor) {
        m_editor->stopMacroRecording();
        m_editor->disconnect(this);
    }
    m_editor = nullptr;
    m_state = State::Stopped;
}

bool MacroRecorder::play(SourceEdit *editor, QString *error)
{
    if (m_state != State::Stopped) {
        *error = m_state == State::Recording ? QStringLiteral("Während einer Aufnahme kann kein Makro wiedergegeben werden.")
                                             : QStringLiteral("Es wird gerade ein Makro wiedergegeben.");
        return false;
    }
    m_state = State::Playing;
    editor->beginUndoBlock();
    for (const MacroEvent &e : std::as_const(m_macro))
        editor->playMacroStep(e.command, e.param, e.text);
    editor->endUndoBlock();
    m_state = State::Stopped;
    return true;
}

void MacroRecorder::onStep(int command, long param, const QByteArray &text)
{
    // Only what the file can hold is kept: the recorded steps must read back the same.
    if (command < 0 || command > 0xFFFF)
        return;
    const MacroFile::Layout layout = MacroFile::layoutOf(quint16(command));
    if (layout == MacroFile::Layout::Unknown)
        return;
    // The file keeps an argument only where it means something (a text's length does not).
    const bool number = layout == MacroFile::Layout::Number || layout == MacroFile::Layout::NumberText;
    m_macro.append({quint16(command), number ? qint32(param) : 0, text});
}
