/*
 * Builds the go-to-line dialog: a spin box whose every key release moves the active editor's caret
 * to the typed line, and a list of the set bookmarks that jumps on click. The editor passed in
 * only sizes the spin box and fills the list once at construction; jumps go to whichever editor
 * activeEditor returns at that moment.
 */
#include "search/gotolinedialog.h"

#include "document/sourceedit.h"

#include <QEvent>
#include <QFormLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

GoToLineDialog::GoToLineDialog(SourceEdit *editor, std::function<SourceEdit *()> activeEditor, QWidget *parent)
    : QDialog(parent), m_active(std::move(activeEditor))
{
    setObjectName(QStringLiteral("GeheZuZeileForm"));
    setWindowTitle(QStringLiteral("Gehe zu Zeile"));
    auto *v = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    lineNumberBox = new QSpinBox(this);
    lineNumberBox->setObjectName(QStringLiteral("zeilennummer"));
    // The range is at least 1 to 1, so a null editor still gives a valid spin box.
    lineNumberBox->setRange(1, qMax(1, editor ? editor->lineCount() : 1));
    // Key releases may arrive at the spin box or at its inner line edit, so both are watched.
    lineNumberBox->installEventFilter(this);
    if (QLineEdit *le = lineNumberBox->findChild<QLineEdit *>())
        le->installEventFilter(this);
    form->addRow(QStringLiteral("Gehe zu Zeile:"), lineNumberBox);
    v->addLayout(form);
    itemList = new QListWidget(this);
    itemList->setObjectName(QStringLiteral("Liste"));
    if (editor) {
        // Bookmarks 0 to 9; bookmarkLine gives a 0-based line or a negative value when unset,
        // listed here 1-based.
        for (int n = 0; n <= 9; ++n) {
            const int line0 = editor->bookmarkLine(n);
            if (line0 >= 0)
                itemList->addItem(QStringLiteral("Bookmark %1 Zeile %2").arg(n).arg(line0 + 1));
        }
    }
    connect(itemList, &QListWidget::itemClicked, this, &GoToLineDialog::jumpToBookmark);
    v->addWidget(itemList);
    auto *ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("Okbut"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    v->addWidget(ok);
}

bool GoToLineDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyRelease)
        lineNumberKeyUp();
    return QDialog::eventFilter(watched, event);
}

// The number shown at first is selected, so that what the user types replaces it.
void GoToLineDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    lineNumberBox->setFocus(Qt::OtherFocusReason);
    lineNumberBox->selectAll();
}

void GoToLineDialog::lineNumberKeyUp()
{
    SourceEdit *ed = m_active ? m_active() : nullptr;
    if (!ed)
        return;
    bool ok = false;
    // The typed text is parsed directly, and numbers outside the active editor's lines are
    // ignored; typing 12 in a 10-line file leaves the caret where it was.
    const int value = lineNumberBox->cleanText().toInt(&ok);
    if (!ok || value < 1 || value > ed->lineCount())
        return;
    ed->setCaretXY(1, value);
}

void GoToLineDialog::jumpToBookmark(QListWidgetItem *item)
{
    SourceEdit *ed = m_active ? m_active() : nullptr;
    if (!ed || !item || item->text().size() < 10)
        return;
    // The bookmark digit is read back from the item text: in "Bookmark 3 Zeile 40" character 9 is
    // 3. The line is then looked up again in the active editor.
    const int n = item->text().at(9).digitValue();
    const int line0 = n >= 0 ? ed->bookmarkLine(n) : -1;
    if (line0 >= 0)
        ed->setCaretXY(1, line0 + 1);
}
