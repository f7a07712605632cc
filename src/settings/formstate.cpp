/*
 * Saves and restores the values of a dialog's named controls in the program's settings file.
 * saveFormState writes each control through saveComponent into the form's section and marks the
 * file with the check key. loadFormState first lets refreshOrRestoreBackup refresh or restore the
 * .bak copy, then reads the section back in three passes over one control list. Every read uses
 * the control's current value as its default, so a missing key leaves the control unchanged. Both
 * functions use folders().settingsFile, so setFolders must have run first.
 */
#include "settings/formstate.h"

#include "platform/inifile.h"
#include "platform/prompter.h"
#include "settings/checklistbox.h"
#include "settings/folders.h"
#include "settings/formstatecore.h"
#include "settings/radiogroup.h"
#include "settings/settingsfilecheck.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSlider>
#include <QSpinBox>
#include <cmath>

namespace {
// Shows that a form's section was written at all; without it loadFormState returns false and
// touches no control.
const QString kPresent = QStringLiteral("SektionVorhanden");
const QString kCheck = QStringLiteral("Check");
// refreshOrRestoreBackup reads this same key by its literal name, so the two must stay identical.
const QString kMark = QStringLiteral("WroteSuccesful");

// The controls of the form that carry a name of their own; the parts Qt builds inside
// spin boxes and combo boxes are named "qt_..." or not at all.
QList<QObject *> components(QWidget *form)
{
    QList<QObject *> out;
    // findChildren searches recursively, so controls nested in inner widgets and the form's
    // QActions are included, in object-tree order.
    const auto all = form->findChildren<QObject *>();
    for (QObject *o : all) {
        const QString name = o->objectName();
        if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")))
            out << o;
    }
    return out;
}

void saveComponent(IniFile &ini, const QString &section, QObject *o)
{
    const QString name = o->objectName();
    // qobject_cast also matches subclasses, so QDateEdit and QTimeEdit land here too; the first
    // matching branch wins.
    if (auto *dt = qobject_cast<QDateTimeEdit *>(o)) {
        // Stored as a day count: 1900-01-01 06:00 becomes 2.25.
        ini.writeFloat(section, name, dateTimeToDays(dt->dateTime()));
    } else if (auto *ds = qobject_cast<QDoubleSpinBox *>(o)) {
        ini.writeFloat(section, name, ds->value());
    } else if (auto *sb = qobject_cast<QSpinBox *>(o)) {
        // Integer spin boxes are written as floats and read back through toInt.
        ini.writeFloat(section, name, sb->value());
    } else if (auto *le = qobject_cast<QLineEdit *>(o)) {
        ini.writeString(section, name, le->text());
    } else if (auto *cb = qobject_cast<QComboBox *>(o)) {
        ini.writeString(section, name, cb->currentText());
        // The index goes under name + "I", e.g. "fontI" beside "font".
        ini.writeInteger(section, name + u'I', cb->currentIndex());
    } else if (auto *ck = qobject_cast<QCheckBox *>(o)) {
        ini.writeBool(section, name, ck->isChecked());
    } else if (auto *rg = qobject_cast<RadioGroup *>(o)) {
        ini.writeInteger(section, name, rg->itemIndex());
    } else if (auto *cl = qobject_cast<CheckListBox *>(o)) {
        // The count comes first so loading knows how many per-item keys exist; the items go under
        // name + "0", name + "1", and so on.
        ini.writeInteger(section, name, cl->count());
        for (int i = 0; i < cl->count(); ++i)
            ini.writeBool(section, name + QString::number(i), cl->isChecked(i));
    } else if (auto *lw = qobject_cast<QListWidget *>(o)) {
        ini.writeInteger(section, name, lw->currentRow());
    } else if (auto *a = qobject_cast<QAction *>(o)) {
        // Non-checkable actions carry no state and are skipped.
        if (a->isCheckable())
            ini.writeBool(section, name, a->isChecked());
    } else if (auto *sl = qobject_cast<QSlider *>(o)) {
        ini.writeInteger(section, name, sl->value());
    }
}

// Rounds to the nearest integer, halves away from zero: 2.5 gives 3 and -2.5 gives -3.
int toInt(double d) { return int(std::lround(d)); }

// The kinds are set in passes: combo boxes first, so that a combo box that fills other
// controls when it changes cannot overwrite their stored values.
void loadCombos(const IniFile &ini, const QString &section, QObject *o)
{
    auto *cb = qobject_cast<QComboBox *>(o);
    if (!cb)
        return;
    const QString name = cb->objectName();
    // The stored index is applied first; the stored text then overrides it when found. So an item
    // that moved keeps its selection: text "b" stored with index 1 but now at index 3 ends at 3.
    cb->setCurrentIndex(ini.readInteger(section, name + u'I', cb->currentIndex()));
    const QString text = ini.readString(section, name, cb->currentText());
    // An editable combo box takes the text as typed. A non-editable one keeps the stored index
    // when the text is no longer among its items.
    if (cb->isEditable())
        cb->setEditText(text);
    else if (cb->findText(text) >= 0)
        cb->setCurrentIndex(cb->findText(text));
}

void loadEdits(const IniFile &ini, const QString &section, QObject *o)
{
    const QString name = o->objectName();
    if (auto *ds = qobject_cast<QDoubleSpinBox *>(o)) {
        ds->setValue(ini.readFloat(section, name, ds->value()));
    } else if (auto *sb = qobject_cast<QSpinBox *>(o)) {
        sb->setValue(toInt(ini.readFloat(section, name, sb->value())));
    } else if (auto *le = qobject_cast<QLineEdit *>(o)) {
        le->setText(ini.readString(section, name, le->text()));
    }
}

void loadOthers(const IniFile &ini, const QString &section, QObject *o)
{
    const QString name = o->objectName();
    if (auto *ck = qobject_cast<QCheckBox *>(o)) {
        ck->setChecked(ini.readBool(section, name, ck->isChecked()));
    } else if (auto *rg = qobject_cast<RadioGroup *>(o)) {
        rg->setItemIndex(ini.readInteger(section, name, rg->itemIndex()));
    } else if (auto *cl = qobject_cast<CheckListBox *>(o)) {
        const int stored = ini.readInteger(section, name, cl->count());
        // Only items present in both the file and the list are set. A stored count of 5 with 3
        // items sets items 0 to 2; with 7 items, items 5 to 6 keep their state.
        for (int i = 0; i < stored && i < cl->count(); ++i)
            cl->setChecked(i, ini.readBool(section, name + QString::number(i), cl->isChecked(i)));
    } else if (auto *lw = qobject_cast<QListWidget *>(o)) {
        lw->setCurrentRow(ini.readInteger(section, name, lw->currentRow()));
    } else if (auto *a = qobject_cast<QAction *>(o)) {
        if (a->isCheckable())
            a->setChecked(ini.readBool(section, name, a->isChecked()));
    } else if (auto *dt = qobject_cast<QDateTimeEdit *>(o)) {
        // Without a key the control is left alone, instead of being set to a round trip of its own
        // value through the day conversion.
        if (ini.valueExists(section, name))
            dt->setDateTime(daysToDateTime(ini.readFloat(section, name, dateTimeToDays(dt->dateTime()))));
    } else if (auto *sl = qobject_cast<QSlider *>(o)) {
        sl->setValue(ini.readInteger(section, name, sl->value()));
    }
}
} // namespace

