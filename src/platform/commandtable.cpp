/*
 * Places command-table rows into an owner's menus. Menus and actions are found by objectName, so
 * placing a row again reuses what already exists instead of duplicating it.
 */
#include "platform/commandtable.h"

#include <QMenu>
#include <QWidget>

QKeySequence CommandSpec::shortcut() const
{
    return key ? QKeySequence(QKeyCombination::fromCombined(key)) : QKeySequence();
}

namespace {
QMenu *menuOf(QWidget *owner, const char *name)
{
    // Unused MenuNames slots are null, so they find nothing.
    return name ? owner->findChild<QMenu *>(QLatin1String(name)) : nullptr;
}
} // namespace

QMenu *createMenu(QWidget *owner, const char *name, const char *title)
{
    auto *m = new QMenu(QString::fromUtf8(title), owner);
    m->setObjectName(QLatin1String(name));
    return m;
}

QAction *placeCommand(QWidget *owner, const CommandSpec &row)
{
    switch (row.kind) {
    case CommandKind::Separator:
        // This avoids a separator at the top of a menu or directly after another separator.
        for (const char *name : row.menus)
            if (QMenu *m = menuOf(owner, name); m && !m->isEmpty() && !m->actions().constLast()->isSeparator())
                m->addSeparator();
        return nullptr;
    // The submenu is created under the first named menu only, and only once per name.
    case CommandKind::Submenu:
        if (QMenu *parent = menuOf(owner, row.menus[0]); parent && !menuOf(owner, row.name))
            parent->addMenu(row.text())->setObjectName(QLatin1String(row.name));
        return nullptr;
    case CommandKind::Action:
        break;
    }
    QAction *a = owner->findChild<QAction *>(QLatin1String(row.name));
    if (!a) {
        a = new QAction(row.text(), owner);
        a->setObjectName(QLatin1String(row.name));
        a->setShortcut(row.shortcut());
        if (row.statusTip) {
            a->setStatusTip(QString::fromUtf8(row.statusTip));
            a->setToolTip(a->statusTip());
        }
    }
    // A reused action keeps its caption and shortcut, and it joins only the menus that lack it.
    for (const char *name : row.menus)
        if (QMenu *m = menuOf(owner, name); m && !m->actions().contains(a))
            m->addAction(a);
    return a;
}
