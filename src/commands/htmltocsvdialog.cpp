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
    fielddelimiter = new QLineEdit(QStringLiteral(";"), this);
    fielddelimiter->setObjectName(QStringLiteral("fielddelimiter"));
    stringdelimiter = new QLineEdit(QStringLiteral("\""), this);
    stringdelimiter->setObjectName(QStringLiteral("stringdelimiter"));
    checknumbers = new QCheckBox(QStringLiteral("Zahlen automatisch erkennen"), this);
    checknumbers->setObjectName(QStringLiteral("checknumbers"));
    zahlenformat = new QLineEdit(QStringLiteral("%g"), this);
    zahlenformat->setObjectName(QStringLiteral("zahlenformat"));
    connect(checknumbers, &QCheckBox::toggled, zahlenformat, &QWidget::setEnabled);
    zahlenformat->setEnabled(false);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Feldtrenner:"), fielddelimiter);
    form->addRow(QStringLiteral("Stringmarker:"), stringdelimiter);
    form->addRow(checknumbers);
    form->addRow(QStringLiteral("Zahlenformat:"), zahlenformat);

    auto *buttons = okCancelHelpRow(this, [this] { applyAndClose(); }, 245);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
}

HtmlToCsvDialog *HtmlToCsvDialog::instance()
{
    static QPointer<HtmlToCsvDialog> form;
    if (!form) {
        form = new HtmlToCsvDialog;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, form, &QObject::deleteLater);
    }
    return form;
}

void HtmlToCsvDialog::showEvent(QShowEvent *e)
{
    zahlenformat->setEnabled(checknumbers->isChecked());
    QDialog::showEvent(e);
}

void HtmlToCsvDialog::applyAndClose()
{
    Formatbezeichner = zahlenformat->text();
    Stringdelim = stringdelimiter->text();
    Fielddelim = TextCommands::decodeHashCodes(fielddelimiter->text());
    recognizenumbers = checknumbers->isChecked();
    accept();
}
