/*
 * Builds the dialog that offers each shipped comment and string pattern as a check item. It turns
 * the ticked items back into regular expressions for the caller.
 */
#include "commands/deletecommentsdialog.h"

#include "commands/textcommands.h"
#include "settings/checklistbox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

DeleteCommentsDialog::DeleteCommentsDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DelCommentStrings"));
    setWindowTitle(QStringLiteral("Strings und Kommentare entfernen"));
    auto *label = new QLabel(QStringLiteral("Was aus dem Quelltext entfernen?"), this);
    choiceList = new CheckListBox(this);
    choiceList->setObjectName(QStringLiteral("Auswahl"));
    // One item per pattern, in the pattern list's order. checkedExpressions depends on item i
    // being pattern i, so both must read the same list.
    for (const TextCommands::CommentPattern &p : TextCommands::commentStringPatterns())
        choiceList->addCheckItem(p.caption);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OK"));
    // Enter accepts the dialog.
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    cancel->setObjectName(QStringLiteral("Abbrechen"));
    auto *help = new QPushButton(QStringLiteral("&Hilfe"), this);
    help->setObjectName(QStringLiteral("Hilfe"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(choiceList);
    layout->addLayout(buttons);
}

QStringList DeleteCommentsDialog::checkedExpressions() const
{
    QStringList list;
    const auto &patterns = TextCommands::commentStringPatterns();
    // Walks the same pattern list by index and keeps the ticked ones in list order. When nothing
    // is ticked, the list comes back empty.
    for (int i = 0; i < patterns.size(); ++i)
        if (choiceList->isChecked(i))
            list << patterns[i].expression;
    return list;
}
