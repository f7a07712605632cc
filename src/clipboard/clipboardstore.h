#pragma once

#include "clipboard/clipboardhistory.h"
#include "clipboard/numberedclipboards.h"

#include <QObject>
#include <QPointer>

class ClipboardHistoryWindow;
class QWidget;

// The clipboards the frame keeps for all document windows: the history of everything copied
// or cut during the run, with its window, and the ten numbered clipboards.
class ClipboardStore : public QObject {
    Q_OBJECT
public:
    // The history window is a window of its own over windowParent, made when first asked for.
    explicit ClipboardStore(QWidget *windowParent);
    ~ClipboardStore() override;

    const NumberedClipboards &numbered() const { return m_slots; }
    // Fills slot n; every window re-labels its two items of that slot.
    void setSlot(int n, const QString &text);
    // Restores and keeps the slots (settings folder); both return German problems.
    QStringList loadSlots(const QString &folder);
    QStringList saveSlots(const QString &folder) const;

    ClipboardHistory &history() { return m_history; }
    void addToHistory(const QString &text, const QString &fileName);
    void removeFromHistory(qsizetype index);
    ClipboardHistoryWindow *historyWindow();

signals:
    void slotChanged(int n);
    void historyEntryAdded();
    void historyEntryRemoved(qsizetype index);

private:
    NumberedClipboards m_slots;
    ClipboardHistory m_history;
    QWidget *m_windowParent; // owns this store
    QPointer<ClipboardHistoryWindow> m_window; // the parent may have taken the window down first
};
