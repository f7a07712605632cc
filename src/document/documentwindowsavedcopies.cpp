#include "document/documentwindow.h"

#include "document/sourceedit.h"

void DocumentWindow::replaceTextUndoably(const QString &text)
{
    // One replacement of all bytes: a single undo step brings the old text back.
    editor->replaceBytes(0, editor->length(), editor->documentBytes(text));
    textMayHaveChanged();
    updateStatus();
}
