/*
 * Helpers that make an existing file owner-writable and return a file name's last extension.
 */
#include "document/fileops.h"

#include <QFile>
#include <QFileInfo>

void clearFileAttributes(const QString &name)
{
    QFile f(name);
    if (!f.exists())
        return;
    const QFileDevice::Permissions p = f.permissions();
    if (!(p & QFileDevice::WriteOwner))
        f.setPermissions(p | QFileDevice::WriteOwner);
}

QString extractFileExt(const QString &name)
{
    const QString file = QFileInfo(name).fileName();
    // Only the file name is searched: "a.d/c" gives empty, "x.tar.gz" gives ".gz".
    const qsizetype dot = file.lastIndexOf(u'.');
    return dot < 0 ? QString() : file.mid(dot);
}
