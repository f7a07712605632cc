/*
 * Writes the per-user files that hook the program into the desktop: launchers on the desktop and
 * in the applications menu, "send to" entries for Nautilus scripts and Dolphin service menus,
 * text/html in the menu entry, and a thumbnailer entry. File names come from the program's base
 * name. The boolean functions pass error text back through writeUserFile, while the thumbnailer
 * functions return 0 or an errno value.
 */
#include "shell/links.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

namespace {

const QString kEntryGroup = QStringLiteral("Desktop Entry");

QString programEntryPath(const XdgLocations &where, const QString &program)
{
    // "/usr/bin/quillon" gives "quillon.desktop" in the applications folder; the menu link and
    // addAsHtmlEditor share this file.
    return where.applications() + u'/' + QFileInfo(program).completeBaseName() + QStringLiteral(".desktop");
}

// A single-quoted word for /bin/sh.
QByteArray shellQuoted(const QString &s)
{
    QByteArray q = s.toUtf8();
    // Each ' closes the quote, adds an escaped one and reopens it, so it's becomes 'it'\''s'.
    q.replace('\'', "'\\''");
    return '\'' + q + '\'';
}

QByteArray dolphinServiceMenu(const QString &program)
{
    QByteArray text = "[Desktop Entry]\nType=Service\nX-KDE-ServiceTypes=KonqPopupMenu/Plugin\n"
                      "MimeType=text/plain;application/octet-stream;\nActions=openWithQuillon;\n\n"
                      "[Desktop Action openWithQuillon]\nName=Quillon\nName[de]=Mit Quillon öffnen\nIcon=quillon\n";
    return setDesktopValue(text, QStringLiteral("Desktop Action openWithQuillon"), QStringLiteral("Exec"),
                           desktopExecLine(program, QStringLiteral("%F")));
}

// A failure with errno still 0 reports EIO, so no failure can read as 0, which callers take as
// success.
int lastErrno() { return errno != 0 ? errno : EIO; }

} // namespace

bool createShellLink(LinkKind kind, const XdgLocations &where, const QString &program, QString *error, int *made)
{
    // Reset first so that every early return reports 0 links made.
    if (made)
        *made = 0;
    const QString base = QFileInfo(program).completeBaseName();
    switch (kind) {
    case LinkKind::Desktop:
        if (where.desktop.isEmpty())
            return true; // no desktop folder known: nothing to make
        if (!writeUserFile(where.desktop + u'/' + base + QStringLiteral(".desktop"), programDesktopEntry(program), true,
                           error))
            return false;
        break;
    case LinkKind::ProgramMenu:
        if (!writeUserFile(programEntryPath(where, program), programDesktopEntry(program), false, error))
            return false;
        break;
    case LinkKind::SendTo: {
        // Only the file managers the user has: their folders exist.
        const QString nautilus = where.dataHome + QStringLiteral("/nautilus/scripts");
        const QString dolphin = where.dataHome + QStringLiteral("/kio/servicemenus");
        int count = 0;
        if (QFileInfo(nautilus).isDir()) {
            // Passes every selected file after '--', and exec replaces the shell process.
            const QByteArray script = "#!/bin/sh\n# Opens the selected files in Quillon.\nexec " + shellQuoted(program)
                                      + " -- \"$@\"\n";
            if (!writeUserFile(nautilus + QStringLiteral("/Quillon"), script, true, error))
                return false;
            ++count;
        }
        if (QFileInfo(dolphin).isDir()) {
            if (!writeUserFile(dolphin + u'/' + base + QStringLiteral(".desktop"), dolphinServiceMenu(program), true,
                               error))
                return false;
            ++count;
        }
        // SendTo returns here with 0, 1 or 2, never reaching the count of 1 below.
        if (made)
            *made = count;
        return true;
    }
    }
    if (made)
        *made = 1;
    return true;
}

bool addAsHtmlEditor(const XdgLocations &where, const QString &program, QString *error)
{
    const QString path = programEntryPath(where, program);
    QFile f(path);
    // An existing menu entry is edited so its other MIME types stay; otherwise a fresh entry is
    // started.
    QByteArray text = f.open(QIODevice::ReadOnly) ? f.readAll() : programDesktopEntry(program);
    f.close();
    QStringList mimes = desktopValue(text, kEntryGroup, QStringLiteral("MimeType")).split(u';', Qt::SkipEmptyParts);
    if (!mimes.contains(QLatin1String("text/html")))
        mimes << QStringLiteral("text/html");
    text = setDesktopValue(text, kEntryGroup, QStringLiteral("MimeType"), mimes.join(u';') + u';');
    return writeUserFile(path, text, false, error);
}

QString thumbnailerPath(const XdgLocations &where) { return where.thumbnailers() + QStringLiteral("/quillon.thumbnailer"); }

int installThumbnailer(const XdgLocations &where, const QString &program)
{
    QStringList mimes = programMimeTypes();
    mimes.removeAll(QStringLiteral("text/html")); // browsers and others draw those better
    QByteArray text = "[Thumbnailer Entry]\n";
    text = setDesktopValue(text, QStringLiteral("Thumbnailer Entry"), QStringLiteral("TryExec"), program);
    text = setDesktopValue(text, QStringLiteral("Thumbnailer Entry"), QStringLiteral("Exec"),
                           desktopExecLine(program, QStringLiteral("--thumbnail %i %o %s")));
    text = setDesktopValue(text, QStringLiteral("Thumbnailer Entry"), QStringLiteral("MimeType"), mimes.join(u';') + u';');
    // errno is cleared so a stale value from earlier calls cannot be reported; writeUserFile's
    // error text is dropped.
    errno = 0;
    QString error;
    return writeUserFile(thumbnailerPath(where), text, false, &error) ? 0 : lastErrno();
}

int removeThumbnailer(const XdgLocations &where)
{
    const QString path = thumbnailerPath(where);
    // A missing file counts as removed, so removing twice is no failure.
    if (!QFileInfo::exists(path))
        return 0;
    errno = 0;
    return QFile::remove(path) ? 0 : lastErrno();
}
