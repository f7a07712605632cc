/*
 * Builds a non-modal form with one tab of check boxes per extension page and a last tab for a
 * single typed extension, and turns button clicks into calls on the held Associations object. The
 * batch buttons collect the ticked boxes' object names, turn them into extensions, and register or
 * unregister each one under the program's type name. The last tab links one extension either with
 * this program or with a file the user picks, under a type name built from a prefix and the
 * extension. Every action that reaches Associations ends with notifyChanged. A failure is reported
 * with a verb chosen by the public choice flag, which each action sets before reportFailure reads
 * it.
 */
#include "shell/registerextensionsdialog.h"

#include "platform/helpopener.h"
#include "platform/prompter.h"
#include "shell/extensiontable.h"
#include "shell/shellnames.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace ShellNames;

namespace {

// Makes a button owned by parent whose object name is kept apart from its caption, so the shown
// text can change while the name stays fixed.
QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromUtf8(name));
    return b;
}

} // namespace

RegisterExtensionsDialog::RegisterExtensionsDialog(const XdgLocations &where, const QString &program, QWidget *parent)
    : QDialog(parent), m_associations(where), m_program(program)
{
    setObjectName(QString::fromUtf8(kRegisterForm));
    setWindowTitle(QString::fromUtf8(kRegisterCaption));
    m_pages = new QTabWidget(this);
    m_pages->tabBar()->setUsesScrollButtons(false); // all eight pages in sight
    // Each page gathers the boxes whose page field equals its caption, in the order
    // extensionBoxes() lists them; a box whose page is not among extensionPages() is never shown.
    for (const QString &page : extensionPages()) {
        auto *w = new QWidget(m_pages);
        auto *grid = new QGridLayout(w);
        int i = 0;
        for (const ExtensionBox &b : extensionBoxes()) {
            if (b.page != page)
                continue;
            auto *box = new QCheckBox(b.caption, w);
            box->setObjectName(b.objectName);
            // Fills columns of nine: box i goes to row i % 9 and column i / 9, so the twelfth box
            // (i = 11) lands in row 2 of the second column.
            grid->addWidget(box, i % 9, i / 9);
            // m_boxes holds the boxes of every page, so runBatch also sees ticks on tabs that are
            // not current.
            m_boxes << box;
            ++i;
        }
        // Row 9 lies below the last possible box row and takes the spare height, keeping the boxes
        // packed at the top.
        grid->setRowStretch(9, 1);
        m_pages->addTab(w, page);
    }

    auto *own = new QWidget(m_pages);
    auto *ownLayout = new QVBoxLayout(own);
    auto *modeBox = new QGroupBox(own);
    modeBox->setObjectName(QString::fromUtf8(kOwnModeGroup));
    auto *modeLayout = new QHBoxLayout(modeBox);
    m_ownMode = new QButtonGroup(this);
    const QString modes[] = {QStringLiteral("verknüpfen"), QStringLiteral("entknüpfen")};
    // The ids matter: linking() treats id 0 as linking, and checking the first button makes
    // linking the starting mode.
    for (int i = 0; i < 2; ++i) {
        auto *r = new QRadioButton(modes[i], modeBox);
        r->setChecked(i == 0);
        m_ownMode->addButton(r, i);
        modeLayout->addWidget(r);
    }
    ownLayout->addWidget(modeBox);
    auto *extRow = new QHBoxLayout;
    auto *extLabel = new QLabel(QStringLiteral("Erweiterung"), own);
    m_ownExtension = new QLineEdit(own);
    m_ownExtension->setObjectName(QString::fromUtf8(kOwnExtension));
    extLabel->setBuddy(m_ownExtension);
    extRow->addWidget(extLabel);
    extRow->addWidget(m_ownExtension, 1);
    ownLayout->addLayout(extRow);
    auto *ownButtons = new QHBoxLayout;
    QPushButton *withProgram = button(own, kOwnWithProgram, QStringLiteral("Quillon"));
    withProgram->setToolTip(QStringLiteral("mit diesem Programm verknüpfen / entknüpfen"));
    QPushButton *withOther = button(own, kOwnWithOther, QStringLiteral("Anderes Programm"));
    withOther->setToolTip(QStringLiteral("ein anderes Programm auswählen"));
    ownButtons->addWidget(withProgram);
    ownButtons->addWidget(withOther);
    ownButtons->addStretch(1);
    ownLayout->addLayout(ownButtons);
    ownLayout->addStretch(1);
    // This tab is added last; updateBatchButtons recognises it only by its last index, so a tab
    // added after it would break that test.
    m_pages->addTab(own, QString::fromUtf8(kOwnPage));

    m_registerButton = button(this, "Registrieren", QString::fromUtf8(kRegisterButton));
    m_unregisterButton = button(this, "Deregistrieren", QString::fromUtf8(kUnregisterButton));
    QPushButton *ok = button(this, "OK", QStringLiteral("OK"));
    ok->setDefault(true);
    QPushButton *help = button(this, "Hilfe", QStringLiteral("&Hilfe"));
    auto *row = new QHBoxLayout;
    row->addWidget(m_registerButton);
    row->addWidget(m_unregisterButton);
    row->addStretch(1);
    row->addWidget(ok);
    row->addWidget(help);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addLayout(row);

    connect(m_registerButton, &QPushButton::clicked, this, &RegisterExtensionsDialog::registerTicked);
    connect(m_unregisterButton, &QPushButton::clicked, this, &RegisterExtensionsDialog::unregisterTicked);
    connect(withProgram, &QPushButton::clicked, this, &RegisterExtensionsDialog::ownWithProgram);
    connect(withOther, &QPushButton::clicked, this, &RegisterExtensionsDialog::ownWithOther);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(help, &QPushButton::clicked, this, [] { openHelp(kRegisterHelpContext); });
    // The batch buttons start visible because the first tab is current; they are hidden only once
    // the user switches to the own page.
    connect(m_pages, &QTabWidget::currentChanged, this, &RegisterExtensionsDialog::updateBatchButtons);
}

