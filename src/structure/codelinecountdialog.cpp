/*
 * Offers a choice between the Pascal and the C language group, plus two buttons. One counts code
 * lines in the active editor's text; the other sums them over every editor that the
 * CodeCountDocuments callbacks return. Each count is shown in a message box, and then the dialog
 * closes and, because of WA_DeleteOnClose, deletes itself.
 */
#include "structure/codelinecountdialog.h"

#include "document/sourceedit.h"
#include "platform/prompter.h"
#include "structure/codelinecounter.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CodeLineCountDialog::CodeLineCountDialog(CodeCountDocuments documents, QWidget *parent)
    : QDialog(parent), m_docs(std::move(documents))
{
    setObjectName(QStringLiteral("TCodezeilenzaehlenFormular"));
    setWindowTitle(QStringLiteral("Codenzeilen zählen"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *main = new QVBoxLayout(this);
    auto *group = new QGroupBox(QStringLiteral("Sprachgruppe (Syntax)"), this);
    group->setObjectName(QStringLiteral("Sprachtyp"));
    auto *groupLayout = new QVBoxLayout(group);
    // Button ids are the radio indexes, 0 Pascal and 1 C, so checkedId() converts straight to
    // CodeLanguageGroup.
    languageKind = new QButtonGroup(this);
    const QStringList items = {QStringLiteral("Pascal"), QStringLiteral("C, C++, C# Java etc.")};
    for (int i = 0; i < items.size(); ++i) {
        auto *r = new QRadioButton(items[i], group);
        languageKind->addButton(r, i);
        groupLayout->addWidget(r);
    }
    languageKind->button(0)->setChecked(true);
    main->addWidget(group);
    auto *buttons = new QHBoxLayout;
    inCurrentFile = new QPushButton(QStringLiteral("In aktueller Datei"), this);
    inAllFiles = new QPushButton(QStringLiteral("In allen Dateien"), this);
    buttons->addWidget(inCurrentFile);
    buttons->addWidget(inAllFiles);
    main->addLayout(buttons);
    connect(inCurrentFile, &QPushButton::clicked, this, &CodeLineCountDialog::countInCurrentWindow);
    connect(inAllFiles, &QPushButton::clicked, this, &CodeLineCountDialog::countInAllWindows);
}

void CodeLineCountDialog::countInCurrentWindow()
{
    // checkedId() gives -1 when no button is checked; std::max turns that into 0, which is Pascal.
    const auto group = CodeLanguageGroup(std::max(languageKind->checkedId(), 0));
    // With no callback set, or no active editor, no message is shown, but the dialog still closes
    // below.
    if (SourceEdit *ed = m_docs.active ? m_docs.active() : nullptr) {
        const QString text = ed->wholeText();
        prompter().messageDlg(QStringLiteral("Es wurden %1 Codezeilen von %2 Zeilen in der aktuellen Datei gezählt")
                                  .arg(countCodeLines(text, group))
                                  .arg(documentLineCount(text)),
                              MsgType::Information, MsgButtons::Ok);
    }
    close();
}

void CodeLineCountDialog::countInAllWindows()
{
    const auto group = CodeLanguageGroup(std::max(languageKind->checkedId(), 0));
    int code = 0, lines = 0;
    const QList<SourceEdit *> editors = m_docs.all ? m_docs.all() : QList<SourceEdit *>();
    for (SourceEdit *ed : editors) {
        const QString text = ed->wholeText();
        code += countCodeLines(text, group);
        lines += documentLineCount(text);
    }
    // The file count comes from childWindowCount when it is set, so it can differ from the number
    // of editors summed above; otherwise it is that number.
    const int files = m_docs.childWindowCount ? m_docs.childWindowCount() : int(editors.size());
    prompter().messageDlg(QStringLiteral("Es wurden %1 Codezeilen bei %2 Zeilen in %3 Dateien gezählt")
                              .arg(code)
                              .arg(lines)
                              .arg(files),
                          MsgType::Information, MsgButtons::Ok);
    close();
}

// Returns right after show(). The dialog deletes itself on close, so the pointer is valid only
// while it stays open.
CodeLineCountDialog *countCodeLines(CodeCountDocuments documents, QWidget *parent)
{
    auto *f = new CodeLineCountDialog(std::move(documents), parent);
    f->show();
    return f;
}
