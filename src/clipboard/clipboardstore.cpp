/*
 * Owns the numbered clipboards and the history, passes every change on to them and then emits a
 * signal so open windows can refresh. A slot or index out of range changes nothing and emits
 * nothing.
 */
#include "clipboard/clipboardstore.h"

#include "clipboard/clipboardhistorywindow.h"

ClipboardStore::ClipboardStore(QWidget *windowParent) : QObject(windowParent), m_windowParent(windowParent) {}

ClipboardStore::~ClipboardStore()
{
    // data() is null when windowParent has already destroyed the window, and deleting null does
    // nothing.
    delete m_window.data();
}

ClipboardHistoryWindow *ClipboardStore::historyWindow()
{
    if (!m_window)
        m_window = new ClipboardHistoryWindow(this, m_windowParent);
    return m_window;
}

void ClipboardStore::setSlot(int n, const QString &text)
{
    if (n < 0 || n >= NumberedClipboards::kCount)
        return;
    m_slots.setText(n, text);
    emit slotChanged(n);
}

QStringList ClipboardStore::loadSlots(const QString &folder)
{
    const QStringList problems = m_slots.load(folder);
    // All ten slots are signalled, whether or not their file was loaded, since any of them may
    // have changed.
    for (int n = 0; n < NumberedClipboards::kCount; ++n)
        emit slotChanged(n);
    return problems;
}

QStringList ClipboardStore::saveSlots(const QString &folder) const { return m_slots.save(folder); }

void ClipboardStore::addToHistory(const QString &text, const QString &fileName)
{
    m_history.add(text, fileName);
    emit historyEntryAdded();
}

void ClipboardStore::removeFromHistory(qsizetype index)
{
    if (index < 0 || index >= m_history.size())
        return;
    m_history.remove(index);
    emit historyEntryRemoved(index);
}
