#pragma once

#include <QObject>
#include <QStringList>

// The list of recently used files: at most ten entries, newest first, kept in the per-user
// store under "Software/Quillon", value "Letzte Dateien".
class RecentFiles {
public:
    static constexpr int MaxEntries = 10;

    RecentFiles() = default;
    RecentFiles(const RecentFiles &) = delete;
    RecentFiles &operator=(const RecentFiles &) = delete;
    ~RecentFiles();

    void load();
    void save() const;
    // Changes are stored shortly after they are made (one write for several changes, none
    // while a file is being opened) instead of at once; a pending change is stored at the end.
    void storeLater() { m_storeLater = true; }

    const QStringList &items() const { return m_items; }
    void add(const QString &name);        // to the top; an existing entry moves up
    void addAll(const QStringList &names); // entries of vanished files go first
    void remove(const QString &name);
    void clear();
    void removeObsolete();                // entries whose files no longer exist

private:
    void putFirst(const QString &name);
    void dropObsolete();
    void changed();

    QStringList m_items;
    bool m_storeLater = false;
    bool m_pending = false;
    QObject m_timerOwner; // a write still due is dropped with the list (the destructor writes it)
};
