#pragma once

#include <QCheckBox>

// A check box the settings file and the menu files know by its objectName; caption in UTF-8.
inline QCheckBox *namedCheckBox(QWidget *parent, const char *name, const char *caption, bool checked)
{
    auto *box = new QCheckBox(QString::fromUtf8(caption), parent);
    box->setObjectName(QLatin1String(name));
    box->setChecked(checked);
    return box;
}
