#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class IniFile;

// Checks of the settings file against damage, and the guarded write every settings
// writer goes through.

// What is wrong with the bytes of a settings file; empty when they read as a plain INI file.
// Binary bytes, lines that are neither section, key, comment nor blank, and a last line
// without its line break (a cut-off write) count as damage.
QStringList settingsDataProblems(const QByteArray &data);

// The data without the lines that could not be understood.
QByteArray cleanSettingsData(const QByteArray &data);

// Keeps a copy of a file whose content is about to be rewritten without the parts that could
// not be read: name + ".defekt" (numbered when taken). An identical copy already kept is
// reused. Returns the copy's name, or an empty string when the copy failed.
QString keepDamagedCopy(const QString &fileName);

// Writes the INI file whole. A file the user has marked read-only is left alone.
// On failure returns false and sets *error to a German message naming the file.
bool writeSettingsIni(IniFile &ini, QString *error);
