/*
 * Wraps a list widget whose rows carry tick boxes. Rows are addressed by index, and an index with
 * no row reads as unticked and is ignored when set.
 */
#include "settings/checklistbox.h"

CheckListBox::CheckListBox(QWidget *parent) : QListWidget(parent) {}

void CheckListBox::addCheckItem(const QString &text, bool checked)
{
    auto *item = new QListWidgetItem(text, this);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

bool CheckListBox::isChecked(int row) const
{
    const QListWidgetItem *i = item(row);
    return i && i->checkState() == Qt::Checked;
}

void CheckListBox::setChecked(int row, bool checked)
{
    if (QListWidgetItem *i = item(row))
        i->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}
