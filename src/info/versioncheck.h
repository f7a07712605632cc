#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <optional>

class IniFile;

// The texts of the information form and the update check in one language.
struct InfoTexts {
    const char *captionPrefix;
    const char *datePrefix;
    const char *updateQuestion;   // %1 installed, %2 on the server
    const char *unpackerFailure;
    const char *saveFilter;
    const char *progress;         // %1 of %2 bytes
    const char *finalInstruction; // %1 installed, %2 on the server
    const char *connectionFailure;
    const char *noAnswer;         // %1 seconds
    const char *noVersionNumber;  // %1 the version file's address
    const char *writeFailure;     // %1 file, %2 reason
    const char *author;
    const char *newVersionButton;
    const char *homepageButton;
    const char *mailButton;
    const char *donateButton;
};
const InfoTexts &infoTexts(bool german);

// Whether the user interface language is German (the default locale's language).
bool germanUserInterface();

// Where the version file and the archive lie below the server's base address.
struct UpdateAddresses {
    QUrl versionFile;
    QUrl archive;
};
UpdateAddresses updateAddresses(const QString &serverBase, const QString &archiveName);

// The addresses from the settings file (section "Update", key "Server"), or the defaults.
QString updateServer(const IniFile &settings);

// The number at the start of a version file: its leading digits and commas read with the
// comma as decimal separator ("5,20\n" is 5.2); none when there is no number.
std::optional<double> parseServerVersion(const QByteArray &data);

// A version number as the texts show it: two decimals, with the language's separator.
QString versionNumberText(double number, bool german);

// The running program's version: "0.1.0 Build: 812 (abc1234)" and, as number, major.minor.
struct InstalledVersion {
    QString text;
    double number = 0;
};
InstalledVersion installedVersion();
