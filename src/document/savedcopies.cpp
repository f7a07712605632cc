/*
 * Finds a document's saved copies on disk by their file names, and keeps a record file in the
 * autosave folder with one line per automatic copy: the copy's file name, a tab, the document name
 * and, after a second tab, a codec when one was given. The pattern of numbered names comes from
 * the names historyFileName and autosaveFileName give for copies 0 and 1. numberedFiles then lists
 * every file that fits it. recordAutosaveCopy and discardAutosaveCopy each read the whole record,
 * change one entry and write it all back, and autosaveCopiesToRecover uses the record to pair each
 * copy with its document.
 */
#include "document/savedcopies.h"

#include "document/documentnames.h"
#include "document/fileops.h"
#include "document/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <vector>

namespace {

SavedCopy copyAt(SavedCopy::Kind kind, const QString &path, int number)
{
    const QFileInfo fi(path);
    SavedCopy c;
    c.kind = kind;
    c.path = fi.absoluteFilePath();
    c.number = number;
    c.modified = fi.lastModified();
    c.size = fi.size();
    return c;
}

// Files in folder named prefix + number + suffix, with their numbers.
QList<QPair<QString, int>> numberedFiles(const QString &folder, const QString &prefix, const QString &suffix)
{
    QList<QPair<QString, int>> out;
    const QDir dir(folder);
    if (!dir.exists())
        return out;
    // The wildcard of entryList only narrows the listing; this anchored pattern then needs one to
    // four digits between prefix and suffix, so other names that fit the wildcard are skipped.
    const QRegularExpression re(QLatin1Char('^') + QRegularExpression::escape(prefix) + QStringLiteral("(\\d{1,4})") +
                                QRegularExpression::escape(suffix) + QLatin1Char('$'));
    const QStringList names = dir.entryList({prefix + u'*' + suffix}, QDir::Files | QDir::Hidden);
    for (const QString &n : names) {
        const QRegularExpressionMatch m = re.match(n);
        if (m.hasMatch())
            out.append({dir.filePath(n), m.captured(1).toInt()});
    }
    return out;
}

// Prefix and suffix of the names copy 0 and copy 1 share: the number stands between them.
std::pair<QString, QString> aroundNumber(const QString &copy0, const QString &copy1)
{
    // head stops at the first character where the two names differ, which is the number's single
    // digit; mid(head + 1) skips that digit. For "doc.0.h" and "doc.1.h", head is 4, giving "doc."
    // and ".h".
    qsizetype head = 0;
    while (head < copy0.size() && head < copy1.size() && copy0[head] == copy1[head])
        ++head;
    return {copy0.left(head), copy0.mid(head + 1)};
}

QString recordPath(const QString &autosaveFolder) { return QDir(autosaveFolder).filePath(QLatin1String(kAutosaveRecordFile)); }

// copy file name -> document name, and after a tab the encoding when one was chosen
QHash<QString, QString> readRecord(const QString &autosaveFolder)
{
    QHash<QString, QString> out;
    QFile f(recordPath(autosaveFolder));
    if (!f.open(QIODevice::ReadOnly))
        return out;
    const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        const qsizetype tab = line.indexOf(u'\t');
        // Lines with no tab, or that start with one, are dropped; the value keeps everything after
        // the first tab, so a codec stays joined to the document name.
        if (tab > 0)
            out.insert(line.left(tab), line.mid(tab + 1));
    }
    return out;
}

void writeRecord(const QString &autosaveFolder, const QHash<QString, QString> &record)
{
    QStringList keys = record.keys();
    keys.sort();
    QByteArray out;
    // Keys are sorted so the file comes out in the same order for the same entries.
    for (const QString &k : keys)
        if (QFileInfo::exists(QDir(autosaveFolder).filePath(k))) // entries of deleted copies go
            out += (k + u'\t' + record.value(k) + u'\n').toUtf8();
    writeFileBytes(recordPath(autosaveFolder), out); // a lost record only means fewer offers
}

} // namespace

