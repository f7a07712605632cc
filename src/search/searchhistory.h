#pragma once

#include <QString>
#include <QStringList>

// The histories of the search dialogs, stored as text files with one entry a line; an entry
// with line breaks is kept on its line in the escaped form of the settings file.
namespace SearchHistory {
// The lines of the file (UTF-8, or ANSI when not valid UTF-8); *ok false when it cannot be read.
QStringList read(const QString &fileName, bool *ok = nullptr);
bool write(const QString &fileName, const QStringList &entries);

// Most recent first: text is inserted at the top or moved there.
void moveToTop(QStringList &list, const QString &text);
// Sorted (case-insensitive, then by case) and without duplicates.
void addSorted(QStringList &list, const QString &text);
QStringList sortedUnique(QStringList list);
} // namespace SearchHistory
