/*
 * Shows a modal dialog with one checkbox per editor option, where bit i of an options word maps to
 * item i of the list. execute builds the dialog from editorSettings().editOptions and writes the
 * ticked set back only when the dialog is accepted.
 */
#include "settings/teditorfeintuningform.h"

#include "platform/helpopener.h"
#include "settings/checklistbox.h"
#include "settings/editorsettings.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

Teditorfeintuningform::Teditorfeintuningform(quint32 options, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("editorfeintuningform"));
    setWindowTitle(QStringLiteral("Editor Feineinstellungen"));
    setModal(true);

    ropt = new CheckListBox(this);
    ropt->setObjectName(QStringLiteral("ropt"));
    for (int i = 0; i < EditorOptionCount; ++i)
        ropt->addCheckItem(editorOptionCaption(i), (options >> i) & 1u);

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Okbut"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    cancel->setObjectName(QStringLiteral("Abbrechenbut"));
    auto *help = new QPushButton(QStringLiteral("&Hilfe"), this);
    help->setObjectName(QStringLiteral("Hilfebut"));
    // Keeps the help button from becoming the default when it gets focus, so Enter stays on OK.
    help->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [] { openHelp(HelpContext); });

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    auto *main = new QVBoxLayout(this);
    main->addWidget(ropt);
    main->addLayout(buttons);
    resize(460, 560);
}

quint32 Teditorfeintuningform::options() const
{
    quint32 set = 0;
    // Only the first EditorOptionCount bits are rebuilt; any higher bit of the incoming options is
    // dropped on OK.
    for (int i = 0; i < EditorOptionCount; ++i)
        if (ropt->isChecked(i))
            set |= 1u << i;
    return set;
}

quint32 Teditorfeintuningform::execute(QWidget *parent)
{
    Teditorfeintuningform form(editorSettings().editOptions, parent);
    if (form.exec() == QDialog::Accepted)
        editorSettings().editOptions = form.options();
    // Returned whether or not the dialog was accepted, so a cancelled dialog yields the unchanged
    // options.
    return editorSettings().editOptions;
}
