/*
 * Provides the print, printer-setup, page-setup, preview and export commands of a document window,
 * and fits them into its "Datei" menu. Print and preview fetch the shared PrintComponent through
 * printComponentOf, prepare it with the window's whole text, and report success in the host's
 * status line. An export takes the selection or the whole text through exportedRange, turns it
 * into bytes with exportBytes, and writes them to a chosen file or puts them on the clipboard.
 * Per-format strings come from infoOf. printCommands lists the rows in menu order, and
 * installPrintCommands builds them once and moves them above the close item.
 */
#include "print/printcommands.h"

#include "document/documenthost.h"
#include "document/documentwindow.h"
#include "document/fileops.h"
#include "document/sourceedit.h"
#include "platform/prompter.h"
#include "print/exportwriters.h"
#include "print/pagesetupdialog.h"
#include "print/printcomponent.h"
#include "print/printnames.h"
#include "print/printpreviewdialog.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QPageSetupDialog>
#include <QSaveFile>

using namespace DocumentWindowNames;
using namespace PrintNames;

namespace {

// Each value is also the index of its row in infoOf's table, so a new format needs a row at the
// same position.
enum class Format { Html, Rtf, Tex };

// extension keeps its leading dot (exportToFile strips it for the default suffix); exported is a
// status prefix for the target path, onClipboard a whole status message.
struct FormatInfo {
    const char *extension;
    const char *fileType;
    const char *exported;
    const char *onClipboard;
};

const FormatInfo &infoOf(Format f)
{
    static const FormatInfo infos[] = {
        {".html", kHtmlFileType, kExportedHtml, kHtmlOnClipboard},
        {".rtf", kRtfFileType, kExportedRtf, kRtfOnClipboard},
        {".tex", kTexFileType, kExportedTex, kTexOnClipboard},
    };
    // Html reads row 0, Rtf row 1, Tex row 2.
    return infos[int(f)];
}

// The selection as the editor colours it, or the whole text when nothing is selected.
StyledText exportedRange(DocumentWindow *form)
{
    // The editor's positions are byte offsets; with no selection the range runs from 0 to the
    // editor's length.
    SourceEdit *e = form->editor;
    if (e->hasSelection())
        return e->styledText(e->selStartByte(), e->selEndByte());
    return e->styledText(0, e->length());
}

// HTML and TeX are built as text and encoded as UTF-8, RTF comes back as bytes already; only HTML
// gets a title, taken from the document name.
QByteArray exportBytes(Format format, const StyledText &styled, const QString &documentName)
{
    switch (format) {
    case Format::Html: return htmlDocument(styled, exportTitle(documentName)).toUtf8();
    case Format::Rtf: return rtfDocument(styled);
    case Format::Tex: return texDocument(styled).toUtf8();
    }
    // Reached only for a value outside the enum, giving empty bytes.
    return {};
}

void exportToFile(DocumentWindow *form, Format format)
{
    const FormatInfo &info = infoOf(format);
    const QString ext = QLatin1String(info.extension);
    const QString documentName = form->document().fileName();
    FileDialogRequest r;
    r.filters = {QString::fromUtf8(info.fileType)};
    // The proposal is the document's name with the format's extension, in the document's own
    // folder.
    r.fileName = withExtension(documentName, ext);
    r.directory = QFileInfo(documentName).absolutePath();
    r.defaultSuffix = ext.mid(1);
    r.mustExist = false;
    const QString chosen = prompter().saveFile(r);
    // An empty name means the user cancelled: nothing is written and no status is shown.
    if (chosen.isEmpty())
        return;
    // The chosen name goes through the same extension handling as the proposal before it is used
    // as the target.
    const QString target = withExtension(chosen, ext);
    const QByteArray bytes = exportBytes(format, exportedRange(form), documentName);
    clearFileAttributes(target);
    QSaveFile file(target);
    // The short-circuit skips the commit after a failed open or a short write, and QSaveFile then
    // discards its temporary file, so a failed export leaves any existing target as it was.
    const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    if (!written) {
        // The TeX message puts the path after the text; the other formats put it before
        // kCannotSave.
        const QString message = format == Format::Tex ? QString::fromUtf8(kCannotExportTex) + target
                                                      : target + QString::fromUtf8(kCannotSave);
        prompter().messageDlg(message, MsgType::Error, MsgButtons::Ok);
        return;
    }
    form->host()->showStatus(QString::fromUtf8(info.exported) + target);
}

void exportToClipboard(DocumentWindow *form, Format format)
{
    const StyledText styled = exportedRange(form);
    const QString documentName = form->document().fileName();
    // QClipboard::setMimeData takes ownership of this object, so it is not deleted here.
    auto *mime = new QMimeData;
    if (format == Format::Rtf) {
        // Office programs take the coloured text from the RTF types; others get the plain text.
        const QByteArray rtf = rtfDocument(styled);
        mime->setData(QLatin1String(kRtfMimeType), rtf);
        mime->setData(QLatin1String(kRtfMimeTypeAlternative), rtf);
        mime->setText(styled.text);
    } else {
        // HTML and TeX go onto the clipboard as plain text holding the whole encoded document.
        mime->setText(QString::fromUtf8(exportBytes(format, styled, documentName)));
    }
    QGuiApplication::clipboard()->setMimeData(mime);
    form->host()->showStatus(QString::fromUtf8(infoOf(format).onClipboard));
}

} // namespace

