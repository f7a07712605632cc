/*
 * Builds the link dialog as a column of buttons, each wired to a link function using the XDG
 * locations and program path fixed at construction. A failed action shows a fixed German error and
 * closes the dialog; a successful one leaves it open for the next action. Two free functions
 * install or remove the thumbnailer and report its numeric result.
 */
#include "shell/linkdialog.h"

#include "platform/helpopener.h"
#include "platform/prompter.h"
#include "shell/links.h"
#include "shell/shellnames.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QVBoxLayout>

using namespace ShellNames;

namespace {

QPushButton *button(QWidget *parent, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    // The caption doubles as the object name, so buttons can be looked up by text such as "&Ok".
    b->setObjectName(caption);
    return b;
}

} // namespace

LinkDialog::LinkDialog(const XdgLocations &where, const QString &program, QWidget *parent)
    : QDialog(parent), m_where(where), m_program(program)
{
    setObjectName(QString::fromUtf8(kLinkForm));
    setWindowTitle(QString::fromUtf8(kLinkCaption));
    auto *layout = new QVBoxLayout(this);
    QPushButton *desktop = button(this, QString::fromUtf8(kDesktopIconButton));
    QPushButton *menu = button(this, QString::fromUtf8(kProgramMenuButton));
    m_sendTo = button(this, QString::fromUtf8(kSendToButton));
    m_htmlEditor = button(this, QString::fromUtf8(kHtmlEditorButton));
    QPushButton *ok = button(this, QStringLiteral("&Ok"));
    QPushButton *help = button(this, QStringLiteral("&Hilfe"));
    for (QPushButton *b : {desktop, menu, m_sendTo, m_htmlEditor, ok, help})
        layout->addWidget(b);
    ok->setDefault(true);
    // LinkKind goes through int to makeLink and is cast back there.
    connect(desktop, &QPushButton::clicked, this, [this] { makeLink(int(LinkKind::Desktop)); });
    connect(menu, &QPushButton::clicked, this, [this] { makeLink(int(LinkKind::ProgramMenu)); });
    connect(m_sendTo, &QPushButton::clicked, this, [this] { makeLink(int(LinkKind::SendTo)); });
    connect(m_htmlEditor, &QPushButton::clicked, this, &LinkDialog::makeHtmlEditor);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(help, &QPushButton::clicked, this, [] { openHelp(kLinkHelpContext); });
}

LinkDialog *LinkDialog::showForm(QWidget *parent)
{
    // Uses the current user's XDG locations and the path of the running executable.
    auto *form = new LinkDialog(XdgLocations::current(), QCoreApplication::applicationFilePath(), parent);
    // The widget deletes itself on close, so the returned pointer must not be used after that.
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->setShowSendTo(true);
    form->setShowHtmlEditor(true);
    form->show();
    return form;
}

void LinkDialog::setShowSendTo(bool show) { m_sendTo->setVisible(show); }
void LinkDialog::setShowHtmlEditor(bool show) { m_htmlEditor->setVisible(show); }

void LinkDialog::makeLink(int kind)
{
    QString error;
    // On failure the text shown is the fixed kNoLinkRight message, not the error returned by
    // createShellLink.
    if (!createShellLink(LinkKind(kind), m_where, m_program, &error)) {
        prompter().messageDlg(QString::fromUtf8(kNoLinkRight), MsgType::Error, MsgButtons::Ok);
        close();
    }
}

void LinkDialog::makeHtmlEditor()
{
    QString error;
    if (!addAsHtmlEditor(m_where, m_program, &error)) {
        prompter().messageDlg(QString::fromUtf8(kNoHtmlEditorRight), MsgType::Error, MsgButtons::Ok);
        close();
        return;
    }
    // Runs only after success, so the desktop's MIME cache picks up the text/html type just added.
    runDesktopTool(QStringLiteral("update-desktop-database"), {m_where.applications()});
}

namespace {

void reportPreviewResult(int code, const char *succeeded, const char *failed)
{
    // Code 0 means success. Otherwise the failure text gets the code in place of %1; the code is
    // an errno value from the thumbnailer functions.
    if (code == 0)
        prompter().messageDlg(QString::fromUtf8(succeeded), MsgType::Information, MsgButtons::Ok, kPreviewHelpContext);
    else
        prompter().messageDlg(QString::fromUtf8(failed).arg(code), MsgType::Error, MsgButtons::Ok, kPreviewHelpContext);
}

} // namespace

void registerPreviewHandler()
{
    reportPreviewResult(installThumbnailer(XdgLocations::current(), QCoreApplication::applicationFilePath()),
                        kRegisterSucceeded, kRegisterFailed);
}

void unregisterPreviewHandler()
{
    reportPreviewResult(removeThumbnailer(XdgLocations::current()), kUnregisterSucceeded, kUnregisterFailed);
}
