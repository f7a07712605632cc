#pragma once

#include "menus/shortcutgrid.h"
#include "platform/commandtable.h"

#include <QPointer>

// The menu editor: one row per menu item of a window (its main menu and context menus);
// saves the grid into a menu file.
class MenuEditorDialog : public ShortcutGridDialog {
    Q_OBJECT
public:
    // `form` is the window whose items are listed; `defaultFile` the standard menu file.
    MenuEditorDialog(QWidget *form, const QString &defaultFile, QWidget *parent = nullptr);

    // The file saved last (the standard file until another is chosen); the windows apply it
    // once the editor is closed.
    QString fileName() const { return m_fileName; }
    // Grid columns
    enum Column { TypeColumn, TitleColumn, ShortcutColumn, VisibleColumn };
    // The item names of the rows, in grid order.
    QStringList itemNames() const { return m_names; }

    static CommandTable<MenuEditorDialog> commands();

    void openFile();
    void restoreDefaults(); // refills the grid from the window's items
    void saveFileAs();
    void saveAsDefault();
    void exportHtml();
    void checkDuplicates();
    void showHelp();

private:
    void save();

    QPointer<QWidget> m_form;
    QString m_fileName;
    QString m_defaultName;
    QStringList m_names;
};
