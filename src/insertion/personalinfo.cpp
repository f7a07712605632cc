/*
 * Fills the placeholders of the personal information block and formats dates and times in the
 * system locale. placeholderValuesFor gathers every value once: date, time, the document's name
 * and folder, the login name, the host name and a system version line. expandPlaceholders then
 * substitutes those values into a text. The user name comes from the password database, else from
 * environment variables, and the version line comes from uname, else from Qt's kernel version. The
 * long time format loses its time-zone field before it is used.
 */
#include "insertion/personalinfo.h"

#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSysInfo>

#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace {

// A long time format of the locale without its time-zone field: the zone is not part of a
// time of day written into a document.
QString timeFormatWithoutZone(const QString &format)
{
    // Each apostrophe flips the quoted state before the check, so a 't' inside quoted literal text
    // is kept. For example, "HH:mm:ss t" becomes "HH:mm:ss ", and simplified() then drops the
    // blank that the zone leaves behind.
    QString out;
    bool quoted = false;
    for (QChar c : format) {
        if (c == u'\'')
            quoted = !quoted;
        if (!quoted && c == u't')
            continue;
        out += c;
    }
    return out.simplified();
}

} // namespace

QString expandPlaceholders(const QString &text, const PlaceholderValues &values)
{
    QString out = text;
    // Replacements run one after another on the growing result. A value inserted earlier that
    // contains a later placeholder is expanded as well. Each placeholder ends in '$', so "$path$"
    // never matches inside "$path_filename$".
    auto replace = [&out](const char *placeholder, const QString &value) {
        out.replace(QLatin1String(placeholder), value, Qt::CaseInsensitive);
    };
    replace("$date$", values.date);
    replace("$time$", values.time);
    replace("$filename$", values.fileName);
    replace("$path$", values.path);
    replace("$path_filename$", values.pathFileName);
    // Without a user name, the text "$username$" stays in the result as it stands.
    if (values.userName)
        replace("$username$", *values.userName);
    if (values.computerName)
        replace("$computername$", *values.computerName);
    replace("$winver$", values.systemVersion);
    return out;
}

PlaceholderValues placeholderValuesFor(const QString &documentName, bool untitled)
{
    PlaceholderValues v;
    v.date = shortDateText(QDate::currentDate());
    v.time = longTimeText(QTime::currentTime());
    const QFileInfo fi(documentName);
    // An untitled name is used as it is for the file name and the full path, with an empty folder.
    // "/home/a/x.htm" gives "x.htm", "/home/a/" and "/home/a/x.htm". A relative name is resolved
    // against the current directory.
    v.fileName = untitled ? documentName : fi.fileName();
    v.path = untitled ? QString() : fi.absolutePath() + u'/';
    v.pathFileName = untitled ? documentName : fi.absoluteFilePath();
    v.userName = loginName();
    v.computerName = hostName();
    v.systemVersion = systemVersionText();
    return v;
}

std::optional<QString> loginName()
{
    // The entry of the effective user is used only when it has a non-empty name. Otherwise USER is
    // tried, then LOGNAME.
    if (const passwd *pw = getpwuid(geteuid()); pw && pw->pw_name && *pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    for (const char *variable : {"USER", "LOGNAME"})
        if (const QString name = qEnvironmentVariable(variable); !name.isEmpty())
            return name;
    return std::nullopt;
}

std::optional<QString> hostName()
{
    const QString name = QSysInfo::machineHostName();
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

QString systemVersionText()
{
    utsname u{};
    // These defaults stay only when uname fails.
    QString kernel = QStringLiteral("Linux");
    QString release = QSysInfo::kernelVersion();
    if (uname(&u) == 0) {
        kernel = QString::fromLocal8Bit(u.sysname);
        release = QString::fromLocal8Bit(u.release);
    }
    return systemVersionText(kernel, release, QSysInfo::prettyProductName());
}

QString systemVersionText(const QString &kernelName, const QString &release, const QString &productName)
{
    // The leading numbers of the release: major, minor and patch level; missing ones are 0.
    static const QRegularExpression numbers(QStringLiteral("^(\\d+)(?:\\.(\\d+))?(?:\\.(\\d+))?"));
    // "6.1.0-18-amd64" gives 6, 1 and 0. "5.15" gives 5, 15 and 0. A release without leading
    // digits does not match, so all three numbers are 0.
    const QRegularExpressionMatch m = numbers.match(release);
    const auto number = [&m](int i) { return m.captured(i).isEmpty() ? 0 : m.captured(i).toInt(); };
    return QStringLiteral("%1 Version %2.%3 Build %4 %5")
        .arg(kernelName)
        .arg(number(1))
        .arg(number(2))
        .arg(number(3))
        .arg(productName);
}

QString shortDateText(const QDate &date) { return QLocale::system().toString(date, QLocale::ShortFormat); }

QString longTimeText(const QTime &time)
{
    const QLocale locale = QLocale::system();
    // The locale's own long format is applied with the zone field taken out.
    return locale.toString(time, timeFormatWithoutZone(locale.timeFormat(QLocale::LongFormat)));
}

QString dateTimeText(const QDateTime &moment)
{
    return shortDateText(moment.date()) + u' ' + longTimeText(moment.time());
}

QStringList defaultPersonalInfo()
{
    // The template writes $Time$ and $Date$ in mixed case, and expandPlaceholders still replaces
    // them because it ignores case.
    return {QStringLiteral("// Ihr Name + Nachname"),
            QStringLiteral("// Ihre Strasse"),
            QStringLiteral("// Ihr Wohnort"),
            QStringLiteral("// © by $Time$ $Date$ ...."),
            QStringLiteral("//  ® by $username$"),
            QStringLiteral("//  Ihre Web Adresse https://www.example.org/"),
            QStringLiteral("//  Ihre EMail Adresse \"Erika Mustermann\" <erika@example.org>"),
            QStringLiteral("//  Datei: $filename$"),
            QStringLiteral("//  Verzeichnis: $path$"),
            QStringLiteral("//  Pfad: $path_filename$"),
            QStringLiteral("//  Computername: $computername$"),
            QStringLiteral("//  Windows Version: $winver$")};
}
