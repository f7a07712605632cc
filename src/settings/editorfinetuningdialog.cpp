/*
 * Shows one tick box per editor option, ticked from the matching bit of an option set, and turns
 * the ticks back into a set. execute() runs the form modally on the stored set and writes it back
 * only on OK.
 */
#include "settings/editorfinetuningdialog.h"

#include "platform/dialogbuttons.h"
#include "settings/checklistbox.h"
#include "settings/editorsettings.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

EditorFineTuningDialog::EditorFineTuningDialog(quint32 options, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("editorfeintuningform"));
    setWindowTitle(QStringLiteral("Editor Feineinstellungen"));
    setModal(true);

    ropt = new CheckListBox(this);
    ropt->setObjectName(QStringLiteral("ropt"));
    for (int i = 0; i < EditorOptionCount; ++i)
        ropt->addCheckItem(editorOptionCaption(i), (options >> i) & 1u);

    auto *buttons = okCancelHelpRow(this, [this] { accept(); }, HelpContext, {"Okbut", "Abbrechenbut", "Hilfebut"});
    auto *main = new QVBoxLayout(this);
    main->addWidget(ropt);
    main->addLayout(buttons);
    resize(460, 560);
}

quint32 EditorFineTuningDialog::options() const
{
    // Bits at or above EditorOptionCount have no row, so the rebuilt set drops them.
    quint32 set = 0;
    for (int i = 0; i < EditorOptionCount; ++i)
        if (ropt->isChecked(i))
            set |= 1u << i;
    return set;
}

quint32 EditorFineTuningDialog::execute(QWidget *parent)
{
    EditorFineTuningDialog form(editorSettings().editOptions, parent);
    if (form.exec() == QDialog::Accepted)
        editorSettings().editOptions = form.options();
    return editorSettings().editOptions;
}
