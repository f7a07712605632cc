/*
 * Supplies what the information form's update check needs: the form's texts in German and English,
 * the addresses of the version file and the archive below a server, the server from the settings,
 * and the installed and server version numbers. The version file is fetched first, and its leading
 * number is read with parseServerVersion. That number is then compared with
 * installedVersion().number, and both are shown through versionNumberText. updateAddresses derives
 * the version file's name from the archive's name, so both always lie in the same "download/"
 * folder.
 */
#include "info/versioncheck.h"

#include "info/infonames.h"
#include "platform/inifile.h"

#include <QLocale>
#include <QVersionNumber>

using namespace InfoNames;

namespace {

// Aggregate initialisation is positional, so the strings must stay in the order of the InfoTexts
// members; the English table follows the same order.
constexpr InfoTexts kGerman = {
    "Info über ",
    "vom ",
    "Version %1, auf dem Server ist %2.\rAktualisieren?",
    "ZIP Entpacker kann nicht geöffnet werden!",
    "Alles (*.*)|*.*",
    "Heruntergeladen %1 von %2 Bytes",
    "Installierte Version %1\rVersion auf dem Server %2\rBitte beenden Sie nun zuerst dieses Programm.\r"
    "Danach entpacken Sie nun die Dateien im Zip Archiv in ihr Programmverzeichnis",
    "Problem beim Verbinden mit dem Server",
    "Der Server hat %1 Sekunden lang nicht geantwortet.",
    "Die Datei %1 enthält keine Versionsnummer.",
    "Die Datei %1 konnte nicht geschrieben werden: %2",
    "Die Quillon-Entwickler",
    "&Neue Version",
    "&Homepage",
    "&Mail",
    "Spenden",
};

constexpr InfoTexts kEnglish = {
    "Info about ",
    "from : ",
    "Version %1, on the Server you find %2.\rdo you want to upgrade?",
    "ZIP Decompressor can not be started!",
    "Anything (*.*)|*.*",
    "%1 of %2 Bytes downloaded",
    "Installed version %1\rVersion on the Server %2\rPlease close now this program.\r"
    "after that pleas unzip the files of the zip archive in the installation folder",
    "Error when connecting the server!",
    "The server did not answer for %1 seconds.",
    "The file %1 holds no version number.",
    "The file %1 could not be written: %2",
    "The Quillon developers",
    "&Get new Version",
    "&Homepage",
    "&Email",
    "&Donate",
};

} // namespace

// Returns a reference to one of two constant tables, so the reference stays valid for the whole
// run.
const InfoTexts &infoTexts(bool german) { return german ? kGerman : kEnglish; }

// Only the language of the default locale counts, so German in any country gives the German texts.
bool germanUserInterface() { return QLocale().language() == QLocale::German; }

UpdateAddresses updateAddresses(const QString &serverBase, const QString &archiveName)
{
    QString base = serverBase.trimmed();
    if (!base.endsWith(u'/'))
        base += u'/';
    const QUrl folder = QUrl(base).resolved(QUrl(QLatin1String(kDownloadFolder)));
    QString versionName = archiveName;
    // A name with no dot, or whose only dot is its first character, keeps its whole text before
    // ".ver" is added, so "quillon.zip" gives "quillon.ver" and ".zip" gives ".zip.ver".
    const qsizetype dot = versionName.lastIndexOf(u'.');
    versionName = (dot > 0 ? versionName.left(dot) : versionName) + QLatin1String(".ver");
    return {folder.resolved(QUrl(versionName)), folder.resolved(QUrl(archiveName))};
}

QString updateServer(const IniFile &settings)
{
    // A missing or blank entry falls back to the built-in server.
    const QString server = settings.readString(QLatin1String(kUpdateSection), QLatin1String(kServerKey)).trimmed();
    return server.isEmpty() ? QLatin1String(kDefaultServer) : server;
}

std::optional<double> parseServerVersion(const QByteArray &data)
{
    qsizetype end = 0;
    // Reading stops at the first character that is neither a digit nor a comma, so "5,20\n" yields
    // "5,20". A file that starts with any other character yields an empty number.
    while (end < data.size() && ((data[end] >= '0' && data[end] <= '9') || data[end] == ','))
        ++end;
    QByteArray number = data.left(end);
    // A second comma, as in "1,2,3", makes the text no number at all.
    if (number.count(',') > 1)
        return std::nullopt;
    number.replace(',', '.');
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

QString versionNumberText(double number, bool german)
{
    // Always two decimals: 5.2 gives "5.20", or "5,20" in German.
    QString text = QString::number(number, 'f', 2);
    if (german)
        text.replace(u'.', u',');
    return text;
}

InstalledVersion installedVersion()
{
    // Components missing from the version text read as 0.
    const QVersionNumber v = QVersionNumber::fromString(QLatin1String(QUILLON_VERSION));
    InstalledVersion out;
    out.text = QStringLiteral("%1.%2.%3 Build: %4").arg(v.majorVersion()).arg(v.minorVersion()).arg(v.microVersion())
                   .arg(QLatin1String(QUILLON_BUILD));
    // Only major and minor form the number: "0.1.0" gives "0.1", which is 0.1.
    out.number = QStringLiteral("%1.%2").arg(v.majorVersion()).arg(v.minorVersion()).toDouble();
    return out;
}
