/*
 * Runs the encoding panel of the status line and its two menu commands, which re-read the file or
 * write it in another encoding. chooseEncoding opens one dialog that may offer both actions; the
 * two menu entries each offer one. reloadWithEncoding replaces the editor text, the document
 * format and the file stamp from disk, and leaves the window unmodified. saveWithEncoding checks
 * that the target encoding can hold every character, sets the format and writes through save(). If
 * save() reports that nothing was written, it puts the old format back.
 */
#include "document/documentwindow.h"

#include "document/documenthost.h"
#include "document/encodingchoice.h"
#include "document/sourceedit.h"
#include "platform/icucodecs.h"
#include "platform/prompter.h"

#include <QFileInfo>

QString DocumentWindow::encodingPanelText() const
{
    const TextFormat &f = m_document.format();
    // Joins the format's encoding name and its line-break name with a middle dot.
    return formatEncodingName(f) + QStringLiteral(" · ") + lineBreakName(f.lineBreak);
}

void DocumentWindow::chooseEncoding()
{
    // Reload is offered only for a named file that still exists. The flag pairs here match the
    // reload-only (true, false) and save-only (false, true) dialogs below.
    const bool onDisk = !m_document.isUntitled() && QFileInfo::exists(m_document.fileName());
    EncodingChoiceDialog dialog(m_document.format(), onDisk, true, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A cancelled dialog does nothing. The true or false result of the chosen action is dropped,
    // since both actions report to the user themselves.
    if (dialog.chosenAction() == EncodingChoiceDialog::Action::Reload)
        reloadWithEncoding(dialog.codec());
    else if (dialog.chosenAction() == EncodingChoiceDialog::Action::Save)
        saveWithEncoding(dialog.codec(), dialog.bom(), dialog.lineBreak());
}

void DocumentWindow::reloadWithEncodingChoice()
{
    // Checked before the dialog opens, so a deleted or unnamed file never gets a reload choice.
    if (m_document.isUntitled() || !QFileInfo::exists(m_document.fileName())) {
        prompter().messageDlg(QStringLiteral("Kann nicht Datei neu laden!\rDatei nicht mehr vorhanden!"), MsgType::Information,
                              MsgButtons::Ok);
        return;
    }
    EncodingChoiceDialog dialog(m_document.format(), true, false, this);
    if (dialog.exec() == QDialog::Accepted && dialog.chosenAction() == EncodingChoiceDialog::Action::Reload)
        reloadWithEncoding(dialog.codec());
}

void DocumentWindow::saveWithEncodingChoice()
{
    EncodingChoiceDialog dialog(m_document.format(), false, true, this);
    if (dialog.exec() == QDialog::Accepted && dialog.chosenAction() == EncodingChoiceDialog::Action::Save)
        saveWithEncoding(dialog.codec(), dialog.bom(), dialog.lineBreak());
}

bool DocumentWindow::reloadWithEncoding(const QString &codec)
{
    const QString name = m_document.fileName();
    if (m_document.isUntitled() || !QFileInfo::exists(name)) {
        prompter().messageDlg(QStringLiteral("Kann nicht Datei neu laden!\rDatei nicht mehr vorhanden!"), MsgType::Information,
                              MsgButtons::Ok);
        return false;
    }
    // Asks before reading the file, so a No leaves the editor and the document as they were.
    if (isModified() && prompter().messageDlg(QStringLiteral("Reload ersetzt den aktuellen inhalt\rWollen Sie das?"),
                                              MsgType::Confirmation, MsgButtons::YesNo) != MsgAnswer::Yes)
        return false;
    LoadedText loaded;
    int invalid = 0;
    QString error;
    // If the read fails, the message is shown and nothing has been changed yet.
    if (!readTextFileAs(name, codec, &loaded, &invalid, &error)) {
        prompter().messageDlg(error + QStringLiteral("\rDatei ") + name + QStringLiteral(" kann nicht geöffnet werden!"),
                              MsgType::Error, MsgButtons::Ok);
        return false;
    }
    // The text, then the editor's line break, then the format and the file stamp all take the new
    // read. textMayHaveChanged makes the status counts start over. setModified(false) is last
    // because the editor now holds what the file holds.
    editor->loadUtf8(loaded.utf8);
    editor->setLineBreak(fileLineBreak(loaded.format.lineBreak));
    m_document.setFormat(loaded.format);
    m_document.takeFileStampFromDisk();
    textMayHaveChanged();
    setModified(false);
    m_host->showStatus(name + QStringLiteral(" wurde als %1 neu eingeladen").arg(formatEncodingName(loaded.format)));
    updateStatus();
    // Warns after the load, e.g. with invalid = 3 it reports 3 byte sequences replaced by U+FFFD.
    if (invalid > 0)
        prompter().messageDlg(
            QStringLiteral("%1 Bytefolge(n) der Datei sind in %2 ungültig und wurden durch \uFFFD ersetzt.\r"
                           "Wird der Text so gespeichert, ändert sich die Datei an diesen Stellen.")
                .arg(invalid)
                .arg(formatEncodingName(loaded.format)),
            MsgType::Warning, MsgButtons::Ok);
    return true;
}

namespace {
// Control characters below 0x20 and 0x7F show only their code. For example, 0x09 gives "U+0009",
// while 0x20AC gives the character in quotes followed by (U+20AC).
QString characterText(char32_t cp)
{
    const QString ch = cp >= 0x20 && cp != 0x7F ? QString::fromUcs4(&cp, 1) : QString();
    const QString code = QStringLiteral("U+%1").arg(uint(cp), 4, 16, QLatin1Char('0')).toUpper();
    return ch.isEmpty() ? code : QStringLiteral("\"%1\" (%2)").arg(ch, code);
}
} // namespace

bool DocumentWindow::saveWithEncoding(const QString &codec, bool bom, TextFormat::LineBreak style)
{
    TextFormat target;
    // An unknown codec name stops here, before the text or the format is touched.
    if (!formatForCodec(codec, bom, &target)) {
        prompter().messageDlg(QStringLiteral("Die Kodierung \"%1\" ist unbekannt.").arg(codec), MsgType::Error, MsgButtons::Ok);
        return false;
    }
    // The line break is taken from the caller, not from the codec.
    target.lineBreak = style;
    Unwritable bad;
    // bad is the first character the target cannot encode, with its line and column, used in the
    // question.
    if (findUnwritable(editor->utf8View(), target, &bad)) {
        const QString question =
            QStringLiteral("%1 kann nicht alle Zeichen des Textes darstellen.\rDas erste ist %2 in Zeile %3, Spalte %4.\r\r"
                           "Trotzdem speichern? Alle nicht darstellbaren Zeichen werden dabei im Text durch \"?\" ersetzt "
                           "(mit Rückgängig zurückzuholen).")
                .arg(formatEncodingName(target), characterText(bad.codePoint))
                .arg(bad.line)
                .arg(bad.column);
        // Answering No changes nothing.
        if (prompter().messageDlg(question, MsgType::Warning, MsgButtons::YesNo) != MsgAnswer::Yes)
            return false;
        // The editor shows exactly what the file will hold.
        replaceTextUndoably(IcuCodecs::withUnencodableReplaced(
            target.encoding == TextFormat::Encoding::Named ? target.codec : codec, editor->wholeText(), u'?'));
    }
    // save() reports through m_lastSaveWritten and not through a return value, so the old format
    // is kept here to restore it.
    const TextFormat before = m_document.format();
    m_document.setFormat(target);
    save();
    // Only the format goes back. Any "?" replacement made above stays in the text, reachable by
    // undo.
    if (!m_lastSaveWritten) {
        m_document.setFormat(before);
        updateStatus();
        return false;
    }
    // Runs only when the break style changed. The final setModified(false) is needed because the
    // file already holds this text.
    if (before.lineBreak != style) {
        // New lines typed from now on get the file's breaks; the text is as saved.
        const QString text = editor->wholeText(); // read with the old breaks
        editor->setLineBreak(fileLineBreak(style));
        replaceTextUndoably(text);
        setModified(false);
    }
    // Reports the format that was actually written, which is the target now stored in the
    // document.
    m_host->showStatus(m_document.fileName() + QStringLiteral(" wurde als %1 gespeichert").arg(formatEncodingName(m_document.format())));
    updateStatus();
    return true;
}
