/*
 * Picks the per-user store: an INI file under QUILLON_HOME/.appdata when that variable is set and
 * non-empty, else Qt's native user-scope store.
 */
#include "platform/registry.h"

#include <QDir>

std::unique_ptr<QSettings> openRegistry()
{
    const QString home = qEnvironmentVariable("QUILLON_HOME");
    if (!home.isEmpty())
        return std::make_unique<QSettings>(QDir(home).filePath(QStringLiteral(".appdata/registry.ini")),
                                           QSettings::IniFormat);
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("Quillon"), QStringLiteral("Quillon"));
}
