/*
 * A non-modal dialog that edits the code template file of one language. Each time it is shown, the
 * list is refilled from the languages callback. The chosen row then gives the file name through
 * templateFileName. New clears the editor, Open loads the file into it and Save writes the
 * editor's text back, each only after chosenFile has found a valid choice. showCodeTemplatesDialog
 * keeps a single instance and shows it again on later calls.
 */
#include "insertion/codetemplatesdialog.h"

#include "document/textlines.h"
#include "insertion/codetemplates.h"
#include "insertion/insertionnames.h"
#include "insertion/textblockfiles.h"
#include "platform/helpopener.h"
#include "platform/prompter.h"
#include "settings/folders.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace InsertionNames;

namespace {

// Each button gets its object name and a caption, and none takes part in the Enter default.
QPushButton *button(QWidget *parent, const char *name, const char *caption)
{
    auto *b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false); // Enter belongs to the editor
    return b;
}

} // namespace

// The callback is kept and called again on every showing, so it must stay valid as long as the
// dialog lives.
CodeTemplatesDialog::CodeTemplatesDialog(std::function<QStringList()> languages, QWidget *parent)
    : QDialog(parent), m_languages(std::move(languages))
{
    setObjectName(QLatin1String(kCodeTemplatesForm));
    setWindowTitle(QString::fromUtf8(kCodeTemplatesCaption));
    setModal(false);
    resize(720, 480);

    languageLabel = new QLabel(QString::fromUtf8(kLanguageLabel), this);
    languageList = new QListWidget(this);
    languageList->setObjectName(QLatin1String(kLanguageList));
    // The label's mnemonic, if it has one, moves focus to the list.
    languageLabel->setBuddy(languageList);
    templateEditor = new QPlainTextEdit(this);
    templateEditor->setObjectName(QLatin1String(kTemplateEditor));
    templateEditor->setLineWrapMode(QPlainTextEdit::NoWrap);
    templateEditor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    templateEditor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // This text stands in the editor until a file is opened or New clears it.
    templateEditor->setPlainText(QStringLiteral("Editor"));
    // The style hint lets a fixed-pitch font be chosen when no font of that family is installed.
    QFont fixed(QStringLiteral("Monospace"));
    fixed.setStyleHint(QFont::TypeWriter);
    templateEditor->setFont(fixed);

    newButton = button(this, kNewButton, "&Neu");
    openButton = button(this, kOpenButton, "&Öffnen");
    saveButton = button(this, kSaveButton, "&Speichern");
    helpButton = button(this, kHelpButton, "&Hilfe");
    closeButton = button(this, kCloseButton, "&Schließen");

    auto *left = new QVBoxLayout;
    left->addWidget(languageLabel);
    left->addWidget(languageList, 1);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {newButton, openButton, saveButton, helpButton})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(closeButton);
    auto *right = new QVBoxLayout;
    right->addWidget(templateEditor, 1);
    right->addLayout(buttons);
    auto *all = new QHBoxLayout(this);
    // The list takes two parts of the width and the editor five.
    all->addLayout(left, 2);
    all->addLayout(right, 5);

    // Nothing selected gives -1. m_chosen starts at 0, so the first row counts as chosen before
    // any click.
    connect(languageList, &QListWidget::itemSelectionChanged, this, [this] {
        m_chosen = languageList->selectedItems().isEmpty() ? -1 : languageList->currentRow();
    });
    connect(newButton, &QPushButton::clicked, this, &CodeTemplatesDialog::newTemplates);
    connect(openButton, &QPushButton::clicked, this, &CodeTemplatesDialog::openTemplates);
    connect(saveButton, &QPushButton::clicked, this, &CodeTemplatesDialog::saveTemplates);
    connect(helpButton, &QPushButton::clicked, this, [] { openHelp(kCodeTemplatesHelpContext); });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
}

void CodeTemplatesDialog::showEvent(QShowEvent *e)
{
    // The list follows the assignment table, which may have changed since the last showing.
    const QSignalBlocker quiet(languageList);
    languageList->clear();
    if (m_languages)
        languageList->addItems(m_languages());
    QDialog::showEvent(e);
}

QString CodeTemplatesDialog::chosenFile()
{
    // This covers -1 as well as an index beyond a list that has shrunk since it was chosen.
    if (m_chosen < 0 || m_chosen >= languageList->count()) {
        prompter().messageDlg(QString::fromUtf8(kChooseLanguageFirst), MsgType::Error, MsgButtons::Ok);
        return {};
    }
    return templateFileName(folders().codeTemplates, languageList->item(m_chosen)->text());
}

// Only the editor is cleared; the file stays as it is until Save.
void CodeTemplatesDialog::newTemplates()
{
    if (!chosenFile().isEmpty())
        templateEditor->clear();
}

void CodeTemplatesDialog::openTemplates()
{
    const QString file = chosenFile();
    if (file.isEmpty())
        return;
    // A language without a file starts with an empty editor and no message.
    if (!QFileInfo(file).isFile()) {
        templateEditor->clear();
        return;
    }
    // When the read fails, the user is told and the editor keeps its text.
    if (const std::optional<QStringList> lines = readTextLinesOrTell(file))
        templateEditor->setPlainText(lines->join(u'\n'));
}

void CodeTemplatesDialog::saveTemplates()
{
    const QString file = chosenFile();
    if (file.isEmpty())
        return;
    QString error;
    // The editor's text is split into lines and rejoined by linesAsText before it is written as
    // UTF-8; a failure is shown to the user.
    if (!writeUtf8TextFile(file, linesAsText(TextLines::split(templateEditor->toPlainText())), &error))
        prompter().messageDlg(error, MsgType::Error, MsgButtons::Ok);
}

CodeTemplatesDialog *showCodeTemplatesDialog(QWidget *parent, std::function<QStringList()> languages)
{
    // The QPointer becomes null when the dialog is destroyed, and the next call then builds a new
    // one. While it exists, the parent and languages of later calls are ignored.
    static QPointer<CodeTemplatesDialog> dialog;
    if (!dialog)
        dialog = new CodeTemplatesDialog(std::move(languages), parent);
    dialog->show();
    // raise and activateWindow bring back a dialog that is already open behind other windows.
    dialog->raise();
    dialog->activateWindow();
    return dialog;
}
