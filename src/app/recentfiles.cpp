/*
 * Keeps the recent-files list in memory and reads and writes it under one registry key. Every
 * change passes through putFirst or dropObsolete, then changed(), which writes at once or, after
 * storeLater, schedules one write 500 ms later; m_pending makes further changes share that write,
 * and the destructor stores one still due.
 */
#include "app/recentfiles.h"

#include "platform/registry.h"

#include <QFileInfo>
#include <QTimer>

namespace {
const QString kKey = QStringLiteral("Software/Quillon/Letzte Dateien");

// Case-sensitive, so "/a/X" and "/a/x" are two entries.
bool sameFile(const QString &a, const QString &b) { return a.compare(b, Qt::CaseSensitive) == 0; }
} // namespace

void RecentFiles::load()
{
    m_items = openRegistry()->value(kKey).toStringList();
    // A stored list longer than MaxEntries keeps its first ten entries.
    while (m_items.size() > MaxEntries)
        m_items.removeLast();
}

RecentFiles::~RecentFiles()
{
    if (m_pending)
        save();
}

void RecentFiles::save() const
{
    auto reg = openRegistry();
    reg->setValue(kKey, m_items);
    reg->sync();
}

void RecentFiles::changed()
{
    if (!m_storeLater) {
        save();
        return;
    }
    if (m_pending)
        return;
    m_pending = true;
    // The timer belongs to m_timerOwner, so it dies with the list and the lambda never runs on a
    // destroyed object.
    QTimer::singleShot(500, &m_timerOwner, [this] {
        m_pending = false;
        save();
    });
}

void RecentFiles::putFirst(const QString &name)
{
    if (name.isEmpty())
        return;
    // An existing entry moves up: [b, a] with a put first gives [a, b], never a duplicate.
    m_items.removeIf([&](const QString &s) { return sameFile(s, name); });
    m_items.prepend(name);
    while (m_items.size() > MaxEntries)
        m_items.removeLast();
}

void RecentFiles::dropObsolete()
{
    m_items.removeIf([](const QString &s) { return !QFileInfo::exists(s); });
}

void RecentFiles::add(const QString &name)
{
    putFirst(name);
    changed();
}

void RecentFiles::addAll(const QStringList &names)
{
    dropObsolete();
    // Each name goes on top in turn, so the last ends first: {x, y} gives [y, x, …].
    for (const QString &n : names)
        putFirst(n);
    changed();
}

void RecentFiles::remove(const QString &name)
{
    m_items.removeIf([&](const QString &s) { return sameFile(s, name); });
    changed();
}

void RecentFiles::clear()
{
    m_items.clear();
    changed();
}

void RecentFiles::removeObsolete()
{
    dropObsolete();
    changed();
}
