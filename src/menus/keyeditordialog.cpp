/*
 * Shows the editor's key table as a three-column grid of number, title and shortcut, lets the user
 * edit the shortcuts and writes them to a menu file. fill builds the grid from the editor. save
 * pushes edited keys back into the editor, writes all keys to the current file and refills the
 * grid from the table. The file is the default one until Save picks another, and closing the
 * window can run save through askOnClose.
 */
#include "menus/keyeditordialog.h"

#include "document/sourceedit.h"
#include "menus/menuapply.h"
#include "menus/menufiles.h"
#include "menus/menunames.h"
#include "menus/shortcuts.h"
#include "platform/helpopener.h"
#include "platform/inifile.h"

#include <QFileInfo>
#include <QMenuBar>
#include <QTableWidget>

using namespace MenuFileNames;

CommandTable<KeyEditorDialog> KeyEditorDialog::commands()
{
    using D = KeyEditorDialog;
    static const Command<CommandHandler<KeyEditorDialog>> rows[] = {
        {kSaveFile, "&Speichern", {}, {kFileMenu}, &D::saveFileAs},
        {kSaveAsDefault, "&Als Standard speichern", {}, {kFileMenu}, &D::saveAsDefault},
        Separator{{kFileMenu}},
        {kClose, "&Beenden", {}, {kFileMenu}, &D::closeWindow},
        {kCheckDuplicates, "&Auf doppelte Shortcuts prüfen", {}, {kEditMenu}, &D::checkDuplicates},
        {kHelp, "&Hilfe", {}, {kEditMenu}, &D::showHelp},
    };
    return rows;
}

KeyEditorDialog::KeyEditorDialog(SourceEdit *editor, const QString &defaultFile, QWidget *parent)
    : ShortcutGridDialog(kKeyEditorForm, kKeyEditorCaption,
                         {QString::fromUtf8(kNumberColumn), QString::fromUtf8(kTitleColumn),
                          QString::fromUtf8(kShortcutColumn)},
                         parent),
      m_editor(editor), m_fileName(defaultFile), m_defaultName(defaultFile)
{
    menuBar()->addMenu(createMenu(this, kFileMenu, "&Datei"));
    menuBar()->addMenu(createMenu(this, kEditMenu, "&Bearbeiten"));
    buildCommands(this, commands(), this);
    grid()->setItemDelegateForColumn(ShortcutColumn, new ShortcutCellDelegate(grid()));
    askOnClose([this] { save(); });
    fill();
}

void KeyEditorDialog::fill()
{
    grid()->setRowCount(0);
    if (!m_editor)
        return;
    // Rows are numbered from 1, and each row's place matches its index in the key table; save
    // relies on this when it maps row i back to entry i.
    int n = 1;
    for (const SourceEdit::KeyTableEntry &e : m_editor->keyTable())
        appendRow({QString::number(n++), keyEntryDisplayName(e.description, e.key, e.alternateKey), shortcutText(e.key)},
                  ShortcutColumn);
    fitColumns(16);
}

void KeyEditorDialog::save()
{
    if (!m_editor)
        return;
    // The grid's keys go into the table first; the file then holds what the table has.
    const QStringList shortcuts = columnTexts(ShortcutColumn);
    for (int i = 0; i < shortcuts.size(); ++i) {
        const int key = parseShortcut(shortcuts[i]);
        // Only changed entries are set; value(i) returns a default-constructed entry, instead of
        // failing, when i is beyond the table.
        if (key != m_editor->keyTable().value(i).key)
            m_editor->setEntryKey(i, key);
    }
    QList<int> keys;
    for (const SourceEdit::KeyTableEntry &e : m_editor->keyTable())
        keys << e.key;
    IniFile file;
    // The file is read first, so the keys are written into its current contents rather than into
    // an empty file.
    readMenuFile(m_fileName, file);
    writeKeys(file, keyFileNames(m_editor), keys);
    if (!writeMenuFile(m_fileName, file))
        reportWriteFailure(m_fileName);
    // Refilling shows the keys as the table now holds them.
    fill();
}

void KeyEditorDialog::saveFileAs()
{
    const QString name = chooseSaveFile(kSaveKeysTitle, kKeysIniFilter, QStringLiteral("ini"));
    if (name.isEmpty())
        return;
    // The chosen name stays current, so later saves, including the one on close, go to it.
    m_fileName = withIniSuffix(name);
    save();
}

void KeyEditorDialog::saveAsDefault()
{
    m_fileName = m_defaultName;
    save();
}

void KeyEditorDialog::checkDuplicates() { emptyDuplicates(ShortcutColumn); }

void KeyEditorDialog::showHelp() { openHelp(kKeyEditorHelp); }
