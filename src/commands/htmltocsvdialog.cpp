/*
 * Builds the HTML to CSV settings dialog and keeps one shared instance of it. The widgets hold the
 * entries while the dialog is open. Only OK copies them into the public fields, so Cancel leaves
 * the last accepted settings in place.
 */
#include "commands/htmltocsvdialog.h"

#include "commands/textcommands.h"
#include "platform/dialogbuttons.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

HtmlToCsvDialog::HtmlToCsvDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("htmltocsvfrom"));
    setWindowTitle(QStringLiteral("HTML zu CSV Konverter"));
    fieldDelimiterEdit = new QLineEdit(QStringLiteral(";"), this);
    fieldDelimiterEdit->setObjectName(QStringLiteral("fielddelimiter"));
    stringDelimiterEdit = new QLineEdit(QStringLiteral("\""), this);
    stringDelimiterEdit->setObjectName(QStringLiteral("stringdelimiter"));
    checkNumbersBox = new QCheckBox(QStringLiteral("Zahlen automatisch erkennen"), this);
    checkNumbersBox->setObjectName(QStringLiteral("checknumbers"));
    numberFormatBox = new QLineEdit(QStringLiteral("%g"), this);
    numberFormatBox->setObjectName(QStringLiteral("zahlenformat"));
    // The format field is editable only while number recognition is on; it starts disabled to
    // match the unchecked box.
    connect(checkNumbersBox, &QCheckBox::toggled, numberFormatBox, &QWidget::setEnabled);
    numberFormatBox->setEnabled(false);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Feldtrenner:"), fieldDelimiterEdit);
    form->addRow(QStringLiteral("Stringmarker:"), stringDelimiterEdit);
    form->addRow(checkNumbersBox);
    form->addRow(QStringLiteral("Zahlenformat:"), numberFormatBox);

    auto *buttons = okCancelHelpRow(this, [this] { applyAndClose(); }, 245);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
}

HtmlToCsvDialog *HtmlToCsvDialog::instance()
{
    // Created on first use without a parent and deleted on quit; QPointer turns null if the dialog
    // is destroyed, so the next call builds a new one.
    static QPointer<HtmlToCsvDialog> form;
    if (!form) {
        form = new HtmlToCsvDialog;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, form, &QObject::deleteLater);
    }
    return form;
}

void HtmlToCsvDialog::showEvent(QShowEvent *e)
{
    // Brings the format field's state in line with the box each time the dialog opens.
    numberFormatBox->setEnabled(checkNumbersBox->isChecked());
    QDialog::showEvent(e);
}

void HtmlToCsvDialog::applyAndClose()
{
    numberFormat = numberFormatBox->text();
    stringDelimiter = stringDelimiterEdit->text();
    // Only the field delimiter is decoded from "#nnn" codes; the string delimiter and format are
    // taken as typed.
    fieldDelimiter = TextCommands::decodeHashCodes(fieldDelimiterEdit->text());
    recognizenumbers = checkNumbersBox->isChecked();
    accept();
}
