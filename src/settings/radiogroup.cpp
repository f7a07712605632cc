/*
 * Builds a group box whose radio buttons sit in a QButtonGroup, with each button's position as its
 * id, so ids and item indexes are the same. itemIndex and setItemIndex work through those ids, and
 * itemIndexChanged is emitted once for each newly checked button.
 */
#include "settings/radiogroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

RadioGroup::RadioGroup(QWidget *parent) : QGroupBox(parent), m_group(new QButtonGroup(this))
{
    // The layout is installed on this widget and filled by setItems.
    new QVBoxLayout(this);
    connect(m_group, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        // idToggled fires both for the button turned off and for the one turned on; only the
        // latter emits.
        if (on)
            emit itemIndexChanged(id);
    });
}

RadioGroup::RadioGroup(const QString &title, const QStringList &items, QWidget *parent) : RadioGroup(parent)
{
    setTitle(title);
    setItems(items);
}

void RadioGroup::setItems(const QStringList &items)
{
    const auto old = m_group->buttons();
    for (QAbstractButton *b : old) {
        m_group->removeButton(b);
        // Old buttons are deleted, not just removed, so each call rebuilds the list from index 0.
        delete b;
    }
    for (int i = 0; i < items.size(); ++i) {
        auto *rb = new QRadioButton(items[i], this);
        m_group->addButton(rb, i);
        layout()->addWidget(rb);
    }
}

int RadioGroup::count() const { return int(m_group->buttons().size()); }

int RadioGroup::itemIndex() const { return m_group->checkedId(); }

void RadioGroup::setItemIndex(int index)
{
    if (QAbstractButton *b = m_group->button(index)) {
        b->setChecked(true);
    } else if (QAbstractButton *cur = m_group->checkedButton()) {
        // An index outside the items selects none, as the group's index -1 does.
        m_group->setExclusive(false);
        cur->setChecked(false);
        m_group->setExclusive(true);
    }
}
