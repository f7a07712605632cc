/*
 * Shows every shortcut from up to two windows' menus and from the editor's key table in a
 * read-only grid, one row per shortcut. The constructor fills m_rows once, and each row keeps its
 * type, title, key and its fill index as order. showRows() redraws the whole grid from m_rows, so
 * each sort reorders the list and then redraws. The duplicate check instead marks cells of the
 * grid as it currently stands. The HTML export takes its colours from m_rows, which are in the
 * same order as the grid rows.
 */
#include "menus/shortcutoverviewdialog.h"

#include "document/sourceedit.h"
#include "menus/menuapply.h"
#include "menus/menunames.h"
#include "menus/shortcuts.h"
#include "platform/helpopener.h"

#include <QAction>
#include <QMenuBar>
#include <QTableWidget>

using namespace MenuFileNames;

namespace {
// 0x00BBGGRR values of the rows, as colours
constexpr char kEditorColour[] = "#dae7fe";
constexpr char kMenuColour[] = "#cffed2";
constexpr char kOtherColour[] = "#ffff80";
constexpr char kDuplicateColour[] = "#ff0000";
} // namespace

// The table is a static array, so the span returned here stays valid after the call.
CommandTable<ShortcutOverviewDialog> ShortcutOverviewDialog::commands()
{
    using D = ShortcutOverviewDialog;
    static const Command<CommandHandler<ShortcutOverviewDialog>> rows[] = {
        {kExportHtml, "Als HTML exportieren", {}, {kFileMenu}, &D::exportHtml},
        Separator{{kFileMenu}},
        {kClose, "&Beenden", Qt::CTRL | Qt::Key_F4, {kFileMenu}, &D::closeWindow},
        {kCheckDuplicates, "&Auf doppelte Shortcuts prüfen", Qt::CTRL | Qt::ALT | Qt::Key_C, {kEditMenu},
         &D::checkDuplicates},
        Separator{{kEditMenu}},
        {kSortByShortcut, "Sortieren nach &Shortcut alphabetisch", {}, {kEditMenu}, &D::sortByShortcut},
        {kSortByTitle, "Sortieren nach &Bezeichnung", {}, {kEditMenu}, &D::sortByTitle},
        {kSortByMenu, "Sortieren nach &Menü", {}, {kEditMenu}, &D::sortByMenu},
        {kSortByGroup, "Sortieren Shortcut nach &Gruppe", {}, {kEditMenu}, &D::sortByGroup},
        Separator{{kEditMenu}},
        {kHelp, "&Hilfe", Qt::Key_F1, {kEditMenu}, &D::showHelp},
    };
    return rows;
}

ShortcutOverviewDialog::ShortcutOverviewDialog(QWidget *mainForm, QWidget *documentForm, SourceEdit *editor,
                                               QWidget *parent)
    : ShortcutGridDialog(kOverviewForm, kOverviewCaption,
                         {QString::fromUtf8(kNumberColumn), QString::fromUtf8(kTitleColumn),
                          QString::fromUtf8(kShortcutColumn)},
                         parent)
{
    menuBar()->addMenu(createMenu(this, kFileMenu, "&Datei"));
    menuBar()->addMenu(createMenu(this, kEditMenu, "&Bearbeiten"));
    // This runs after both menus exist because placeCommand finds menus by objectName and skips
    // any menu it cannot find.
    buildCommands(this, commands(), this);
    grid()->setEditTriggers(QAbstractItemView::NoEditTriggers);

    if (mainForm)
        addMenuRows(mainForm);
    if (documentForm)
        addMenuRows(documentForm);
    if (editor) {
        // An entry whose key a menu item took shows that key, so the duplicate check finds the conflict.
        QHash<int, int> taken;
        // These are pairs of key-table index and key, and the hash looks them up by the loop index
        // i below.
        for (const auto &[index, key] : editor->keysReleasedToMenus())
            taken.insert(index, key);
        const QList<SourceEdit::KeyTableEntry> table = editor->keyTable();
        for (int i = 0; i < table.size(); ++i) {
            const SourceEdit::KeyTableEntry &e = table[i];
            int key = e.key;
            // Only an entry without a key of its own takes the menu's key. The value of
            // m_rows.size() before the append is the order of the row about to be added.
            if (!key && taken.contains(i)) {
                key = taken.value(i);
                m_takenByMenu.insert(int(m_rows.size()));
            }
            // The title is built from the table's own key, so a taken entry's title shows no
            // shortcut while its shortcut column shows the menu's key.
            m_rows.append({QString::fromUtf8(kEditorType), keyEntryDisplayName(e.description, e.key, e.alternateKey),
                           key, int(m_rows.size())});
        }
    }
    showRows();
    fitColumns(32);
}

void ShortcutOverviewDialog::addMenuRows(QWidget *form)
{
    // Actions without a shortcut give no row. Context-menu items are typed as popup, so they get
    // the third colour.
    for (QAction *a : menuItemsOf(form))
        if (const int key = shortcutKeyOf(a))
            m_rows.append({QString::fromUtf8(isContextMenuItem(a) ? kPopupType : kMenuType), a->text(), key,
                           int(m_rows.size())});
}

QString ShortcutOverviewDialog::rowColour(const QString &type)
{
    if (type == QString::fromUtf8(kEditorType))
        return QLatin1String(kEditorColour);
    if (type == QString::fromUtf8(kMenuType))
        return QLatin1String(kMenuColour);
    return QLatin1String(kOtherColour);
}

void ShortcutOverviewDialog::showRows()
{
    // Clearing first lets the sorts call this again without doubling the rows.
    grid()->setRowCount(0);
    for (const OverviewRow &row : m_rows) {
        appendRow({row.type, row.title, shortcutText(row.key)}, 1);
        const int r = grid()->rowCount() - 1;
        const QColor colour = QColor::fromString(rowColour(row.type));
        for (int c = 0; c < grid()->columnCount(); ++c)
            grid()->item(r, c)->setBackground(colour);
        // The row is matched by order rather than by position, so the tool tip stays with its
        // entry after a sort.
        if (m_takenByMenu.contains(row.order))
            grid()->item(r, ShortcutColumn)->setToolTip(QString::fromUtf8(kTakenByMenu));
    }
}

void ShortcutOverviewDialog::sortRows(OverviewSort sort)
{
    sortOverview(m_rows, sort);
    showRows();
}

void ShortcutOverviewDialog::checkDuplicates()
{
    // Indexes a and b are grid rows, and they equal m_rows positions because showRows fills the
    // grid in list order. The red marks last until a sort redraws the grid.
    const QList<std::pair<int, int>> pairs = duplicateShortcutPairs(columnTexts(ShortcutColumn));
    const QColor red = QColor::fromString(QLatin1String(kDuplicateColour));
    for (const auto &[a, b] : pairs) {
        grid()->item(a, ShortcutColumn)->setBackground(red);
        grid()->item(b, ShortcutColumn)->setBackground(red);
    }
    reportDuplicates(int(pairs.size()));
}

void ShortcutOverviewDialog::exportHtml()
{
    const QString name = chooseSaveFile(kSaveHtmlTitle, kOverviewHtmlFilter, QStringLiteral("html"),
                                        QLatin1String(kOverviewHtmlName));
    // An empty name means the save dialog was cancelled.
    if (name.isEmpty())
        return;
    QStringList colours;
    for (const OverviewRow &row : m_rows)
        colours << rowColour(row.type);
    writeHtml(name, colours);
}

void ShortcutOverviewDialog::showHelp() { openHelp(kOverviewHelp); }
