/*
 * Builds a modal editor around one plain-text memo with close, cancel and help buttons, and hands
 * out one shared instance through simpleTextForm(). Callers fill it with setText() or setLines(),
 * run it, then read text() or lines() back; close accepts, cancel rejects, and help opens
 * helpContext when it is positive.
 */
#include "platform/simpletextdialog.h"

#include "platform/helpopener.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

const QString SimpleTextDialog::DefaultCaption = QStringLiteral("Mehrzeilligen Text editieren");

SimpleTextDialog::SimpleTextDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TSimpleTextForm"));
    setWindowTitle(DefaultCaption);
    auto *v = new QVBoxLayout(this);
    textEdit = new QPlainTextEdit(this);
    textEdit->setObjectName(QStringLiteral("Memo1"));
    textEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
    v->addWidget(textEdit);
    auto *row = new QHBoxLayout;
    row->addStretch();
    closeButton = new QPushButton(QStringLiteral("Schließen"), this);
    closeButton->setObjectName(QStringLiteral("Schliessen"));
    closeButton->setDefault(false);
    closeButton->setAutoDefault(false); // Enter belongs to the memo
    cancelButton = new QPushButton(QStringLiteral("&Abbrechen"), this);
    cancelButton->setObjectName(QStringLiteral("Abbrechen"));
    cancelButton->setAutoDefault(false);
    helpButton = new QPushButton(QStringLiteral("&Hilfe"), this);
    helpButton->setObjectName(QStringLiteral("Hilfe"));
    helpButton->setAutoDefault(false);
    row->addWidget(closeButton);
    row->addWidget(cancelButton);
    row->addWidget(helpButton);
    v->addLayout(row);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpButton, &QPushButton::clicked, this, [this] {
        // Zero, the default, and negative values make the button do nothing.
        if (helpContext > 0)
            openHelp(helpContext);
    });
    resize(480, 340);
}

QString SimpleTextDialog::text() const
{
    return textEdit->toPlainText();
}

void SimpleTextDialog::setText(const QString &text)
{
    textEdit->setPlainText(text);
}

QStringList SimpleTextDialog::lines() const
{
    QStringList l = textEdit->toPlainText().split(u'\n');
    // Splitting "a\nb\n" gives a, b and an empty string, which is dropped; an empty memo yields an
    // empty list rather than one blank line.
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

void SimpleTextDialog::setLines(const QStringList &lines)
{
    // Joined without a trailing newline, so lines() gives back the same list unless its last
    // element is empty.
    textEdit->setPlainText(lines.join(u'\n'));
}

void SimpleTextDialog::setMemoFont(const QString &family, int pointSize)
{
    QFont f = textEdit->font();
    // An empty family or a size of zero or less keeps that part of the current font.
    if (!family.isEmpty())
        f.setFamily(family);
    if (pointSize > 0)
        f.setPointSize(pointSize);
    textEdit->setFont(f);
}

SimpleTextDialog &simpleTextForm()
{
    static QPointer<SimpleTextDialog> form;
    // QPointer turns null once the dialog is deleted, as happens after aboutToQuit since it has no
    // parent, so a later call builds a new one.
    if (!form) {
        form = new SimpleTextDialog;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, form.data(), &QObject::deleteLater);
    }
    return *form;
}
