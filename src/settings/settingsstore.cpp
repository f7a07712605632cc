/*
 * Reads the program-wide editor settings at start and writes them back at the end, reporting
 * damage in German. readSettingsAtStart judges both the file's bytes and its numeric values, keeps
 * a copy of a damaged file, and still reads what it can into editorSettings(). writeSettingsAtEnd
 * refuses to write over an unreadable file, rewrites a damaged one from its understood lines only
 * after a copy is kept, and stores the current settings through writeSettingsIni.
 */
#include "settings/settingsstore.h"

#include "platform/inifile.h"
#include "settings/editorsettings.h"
#include "settings/folders.h"
#include "settings/settingsfilecheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
QString native(const QString &p) { return QDir::toNativeSeparators(p); }

// Numbers of the editor settings that do not read as numbers fall back to their defaults;
// name them so the user knows which settings were lost.
QStringList unreadableNumbers(const IniFile &ini)
{
    QStringList bad;
    int dummy = 0;
    for (const QString &key : EditorSettings::keys()) {
        const QString section = QStringLiteral("Editor");
        // Only keys present in the file are checked; a missing key is not damage.
        if (ini.valueExists(section, key) && !IniFile::parseInteger(ini.readString(section, key), &dummy))
            bad << key;
    }
    const QString opt = QStringLiteral("editoptions");
    if (ini.valueExists(QStringLiteral("Einstellungen"), opt)
        && !IniFile::parseInteger(ini.readString(QStringLiteral("Einstellungen"), opt), &dummy))
        bad << opt;
    return bad;
}
} // namespace

QStringList readSettingsAtStart()
{
    QStringList problems;
    const QString file = folders().settingsFile;
    IniFile ini(file);
    if (!ini.lastError().isEmpty()) {
        problems << QStringLiteral("Die Einstellungsdatei %1 konnte nicht gelesen werden: %2\nEs gelten die Standardeinstellungen.")
                        .arg(native(file), ini.lastError());
    } else if (QFileInfo(file).isFile()) {
        QFile f(file);
        QByteArray data;
        // A file that cannot be opened is checked as empty data.
        if (f.open(QIODevice::ReadOnly))
            data = f.readAll();
        QStringList damage = settingsDataProblems(data);
        const QStringList bad = unreadableNumbers(ini);
        if (!bad.isEmpty())
            damage << QStringLiteral("Keine gültige Zahl bei: %1.").arg(bad.join(QStringLiteral(", ")));
        if (!damage.isEmpty()) {
            // The file will be rewritten at the end; keep what it holds now.
            const QString copy = keepDamagedCopy(file);
            QString msg = QStringLiteral("Die Einstellungsdatei %1 ist beschädigt und konnte nur teilweise gelesen werden.\n%2\n"
                                         "Nicht lesbare Einstellungen erhalten ihre Standardwerte.")
                              .arg(native(file), damage.join(u'\n'));
            if (!copy.isEmpty())
                msg += QStringLiteral("\nEine Kopie der Datei wurde als %1 gesichert.").arg(native(copy));
            problems << msg;
        }
    }
    // Runs in every case, including an unreadable or damaged file.
    editorSettings().readOptions(ini);
    editorSettings().read(ini);
    return problems;
}

QStringList writeSettingsAtEnd()
{
    QStringList problems;
    const QString file = folders().settingsFile;
    IniFile ini(file);
    if (!ini.lastError().isEmpty()) {
        // Writing over a file we could not read would lose what it holds.
        problems << QStringLiteral("Die Einstellungsdatei %1 konnte nicht gelesen werden: %2\nDie Einstellungen wurden nicht gespeichert.")
                        .arg(native(file), ini.lastError());
        return problems;
    }
    QFile f(file);
    // A file that cannot be opened, such as a missing one, skips the damage check and is written
    // fresh.
    if (f.open(QIODevice::ReadOnly)) {
        const QByteArray data = f.readAll();
        if (!settingsDataProblems(data).isEmpty()) {
            // Rewrite only what could be understood, and only once a copy of the rest is kept.
            if (keepDamagedCopy(file).isEmpty()) {
                problems << QStringLiteral("Die Einstellungsdatei %1 ist beschädigt, und es konnte keine Kopie von ihr angelegt "
                                           "werden. Die Einstellungen wurden nicht gespeichert.")
                                .arg(native(file));
                return problems;
            }
            // Loading the cleaned lines drops every line that was not understood, before the new
            // values are added.
            ini.loadFromData(cleanSettingsData(data));
        }
    }
    editorSettings().writeOptions(ini);
    editorSettings().write(ini);
    // The theme key is written as "Windows" on every save.
    ini.writeString(QStringLiteral("Einstellungen"), QStringLiteral("Theme"), QStringLiteral("Windows"));
    QString error;
    // Problems only go back to the caller; nothing is shown from here.
    if (!writeSettingsIni(ini, &error))
        problems << QStringLiteral("Die Einstellungen konnten nicht gespeichert werden.\n") + error;
    return problems;
}