RegisterExtensionsDialog *RegisterExtensionsDialog::showForm(QWidget *parent)
{
    // The program path is the running executable, and the locations are read from the environment
    // at the moment the form opens.
    auto *form = new RegisterExtensionsDialog(XdgLocations::current(), QCoreApplication::applicationFilePath(), parent);
    // With WA_DeleteOnClose the returned pointer becomes invalid once the form is closed.
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
    return form;
}

void RegisterExtensionsDialog::updateBatchButtons()
{
    const bool ownPage = m_pages->currentIndex() == m_pages->count() - 1;
    m_registerButton->setVisible(!ownPage);
    m_unregisterButton->setVisible(!ownPage);
}

// checkedId is -1 when no button is checked, which counts as unlinking.
bool RegisterExtensionsDialog::linking() const { return m_ownMode->checkedId() == 0; }

void RegisterExtensionsDialog::reportFailure(const QString &ext, const QString &error)
{
    // The verb depends on the choice member rather than a parameter, so every caller here sets
    // choice before calling.
    const QString what = choice ? QStringLiteral("registriert") : QStringLiteral("entfernt");
    prompter().messageDlg(QStringLiteral("Die Erweiterung %1 konnte nicht %2 werden.\r%3").arg(ext, what, error),
                          MsgType::Error, MsgButtons::Ok, kRegisterHelpContext);
}

void RegisterExtensionsDialog::runBatch(bool registering)
{
    choice = registering;
    // Ticks are gathered as object names in a set; extensionsToProcess turns them into the
    // extensions to handle.
    QSet<QString> ticked;
    for (QCheckBox *b : std::as_const(m_boxes))
        if (b->isChecked())
            ticked.insert(b->objectName());
    const QString type = QString::fromUtf8(kProgramTypeName);
    for (const QString &ext : extensionsToProcess(ticked)) {
        QString error;
        const bool ok = registering ? m_associations.registerExtension(ext, type, m_program, &error)
                                    : m_associations.unregisterExtension(ext, type, &error);
        if (!ok) {
            // The first failure ends the run; what was done before stays.
            m_associations.notifyChanged();
            // The message comes after the notification, so the partial run is announced while the
            // box waits for the user.
            reportFailure(ext, error);
            return;
        }
    }
    // Called once after the whole run, including when nothing was ticked.
    m_associations.notifyChanged();
}

void RegisterExtensionsDialog::registerTicked() { runBatch(true); }
void RegisterExtensionsDialog::unregisterTicked() { runBatch(false); }

void RegisterExtensionsDialog::ownWithProgram()
{
    // The extension is passed as typed, untrimmed; only ownWithOther trims it, and only for the
    // type name.
    const QString ext = m_ownExtension->text();
    const QString type = QString::fromUtf8(kProgramTypeName);
    choice = linking();
    QString error;
    const bool ok = choice ? m_associations.registerExtension(ext, type, m_program, &error)
                           : m_associations.unregisterExtension(ext, type, &error);
    // Notified even on failure, as in runBatch.
    m_associations.notifyChanged();
    if (!ok)
        reportFailure(ext, error);
}

void RegisterExtensionsDialog::ownWithOther()
{
    const QString ext = m_ownExtension->text();
    // Each extension bound to another program gets its own type name. Unlinking rebuilds that name
    // from the field, so it finds the type only when the same extension is typed.
    const QString type = QString::fromUtf8(kOtherProgramTypePrefix) + ext.trimmed();
    choice = linking();
    QString error;
    bool ok = true;
    if (choice) {
        FileDialogRequest req;
        req.title = QString::fromUtf8(kChooseProgramTitle);
        req.filters = {QStringLiteral("Ausführbare Dateien (*)"), QStringLiteral("Desktop-Einträge (*.desktop)")};
        // Cancelling yields an empty list, which ends the action with no change and no
        // notification.
        const QStringList chosen = prompter().openFiles(req);
        if (chosen.isEmpty())
            return;
        const QFileInfo program(chosen.first());
        // Accepted are existing files that are executable, or any .desktop file even without the
        // execute bit; a folder or a missing path is refused.
        if (!program.isFile() || (!program.isExecutable() && program.suffix() != QLatin1String("desktop"))) {
            prompter().messageDlg(QStringLiteral("%1 ist kein ausführbares Programm.").arg(program.filePath()),
                                  MsgType::Error, MsgButtons::Ok, kRegisterHelpContext);
            return;
        }
        // The absolute path is stored, so the association does not depend on the current folder.
        ok = m_associations.registerExtension(ext, type, program.absoluteFilePath(), &error);
    } else {
        // Unlinking needs no program, so no file dialog is shown.
        ok = m_associations.unregisterExtension(ext, type, &error);
    }
    m_associations.notifyChanged();
    if (!ok)
        reportFailure(ext, error);
}
