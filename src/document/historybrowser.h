#pragma once

#include <QDateTime>
#include <QDialog>
#include <QList>
#include <QStringList>
#include <functional>

class DocumentHost;
class DocumentWindow;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace HistoryBrowserNames {
constexpr char kHistoryDialog[] = "Speicherstaende";
constexpr char kRecoveryDialog[] = "AutosaveWiederherstellen";
constexpr char kCopyList[] = "Kopien";
constexpr char kDiffView[] = "Unterschiede";
constexpr char kRestoreButton[] = "Wiederherstellen";
constexpr char kOpenButton[] = "Oeffnen";
constexpr char kDiscardButton[] = "Verwerfen";
constexpr char kCloseButton[] = "Schliessen";
} // namespace HistoryBrowserNames

// A list of saved copies of documents with the changes of the chosen one against the text it
// would replace. "Wiederherstellen" and "Öffnen" (and, for automatic copies found at start,
// "Verwerfen") act on the chosen copy through the callbacks; the caller decides what they mean.
class SavedCopiesDialog : public QDialog {
    Q_OBJECT
public:
    enum class Mode { History, Recovery };
    struct Entry {
        QString path;
        QString kind;         // "History", "Sicherung (.bak)", "Autosave"
        QString document;     // the document the copy belongs to (shown in recovery)
        QString codec;        // the encoding the copy is read in; empty: found by reading
        QDateTime modified;
        qint64 size = 0;
        QStringList current;  // the text the copy is compared with, as lines
        QString currentName;  // its name in the diff header
        bool hasCurrent = true;
    };

    SavedCopiesDialog(Mode mode, const QList<Entry> &entries, QWidget *parent = nullptr);

    // Each returns whether the entry is done with (then it leaves the list).
    std::function<bool(const Entry &)> onRestore;
    std::function<bool(const Entry &)> onOpen;
    std::function<bool(const Entry &)> onDiscard;
    // Restoring in history mode ends the dialog.
    bool closeAfterAction = true;

    int entryCount() const { return int(m_entries.size()); }
    // Chooses the row (newest first) as a click on it would.
    void selectRow(int row);
    int changedLines(int row) const { return m_changed.value(row); }

private:
    void showDiffOfCurrent();
    void act(const std::function<bool(const Entry &)> &handler);
    void updateButtons();

    Mode m_mode;
    QList<Entry> m_entries;
    QList<QStringList> m_copyLines;
    QList<int> m_changed;
    QTreeWidget *m_list = nullptr;
    QPlainTextEdit *m_diff = nullptr;
    QLabel *m_summary = nullptr;
    QPushButton *m_restore = nullptr;
    QPushButton *m_open = nullptr;
    QPushButton *m_discard = nullptr;
};

// The copies of a window's document (history copies, .bak, automatic copies) compared with its
// text: "Wiederherstellen" puts a copy's text into the editor as one undo step, "Öffnen" opens
// the copy in its own window.
void browseSavedCopies(DocumentWindow *window);

// At start: automatic copies newer than their documents (or whose documents are gone) are
// offered for restoring into a window, opening or discarding. Nothing is deleted unasked.
// Returns how many copies were offered.
int offerAutosaveRecovery(DocumentHost *host, QWidget *parent);
