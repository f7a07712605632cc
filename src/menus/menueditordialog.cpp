/*
 * Builds the menu editor on the shared grid dialog, with one row per named action of the given
 * form: type, caption, shortcut and visibility. m_names keeps each row's objectName in grid order,
 * and save uses it to pair the rows back with their file sections. Opening a file first applies it
 * to the live form and then refills the grid from that form. The grid therefore always shows the
 * form's state rather than the file text.
 */
#include "menus/menueditordialog.h"

#include "menus/menuapply.h"
#include "menus/menufiles.h"
#include "menus/menunames.h"
#include "menus/shortcuts.h"
#include "platform/helpopener.h"
#include "platform/inifile.h"
#include "settings/folders.h"

#include <QAction>
#include <QFileInfo>
#include <QMenuBar>
#include <QTableWidget>

using namespace MenuFileNames;

CommandTable<MenuEditorDialog> MenuEditorDialog::commands()
{
    using D = MenuEditorDialog;
    static const Command<CommandHandler<MenuEditorDialog>> rows[] = {
        {kOpenFile, "Ö&ffnen", Qt::CTRL | Qt::Key_F, {kFileMenu}, &D::openFile},
        {kRestoreDefaults, "Standard wiederherstellen", Qt::CTRL | Qt::Key_N, {kFileMenu}, &D::restoreDefaults},
        {kSaveFile, "&Speichern", Qt::CTRL | Qt::Key_S, {kFileMenu}, &D::saveFileAs},
        {kSaveAsDefault, "&Als Standard speichern", Qt::CTRL | Qt::ALT | Qt::Key_S, {kFileMenu}, &D::saveAsDefault},
        {kExportHtml, "Exporten als HTML", {}, {kFileMenu}, &D::exportHtml},
        Separator{{kFileMenu}},
        {kClose, "&Beenden", Qt::CTRL | Qt::Key_F4, {kFileMenu}, &D::closeWindow},
        {kCheckDuplicates, "&Auf doppelte Shortcuts prüfen", {}, {kEditMenu}, &D::checkDuplicates},
        {kHelp, "&Hilfe", Qt::Key_F1, {kEditMenu}, &D::showHelp},
    };
    return rows;
}

MenuEditorDialog::MenuEditorDialog(QWidget *form, const QString &defaultFile, QWidget *parent)
    : ShortcutGridDialog(kMenuEditorForm, kMenuEditorCaption,
                         {QString::fromUtf8(kTypeColumn), QString::fromUtf8(kTitleColumn),
                          QString::fromUtf8(kShortcutColumn), QString::fromUtf8(kVisibleColumn)},
                         parent),
      m_form(form), m_fileName(defaultFile), m_defaultName(defaultFile)
{
    // The two menus are created first, under the objectNames that the command rows refer to.
    menuBar()->addMenu(createMenu(this, kFileMenu, "&Datei"));
    menuBar()->addMenu(createMenu(this, kEditMenu, "&Bearbeiten"));
    buildCommands(this, commands(), this);
    grid()->setItemDelegateForColumn(ShortcutColumn, new ShortcutCellDelegate(grid()));
    askOnClose([this] { save(); });
    // The grid starts out from the form's current items.
    restoreDefaults();
}

void MenuEditorDialog::restoreDefaults()
{
    grid()->setRowCount(0);
    // The grid and the name list are cleared before the form check, so a form that has gone away
    // leaves an empty editor.
    m_names.clear();
    if (!m_form)
        return;
    for (QAction *a : menuItemsOf(m_form)) {
        // Passing TitleColumn as firstEditable fixes only the type column; caption, shortcut and
        // visibility stay editable.
        appendRow({QString::fromUtf8(isContextMenuItem(a) ? kPopupType : kMenuType), a->text(),
                   shortcutText(shortcutKeyOf(a)), QLatin1String(a->isVisible() ? kTrueText : kFalseText)},
                  TitleColumn);
        m_names << a->objectName();
    }
    fitColumns(40);
}

void MenuEditorDialog::save()
{
    QList<MenuGridRow> rows;
    const QStringList captions = columnTexts(TitleColumn);
    const QStringList shortcuts = columnTexts(ShortcutColumn);
    const QStringList visible = columnTexts(VisibleColumn);
    // Rows are matched by index against m_names, so the grid must keep the row order that
    // restoreDefaults filled in.
    for (int r = 0; r < m_names.size(); ++r)
        rows.append({m_names[r], captions[r], shortcuts[r], visible[r]});
    IniFile file;
    // A missing or unreadable file reads as empty, so the first save creates it holding only the
    // item sections.
    readMenuFile(m_fileName, file); // other sections of the file stay
    writeMenuRows(file, rows);
    if (!writeMenuFile(m_fileName, file))
        reportWriteFailure(m_fileName);
}

void MenuEditorDialog::openFile()
{
    FileDialogRequest r;
    r.title = QString::fromUtf8(kLoadMenuTitle);
    r.filters = {QString::fromUtf8(kIniFilter)};
    r.directory = folders().settings;
    const QStringList files = prompter().openFiles(r);
    if (files.isEmpty())
        return;
    // The name is forced to .ini both here and for every later save to it.
    m_fileName = withIniSuffix(files.first());
    // The live form changes at once. Under MissingVisibility::Visible, an item whose section lacks
    // Visible is shown. restoreDefaults then reads those new values back into the grid.
    if (m_form)
        applyMenuFileTo(m_form, m_fileName, MissingVisibility::Visible);
    restoreDefaults();
}

void MenuEditorDialog::saveFileAs()
{
    const QString name = chooseSaveFile(kSaveIniTitle, kIniFilter, QStringLiteral("ini"));
    if (name.isEmpty())
        return;
    m_fileName = withIniSuffix(name);
    save();
}

void MenuEditorDialog::saveAsDefault()
{
    // After this, a save or the closing question writes to the standard file again.
    m_fileName = m_defaultName;
    save();
}

void MenuEditorDialog::exportHtml()
{
    const QString name = chooseSaveFile(kSaveHtmlTitle, kHtmlFilter, QStringLiteral("html"));
    if (!name.isEmpty())
        writeHtml(name);
}

void MenuEditorDialog::checkDuplicates() { emptyDuplicates(ShortcutColumn); }

void MenuEditorDialog::showHelp() { openHelp(kMenuEditorHelp); }
