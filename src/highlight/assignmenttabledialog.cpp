/*
 * Shows the global assignment table as three parallel list boxes, one per column, where row i of
 * each box is row i of the table, plus a line edit for the selected row's filter. Choosing a row
 * in any box selects it in all three. Typing in the edit writes straight into the global table, so
 * the edits stay in memory even when the dialog is closed without OK. OK also writes the table to
 * the settings file, and reset refills the boxes after resetAssignmentTable.
 */
#include "highlight/assignmenttabledialog.h"

#include "highlight/assignmenttable.h"
#include "highlight/highlightselect.h"
#include "platform/helpopener.h"
#include "settings/folders.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

AssignmentTableDialog::AssignmentTableDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("highlightzuordnungform"));
    setWindowTitle(QStringLiteral("Highlighter zuordnen"));
    auto *grid = new QGridLayout(this);
    highlighter = new QListWidget(this);
    highlighter->setObjectName(QStringLiteral("highlighter"));
    descriptionEdit = new QListWidget(this);
    descriptionEdit->setObjectName(QStringLiteral("Bezeichnung"));
    filterNameList = new QListWidget(this);
    filterNameList->setObjectName(QStringLiteral("filterbez"));
    grid->addWidget(new QLabel(QStringLiteral("Highlighter:"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Bezeichnung:"), this), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Filter:"), this), 0, 2);
    grid->addWidget(highlighter, 1, 0);
    grid->addWidget(descriptionEdit, 1, 1);
    grid->addWidget(filterNameList, 1, 2);
    auto *label = new QLabel(QStringLiteral("Filter:"), this);
    filterEdit = new QLineEdit(this);
    filterEdit->setObjectName(QStringLiteral("Filter"));
    label->setBuddy(filterEdit);
    grid->addWidget(label, 2, 0);
    grid->addWidget(filterEdit, 2, 1, 1, 2);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    QPushButton *reset = buttons->addButton(QStringLiteral("&Zurücksetzen"), QDialogButtonBox::ResetRole);
    QPushButton *help = buttons->addButton(QStringLiteral("&Hilfe"), QDialogButtonBox::HelpRole);
    ok->setObjectName(QStringLiteral("OKButton"));
    reset->setObjectName(QStringLiteral("Resetbut"));
    grid->addWidget(buttons, 3, 0, 1, 3);
    connect(ok, &QPushButton::clicked, this, &AssignmentTableDialog::applyAndClose);
    connect(reset, &QPushButton::clicked, this, &AssignmentTableDialog::resetTable);
    connect(help, &QPushButton::clicked, this, [] { openHelp(1000); });
    // setCurrentRow on one box emits currentRowChanged, which would call selectRow again from the
    // other boxes. m_filling stops that re-entry.
    for (QListWidget *l : {highlighter, descriptionEdit, filterNameList})
        connect(l, &QListWidget::currentRowChanged, this, [this](int row) {
            if (!m_filling)
                selectRow(row);
        });
    // textEdited fires only for typing, not for the setText in selectRow, so selecting a row does
    // not write its filter back.
    connect(filterEdit, &QLineEdit::textEdited, this, &AssignmentTableDialog::applyEdit);
    resize(760, 480);
    fill();
}

void AssignmentTableDialog::fill()
{
    // clear() and the first addItem can change the current row and emit currentRowChanged. The
    // flag keeps those signals from running selectRow on half-filled boxes.
    m_filling = true;
    highlighter->clear();
    descriptionEdit->clear();
    filterNameList->clear();
    for (const AssignmentRow &r : assignmentTable().rows) {
        highlighter->addItem(r.highlighter);
        descriptionEdit->addItem(r.description);
        filterNameList->addItem(r.filter);
    }
    m_filling = false;
}

void AssignmentTableDialog::selectRow(int row)
{
    m_filling = true;
    for (QListWidget *l : {highlighter, descriptionEdit, filterNameList})
        l->setCurrentRow(row);
    m_filling = false;
    // Row -1, meaning no selection, leaves the edit's text unchanged.
    if (row >= 0 && row < filterNameList->count())
        filterEdit->setText(filterNameList->item(row)->text());
}

void AssignmentTableDialog::applyEdit()
{
    const int row = filterNameList->currentRow();
    QList<AssignmentRow> &rows = assignmentTable().rows;
    // With no selection, or a row past the table's end, nothing is changed.
    if (row < 0 || row >= rows.size())
        return;
    // The trimmed text is stored and shown in the box, while the edit keeps the text as typed.
    rows[row].filter = filterEdit->text().trimmed();
    filterNameList->item(row)->setText(rows[row].filter);
}

void AssignmentTableDialog::resetTable()
{
    resetAssignmentTable();
    fill();
}

void AssignmentTableDialog::applyAndClose()
{
    // Takes the edit's current text once more, so the last typed value is in the table before it
    // is written.
    applyEdit();
    assignmentTable().save(folders().settingsFile);
    accept();
}

void AssignmentTableDialog::showModal(QWidget *parent)
{
    // A stack instance; exec blocks until the dialog closes, and the form is destroyed on return.
    AssignmentTableDialog form(parent);
    form.exec();
}
