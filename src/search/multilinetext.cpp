/*
 * Edits a text in the shared dialog and returns its lines joined with CR LF, or nothing when the
 * dialog is cancelled.
 */
#include "search/multilinetext.h"

#include "platform/simpletextdialog.h"

std::optional<QString> editMultilineText(const QString &caption, const QString &text)
{
    SimpleTextDialog &form = simpleTextForm();
    form.setWindowTitle(caption);
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    form.setText(shown);
    const bool ok = form.exec() == QDialog::Accepted;
    // The caption is reset because the same dialog object is shared.
    form.setWindowTitle(SimpleTextDialog::DefaultCaption);
    if (!ok)
        return std::nullopt;
    QString out;
    for (const QString &line : form.lines())
        out += line + QLatin1String("\r\n");
    return out;
}
