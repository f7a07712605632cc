#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// The copies the program keeps of a document (history copies beside it, its .bak copy,
// automatic copies in the autosave folder) found on disk, and the record that tells which
// document an automatic copy belongs to.

struct SavedCopy {
    enum class Kind { History, Backup, Autosave };
    Kind kind = Kind::History;
    QString path;
    int number = -1; // history and automatic copies
    QDateTime modified;
    qint64 size = 0;
};

// Every copy of the document on disk, newest first. History and automatic copies are found
// by their names, so copies after a gap in the numbers are listed too.
QList<SavedCopy> savedCopiesOf(const QString &documentName, const QString &autosaveFolder);
// "History", "Sicherung (.bak)", "Autosave"
QString savedCopyKindName(SavedCopy::Kind kind);

// The autosave folder keeps a small record of which document each automatic copy belongs to,
// since a copy's own name holds only the document's file name.
constexpr char kAutosaveRecordFile[] = "quillon-autosave-record.txt";
// codec: the encoding the copy was written in when the user chose one by hand (else empty).
void recordAutosaveCopy(const QString &autosaveFolder, const QString &copyPath, const QString &documentName,
                        const QString &codec = QString());

// An automatic copy left from an earlier run that may hold text the user never saved: newer
// than its document, or its document is gone (an untitled document never had one).
struct StrayAutosave {
    QString copyPath;
    QString documentName; // as recorded; "Unbenannt<n>" for untitled documents
    QString codec;        // as recorded; empty: found by reading
    bool documentExists = false;
    QDateTime modified;
    qint64 size = 0;
};
QList<StrayAutosave> autosaveCopiesToRecover(const QString &autosaveFolder);
// Deletes an automatic copy and its record entry; false when the file stays.
bool discardAutosaveCopy(const QString &autosaveFolder, const QString &copyPath);
