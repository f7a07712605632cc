/*
 * Keeps a document's file name, stamp, format, modified flag and two copy counters, and turns them
 * into names and writes through documentnames and writeTextFile. The counters only move here: a
 * history copy counts up after it is written, an automatic copy when its name is taken, and both
 * drop to 0 once an untitled document's old copies are deleted.
 */
#include "document/document.h"

#include "document/documentnames.h"

#include <QFileInfo>

bool Document::isUntitled() const { return isUntitledName(m_fileName); }

QString Document::untitledName(int number, const QString &extension)
{
    // Example: number 3 with ".txt" gives "Unbenannt3.txt"; with no extension it gives
    // "Unbenannt3".
    return QStringLiteral("Unbenannt") + QString::number(number) + extension;
}

bool Document::takeFileStampFromDisk()
{
    const QFileInfo fi(m_fileName);
    if (!fi.exists())
        return false;
    m_fileStamp = fi.lastModified();
    return true;
}

bool Document::write(const QString &name, QByteArrayView utf8, QString *error)
{
    return writeTextFile(name, utf8, m_format, error);
}

bool Document::writeCopy(const QString &name, QByteArrayView utf8, QString *error) const
{
    // The local copy takes whatever writeTextFile changes in the format, so m_format stays as it
    // was.
    TextFormat format = m_format;
    return writeTextFile(name, utf8, format, error);
}

QString Document::historyCopyName() const { return historyFileName(m_fileName, m_backupNumber); }

QString Document::takeAutosaveName(const QString &autosaveFolder)
{
    // Post-increment: the first call uses copy 0, the next 1, and so on until dropAutosaveCopies
    // resets the count.
    return autosaveFileName(m_fileName, m_autosaveNumber++, autosaveFolder);
}

void Document::dropAutosaveCopies(const QString &autosaveFolder)
{
    deleteAutosaveFiles(m_fileName, autosaveFolder);
    m_autosaveNumber = 0;
}

void Document::forgetUntitledCopies(const QString &oldName, const QString &autosaveFolder)
{
    // Copies are named after the old name, so only an untitled old name leaves copies that nothing
    // would find again.
    if (!isUntitledName(oldName))
        return;
    deleteAutosaveFiles(oldName, autosaveFolder);
    deleteHistoryFiles(oldName);
    m_autosaveNumber = 0;
    m_backupNumber = 0;
}
