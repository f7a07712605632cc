/*
 * Loads and saves dialog history lists as text files with one entry per line, and keeps the lists
 * ordered in memory. read decodes the file, folds CR LF to LF, splits the lines and unescapes each
 * one. write escapes each entry and ends every line with CR LF, so entries with breaks round-trip.
 */
#include "search/searchhistory.h"

#include "platform/codepages.h"
#include "platform/lineescape.h"

#include <QFile>
#include <QSaveFile>
#include <algorithm>

namespace SearchHistory {
QStringList read(const QString &fileName, bool *ok)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        if (ok) *ok = false;
        return {};
    }
    const QByteArray data = f.readAll();
    if (ok) *ok = f.error() == QFileDevice::NoError;
    QString text = CodePages::decodeUtf8OrAnsi(data);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList lines = text.split(u'\n');
    // The final CR LF written by write leaves an empty last piece, which is dropped so that it
    // does not become an entry.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString &l : lines)
        l = LineEscape::unescape(l);
    return lines;
}

bool write(const QString &fileName, const QStringList &entries)
{
    QSaveFile f(fileName);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QByteArray data;
    for (const QString &e : entries)
        data += LineEscape::escape(e).toUtf8() + "\r\n";
    f.write(data);
    // QSaveFile replaces the target only on commit, so a failed write leaves the old file in
    // place.
    return f.commit();
}

void moveToTop(QStringList &list, const QString &text)
{
    if (text.isEmpty())
        return;
    list.removeAll(text);
    list.prepend(text);
}

namespace {
bool lessEntry(const QString &a, const QString &b)
{
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    // Strings equal apart from case fall back to case-sensitive order, for example "A" before "a",
    // so the order is total.
    return c != 0 ? c < 0 : a < b;
}
} // namespace

void addSorted(QStringList &list, const QString &text)
{
    if (text.isEmpty() || list.contains(text))
        return;
    // lower_bound needs the list to be sorted by lessEntry already, as sortedUnique leaves it.
    list.insert(std::lower_bound(list.begin(), list.end(), text, lessEntry), text);
}

QStringList sortedUnique(QStringList list)
{
    std::sort(list.begin(), list.end(), lessEntry);
    // unique removes only adjacent duplicates; the sort makes equal strings adjacent.
    list.erase(std::unique(list.begin(), list.end()), list.end());
    list.removeAll(QString());
    return list;
}
} // namespace SearchHistory
