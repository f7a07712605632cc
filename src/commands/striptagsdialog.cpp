/*
 * Dialog that lists the names from tagNames as check boxes and, on OK, records the checked ones
 * for tag stripping. applyAndClose fills tagPairs, with index 0 left empty, and tagCount;
 * checkedTagNames reads them back as names. Cancel and Help both clear tagCount and reject, so
 * checkedTagNames then returns an empty list.
 */
#include "commands/striptagsdialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

const QStringList &StripTagsDialog::tagNames()
{
    static const QStringList names{"font", "center", "div",    "span", "tbody",   "b",     "q",      "s",     "i",
                                   "strong", "blockquote", "big", "cite", "em",   "small", "tt",     "code",  "pre",
                                   "address", "kbd", "strike", "del", "var",      "legend", "dfn",   "samp",  "sub",
                                   "sup",  "td",     "tr",     "table", "br",     "p"};
    return names;
}

StripTagsDialog::StripTagsDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Tagform"));
    setWindowTitle(QStringLiteral("HTML Tags entfernen"));
    auto *grid = new QGridLayout;
    const QStringList &names = tagNames();
    for (int i = 0; i < names.size(); ++i) {
        auto *box = new QCheckBox(names[i], this);
        box->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
        // The 33 names fill 11 rows column by column: box i goes to row i % 11 and column i / 11,
        // which gives three columns.
        grid->addWidget(box, i % 11, i / 11);
        m_boxes << box;
    }
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OK"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    cancel->setObjectName(QStringLiteral("Abbrechen"));
    auto *help = new QPushButton(QStringLiteral("&Hilfe"), this);
    help->setObjectName(QStringLiteral("Hilfe"));
    connect(ok, &QPushButton::clicked, this, &StripTagsDialog::applyAndClose);
    connect(cancel, &QPushButton::clicked, this, [this] {
        tagCount = 0;
        reject();
    });
    connect(help, &QPushButton::clicked, this, [this] {
        tagCount = 0;
        reject();
    });
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
}

void StripTagsDialog::applyAndClose()
{
    tagCount = 0;
    tagPairs.clear();
    // An empty pair at index 0 makes the checked pairs start at index 1.
    tagPairs.append(QPair<QString, QString>());
    for (QCheckBox *box : m_boxes)
        if (box->isChecked()) {
            ++tagCount;
            const QString name = box->text().toLower();
            // The prefixes have no closing '>', for example "<font" and "</font".
            tagPairs.append({QLatin1Char('<') + name, QStringLiteral("</") + name});
        }
    accept();
}

QStringList StripTagsDialog::checkedTagNames() const
{
    QStringList names;
    // Before the first OK tagPairs is empty, and after a cancel tagCount is 0; either way no names
    // come back. mid(1) drops the '<'.
    for (int i = 1; i <= tagCount && i < tagPairs.size(); ++i)
        names << tagPairs[i].first.mid(1);
    return names;
}
