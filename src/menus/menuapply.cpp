/*
 * Ties the window-free menu and key file logic to live forms and the editor. Each named,
 * non-separator action is copied into a MenuItemState, applyMenuFile overwrites those copies from
 * the INI data, and the results are written back to the actions. Key files follow the same path:
 * keyFileNames names the key-table entries, and the index/key pairs from keysFromFile go to
 * setEntryKey.
 */
#include "menus/menuapply.h"

#include "document/sourceedit.h"
#include "menus/shortcuts.h"
#include "platform/inifile.h"
#include "settings/folders.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>

QString menuFilePath(const char *fileName) { return folders().settings + QLatin1String(fileName); }

QList<QAction *> menuItemsOf(QWidget *form)
{
    QList<QAction *> items;
    for (QAction *a : form->findChildren<QAction *>(Qt::FindDirectChildrenOnly))
        if (!a->objectName().isEmpty() && !a->isSeparator())
            items << a;
    return items;
}

// Returns false as soon as one titled menu shows the action, and also false when no menu shows it
// at all. It is true only when untitled menus alone show the action.
bool isContextMenuItem(const QAction *action)
{
    bool any = false;
    for (QObject *o : action->associatedObjects())
        if (auto *m = qobject_cast<QMenu *>(o)) {
            // Context menus are the ones without a title.
            if (!m->title().isEmpty())
                return false;
            any = true;
        }
    return any;
}

int shortcutKeyOf(const QAction *action)
{
    const QKeySequence ks = action->shortcut();
    // Only the first combination of a multi-key sequence is kept, so Ctrl+K, Ctrl+C reduces to
    // Ctrl+K.
    return ks.isEmpty() ? 0 : ks[0].toCombined();
}

QKeySequence keySequenceOf(int key) { return key ? QKeySequence(QKeyCombination::fromCombined(key)) : QKeySequence(); }

void applyMenuFileTo(QWidget *form, const QString &fileName, MissingVisibility missing)
{
    IniFile file;
    if (!readMenuFile(fileName, file))
        return;
    const QList<QAction *> actions = menuItemsOf(form);
    QList<MenuItemState> items;
    for (QAction *a : actions)
        items.append({a->objectName(), a->text(), shortcutKeyOf(a), a->isVisible()});
    applyMenuFile(file, items, missing);
    // items was filled in the same order as actions, so index i pairs each action with its updated
    // state. The shortcut is reset only when the key really differs.
    for (int i = 0; i < actions.size(); ++i) {
        QAction *a = actions[i];
        if (shortcutKeyOf(a) != items[i].key)
            a->setShortcut(keySequenceOf(items[i].key));
        a->setText(items[i].caption);
        a->setVisible(items[i].visible);
    }
}

QStringList keyFileNames(const SourceEdit *editor)
{
    QStringList names;
    for (const SourceEdit::KeyTableEntry &e : editor->defaultKeyTable())
        names << keyEntryDisplayName(e.description, e.key, e.alternateKey);
    return names;
}

void applyKeyFileTo(SourceEdit *editor, const QString &fileName)
{
    IniFile file;
    if (!readMenuFile(fileName, file))
        return;
    for (const auto &[index, key] : keysFromFile(file, keyFileNames(editor)))
        editor->setEntryKey(index, key);
}
