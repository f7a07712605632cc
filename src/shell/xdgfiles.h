#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

// The user's freedesktop.org folders the shell integration writes to. Every path comes from
// the environment when it is set, so tests run in a temporary home.
struct XdgLocations {
    QString dataHome;   // $XDG_DATA_HOME or ~/.local/share
    QString configHome; // $XDG_CONFIG_HOME or ~/.config
    QString desktop;    // the user's desktop folder; empty when unknown

    static XdgLocations current();
    QString applications() const { return dataHome + QStringLiteral("/applications"); }
    QString mimePackages() const { return dataHome + QStringLiteral("/mime/packages"); }
    QString thumbnailers() const { return dataHome + QStringLiteral("/thumbnailers"); }
    QString mimeAppsList() const { return configHome + QStringLiteral("/mimeapps.list"); }
};

// The Exec value of a desktop entry that starts `program` with `arguments` appended
// (field codes such as "%F" are passed through). The program path is quoted and escaped by
// the rules of desktop entries, so blanks, quotes, "$" or "%" in it stay one literal argument.
QString desktopExecLine(const QString &program, const QString &arguments);

// A desktop entry from the program's template with Exec and TryExec pointing at `program`.
QByteArray programDesktopEntry(const QString &program);
// The MimeType list of the program's template.
QStringList programMimeTypes();

// Reads the value of `key` in group `group` of a desktop or list file's text; empty if none.
QString desktopValue(const QByteArray &text, const QString &group, const QString &key);
// Sets (or with an empty value removes) `key` in `group`, adding the group when missing;
// every other line stays as it was.
QByteArray setDesktopValue(const QByteArray &text, const QString &group, const QString &key, const QString &value);

// Writes a file through a temporary file and rename, creating its folder; `executable`
// marks it executable for its owner. False with a German reason when it fails.
bool writeUserFile(const QString &path, const QByteArray &content, bool executable, QString *error);

// Runs a helper program of the desktop (update-mime-database, ...) with arguments and no
// shell when it is installed; its absence is no error. Tests replace the runner.
using ToolRunner = std::function<void(const QString &tool, const QStringList &arguments)>;
void runDesktopTool(const QString &tool, const QStringList &arguments);