void printDocument(DocumentWindow *form)
{
    PrintComponent *component = printComponentOf(form);
    component->prepare(form);
    // print() is false when the PDF file prompt is cancelled or no page was painted; then no
    // status is shown.
    if (component->print())
        form->host()->showStatus(form->document().fileName() + QString::fromUtf8(kPrinted));
}

void showPrinterSetup(QPrinter *printer, QWidget *parent)
{
    QPageSetupDialog dlg(printer, parent);
    // The result is ignored: QPageSetupDialog writes its choices into the printer itself when
    // accepted.
    dlg.exec();
}

void printerSetup(DocumentWindow *form) { showPrinterSetup(printComponentOf(form)->printer(), form); }

void pageSetup(DocumentWindow *form) { PageSetupDialog::edit(printComponentOf(form)->settings(), form); }

void printPreview(DocumentWindow *form)
{
    PrintComponent *component = printComponentOf(form);
    component->prepare(form);
    PrintPreviewDialog dlg(component, form);
    // The connection uses form as its context, so it ends if the window is destroyed while the
    // dialog runs.
    QObject::connect(&dlg, &PrintPreviewDialog::printed, form, [form] {
        form->host()->showStatus(form->document().fileName() + QString::fromUtf8(kPrinted));
    });
    dlg.setWindowState(dlg.windowState() | Qt::WindowMaximized);
    dlg.exec();
}

void exportHtml(DocumentWindow *form) { exportToFile(form, Format::Html); }
void exportRtf(DocumentWindow *form) { exportToFile(form, Format::Rtf); }
void exportTex(DocumentWindow *form) { exportToFile(form, Format::Tex); }
void htmlToClipboard(DocumentWindow *form) { exportToClipboard(form, Format::Html); }
void rtfToClipboard(DocumentWindow *form) { exportToClipboard(form, Format::Rtf); }
void texToClipboard(DocumentWindow *form) { exportToClipboard(form, Format::Tex); }

CommandTable<DocumentWindow> printCommands()
{
    // The row order is the menu order; the leading separator sets the block off from the menu
    // items above it.
    static const Command<CommandHandler<DocumentWindow>> rows[] = {
        Separator{{kFileMenu}},
        {kPrint, "&Drucken", Qt::CTRL | Qt::Key_P, {kFileMenu}, printDocument},
        {kPrinterSetup, "Drucker&einstellung", {}, {kFileMenu}, printerSetup},
        {kPageSetup, "Seiten&einstellung", {}, {kFileMenu}, pageSetup},
        {kPreview, "Seiten&vorschau", {}, {kFileMenu}, printPreview},
        Submenu{kExportMenu, "E&xport", kFileMenu},
        {kExportHtml, "Export als &HTML", {}, {kExportMenu}, exportHtml},
        {kExportRtf, "Export als &RTF", {}, {kExportMenu}, exportRtf, "Exportiert den Text ins Rich Text Format"},
        {kExportTex, "Export als TEX", {}, {kExportMenu}, exportTex},
        Separator{{kExportMenu}},
        {kHtmlToClipboard, "Formatiert als &HTML ins Clipboard", {}, {kExportMenu}, htmlToClipboard,
         "Kopiert den Text als HTML in die Zwischenablage"},
        {kRtfToClipboard, "Formatiert als &RTF ins Clipboard", {}, {kExportMenu}, rtfToClipboard},
        {kTexToClipboard, "Formatiert als &TEX ins Clipboard", {}, {kExportMenu}, texToClipboard},
    };
    return rows;
}

void installPrintCommands(DocumentWindow *form)
{
    // The print action already existing means the commands were installed, so a second call adds
    // nothing.
    if (form->action(QLatin1String(kPrint)))
        return;
    QMenu *file = form->menuNamed(QLatin1String(kFileMenu));
    // The snapshot taken before building is how the newly added actions are told apart from the
    // old ones.
    const QList<QAction *> before = file ? file->actions() : QList<QAction *>();
    buildCommands(form, printCommands(), form);
    if (!file)
        return;
    // Printing belongs above closing the window: move the new items before the separator that
    // precedes "Fenster Schliessen".
    QAction *close = form->action(QLatin1String(kCloseWindow));
    const qsizetype closeAt = before.indexOf(close);
    // Without the close item, with it at the top, or with no separator right above it, the new
    // items stay where buildCommands put them.
    if (closeAt <= 0 || !before[closeAt - 1]->isSeparator())
        return;
    QAction *anchor = before[closeAt - 1];
    const QList<QAction *> after = file->actions();
    // Each new action goes directly before the anchor separator in turn, which keeps their order:
    // with Open, Save, separator, Close and new items A, B, the menu becomes Open, Save, A, B,
    // separator, Close.
    for (QAction *a : after)
        if (!before.contains(a)) {
            file->removeAction(a);
            file->insertAction(anchor, a);
        }
}
