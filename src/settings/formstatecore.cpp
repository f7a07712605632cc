/*
 * Holds the widget-free helpers of dialog persistence: the section name taken from a form's object
 * name, the conversion between date-times and a day count, the name of the .bak copy, and the
 * check that refreshes that copy or restores the settings file from it. Before
 * refreshOrRestoreBackup overwrites a settings file, it has keepDamagedCopy save it. It writes
 * through copyOver, so neither file is left half written.
 */
#include "settings/formstatecore.h"

#include "platform/inifile.h"
#include "settings/settingsfilecheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cmath>

namespace {
// Day 0 of the stored count; 1.0 is 1899-12-31 00:00.
const QDateTime kDayZero(QDate(1899, 12, 30), QTime(0, 0));
constexpr qint64 kMsecsPerDay = 86400000;

QString native(const QString &p) { return QDir::toNativeSeparators(p); }

// Copies through a temporary file so that an interrupted copy never leaves half a file.
bool copyOver(const QString &from, const QString &to)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = in.readAll();
    QSaveFile out(to);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(data);
    // commit replaces the target only when every write succeeded; otherwise the old target stays.
    return out.commit();
}
} // namespace

QString formSectionName(const QString &objectName)
{
    const qsizetype cut = objectName.indexOf(u'_');
    // "optionsform_2" gives "optionsform"; a name without "_" is used whole.
    return cut < 0 ? objectName : objectName.left(cut);
}

double dateTimeToDays(const QDateTime &dt)
{
    const qint64 days = kDayZero.date().daysTo(dt.date());
    return double(days) + double(dt.time().msecsSinceStartOfDay()) / double(kMsecsPerDay);
}

QDateTime daysToDateTime(double days)
{
    // floor keeps the fraction positive for negative counts: -0.25 gives day -1 at 18:00, that is
    // 1899-12-29 18:00.
    const double whole = std::floor(days);
    // 0.9999999999 rounds to 86400000 ms, which the check below turns into day 1 at 00:00.
    qint64 ms = qint64(std::llround((days - whole) * double(kMsecsPerDay)));
    qint64 d = qint64(whole);
    if (ms >= kMsecsPerDay) { // rounding reached the next midnight
        ms -= kMsecsPerDay;
        ++d;
    }
    return QDateTime(kDayZero.date().addDays(d), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

QString settingsBackupName(const QString &settingsFile)
{
    const QFileInfo fi(settingsFile);
    // completeBaseName drops only the last extension: "a.b.ini" gives "a.b.bak".
    return fi.path() + u'/' + fi.completeBaseName() + QStringLiteral(".bak");
}

BackupCheck refreshOrRestoreBackup(const QString &settingsFile)
{
    BackupCheck result;
    const QString bak = settingsBackupName(settingsFile);
    IniFile ini(settingsFile);
    if (!ini.lastError().isEmpty())
        return result; // unreadable is not damaged: leave both files as they are
    // A missing file reads as 0 and so counts as unmarked; it is then restored from the .bak copy
    // when one exists.
    if (ini.readInteger(QStringLiteral("Check"), QStringLiteral("WroteSuccesful"), 0) != 0) {
        // A failed refresh of the backup copy is a secondary write: it stays silent.
        copyOver(settingsFile, bak);
        return result;
    }
    // With nothing to restore from, the unmarked file stays as it is.
    if (!QFileInfo::exists(bak))
        return result;
    if (QFileInfo::exists(settingsFile)) {
        result.keptCopy = keepDamagedCopy(settingsFile);
        if (result.keptCopy.isEmpty()) {
            result.problems << QStringLiteral("Die Einstellungsdatei %1 scheint beschädigt zu sein. Sie wurde nicht durch "
                                              "die Sicherungskopie %2 ersetzt, weil keine Kopie von ihr angelegt werden konnte.")
                                   .arg(native(settingsFile), native(bak));
            return result;
        }
    }
    if (!copyOver(bak, settingsFile)) {
        result.problems << QStringLiteral("Die Einstellungsdatei %1 scheint beschädigt zu sein; die Sicherungskopie %2 "
                                          "konnte nicht zurückkopiert werden.")
                               .arg(native(settingsFile), native(bak));
        return result;
    }
    result.restored = true;
    return result;
}
