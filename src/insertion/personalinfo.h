#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

// The personal information block: a text with placeholders that are filled at insertion.

// What the placeholders are replaced by. A value that is absent leaves its placeholder in place.
struct PlaceholderValues {
    QString date;                        // $date$
    QString time;                        // $time$
    QString fileName;                    // $filename$: without folder
    QString path;                        // $path$: the folder with its trailing separator
    QString pathFileName;                // $path_filename$
    std::optional<QString> userName;     // $username$
    std::optional<QString> computerName; // $computername$
    QString systemVersion;               // $winver$
};

// Replaces every placeholder, in a fixed order, each everywhere and without regard to case.
QString expandPlaceholders(const QString &text, const PlaceholderValues &values);

// The values for a document of that name, with the current date and time and this system's
// user, host and version. An untitled name (no folder) gives an empty path.
PlaceholderValues placeholderValuesFor(const QString &documentName, bool untitled);

// The login name of the user; none when it cannot be found.
std::optional<QString> loginName();
// The host name; none when it cannot be found.
std::optional<QString> hostName();
// "<system> Version <major>.<minor> Build <patch> <distribution>", e.g.
// "Linux Version 6.1 Build 0 Debian GNU/Linux 12 (bookworm)".
QString systemVersionText();
// The same built from a kernel name, a release ("6.1.0-18-amd64") and a product name.
QString systemVersionText(const QString &kernelName, const QString &release, const QString &productName);

// Dates and times in the user's locale: the short date, the time with seconds (no time
// zone), and both separated by a blank.
QString shortDateText(const QDate &date);
QString longTimeText(const QTime &time);
QString dateTimeText(const QDateTime &moment);

// What the editor of the personal information offers while the file does not exist yet.
QStringList defaultPersonalInfo();
