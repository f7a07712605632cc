#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

class IniFile;

// An entry of the program list is "<extension> <command>"; the command is the program, blanks
// and parameters with placeholders, and a "#" anywhere in it keeps substituted values apart
// from the word splitting of the parameters.

struct Placeholder {
    char letter;          // the placeholder is "%" + letter
    const char *variable; // the environment variable the started program gets
};

// The eight placeholders in the order they are replaced.
inline constexpr Placeholder kPlaceholders[] = {
    {'l', "longname"},  {'e', "longnamewithoutext"}, {'f', "shortname"}, {'s', "shortnamewithoutext"},
    {'v', "pathname"},  {'d', "drive"},              {'p', "pathonly"},  {'r', "relativepath"},
};

// The values of the placeholders for a file, in the order of kPlaceholders. Folders end with
// "/"; there are no drives, so "%d" is empty. The relative path is taken from currentFolder.
QStringList placeholderValues(const QString &fileName, const QString &currentFolder);

// The extension of a file name with its dot, lower-cased; empty when the name has none.
QString fileExtension(const QString &fileName);

QString entryExtension(const QString &entry); // the text before the first blank
QString entryCommand(const QString &entry);   // the text after the first blank

// The first entry whose text begins with the extension (".c" also finds ".cpp"; an empty
// extension finds the first entry), or -1.
int findProgramEntry(const QStringList &entries, const QString &extension);

// What to start for a file: a program and its arguments, never a command line for a shell.
struct ExternalCommand {
    QString execute;        // the command up to its first "%", trimmed, as the status line shows it
    QString program;        // the first word; empty when the command has no "%"
    QStringList arguments;
    QString workingFolder;  // the program's folder with "/", empty for a program found on the path
    QList<QPair<QString, QString>> environment; // the placeholders' variables and values
};

// Builds the command for a file from the entries. A command without "%" starts nothing.
// Otherwise the command is split into words first (the first word is the program) and the
// placeholders replaced inside each word, so a value stays one argument whatever it holds;
// with "#" the values are put in first and the result split. Each placeholder replaces only
// its first occurrence; substituted values are not scanned again. No entry for the
// extension: std::nullopt and the German message in *error.
std::optional<ExternalCommand> buildCommandLine(const QStringList &entries, const QString &fileName,
                                                const QString &currentFolder, QString *error);

// The list in section "Einstellungen": "DateiAnzahl", "Dateiendung<i>", "Application<i>".
// Reading stops at the first entry that is missing.
QStringList readProgramEntries(const IniFile &ini);
void writeProgramEntries(IniFile &ini, const QStringList &entries);
