#pragma once

#include <QList>
#include <QString>
#include <QTime>

// Everything copied or cut in any document window during the run, in the order it came.
class ClipboardHistory {
public:
    struct Entry {
        int number = 0;     // entries held when it was added, counting it; never renumbered
        QTime time;         // when it was added
        QString fileName;   // the window it came from
        QString text;
    };

    void add(const QString &text, const QString &fileName, const QTime &time = QTime::currentTime());
    // Out-of-range indexes are ignored.
    void remove(qsizetype index);
    qsizetype size() const { return m_entries.size(); }
    const Entry &at(qsizetype index) const { return m_entries.at(index); }
    const QList<Entry> &entries() const { return m_entries; }

private:
    QList<Entry> m_entries;
};