QList<SavedCopy> savedCopiesOf(const QString &documentName, const QString &autosaveFolder)
{
    QList<SavedCopy> out;
    if (!isUntitledName(documentName)) {
        const auto [prefix, suffix] = aroundNumber(QFileInfo(historyFileName(documentName, 0)).fileName(),
                                                   QFileInfo(historyFileName(documentName, 1)).fileName());
        for (const auto &[path, n] : numberedFiles(QFileInfo(documentName).absolutePath(), prefix, suffix))
            out << copyAt(SavedCopy::Kind::History, path, n);
        const QString bak = bakFileName(documentName);
        if (QFileInfo(bak).isFile() && QFileInfo(bak) != QFileInfo(documentName))
            out << copyAt(SavedCopy::Kind::Backup, bak, -1);
    }
    const auto [prefix, suffix] = aroundNumber(QFileInfo(autosaveFileName(documentName, 0, autosaveFolder)).fileName(),
                                               QFileInfo(autosaveFileName(documentName, 1, autosaveFolder)).fileName());
    for (const auto &[path, n] : numberedFiles(autosaveFolder, prefix, suffix))
        out << copyAt(SavedCopy::Kind::Autosave, path, n);
    // Newest first; copies with equal times are ordered by number, so the backup copy (number -1)
    // goes after numbered copies written in the same second.
    std::stable_sort(out.begin(), out.end(), [](const SavedCopy &a, const SavedCopy &b) {
        if (a.modified != b.modified)
            return a.modified > b.modified;
        return a.number > b.number; // written in the same second: the higher number is the later
    });
    return out;
}

QString savedCopyKindName(SavedCopy::Kind kind)
{
    switch (kind) {
    case SavedCopy::Kind::History:
        return QStringLiteral("History");
    case SavedCopy::Kind::Backup:
        return QStringLiteral("Sicherung (.bak)");
    case SavedCopy::Kind::Autosave:
        return QStringLiteral("Autosave");
    }
    return {};
}

void recordAutosaveCopy(const QString &autosaveFolder, const QString &copyPath, const QString &documentName,
                        const QString &codec)
{
    // A name with a line break or tab cannot be recorded; its copies are then only found by hand.
    if (documentName.contains(u'\n') || documentName.contains(u'\t') || documentName.contains(u'\r'))
        return;
    QHash<QString, QString> record = readRecord(autosaveFolder);
    const QString key = QFileInfo(copyPath).fileName();
    const QString value = codec.isEmpty() ? documentName : documentName + u'\t' + codec;
    // An entry that is already there unchanged is not written again.
    if (record.value(key) == value)
        return;
    record.insert(key, value);
    writeRecord(autosaveFolder, record);
}

QList<StrayAutosave> autosaveCopiesToRecover(const QString &autosaveFolder)
{
    QList<StrayAutosave> out;
    const QHash<QString, QString> record = readRecord(autosaveFolder);
    const QDir dir(autosaveFolder);
    const QRegularExpression copyName(QStringLiteral("-auto\\.\\d+"));
    // QDir::Time lists the newest files first, and the result keeps that order.
    for (const QFileInfo &fi : dir.entryInfoList(QDir::Files | QDir::Hidden, QDir::Time)) {
        if (!fi.fileName().contains(copyName))
            continue;
        QString document = record.value(fi.fileName());
        QString codec;
        // The record's value is the document name, then a tab and the codec when one was recorded.
        if (const qsizetype tab = document.indexOf(u'\t'); tab >= 0) {
            codec = document.mid(tab + 1);
            document.truncate(tab);
        }
        if (document.isEmpty()) {
            // Untitled documents have no file to compare with; other unrecorded copies are
            // left to "Autosave öffnen".
            const QString base = fi.fileName().left(fi.fileName().indexOf(QLatin1String("-auto.")));
            if (!isUntitledName(base))
                continue;
            document = base;
        }
        StrayAutosave s;
        s.copyPath = fi.absoluteFilePath();
        s.documentName = document;
        s.codec = codec;
        const QFileInfo doc(document);
        s.documentExists = !isUntitledName(document) && doc.isFile();
        // A copy that is no newer than its existing document holds nothing the document lacks.
        if (s.documentExists && doc.lastModified() >= fi.lastModified())
            continue; // the document was saved after the copy was written
        s.modified = fi.lastModified();
        s.size = fi.size();
        out << s;
    }
    return out;
}

bool discardAutosaveCopy(const QString &autosaveFolder, const QString &copyPath)
{
    // A copy that is already gone counts as discarded; false comes back only when the file exists
    // and cannot be removed, and the record then stays as it was.
    if (QFileInfo::exists(copyPath) && !QFile::remove(copyPath))
        return false;
    QHash<QString, QString> record = readRecord(autosaveFolder);
    if (record.remove(QFileInfo(copyPath).fileName()) > 0)
        writeRecord(autosaveFolder, record);
    return true;
}
