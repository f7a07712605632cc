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
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    v->addWidget(Memo1);
    auto *row = new QHBoxLayout;
    row->addStretch();
    Schliessen = new QPushButton(QStringLiteral("Schließen"), this);
    Schliessen->setObjectName(QStringLiteral("Schliessen"));
    Schliessen->setDefault(false);
    Schliessen->setAutoDefault(false); // Enter belongs to the memo
    Abbrechen = new QPushButton(QStringLiteral("&Abbrechen"), this);
    Abbrechen->setObjectName(QStringLiteral("Abbrechen"));
    Abbrechen->setAutoDefault(false);
    Hilfe = new QPushButton(QStringLiteral("&Hilfe"), this);
    Hilfe->setObjectName(QStringLiteral("Hilfe"));
    Hilfe->setAutoDefault(false);
    row->addWidget(Schliessen);
    row->addWidget(Abbrechen);
    row->addWidget(Hilfe);
    v->addLayout(row);
    connect(Schliessen, &QPushButton::clicked, this, &QDialog::accept);
    connect(Abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(Hilfe, &QPushButton::clicked, this, [this] {
        if (helpContext > 0)
            openHelp(helpContext);
    });
    resize(480, 340);
}

QString SimpleTextDialog::text() const
{
    return Memo1->toPlainText();
}

void SimpleTextDialog::setText(const QString &text)
{
    Memo1->setPlainText(text);
}

QStringList SimpleTextDialog::lines() const
{
    QStringList l = Memo1->toPlainText().split(u'\n');
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

void SimpleTextDialog::setLines(const QStringList &lines)
{
    Memo1->setPlainText(lines.join(u'\n'));
}

void SimpleTextDialog::setMemoFont(const QString &family, int pointSize)
{
    QFont f = Memo1->font();
    if (!family.isEmpty())
        f.setFamily(family);
    if (pointSize > 0)
        f.setPointSize(pointSize);
    Memo1->setFont(f);
}

SimpleTextDialog &simpleTextForm()
{
    static QPointer<SimpleTextDialog> form;
    if (!form) {
        form = new SimpleTextDialog;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, form.data(), &QObject::deleteLater);
    }
    return *form;
}
