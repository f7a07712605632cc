#pragma once

#include "print/styledtext.h"

#include <QByteArray>
#include <QString>

// The three export formats, written from the styled text as the editor shows it.

// "Source Datei : <name without folder> generiert von Quillon"
QString exportTitle(const QString &documentName);
// The name with its extension replaced by ext (with its dot), or ext appended when it has none;
// both kinds of folder separators end the extension search.
QString withExtension(const QString &name, const QString &ext);

// A complete HTML document (UTF-8): the title, one CSS class per style, the text in a <pre>.
QString htmlDocument(const StyledText &styled, const QString &title);
// An RTF document (7-bit): a colour table of the styles' colours, \uN escapes for other characters.
QByteArray rtfDocument(const StyledText &styled);
// A LaTeX document (UTF-8) that keeps blanks and line breaks; TeX's special characters escaped,
// tabs expanded.
QString texDocument(const StyledText &styled);
