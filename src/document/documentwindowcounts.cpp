#include "document/documentwindow.h"

#include "document/documenthost.h"
#include "document/sourceedit.h"

// The counts of the status bar (characters, list items, brackets) follow each insertion and
// deletion as Scintilla announces it, so a key costs the few KiB around it, not the text.
void DocumentWindow::followEdits()
{
    connect(editor, &QsciScintillaBase::SCN_MODIFIED, this, [this](int pos, int type, const char *, int length) {
        if (editor->documentId() != m_countedDocument)
            return; // a new text is counted whole anyway
        if (type & QsciScintillaBase::SC_MOD_BEFOREINSERT)
            m_counts.inserted(pos, length);
        else if (type & QsciScintillaBase::SC_MOD_BEFOREDELETE)
            m_counts.deleted(pos, length);
    });
    // Whatever changed the text (a key, a menu command, undo, a macro), the status follows it,
    // once per turn of the event loop.
    connect(editor, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int updated) {
        if ((updated & QsciScintillaBase::SC_UPDATE_CONTENT) && m_host->activeDocumentWindow() == this)
            scheduleStatusUpdate();
    });
}

bool DocumentWindow::countsNeedWholeText()
{
    // A loaded file brings a new Scintilla document; a length that does not match means an
    // edit went by unannounced: both are counted again from the start.
    if (editor->documentId() != m_countedDocument || m_counts.length() != editor->length()) {
        m_countedDocument = editor->documentId();
        m_counts.reset(editor->length());
    }
    return m_counts.needsFullCount();
}

void DocumentWindow::takeCounts()
{
    countsNeedWholeText();
    const auto read = [this](qsizetype from, qsizetype length) { return editor->byteRange(from, length); };
    m_stats.length = editor->textLength();
    m_stats.items = m_counts.items(read);
    m_stats.brackets = bracketCountText(m_counts.brackets(read));
}
