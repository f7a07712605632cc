#include "settings/editoroptionsapply.h"

#include "settings/editorsettings.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <Qsci/qsciscintilla.h>

#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>

namespace {
// The options that need more than a switch of the component: drops, the right mouse button
// and undo grouping. One per editor, found again by its name.
class OptionBehaviour : public QObject {
public:
    explicit OptionBehaviour(QsciScintilla *editor) : QObject(editor), m_editor(editor)
    {
        setObjectName(QStringLiteral("quillonEditorOptions"));
        editor->viewport()->installEventFilter(this);
        connect(editor, &QsciScintillaBase::SCN_CHARADDED, this, [this](int) {
            if (!hasOption(m_options, eoGroupUndo)) {
                // An empty undo action closes the current one, so the next character starts
                // a new undo step instead of joining the typing before it.
                m_editor->SendScintilla(QsciScintillaBase::SCI_BEGINUNDOACTION);
                m_editor->SendScintilla(QsciScintillaBase::SCI_ENDUNDOACTION);
            }
        });
    }

    quint32 m_options = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop: {
            auto *de = static_cast<QDropEvent *>(e);
            const QMimeData *m = de->mimeData();
            const bool files = m && m->hasUrls() && !m->urls().isEmpty() && m->urls().first().isLocalFile();
            const bool allowed = files ? hasOption(m_options, eoDropFiles) : hasOption(m_options, eoDragDropEditing);
            if (!allowed) {
                de->ignore();
                return true;
            }
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease: {
            auto *me = static_cast<QMouseEvent *>(e);
            // The component selects columns on Ctrl with the mouse; the option makes Alt do it.
            if (hasOption(m_options, eoAltSetsColumnMode) && (me->modifiers() & Qt::AltModifier))
                me->setModifiers((me->modifiers() & ~Qt::AltModifier) | Qt::ControlModifier);
            if (e->type() == QEvent::MouseButtonPress && me->button() == Qt::RightButton
                && hasOption(m_options, eoRightMouseMovesCursor))
                moveCaretTo(me->position().toPoint());
            break;
        }
        default:
            break;
        }
        return QObject::eventFilter(watched, e);
    }

private:
    void moveCaretTo(QPoint p)
    {
        const long pos = m_editor->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMPOINT, p.x(), p.y());
        const long from = m_editor->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART);
        const long to = m_editor->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND);
        if (from != to && pos >= from && pos <= to)
            return; // keep the selection the context menu is meant for
        m_editor->SendScintilla(QsciScintillaBase::SCI_SETEMPTYSELECTION, pos);
    }

    QsciScintilla *m_editor;
};

// Puts `key` on command `want` when it is on `other` now, by swapping the two commands'
// keys, so that the key table stays consistent and user bindings elsewhere are untouched.
void moveKey(QsciCommandSet *set, int key, QsciCommand::Command want, QsciCommand::Command other)
{
    QsciCommand *w = set->find(want);
    QsciCommand *o = set->find(other);
    if (!w || !o || set->boundTo(key) != o)
        return;
    const int wKey = w->key();
    o->setKey(0);
    w->setKey(key);
    o->setKey(wKey);
}
} // namespace

bool trimsTrailingSpaces(quint32 options) { return hasOption(options, eoTrimTrailingSpaces); }

void applyEditorOptions(QsciScintilla *e, quint32 options)
{
    if (!e)
        return;
    auto *behaviour = e->findChild<OptionBehaviour *>(QStringLiteral("quillonEditorOptions"), Qt::FindDirectChildrenOnly);
    if (!behaviour)
        behaviour = new OptionBehaviour(e);
    behaviour->m_options = options;
    auto on = [options](EditorOption o) { return hasOption(options, o); };

    // Column selection with Alt: the filter turns Alt into the component's own modifier.
    e->SendScintilla(QsciScintillaBase::SCI_SETMOUSESELECTIONRECTANGULARSWITCH, on(eoAltSetsColumnMode) ? 1 : 0);

    e->setAutoIndent(on(eoAutoIndent));

    e->SendScintilla(QsciScintillaBase::SCI_SETSCROLLWIDTHTRACKING, on(eoAutoSizeMaxScrollWidth) ? 1 : 0);
    if (!on(eoAutoSizeMaxScrollWidth))
        e->SendScintilla(QsciScintillaBase::SCI_SETSCROLLWIDTH, 2000);

    QsciCommandSet *keys = e->standardCommands();
    if (on(eoEnhanceHomeKey)) {
        moveKey(keys, Qt::Key_Home, QsciCommand::VCHome, QsciCommand::Home);
        moveKey(keys, (Qt::SHIFT | Qt::Key_Home).toCombined(), QsciCommand::VCHomeExtend, QsciCommand::HomeExtend);
    } else {
        moveKey(keys, Qt::Key_Home, QsciCommand::Home, QsciCommand::VCHome);
        moveKey(keys, (Qt::SHIFT | Qt::Key_Home).toCombined(), QsciCommand::HomeExtend, QsciCommand::VCHomeExtend);
    }

    e->SendScintilla(QsciScintillaBase::SCI_SETCARETSTICKY,
                     on(eoKeepCaretX) ? QsciScintillaBase::SC_CARETSTICKY_ON : QsciScintillaBase::SC_CARETSTICKY_OFF);

    const long caretStyle = e->SendScintilla(QsciScintillaBase::SCI_GETCARETSTYLE);
    if (on(eoNoCaret))
        e->SendScintilla(QsciScintillaBase::SCI_SETCARETSTYLE, QsciScintillaBase::CARETSTYLE_INVISIBLE);
    else if (caretStyle == QsciScintillaBase::CARETSTYLE_INVISIBLE)
        e->SendScintilla(QsciScintillaBase::SCI_SETCARETSTYLE, QsciScintillaBase::CARETSTYLE_LINE);

    e->SendScintilla(QsciScintillaBase::SCI_SETENDATLASTLINE, on(eoScrollPastEof) ? 0 : 1);
    e->SendScintilla(QsciScintillaBase::SCI_SETVIRTUALSPACEOPTIONS,
                     on(eoScrollPastEol) ? QsciScintillaBase::SCVS_RECTANGULARSELECTION | QsciScintillaBase::SCVS_USERACCESSIBLE
                                         : QsciScintillaBase::SCVS_RECTANGULARSELECTION);

    e->setWhitespaceVisibility(on(eoShowSpecialChars) ? QsciScintilla::WsVisible : QsciScintilla::WsInvisible);
    e->setEolVisibility(on(eoShowSpecialChars));

    e->setBackspaceUnindents(on(eoSmartTabDelete));
    e->setTabIndents(on(eoTabIndent));
    e->setIndentationsUseTabs(!on(eoTabsToSpaces));
}
