/*
 * SavedCopiesDialog shows one row per Entry and reads each copy's lines once in the constructor.
 * Those lines and the changed-line counts are kept in lists that run parallel to m_entries and the
 * tree rows. Selecting a row shows a unified diff of the copy against Entry::current. Every button
 * goes through act, which passes the current entry to a caller-supplied callback and drops the row
 * when that callback returns true. browseSavedCopies compares a window's saved copies with its
 * editor text and restores into that window. offerAutosaveRecovery compares leftover autosave
 * copies with their files on disk and restores into an opened or a new window.
 */
#include "document/historybrowser.h"

#include "document/documenthost.h"
#include "document/documentnames.h"
#include "document/documentwindow.h"
#include "document/savedcopies.h"
#include "document/sourceedit.h"
#include "document/textfile.h"
#include "document/textlines.h"
#include "platform/dialogbuttons.h"
#include "platform/prompter.h"
#include "platform/unifieddiff.h"
#include "settings/folders.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace HistoryBrowserNames;

namespace {

// The enum values match the order of the labels given to setHeaderLabels, so they double as column
// indexes.
enum Column { ColCopy, ColKind, ColDocument, ColDate, ColSize, ColChanged };

// A copy of a document in an encoding chosen by hand is read in it; others as any file.
QString textOfCopy(const QString &path, const QString &codec, QString *error = nullptr)
{
    // An empty codec lets readTextFile find the encoding; otherwise the copy is read with the
    // named one.
    LoadedText t;
    const bool ok = codec.isEmpty() ? readTextFile(path, &t, error) : readTextFileAs(path, codec, &t, nullptr, error);
    // On failure the result is an empty string, and the error text goes to error when one was
    // passed. An unreadable copy therefore shows as an empty one in the list.
    return ok ? QString::fromUtf8(t.utf8) : QString();
}

QStringList linesOfCopy(const QString &path, const QString &codec) { return TextLines::split(textOfCopy(path, codec)); }

// Uses German digit grouping, e.g. 1234567 becomes "1.234.567 Bytes".
QString sizeText(qint64 bytes) { return QLocale(QLocale::German).toString(bytes) + QStringLiteral(" Bytes"); }

} // namespace

