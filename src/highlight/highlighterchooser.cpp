/*
 * Builds a modal list dialog in which the caller picks one highlighter name, then reads the choice
 * through selectedName after exec returns. The Form sets the object name and decides whether the
 * second button cancels or opens a help page.
 */
#include "highlight/highlighterchooser.h"

#include "platform/helpopener.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

HighlighterChooser::HighlighterChooser(const QStringList &names, const Form &form, QWidget *parent) : QDialog(parent)
{
    setObjectName(form.objectName);
    setWindowTitle(QStringLiteral("Highlighter wählen"));
    auto *layout = new QVBoxLayout(this);
    itemList = new QListWidget(this);
    itemList->setObjectName(QStringLiteral("Liste"));
    itemList->addItems(names);
    layout->addWidget(itemList);

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    QPushButton *second;
    if (form.helpContext > 0) {
        second = new QPushButton(QStringLiteral("&Hilfe"), this);
        second->setObjectName(QStringLiteral("Hilfebutton"));
        // The help button opens its page and then closes the dialog as rejected.
        connect(second, &QPushButton::clicked, this, [this, page = form.helpContext] {
            openHelp(page);
            reject();
        });
    } else {
        second = new QPushButton(QStringLiteral("&Abbrechen"), this);
        second->setObjectName(QStringLiteral("Abbrechen"));
        connect(second, &QPushButton::clicked, this, &QDialog::reject);
    }
    // Only OK stays the default, so Enter accepts instead of triggering help or cancel.
    second->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(second);
    layout->addLayout(buttons);
    connect(itemList, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

QString HighlighterChooser::selectedName() const
{
    const QListWidgetItem *item = itemList->currentItem();
    // A list can have a current item that is not selected, so both conditions are checked.
    return item && item->isSelected() ? item->text() : QString();
}
