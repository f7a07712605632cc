#pragma once

#include "shell/xdgfiles.h"

#include <QString>

// File associations in the user's freedesktop.org files: a MIME type for the extension (the
// system's own when it has one for that glob, else a package of ours), a desktop entry for
// the type naming the program, and the default for the MIME type in mimeapps.list.
class Associations {
public:
    explicit Associations(XdgLocations where, ToolRunner runTool = runDesktopTool);

    // `program` is an executable, or a desktop entry (*.desktop) that then becomes the default
    // as it is. False with a German reason in *error; what was written before stays.
    bool registerExtension(const QString &ext, const QString &type, const QString &program, QString *error);
    // Removes exactly what registerExtension wrote for the extension and type; a default of
    // another program stays. Nothing to remove is no error.
    bool unregisterExtension(const QString &ext, const QString &type, QString *error);
    // Tells the desktop that associations changed (refreshes its caches when the tools exist).
    void notifyChanged();

    // ".xyz" for "xyz" and ".xyz"; empty for a text that is no extension.
    static QString normalizedExtension(const QString &ext);
    // The desktop entry id written for a type ("quillon-type-Quillon.desktop").
    static QString desktopIdForType(const QString &type);
    // The MIME type of our package for an extension ("text/x-quillon-xyz").
    static QString ownMimeType(const QString &ext);
    // The MIME type an extension is registered under: the system's for its glob, else ours.
    QString mimeTypeFor(const QString &ext) const;

    // Replaces the lookup of the system's MIME type for a glob (tests).
    std::function<QString(const QString &ext)> systemMimeType;

private:
    QString packagePath(const QString &ext) const;
    bool addToDefaults(const QString &mime, const QString &desktopId, QString *error);
    bool removeFromDefaults(const QString &mime, const QString &desktopId, QString *error);
    bool addMimeToEntry(const QString &type, const QString &program, const QString &mime, QString *error);
    bool removeMimeFromEntry(const QString &type, const QString &mime, QString *error);

    XdgLocations m_where;
    ToolRunner m_runTool;
};
