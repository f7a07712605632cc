/*
 * Builds a right-aligned row of OK, cancel and help buttons for a dialog. The layout has no parent
 * until the caller adds it to the dialog's layout.
 */
#include "platform/dialogbuttons.h"

#include "platform/helpopener.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

QHBoxLayout *okCancelHelpRow(QDialog *dialog, std::function<void()> onOk, int helpContext, const DialogButtonNames &names)
{
    auto *ok = new QPushButton(QStringLiteral("OK"), dialog);
    ok->setObjectName(QLatin1String(names.ok));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Abbrechen"), dialog);
    cancel->setObjectName(QLatin1String(names.cancel));
    auto *help = new QPushButton(QStringLiteral("&Hilfe"), dialog);
    help->setObjectName(QLatin1String(names.help));
    // This way Enter keeps going to OK even when the help button has the focus.
    help->setAutoDefault(false);
    // OK does not close the dialog by itself; onOk decides that, while cancel rejects the dialog.
    QObject::connect(ok, &QPushButton::clicked, dialog, std::move(onOk));
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(help, &QPushButton::clicked, dialog, [helpContext] { openHelp(helpContext); });
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    row->addWidget(help);
    return row;
}
