/*
 * Finds the user's XDG data, config and desktop folders, and edits desktop-entry style text as
 * bytes, line by line. current() reads environment variables with home-based fallbacks, then the
 * desktop line of user-dirs.dirs, then Qt's desktop location. programDesktopEntry loads the
 * bundled template and sets Exec and TryExec through setDesktopValue, which shares its group scan
 * with desktopValue. writeUserFile and runDesktopTool are the steps that touch the disk and other
 * processes.
 */
#include "shell/xdgfiles.h"

#include "document/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

QString envOr(const char *name, const QString &fallback)
{
    const QString v = qEnvironmentVariable(name);
    // An unset variable gives an empty string, which is not absolute; relative values are likewise
    // ignored and the fallback is used.
    return QDir::isAbsolutePath(v) ? QDir::cleanPath(v) : fallback;
}

// The user's desktop folder as xdg-user-dirs records it, read from user-dirs.dirs.
QString desktopFromUserDirs(const QString &configHome, const QString &home)
{
    QFile f(configHome + QStringLiteral("/user-dirs.dirs"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    while (!f.atEnd()) {
        // Each line is trimmed, so indented lines and CR LF endings still match; comment lines
        // fail the prefix test.
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        if (!line.startsWith(QLatin1String("XDG_DESKTOP_DIR=")))
            continue;
        // 16 is the length of "XDG_DESKTOP_DIR="; e.g. "$HOME/Desktop" with home /home/u ends as
        // /home/u/Desktop.
        QString v = line.mid(16);
        if (v.size() >= 2 && v.startsWith(u'"') && v.endsWith(u'"'))
            v = v.mid(1, v.size() - 2);
        v.replace(QLatin1String("$HOME"), home);
        // The first matching line decides; a value still relative after substitution yields empty,
        // so current() falls back to Qt's location.
        return QDir::isAbsolutePath(v) ? QDir::cleanPath(v) : QString();
    }
    return {};
}

// The closing bracket is tested on the trimmed line, but the opening one is not, so callers pass
// lines they have already trimmed.
bool isGroupLine(const QByteArray &line) { return line.startsWith('[') && line.trimmed().endsWith(']'); }

} // namespace

XdgLocations XdgLocations::current()
{
    const QString home = QDir::homePath();
    XdgLocations x;
    x.dataHome = envOr("XDG_DATA_HOME", home + QStringLiteral("/.local/share"));
    x.configHome = envOr("XDG_CONFIG_HOME", home + QStringLiteral("/.config"));
    x.desktop = desktopFromUserDirs(x.configHome, home);
    if (x.desktop.isEmpty())
        x.desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    return x;
}

QString desktopExecLine(const QString &program, const QString &arguments)
{
    // Quoting inside Exec: backslash before '"', '`', '$' and '\'; then the general string
    // escape of the file doubles every backslash; '%' is written as "%%".
    QString quoted;
    for (const QChar c : program) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    // Doubling must follow the Exec escapes so their backslashes are doubled too; e.g. /x/$y
    // becomes /x/\$y in the loop, then /x/\\$y here.
    quoted.replace(u'\\', QLatin1String("\\\\"));
    quoted.replace(u'%', QLatin1String("%%"));
    // The newline escape comes after doubling, so its own backslash stays single.
    quoted.replace(u'\n', QLatin1String("\\n"));
    QString line = u'"' + quoted + u'"';
    if (!arguments.isEmpty())
        line += u' ' + arguments;
    return line;
}

QByteArray programDesktopEntry(const QString &program)
{
    QFile f(QStringLiteral(":/shell/quillon.desktop"));
    // When the resource cannot be opened, a minimal entry with group, type and name is used, so
    // Exec and TryExec always have a group to go into.
    QByteArray text = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("[Desktop Entry]\nType=Application\nName=Quillon\n");
    const QString group = QStringLiteral("Desktop Entry");
    // %F is appended after quoting, so it stays a field code for the list of files.
    text = setDesktopValue(text, group, QStringLiteral("Exec"), desktopExecLine(program, QStringLiteral("%F")));
    // TryExec takes a plain path: only the general escapes apply.
    QString tryExec = program;
    tryExec.replace(u'\\', QLatin1String("\\\\")).replace(u'\n', QLatin1String("\\n"));
    text = setDesktopValue(text, group, QStringLiteral("TryExec"), tryExec);
    return text;
}

QStringList programMimeTypes()
{
    QFile f(QStringLiteral(":/shell/quillon.desktop"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Empty parts, such as the one after the closing semicolon of a MimeType list, are dropped.
    return desktopValue(f.readAll(), QStringLiteral("Desktop Entry"), QStringLiteral("MimeType"))
        .split(u';', Qt::SkipEmptyParts);
}

QString desktopValue(const QByteArray &text, const QString &group, const QString &key)
{
    const QByteArray header = '[' + group.toUtf8() + ']';
    const QByteArray prefix = key.toUtf8();
    bool inGroup = false;
    for (const QByteArray &raw : text.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (isGroupLine(line)) {
            inGroup = line == header;
            continue;
        }
        // "Name[de]=x" also starts with "Name", so the remaining text must begin with '=' before
        // the value is taken.
        if (!inGroup || !line.startsWith(prefix))
            continue;
        const QByteArray rest = line.mid(prefix.size()).trimmed();
        // The first matching line in the group wins.
        if (rest.startsWith('='))
            return QString::fromUtf8(rest.mid(1).trimmed());
    }
    return {};
}

QByteArray setDesktopValue(const QByteArray &text, const QString &group, const QString &key, const QString &value)
{
    const QByteArray header = '[' + group.toUtf8() + ']';
    const QByteArray prefix = key.toUtf8();
    const QByteArray newLine = prefix + '=' + value.toUtf8();
    QList<QByteArray> lines = text.split('\n');
    // The final newline leaves an empty last piece; it is removed here and restored by the
    // trailing '\n' of each join below.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    qsizetype groupAt = -1, groupEnd = lines.size();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        if (isGroupLine(line)) {
            // The first group header after the found one ends the scan; a repeated header of the
            // same group is never looked at.
            if (groupAt >= 0) {
                groupEnd = i;
                break;
            }
            if (line == header)
                groupAt = i;
        }
    }
    // Removing a key from a missing group changes nothing; otherwise the group is appended, after
    // a blank line when the text does not already end in one.
    if (groupAt < 0) {
        if (value.isEmpty())
            return text;
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines << QByteArray();
        lines << header << newLine;
        return lines.join('\n') + '\n';
    }
    for (qsizetype i = groupAt + 1; i < groupEnd; ++i) {
        const QByteArray line = lines[i].trimmed();
        // Only the first matching key line in the group is replaced or removed.
        if (line.startsWith(prefix) && line.mid(prefix.size()).trimmed().startsWith('=')) {
            if (value.isEmpty())
                lines.removeAt(i);
            else
                lines[i] = newLine;
            return lines.join('\n') + '\n';
        }
    }
    if (value.isEmpty())
        return text;
    // After the group's last non-empty line, so a blank line before the next group stays.
    qsizetype at = groupEnd;
    // Example: header at 0, "A=1" at 1, an empty line at 2 and "[Other]" at 3 give groupEnd 3; at
    // steps back to 2, so the new line lands before the blank line.
    while (at > groupAt + 1 && lines[at - 1].trimmed().isEmpty())
        --at;
    lines.insert(at, newLine);
    return lines.join('\n') + '\n';
}

bool writeUserFile(const QString &path, const QByteArray &content, bool executable, QString *error)
{
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath())) {
        if (error)
            *error = QStringLiteral("Der Ordner %1 kann nicht angelegt werden.").arg(info.absolutePath());
        return false;
    }
    if (!writeFileBytes(path, content, error))
        return false;
    // The existing permission bits are kept and only execute bits are added.
    if (executable
        && !QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner | QFileDevice::ExeUser)) {
        if (error)
            *error = QStringLiteral("%1 kann nicht ausführbar gemacht werden.").arg(path);
        return false;
    }
    return true;
}

void runDesktopTool(const QString &tool, const QStringList &arguments)
{
    const QString path = QStandardPaths::findExecutable(tool);
    // Nothing is reported back: not a missing tool, a failed start or an exit status.
    if (path.isEmpty())
        return;
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(path, arguments);
    // Waits up to 5 s for the start and 30 s for the end, blocking the caller meanwhile; the
    // merged output is never read.
    if (p.waitForStarted(5000))
        p.waitForFinished(30000);
}