SavedCopiesDialog::SavedCopiesDialog(Mode mode, const QList<Entry> &entries, QWidget *parent)
    : QDialog(parent), m_mode(mode), m_entries(entries)
{
    const bool recovery = mode == Mode::Recovery;
    setObjectName(QLatin1String(recovery ? kRecoveryDialog : kHistoryDialog));
    setWindowTitle(recovery ? QStringLiteral("Autosave-Kopien aus einer früheren Sitzung")
                            : QStringLiteral("Letzte Speicherstände"));
    resize(900, 560);

    auto *layout = new QVBoxLayout(this);
    m_summary = new QLabel(this);
    m_summary->setWordWrap(true);
    m_summary->setText(recovery ? QStringLiteral("Diese automatischen Kopien sind neuer als ihre Dateien oder ihre Dateien "
                                                 "gibt es nicht mehr. Sie enthalten vielleicht ungespeicherten Text.")
                                : QStringLiteral("Gespeicherte Stände dieses Dokuments, verglichen mit dem aktuellen Text."));
    layout->addWidget(m_summary);

    auto *split = new QSplitter(Qt::Vertical, this);
    m_list = new QTreeWidget(split);
    m_list->setObjectName(QLatin1String(kCopyList));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setHeaderLabels({QStringLiteral("Kopie"), QStringLiteral("Art"), QStringLiteral("Datei"), QStringLiteral("Datum"),
                             QStringLiteral("Größe"), QStringLiteral("Geänderte Zeilen")});
    // The document column is shown only in recovery, since in history mode every copy belongs to
    // the same document.
    m_list->setColumnHidden(ColDocument, !recovery);
    const QLocale loc(QLocale::German);
    for (const Entry &e : m_entries) {
        // m_copyLines and m_changed are appended in row order, so index i in each list, in
        // m_entries and among the tree's top-level items refers to the same copy.
        const QStringList copy = linesOfCopy(e.path, e.codec);
        m_copyLines << copy;
        // Without a current text, every line of the copy counts as changed.
        const int changed = e.hasCurrent ? changedLineCount(copy, e.current) : int(copy.size());
        m_changed << changed;
        auto *item = new QTreeWidgetItem(m_list);
        item->setText(ColCopy, QFileInfo(e.path).fileName());
        item->setToolTip(ColCopy, QDir::toNativeSeparators(e.path));
        item->setText(ColKind, e.kind);
        item->setText(ColDocument, e.hasCurrent ? QDir::toNativeSeparators(e.document)
                                                : QDir::toNativeSeparators(e.document) + QStringLiteral(" (fehlt)"));
        item->setText(ColDate, loc.toString(e.modified, QLocale::ShortFormat));
        item->setText(ColSize, sizeText(e.size));
        item->setTextAlignment(ColSize, Qt::AlignRight | Qt::AlignVCenter);
        // A missing document shows its count as "alle (n)", to mark that the copy is not being
        // compared with anything.
        item->setText(ColChanged, e.hasCurrent ? QString::number(changed) : QStringLiteral("alle (%1)").arg(changed));
        item->setTextAlignment(ColChanged, Qt::AlignRight | Qt::AlignVCenter);
    }
    for (int c = 0; c < m_list->columnCount(); ++c)
        m_list->resizeColumnToContents(c);

    m_diff = new QPlainTextEdit(split);
    m_diff->setObjectName(QLatin1String(kDiffView));
    m_diff->setReadOnly(true);
    m_diff->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_diff->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The diff view gets twice the extra height the list gets.
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 2);
    layout->addWidget(split, 1);

    auto *buttons = new QHBoxLayout;
    m_restore = new QPushButton(QStringLiteral("&Wiederherstellen"), this);
    m_restore->setObjectName(QLatin1String(kRestoreButton));
    m_restore->setToolTip(recovery ? QStringLiteral("Den Text der Kopie in ein Fenster ihrer Datei übernehmen")
                                   : QStringLiteral("Den Text der Kopie in den Editor übernehmen (rückgängig machbar)"));
    m_open = new QPushButton(QStringLiteral("Ö&ffnen"), this);
    m_open->setObjectName(QLatin1String(kOpenButton));
    m_open->setToolTip(QStringLiteral("Die Kopie in einem eigenen Fenster öffnen"));
    buttons->addWidget(m_restore);
    buttons->addWidget(m_open);
    // The discard button exists only in recovery. In history mode m_discard stays null, which
    // updateButtons checks before using it.
    if (recovery) {
        m_discard = new QPushButton(QStringLiteral("&Verwerfen"), this);
        m_discard->setObjectName(QLatin1String(kDiscardButton));
        m_discard->setToolTip(QStringLiteral("Die Kopie löschen"));
        buttons->addWidget(m_discard);
        connect(m_discard, &QPushButton::clicked, this, [this] { act(onDiscard); });
    }
    buttons->addStretch(1);
    auto *close = new QPushButton(recovery ? QStringLiteral("&Später") : QStringLiteral("&Schließen"), this);
    close->setObjectName(QLatin1String(kCloseButton));
    buttons->addWidget(close);
    layout->addLayout(buttons);

    // act ignores an unset callback, so a button whose callback the caller didn't set does
    // nothing.
    connect(m_restore, &QPushButton::clicked, this, [this] { act(onRestore); });
    connect(m_open, &QPushButton::clicked, this, [this] { act(onOpen); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // Every selection change refreshes both the diff and the buttons' enabled state.
    connect(m_list, &QTreeWidget::currentItemChanged, this, [this] {
        showDiffOfCurrent();
        updateButtons();
    });
    // A double-click means the same as "Wiederherstellen".
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { act(onRestore); });
    // Selecting row 0 fires currentItemChanged, which fills the diff for the first copy.
    if (!m_entries.isEmpty())
        selectRow(0);
    // Still needed when the list is empty, because then no selection change disables the buttons.
    updateButtons();
}

void SavedCopiesDialog::selectRow(int row)
{
    if (QTreeWidgetItem *item = m_list->topLevelItem(row))
        m_list->setCurrentItem(item);
}

