#pragma once

#include <QStringList>

// The list of recently used files: at most ten entries, newest first, kept in the per-user
// store under "Software/Quillon", value "Letzte Dateien".
class RecentFiles {
public:
    static constexpr int MaxEntries = 10;

    void load();
    void save() const;

    const QStringList &items() const { return m_items; }
    void add(const QString &name);        // to the top; an existing entry moves up
    void remove(const QString &name);
    void clear();
    void removeObsolete();                // entries whose files no longer exist

private:
    QStringList m_items;
};
