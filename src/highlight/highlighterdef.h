#pragma once

#include <QString>
#include <QStringList>

class QObject;
class GeneralHighlighter;

// Definition files (".def"): one user-defined language per file, an INI file.

// The file the writers and the reader address; each read and each header write sets it.
QString currentDefinitionFile();

// Reads a definition file into a new general highlighter owned by `owner`. A missing or
// unreadable file gives the defaults. `extension` receives "Erweiterung".
GeneralHighlighter *readHighlighterDefinition(const QString &fileName, QObject *owner = nullptr,
                                          QString *extension = nullptr);

// Each writer opens the current file, changes its keys and writes it whole; false (and a
// German reason in `error` when given) when the file could not be written.
bool writeDefinitionHeader(const QString &fileName, const QString &languageName, const QString &filter,
                           const QString &extension, QString *error = nullptr);
bool writeDefinitionOptions(bool detectPreprocessor, bool multiLineStrings, int stringDelim, QString *error = nullptr);
bool writeDefinitionList(const QString &section, const QStringList &list, QString *error = nullptr);
bool writeDefinitionComments(bool ansi, bool c, bool cpp, bool basic, bool pascal, bool assembler,
                             QString *error = nullptr);

// Writes a whole highlighter the way the definition form saves it.
bool writeHighlighterDefinition(const QString &fileName, const GeneralHighlighter &h, const QString &extension,
                                QString *error = nullptr);

// Normalises the lines of a word-list editor: splits at blanks and commas and drops empty lines.
void splitWordList(QStringList &lines);
