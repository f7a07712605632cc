#pragma once

#include "menus/menufiles.h"
#include "menus/shortcutgrid.h"
#include "platform/commandtable.h"

#include <QSet>

class SourceEdit;

// The shortcut overview: every shortcut of the main window's and a document window's menus
// and of the editor's key table, with the duplicate check, four sorts and the HTML export.
class ShortcutOverviewDialog : public ShortcutGridDialog {
    Q_OBJECT
public:
    ShortcutOverviewDialog(QWidget *mainForm, QWidget *documentForm, SourceEdit *editor, QWidget *parent = nullptr);

    enum Column { TypeColumn, TitleColumn, ShortcutColumn };

    static CommandTable<ShortcutOverviewDialog> commands();

    void exportHtml();
    void checkDuplicates();
    void sortByShortcut() { sortRows(OverviewSort::ByShortcut); }
    void sortByTitle() { sortRows(OverviewSort::ByTitle); }
    void sortByMenu() { sortRows(OverviewSort::ByMenu); }
    void sortByGroup() { sortRows(OverviewSort::ByGroup); }
    void showHelp();

    // Row backgrounds as "#rrggbb", per type.
    static QString rowColour(const QString &type);

private:
    void addMenuRows(QWidget *form);
    void sortRows(OverviewSort sort);
    void showRows();

    QList<OverviewRow> m_rows;
    QSet<int> m_takenByMenu; // rows (by fill order) of editor keys a menu item took
};
