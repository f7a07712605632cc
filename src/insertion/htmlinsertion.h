#pragma once

#include <QString>

// The HTML snippets the insertion commands put in place of the selection.

// "<tag>selection</tag>"; the whole entry, attributes included, is repeated in the closing tag.
QString tagPair(const QString &tag, const QString &selection);

// The target of a link or image for the chosen file. Relative: the path from the document's
// folder, with ".." steps into other branches; a file that shares no folder but the root
// with the document keeps its absolute path. Otherwise "file://" and the full name. Every
// backslash becomes "/"; for a link, "///" is reduced to "//" except in the "file:///" that
// starts an absolute path.
QString linkTarget(const QString &documentFile, const QString &chosenFile, bool relative, bool forLink);

// '<a href="target">...</a>' and '<img src="target" alt="...">'; a selection takes the place
// of the three dots.
QString linkText(const QString &target, const QString &selection);
QString imageTagText(const QString &target, const QString &selection);
