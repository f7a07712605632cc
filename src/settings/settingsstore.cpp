#include "settings/settingsstore.h"

#include "platform/inifile.h"
#include "settings/editorsettings.h"
#include "settings/folders.h"

#include <QDir>
#include <QFileInfo>

namespace {
QString native(const QString &p) { return QDir::toNativeSeparators(p); }
} // namespace

QStringList readSettingsAtStart()
{
    QStringList problems;
    IniFile ini(folders().settingsFile);
    if (!ini.lastError().isEmpty())
        problems << QStringLiteral("Die Einstellungsdatei %1 konnte nicht gelesen werden: %2\nEs gelten die Standardeinstellungen.")
                        .arg(native(ini.fileName()), ini.lastError());
    editorSettings().readOptions(ini);
    editorSettings().read(ini);
    return problems;
}

QStringList writeSettingsAtEnd()
{
    QStringList problems;
    IniFile ini(folders().settingsFile);
    if (!ini.lastError().isEmpty()) {
        // Writing over a file we could not read would lose what it holds.
        problems << QStringLiteral("Die Einstellungsdatei %1 konnte nicht gelesen werden: %2\nDie Einstellungen wurden nicht gespeichert.")
                        .arg(native(ini.fileName()), ini.lastError());
        return problems;
    }
    editorSettings().writeOptions(ini);
    editorSettings().write(ini);
    ini.writeString(QStringLiteral("Einstellungen"), QStringLiteral("Theme"), QStringLiteral("Windows"));
    QDir().mkpath(QFileInfo(ini.fileName()).absolutePath());
    if (!ini.updateFile())
        problems << QStringLiteral("Die Einstellungen konnten nicht in die Datei %1 geschrieben werden: %2")
                        .arg(native(ini.fileName()), ini.lastError());
    return problems;
}
