/*
 * Keeps history entries in a list in arrival order; each new entry is numbered with the count
 * held, including itself.
 */
#include "clipboard/clipboardhistory.h"

void ClipboardHistory::add(const QString &text, const QString &fileName, const QTime &time)
{
    m_entries.append({int(m_entries.size()) + 1, time, fileName, text});
}

void ClipboardHistory::remove(qsizetype index)
{
    if (index >= 0 && index < m_entries.size())
        m_entries.removeAt(index);
}
