#pragma once

#include "shell/xdgfiles.h"

#include <QString>

// Where "Verknüpfungen anlegen" puts a link to the program.
enum class LinkKind { Desktop, ProgramMenu, SendTo };

// Makes a link of that kind to `program`: a desktop entry on the desktop (executable) or in
// the applications menu, or the file managers' "send to" entries (a Nautilus script and a
// Dolphin service menu) in those of their folders that exist. A link of the same name is
// replaced. False with a German reason when a folder cannot be written; *made counts files.
bool createShellLink(LinkKind kind, const XdgLocations &where, const QString &program, QString *error,
                     int *made = nullptr);

// Offers the program for HTML files: text/html joins the MimeType list of the program's
// entry in the applications menu, without making it the default.
bool addAsHtmlEditor(const XdgLocations &where, const QString &program, QString *error);

// The desktop's counterpart of a preview handler: a thumbnailer entry that runs
// "program --thumbnail %i %o %s" for the text types the program handles. The result is 0 or
// the errno of the failure.
int installThumbnailer(const XdgLocations &where, const QString &program);
int removeThumbnailer(const XdgLocations &where);
QString thumbnailerPath(const XdgLocations &where);
