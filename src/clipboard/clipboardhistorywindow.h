#pragma once

#include <QPointer>
#include <QWidget>

class ClipboardStore;
class DocumentWindow;
class QTableWidget;
class SourceEdit;

// The window "Zwischenablage": a grid of the history's entries, a read-only preview of the
// chosen one, and buttons to insert or delete it. It inserts into the document window that
// opened it last, never into one that has been closed since.
class ClipboardHistoryWindow : public QWidget {
    Q_OBJECT
public:
    ClipboardHistoryWindow(ClipboardStore *store, QWidget *parent);

    // Shows the window for a document window: insertions go there, the preview takes its
    // highlighter.
    void showFor(DocumentWindow *form);
    DocumentWindow *targetWindow() const;

    QTableWidget *grid() const { return m_grid; }
    SourceEdit *preview() const { return m_preview; }

    // Replaces the target's selection with the entry (inserts at the caret when nothing is
    // selected); nothing happens without an open target or for a row without an entry.
    void insertEntry(int row);
    void deleteEntry(int row);
    void previewEntry(int row);

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void appendRow();
    void fillRow(int row);
    void reshortenFileNames();

    ClipboardStore *m_store;
    QTableWidget *m_grid = nullptr;
    SourceEdit *m_preview = nullptr;
    QPointer<DocumentWindow> m_target;
};

// Shortens a path to fit: middle folders give way to "..." first, then the leading part, and
// at last the file name is cut. fits() tells whether a candidate fits.
QString shortenPath(const QString &path, const std::function<bool(const QString &)> &fits);
