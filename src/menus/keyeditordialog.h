#pragma once

#include "menus/shortcutgrid.h"
#include "platform/commandtable.h"

#include <QPointer>

class SourceEdit;

// The key editor: the editor's key table, one row per entry; saves it into the key file.
class KeyEditorDialog : public ShortcutGridDialog {
    Q_OBJECT
public:
    KeyEditorDialog(SourceEdit *editor, const QString &defaultFile, QWidget *parent = nullptr);

    enum Column { NumberColumn, TitleColumn, ShortcutColumn };
    QString fileName() const { return m_fileName; }

    static CommandTable<KeyEditorDialog> commands();

    void saveFileAs();
    void saveAsDefault();
    void checkDuplicates();
    void showHelp();

private:
    void fill();
    void save();

    QPointer<SourceEdit> m_editor;
    QString m_fileName;
    QString m_defaultName;
};
