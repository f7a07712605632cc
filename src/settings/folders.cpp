/*
 * Works out where the program keeps its data, and creates those folders. Folders::resolve derives
 * every path from the documents folder (or QUILLON_HOME) and the application-data folder, without
 * touching the disk. setupFolders then creates the folders and, on a first run, fills some of them
 * from the shipped files. setFolders stores the result in one global, which folders() hands out,
 * so it has to run before any reader.
 */
#include "settings/folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
// Default-constructed, so every path is empty until setFolders is called.
Folders g_folders;

QString withSlash(QString p)
{
    // cleanPath also folds ".." parts and drops a trailing slash, so "/opt/x/bin/../share/quillon"
    // becomes "/opt/x/share/quillon/".
    p = QDir::cleanPath(p);
    if (!p.endsWith(u'/'))
        p += u'/';
    return p;
}

bool makeFolder(const QString &path, QStringList &problems)
{
    // A folder that already exists counts as success; only a failed mkpath adds a message.
    if (QDir(path).exists() || QDir().mkpath(path))
        return true;
    problems << QStringLiteral("Der Ordner %1 konnte nicht angelegt werden.").arg(QDir::toNativeSeparators(path));
    return false;
}

// Copies every file of the program folder that matches one of the patterns; existing
// files of the same name are overwritten, a missing source is no error.
void copyMatching(const QString &from, const QStringList &patterns, const QString &to, QStringList &problems)
{
    const QStringList names = QDir(from).entryList(patterns, QDir::Files);
    for (const QString &n : names) {
        const QString target = to + n;
        // QFile::copy refuses to replace an existing file, so the old one is removed first.
        if (QFile::exists(target))
            QFile::remove(target);
        if (!QFile::copy(from + n, target))
            problems << QStringLiteral("Die Datei %1 konnte nicht nach %2 kopiert werden.")
                            .arg(QDir::toNativeSeparators(from + n), QDir::toNativeSeparators(to));
    }
}
// A build keeps the shipped files beside the executable; an installation keeps the executable
// in <prefix>/bin and the files in <prefix>/share/quillon.
QString shippedFilesFolder(const QString &programDir)
{
    const QString installed = withSlash(programDir + QStringLiteral("../share/quillon"));
    // The executable's folder is used whenever it has a "help" entry, and also when neither place
    // has one.
    if (!QFileInfo::exists(programDir + QStringLiteral("help")) && QFileInfo::exists(installed + QStringLiteral("help")))
        return installed;
    return programDir;
}
} // namespace

Folders Folders::resolve(const QString &programDir, const QString &baseName)
{
    Folders f;
    // A non-empty QUILLON_HOME replaces both the documents and the application-data folder. With
    // QUILLON_HOME=/tmp/q, settingsFile is /tmp/q/<root>/Einstellungen/<B>.ini and the profile
    // lies under /tmp/q/.appdata/.
    const QString home = qEnvironmentVariable("QUILLON_HOME");
    QString appData;
    if (!home.isEmpty()) {
        f.documents = withSlash(home);
        appData = f.documents + QStringLiteral(".appdata/");
    } else {
        QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // Without a documents location, the home folder takes its place.
        if (docs.isEmpty())
            docs = QDir::homePath();
        f.documents = withSlash(docs);
        appData = withSlash(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    }
    const QString root = f.documents + QStringLiteral("Quillon/");
    f.templates = root + QStringLiteral("Vorlagen/");
    f.textBlocks = root + QStringLiteral("Textbloecke/");
    f.highlighters = root + QStringLiteral("Highlighter/");
    f.autoSave = root + QStringLiteral("AutoSave/");
    f.macros = root + QStringLiteral("Makros/");
    f.codeTemplates = root + QStringLiteral("CodeVorlagen/");
    f.settings = root + QStringLiteral("Einstellungen/");
    f.baseName = baseName;
    f.profile = appData + QStringLiteral("Kestrova/") + baseName + u'/';
    f.program = withSlash(programDir);
    // f.program already ends in "/", so for <prefix>/bin/ the installed guess resolves to
    // <prefix>/share/quillon/.
    f.shipped = shippedFilesFolder(f.program);
    f.settingsFile = f.settings + baseName + QStringLiteral(".ini");
    return f;
}

QStringList setupFolders(const Folders &f)
{
    QStringList problems;
    // The profile folder is made on every call; everything else only on a first run.
    makeFolder(f.profile, problems);
    // The settings folder marks that setup has run. It is created last, so a run that fails to
    // create it repeats the whole setup next time.
    if (QDir(f.settings).exists())
        return problems;
    // Shipped files go only into a folder created just now, so an existing folder and the user's
    // edits in it are left as they are.
    if (!QDir(f.codeTemplates).exists() && makeFolder(f.codeTemplates, problems))
        copyMatching(f.shipped, {QStringLiteral("*.dci")}, f.codeTemplates, problems);
    if (!QDir(f.highlighters).exists() && makeFolder(f.highlighters, problems))
        copyMatching(f.shipped, {QStringLiteral("*.def"), QStringLiteral("*.struc")}, f.highlighters, problems);
    for (const QString &p : {f.templates, f.textBlocks, f.autoSave, f.macros})
        makeFolder(p, problems);
    if (makeFolder(f.settings, problems))
        copyMatching(f.shipped, {QStringLiteral("tokens.key")}, f.settings, problems);
    return problems;
}

const Folders &folders() { return g_folders; }
void setFolders(const Folders &f) { g_folders = f; }
