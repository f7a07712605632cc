#include "document/documentwindow.h"

#include "document/sourceedit.h"
#include "platform/progresswindow.h"

#include <QFileInfo>

namespace {
// Smaller files open faster than a progress dialog would be worth.
constexpr qint64 kProgressFileBytes = 50LL * 1000 * 1000;
} // namespace

bool DocumentWindow::loadFileShowingProgress(const QString &name, TextFormat *format, QString *error)
{
    if (QFileInfo(name).size() <= kProgressFileBytes)
        return editor->loadFile(name, format, error);
    // Reading goes into a new Scintilla document: stopping it keeps the old text.
    ProgressWindow progress(window(), QStringLiteral("Öffne \"%1\"...").arg(QFileInfo(name).fileName()), true);
    return editor->loadFile(name, format, error, &progress);
}
