/*
 * Dialog that asks what to put in place of each CR LF, then replaces every one in sourceText. The
 * editable list offers fixed choices. On OK, applyAndClose turns the current text into a
 * replacement through lineBreakReplacement, runs replaceAllMatches with control-character codes
 * enabled, shows how many breaks were replaced and accepts. sourceText has to be set before OK is
 * pressed.
 */
#include "commands/replacelinebreakdialog.h"

#include "commands/textcommands.h"
#include "platform/dialogbuttons.h"
#include "platform/prompter.h"
#include "search/replaceall.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

ReplaceLineBreakDialog::ReplaceLineBreakDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("zeileunumbruchreplaceform"));
    setWindowTitle(QStringLiteral("Zeilenumbruch ersetzen"));
    breakList = new QComboBox(this);
    breakList->setObjectName(QStringLiteral("liste"));
    breakList->setEditable(true);
    // A typed entry is used as it stands through currentText but is never added to the list.
    breakList->setInsertPolicy(QComboBox::NoInsert);
    breakList->addItems({QStringLiteral("Leerzeichen"), QStringLiteral("Komma"), QStringLiteral("Semikolon"),
                     QStringLiteral("Tab"), QStringLiteral("\",\""), QStringLiteral("</td></tr>#13#10<tr><td>")});
    auto *buttons = okCancelHelpRow(this, [this] { applyAndClose(); }, 820);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(breakList);
    layout->addLayout(buttons);
}

ReplaceLineBreakDialog *ReplaceLineBreakDialog::instance()
{
    // One shared dialog. The QPointer becomes null once the dialog is deleted, so the next call
    // builds a new one. The dialog has no parent and is deleted when the application is about to
    // quit.
    static QPointer<ReplaceLineBreakDialog> form;
    if (!form) {
        form = new ReplaceLineBreakDialog;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, form, &QObject::deleteLater);
    }
    return form;
}

void ReplaceLineBreakDialog::applyAndClose()
{
    SearchRecord rec;
    rec.searchText = QStringLiteral("\r\n");
    rec.replaceText = TextCommands::lineBreakReplacement(breakList->currentText());
    rec.controlCharHash = true; // "#9" in a typed text stands for a tab
    // The count shown in the message is the number of CR LF matches that replaceAllMatches
    // reports.
    const int n = replaceAllMatches(rec, sourceText);
    prompter().showMessage(QStringLiteral("%1 Zeilenumbrüche wurden ersetzt.").arg(n));
    accept();
}