void SavedCopiesDialog::showDiffOfCurrent()
{
    // indexOfTopLevelItem returns -1 when no row is current, and the diff is cleared then.
    const int row = m_list->indexOfTopLevelItem(m_list->currentItem());
    if (row < 0 || row >= m_entries.size()) {
        m_diff->clear();
        return;
    }
    const Entry &e = m_entries.at(row);
    const QString copyName = QFileInfo(e.path).fileName();
    QString diff;
    // With no document to compare with, the whole copy is shown instead of a diff.
    if (!e.hasCurrent)
        diff = QStringLiteral("Die Datei %1 gibt es nicht mehr; die Kopie enthält:\n\n").arg(QDir::toNativeSeparators(e.document)) +
               m_copyLines.at(row).join(u'\n');
    else {
        // An empty diff means the copy and the current text have identical lines.
        diff = unifiedDiff(m_copyLines.at(row), e.current, copyName, e.currentName);
        if (diff.isEmpty())
            diff = QStringLiteral("Die Kopie stimmt mit %1 überein.").arg(e.currentName);
    }
    m_diff->setPlainText(diff);
}

// The callback receives the entry of the current row.
void SavedCopiesDialog::act(const std::function<bool(const Entry &)> &handler)
{
    const int row = m_list->indexOfTopLevelItem(m_list->currentItem());
    // Does nothing when the callback is unset or no row is selected.
    if (!handler || row < 0 || row >= m_entries.size())
        return;
    if (!handler(m_entries.at(row)))
        return;
    // A callback that returns false (it failed or was declined) leaves the row in place.
    if (m_mode == Mode::History && closeAfterAction) {
        accept();
        return;
    }
    // The entry is removed from all three parallel lists and the tree together, so their indexes
    // stay aligned.
    m_entries.removeAt(row);
    m_copyLines.removeAt(row);
    m_changed.removeAt(row);
    delete m_list->takeTopLevelItem(row);
    // The last row gone closes the dialog. Otherwise the same index stays selected, which is the
    // next row, or the new last row: removing index 2 of 3 selects index 1.
    if (m_entries.isEmpty())
        accept();
    else
        selectRow(qMin(row, int(m_entries.size()) - 1));
}

void SavedCopiesDialog::updateButtons()
{
    const bool any = m_list->currentItem() != nullptr;
    m_restore->setEnabled(any);
    m_open->setEnabled(any);
    if (m_discard)
        m_discard->setEnabled(any);
}

// ---------------------------------------------------------------------------------------------

void browseSavedCopies(DocumentWindow *window)
{
    // Collects the document's saved copies from the autosave folder and compares each with the
    // editor's current text.
    const Document &doc = window->document();
    const QList<SavedCopy> copies = savedCopiesOf(doc.fileName(), folders().autoSave);
    // No copies means a message and no dialog.
    if (copies.isEmpty()) {
        prompter().messageDlg(QStringLiteral("Zu %1 gibt es keine gespeicherten Stände.").arg(QFileInfo(doc.fileName()).fileName()),
                              MsgType::Information, MsgButtons::Ok);
        return;
    }
    // Split by the same rule as the copies, so that a final line break is no difference.
    const QStringList current = TextLines::split(window->editor->wholeText());
    QList<SavedCopiesDialog::Entry> entries;
    for (const SavedCopy &c : copies) {
        SavedCopiesDialog::Entry e;
        e.path = c.path;
        e.kind = savedCopyKindName(c.kind);
        e.document = doc.fileName();
        e.modified = c.modified;
        e.size = c.size;
        e.current = current;
        e.currentName = QStringLiteral("aktueller Text");
        // Only an encoding chosen by name is passed on. For any other format the copies are read
        // with detection.
        if (doc.format().encoding == TextFormat::Encoding::Named)
            e.codec = doc.format().codec;
        entries << e;
    }
    SavedCopiesDialog dialog(SavedCopiesDialog::Mode::History, entries, window);
    // A read error shows a message and keeps the row. Success replaces the editor text as one undo
    // step, and because closeAfterAction defaults to true the dialog then closes.
    dialog.onRestore = [window](const SavedCopiesDialog::Entry &e) {
        QString error;
        const QString text = textOfCopy(e.path, e.codec, &error);
        if (!error.isEmpty()) {
            prompter().messageDlg(error, MsgType::Error, MsgButtons::Ok);
            return false;
        }
        // Goes through replaceTextUndoably, so a single undo brings back the text as it was before
        // restoring.
        window->replaceTextUndoably(text);
        window->host()->showStatus(QFileInfo(e.path).fileName() + QStringLiteral(" wurde wiederhergestellt"));
        return true;
    };
    // Opens the copy as a file of its own; the current document's text is left untouched.
    dialog.onOpen = [window](const SavedCopiesDialog::Entry &e) {
        window->host()->openFile(e.path, false);
        return true;
    };
    dialog.exec();
}

