#include "app/recentfiles.h"

#include "platform/registry.h"

#include <QFileInfo>

namespace {
const QString kKey = QStringLiteral("Software/Quillon/Letzte Dateien");

bool sameFile(const QString &a, const QString &b) { return a.compare(b, Qt::CaseSensitive) == 0; }
} // namespace

void RecentFiles::load()
{
    m_items = openRegistry()->value(kKey).toStringList();
    while (m_items.size() > MaxEntries)
        m_items.removeLast();
}

void RecentFiles::save() const
{
    auto reg = openRegistry();
    reg->setValue(kKey, m_items);
    reg->sync();
}

void RecentFiles::add(const QString &name)
{
    if (name.isEmpty())
        return;
    remove(name);
    m_items.prepend(name);
    while (m_items.size() > MaxEntries)
        m_items.removeLast();
    save();
}

void RecentFiles::remove(const QString &name)
{
    m_items.removeIf([&](const QString &s) { return sameFile(s, name); });
    save();
}

void RecentFiles::clear()
{
    m_items.clear();
    save();
}

void RecentFiles::removeObsolete()
{
    m_items.removeIf([](const QString &s) { return !QFileInfo::exists(s); });
    save();
}
