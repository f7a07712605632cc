/*
 * Loads and saves a widget's geometry in the settings INI file, under a section taken from the
 * widget's object name. Loading clamps the stored rectangle to the available area of the widget's
 * screen before resizing and moving the widget. Saving first makes sure the settings folder
 * exists, and returns a German message when the file cannot be read or written.
 */
#include "settings/windowposition.h"

#include "platform/inifile.h"
#include "settings/folders.h"
#include "settings/settingsfilecheck.h"
#include "settings/windowgeometry.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {
// The main window keeps its place in "MainForm"; other windows use their component name.
QString sectionOf(const QWidget *w)
{
    // Keeps the text before the first '_', so "EditForm_2" gives "EditForm"; an empty name, or one
    // starting with '_', gives MainForm.
    const QString name = w->objectName().section(u'_', 0, 0);
    return name.isEmpty() ? QStringLiteral("MainForm") : name;
}

QSize screenSize(QWidget *w)
{
    // Falls back to the primary screen, and then to 1024x768 when Qt reports no screen at all.
    QScreen *s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry().size() : QSize(1024, 768);
}
} // namespace

void loadWindowPosition(QWidget *window)
{
    if (!window)
        return;
    const IniFile ini(folders().settingsFile);
    const QString kSection = sectionOf(window);
    // Only "Left" decides whether anything was stored; a missing Top, Width or Height falls back
    // to the window's current value.
    if (!ini.valueExists(kSection, QStringLiteral("Left")))
        return; // never stored: the window keeps its own placement
    const QRect stored(ini.readInteger(kSection, QStringLiteral("Left"), window->x()),
                       ini.readInteger(kSection, QStringLiteral("Top"), window->y()),
                       ini.readInteger(kSection, QStringLiteral("Width"), window->width()),
                       ini.readInteger(kSection, QStringLiteral("Height"), window->height()));
    const QRect r = clampWindowGeometry(stored, screenSize(window));
    window->resize(r.size());
    window->move(r.topLeft());
}

QString saveWindowPosition(QWidget *window)
{
    if (!window)
        return {};
    const QString file = folders().settingsFile;
    QDir().mkpath(folders().settings);
    IniFile ini(file);
    // A settings file that could not be read stops the save before any value is written.
    if (!ini.lastError().isEmpty())
        return QStringLiteral("Die Fensterposition wurde nicht gespeichert: die Datei %1 ist nicht lesbar (%2).")
            .arg(QDir::toNativeSeparators(file), ini.lastError());
    const QString kSection = sectionOf(window);
    ini.writeInteger(kSection, QStringLiteral("Width"), window->width());
    ini.writeInteger(kSection, QStringLiteral("Height"), window->height());
    ini.writeInteger(kSection, QStringLiteral("Left"), window->x());
    ini.writeInteger(kSection, QStringLiteral("Top"), window->y());
    QString error;
    if (!writeSettingsIni(ini, &error))
        return QStringLiteral("Die Fensterposition wurde nicht gespeichert.\n") + error;
    return {};
}
