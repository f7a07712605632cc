#include "search/multilinetext.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

std::optional<QString> editMultilineText(QWidget *parent, const QString &caption, const QString &text)
{
    QDialog d(parent);
    d.setObjectName(QStringLiteral("SimpleTextForm"));
    d.setWindowTitle(caption.isEmpty() ? QStringLiteral("Mehrzeilligen Text editieren") : caption);
    auto *v = new QVBoxLayout(&d);
    auto *memo = new QPlainTextEdit(&d);
    memo->setObjectName(QStringLiteral("Memo1"));
    memo->setPlainText(text);
    v->addWidget(memo);
    auto *buttons = new QDialogButtonBox(&d);
    QPushButton *ok = buttons->addButton(QStringLiteral("Schließen"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnSchliessen"));
    buttons->addButton(QStringLiteral("&Abbrechen"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("btnAbbrechen"));
    buttons->addButton(QStringLiteral("&Hilfe"), QDialogButtonBox::HelpRole)->setObjectName(QStringLiteral("btnHilfe"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    v->addWidget(buttons);
    d.resize(480, 320);
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    return memo->toPlainText();
}