bool saveFormState(QWidget *form)
{
    if (!form)
        return false;
    const QString file = folders().settingsFile;
    IniFile ini(file);
    if (!ini.lastError().isEmpty()) {
        // Writing the file whole without having read it would lose its content.
        prompter().showMessage(QStringLiteral("Die Einstellungen des Dialogs konnten nicht gespeichert werden: die Datei %1 "
                                              "ist nicht lesbar (%2).")
                                   .arg(QDir::toNativeSeparators(file), ini.lastError()),
                               MsgType::Error);
        return false;
    }
    const QString section = formSectionName(form->objectName());
    // The present flag goes in the form's section and the mark in the shared "Check" section.
    // refreshOrRestoreBackup reads the mark on the next load to choose between refreshing and
    // restoring the .bak copy.
    ini.writeBool(section, kPresent, true);
    ini.writeBool(kCheck, kMark, true);
    for (QObject *o : components(form))
        saveComponent(ini, section, o);
    QString error;
    // writeSettingsIni refuses files marked read-only and hands back a German message through
    // error.
    if (!writeSettingsIni(ini, &error)) {
        prompter().showMessage(QStringLiteral("Die Einstellungen des Dialogs konnten nicht gespeichert werden.\n") + error,
                               MsgType::Error);
        return false;
    }
    return true;
}

bool loadFormState(QWidget *form)
{
    if (!form)
        return false;
    const QString file = folders().settingsFile;
    // Runs before the file is opened below, so a restored file is the one that gets read.
    const BackupCheck check = refreshOrRestoreBackup(file);
    for (const QString &p : check.problems)
        prompter().showMessage(p, MsgType::Error);
    if (check.restored) {
        QString msg = QStringLiteral("Die Einstellungsdatei %1 war unvollständig geschrieben und wurde durch ihre "
                                     "Sicherungskopie %2 ersetzt.")
                          .arg(QDir::toNativeSeparators(file), QDir::toNativeSeparators(settingsBackupName(file)));
        if (!check.keptCopy.isEmpty())
            msg += QStringLiteral("\nDie vorherige Fassung wurde als %1 aufbewahrt.").arg(QDir::toNativeSeparators(check.keptCopy));
        prompter().showMessage(msg, MsgType::Information);
    }
    const IniFile ini(file);
    const QString section = formSectionName(form->objectName());
    // A form that was never saved returns false here, and every control stays as constructed.
    const bool present = ini.readBool(section, kPresent, false);
    if (!present)
        return false;
    const QList<QObject *> comps = components(form);
    for (QObject *o : comps)
        loadCombos(ini, section, o);
    // Line edits and spin boxes are set only after every combo box, and the remaining kinds last.
    for (QObject *o : comps)
        loadEdits(ini, section, o);
    for (QObject *o : comps)
        loadOthers(ini, section, o);
    return true;
}
