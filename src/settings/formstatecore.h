#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// The parts of the dialog persistence that need no widgets.

// Section of a form in the settings file: its name up to the first "_".
QString formSectionName(const QString &objectName);

// Date-times are stored as days since 1899-12-30 with the time as the fraction.
double dateTimeToDays(const QDateTime &dt);
QDateTime daysToDateTime(double days);

// The backup copy of a settings file: the same name with the extension ".bak".
QString settingsBackupName(const QString &settingsFile);

// Step 2 of loading a form state: when the settings file carries the mark "WroteSuccesful"
// in section "Check" it is copied over its .bak copy; otherwise it is taken as damaged and
// the .bak copy (if any) is copied over it, after a copy of the damaged file has been kept.
// Returns what went wrong, in German (empty when nothing did).
struct BackupCheck {
    bool restored = false;   // the file was replaced by its .bak copy
    QString keptCopy;        // where the replaced file was kept, if it was
    QStringList problems;
};
BackupCheck refreshOrRestoreBackup(const QString &settingsFile);
