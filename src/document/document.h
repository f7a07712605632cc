#pragma once

#include "document/textfile.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QString>

// One document apart from its text: the file it belongs to, how that file is encoded, the
// numbers of the copies written for it and whether it has unsaved changes. The text lives in
// the editor; the window mirrors the editor's modified flag here. A new document has no file
// name until it gets one (an untitled name, see untitledName) and is ANSI with CR LF.
class Document {
public:
    const QString &fileName() const { return m_fileName; }
    void setFileName(const QString &name) { m_fileName = name; }
    // Untitled documents have never been saved: saving asks for a name.
    bool isUntitled() const;
    // The name of new document number n: "Unbenannt<n>" plus the extension (with its dot).
    static QString untitledName(int number, const QString &extension = QString());

    // Time stamp of the file when last loaded or saved; invalid until then.
    const QDateTime &fileStamp() const { return m_fileStamp; }
    void setFileStamp(const QDateTime &stamp) { m_fileStamp = stamp; }
    // Takes the stamp from the file on disk; a missing file leaves it as it is (false).
    bool takeFileStampFromDisk();

    // Encoding, byte-order mark and line-break style, as found when the file was read.
    const TextFormat &format() const { return m_format; }
    void setFormat(const TextFormat &format) { m_format = format; }
    void setLineBreak(TextFormat::LineBreak style) { m_format.lineBreak = style; }
    // Writes utf8 in the document's format (see writeTextFile: text that ANSI cannot hold turns
    // the document into UTF-8 with BOM). writeCopy leaves the document's format as it is.
    bool write(const QString &name, QByteArrayView utf8, QString *error = nullptr);
    bool writeCopy(const QString &name, QByteArrayView utf8, QString *error = nullptr) const;

    bool isModified() const { return m_modified; }
    void setModified(bool modified) { m_modified = modified; }

    // Numbered copies. History copies (name.<n>.ext beside the file) count up with every save
    // that wrote one; automatic copies (name-auto.<n>.ext in the autosave folder) with every
    // tick. Both restart at 0 when the document gets its first real name.
    int backupNumber() const { return m_backupNumber; }
    int autosaveNumber() const { return m_autosaveNumber; }
    QString historyCopyName() const;
    void historyCopyWritten() { ++m_backupNumber; }
    // The name for the next automatic copy; the number after it is taken by the next call.
    QString takeAutosaveName(const QString &autosaveFolder);
    // Deletes the automatic copies and starts their numbers again (a save made them stale).
    void dropAutosaveCopies(const QString &autosaveFolder);
    // After a document called oldName got a new name: if oldName was untitled, its copies are
    // deleted and both numbers restart.
    void forgetUntitledCopies(const QString &oldName, const QString &autosaveFolder);

private:
    QString m_fileName;
    QDateTime m_fileStamp;
    TextFormat m_format;
    bool m_modified = false;
    int m_backupNumber = 0;
    int m_autosaveNumber = 0;
};
