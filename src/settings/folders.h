#pragma once

#include <QString>
#include <QStringList>

// The program's folders. Every path ends with '/'.
struct Folders {
    QString documents;     // D: the user's documents folder, or $QUILLON_HOME
    QString templates;     // D + "Quillon/Vorlagen/"
    QString textBlocks;    // D + "Quillon/Textbloecke/"
    QString highlighters;  // D + "Quillon/Highlighter/"
    QString autoSave;      // D + "Quillon/AutoSave/"
    QString macros;        // D + "Quillon/Makros/"
    QString codeTemplates; // D + "Quillon/CodeVorlagen/"
    QString settings;      // D + "Quillon/Einstellungen/"
    QString profile;       // application data + "Kestrova/" + B + "/"
    QString program;       // folder of the executable
    QString shipped;       // the files shipped with the program: the executable's folder in a build,
                           // <prefix>/share/quillon/ when installed
    QString baseName;      // B: the executable's name without extension
    QString settingsFile;  // settings + B + ".ini"

    // Forms every path from D and the application-data folder; creates nothing.
    static Folders resolve(const QString &programDir, const QString &baseName);
};

// Creates the profile folder and, on the first run (no settings folder yet), the data
// folders with their copies from the program folder. Returns the problems met, in German,
// one per entry; an empty list when all went well.
QStringList setupFolders(const Folders &f);

// The program-wide folders, fixed at start before any window exists.
const Folders &folders();
void setFolders(const Folders &f);