// Returns how many copies were offered, not how many were restored. Without any copies it returns
// 0 and shows no dialog.
int offerAutosaveRecovery(DocumentHost *host, QWidget *parent)
{
    const QString folder = folders().autoSave;
    // Each candidate carries its document's name, whether that document still exists, and the
    // encoding recorded for it.
    const QList<StrayAutosave> strays = autosaveCopiesToRecover(folder);
    if (strays.isEmpty())
        return 0;
    QList<SavedCopiesDialog::Entry> entries;
    for (const StrayAutosave &s : strays) {
        SavedCopiesDialog::Entry e;
        e.path = s.copyPath;
        e.kind = savedCopyKindName(SavedCopy::Kind::Autosave);
        e.document = s.documentName;
        e.modified = s.modified;
        e.size = s.size;
        // hasCurrent follows whether the document exists, which selects the diff or whole-copy
        // view and the restore path.
        e.hasCurrent = s.documentExists;
        e.codec = s.codec;
        if (s.documentExists) {
            // The comparison text is the document as it is on disk, read in the copy's encoding.
            e.current = linesOfCopy(s.documentName, s.codec);
            e.currentName = QFileInfo(s.documentName).fileName();
        }
        entries << e;
    }
    SavedCopiesDialog dialog(SavedCopiesDialog::Mode::Recovery, entries, parent);
    // A read error keeps the row, as in history mode. An existing document is restored into a
    // window of it, a missing one into a new window.
    dialog.onRestore = [host](const SavedCopiesDialog::Entry &e) {
        QString error;
        const QString text = textOfCopy(e.path, e.codec, &error);
        if (!error.isEmpty()) {
            prompter().messageDlg(error, MsgType::Error, MsgButtons::Ok);
            return false;
        }
        DocumentWindow *window = nullptr;
        // After opening, the window is found by comparing file identities through QFileInfo. If
        // several windows show the file, the last one in the list is used.
        if (e.hasCurrent) {
            host->openFile(e.document, false);
            // Opening the document first ensures a window for it exists before the search.
            for (DocumentWindow *w : host->documentWindows())
                if (QFileInfo(w->document().fileName()) == QFileInfo(e.document))
                    window = w;
        } else {
            host->newDocument();
            window = host->activeDocumentWindow();
            // The copy goes back under its document's name, so that saving writes it there.
            if (window && !isUntitledName(e.document))
                window->setDocumentName(e.document);
        }
        // With no window found, nothing is replaced and the row stays.
        if (!window)
            return false;
        // The document keeps the encoding it was edited in.
        if (!e.codec.isEmpty()) {
            // An unmodified window is reloaded in the copy's encoding, so saving writes that
            // encoding. A modified window keeps its text and format, and the replacement below
            // still goes in as one undo step.
            if (e.hasCurrent && !window->isModified()) {
                window->reloadWithEncoding(e.codec);
            } else if (!e.hasCurrent) {
                TextFormat f = window->document().format();
                if (formatForCodec(e.codec, false, &f))
                    window->document().setFormat(f);
            }
        }
        // The encoding is settled before this step, because a reload after it would replace the
        // restored text.
        window->replaceTextUndoably(text);
        host->showStatus(QFileInfo(e.path).fileName() + QStringLiteral(" wurde wiederhergestellt"));
        return true;
    };
    dialog.onOpen = [host](const SavedCopiesDialog::Entry &e) {
        host->openFile(e.path, false);
        return true;
    };
    // Deleting needs a "Yes" first. Declining or a failed delete returns false, which keeps the
    // copy listed.
    dialog.onDiscard = [folder](const SavedCopiesDialog::Entry &e) {
        if (prompter().messageDlg(QStringLiteral("Die Autosave-Kopie %1 löschen?").arg(QDir::toNativeSeparators(e.path)),
                                  MsgType::Confirmation, MsgButtons::YesNo) != MsgAnswer::Yes)
            return false;
        // Deleting goes through discardAutosaveCopy with the autosave folder rather than removing
        // the file directly.
        if (!discardAutosaveCopy(folder, e.path)) {
            prompter().messageDlg(QStringLiteral("Die Datei %1 konnte nicht gelöscht werden.").arg(QDir::toNativeSeparators(e.path)),
                                  MsgType::Error, MsgButtons::Ok);
            return false;
        }
        return true;
    };
    dialog.exec();
    // Counts every copy offered, whatever was done with it.
    return int(strays.size());
}
