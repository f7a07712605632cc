#pragma once

#include "menus/menufiles.h"

#include <QList>
#include <QString>

class QAction;
class QKeySequence;
class QWidget;
class SourceEdit;

// The menu and key files applied to real windows and editors.

// Settings folder + a menu or key file name.
QString menuFilePath(const char *fileName);

// The menu items of a form a menu file addresses, in creation order: its own named actions
// (not those of windows it holds), separators left out.
QList<QAction *> menuItemsOf(QWidget *form);
// Whether every menu that shows the action is a context menu.
bool isContextMenuItem(const QAction *action);
// The first key of an action's shortcut, as a combined Qt key; 0 for none.
int shortcutKeyOf(const QAction *action);
QKeySequence keySequenceOf(int key);

// Applies a menu file to the items of a form; a missing or unusable file changes nothing.
void applyMenuFileTo(QWidget *form, const QString &fileName, MissingVisibility missing);

// The display names of the editor's key table the key file uses: those of the table as the
// component made it, so a section still matches once its entry has another key.
QStringList keyFileNames(const SourceEdit *editor);
// Applies the key file to the editor's key table; a missing or unusable file changes nothing,
// and so does an entry whose section has no usable shortcut.
void applyKeyFileTo(SourceEdit *editor, const QString &fileName);
