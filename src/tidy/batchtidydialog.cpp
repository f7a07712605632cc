/*
 * A dialog that gathers the file list for a batch tidy, either from a file picker or from dropped
 * local files, and shows the write-back rules as check boxes. instance() finds the owner's
 * existing dialog by objectName, so one object lives on between runs and keeps its list. The boxes
 * start at the BatchTidyRules defaults; loadFormState then restores what was stored, the
 * destructor saves them, and rules() reads them back.
 */
#include "tidy/batchtidydialog.h"

#include "platform/dialogbuttons.h"
#include "platform/prompter.h"
#include "settings/formstate.h"
#include "tidy/namedcheckbox.h"
#include "tidy/tidynames.h"

#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QVBoxLayout>

using namespace TidyNames;

namespace {
// Keeps only local-file URLs. Null mime data or data without URLs gives an empty list, which the
// drag handlers take as a refusal.
QStringList localFiles(const QMimeData *data)
{
    QStringList out;
    if (data)
        for (const QUrl &url : data->urls())
            if (url.isLocalFile())
                out << url.toLocalFile();
    return out;
}
} // namespace

BatchTidyDialog *BatchTidyDialog::instance(QWidget *owner)
{
    // Only direct children are searched, so the dialog must be parented straight to the owner to
    // be found again.
    if (auto *d = owner->findChild<BatchTidyDialog *>(QLatin1String(kBatchForm), Qt::FindDirectChildrenOnly))
        return d;
    return new BatchTidyDialog(owner);
}

BatchTidyDialog::BatchTidyDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QLatin1String(kBatchForm));
    setWindowTitle(QLatin1String(kBatchCaption));
    setAcceptDrops(true);
    auto *layout = new QVBoxLayout(this);
    auto *choose = new QPushButton(QString::fromUtf8("Dateien wählen"), this);
    choose->setObjectName(QLatin1String(kChooseFiles));
    connect(choose, &QPushButton::clicked, this, &BatchTidyDialog::chooseFiles);
    layout->addWidget(choose);
    m_count = new QLabel(this);
    m_count->setObjectName(QLatin1String(kBatchCount));
    layout->addWidget(m_count);

    auto *group = new QGroupBox(QStringLiteral("Speichern bei Fehlern / Informationen"), this);
    group->setObjectName(QLatin1String(kSaveRulesGroup));
    auto *groupLayout = new QVBoxLayout(group);
    // A default rule set supplies each box's starting state, which keeps the boxes and the
    // struct's defaults in step.
    const BatchTidyRules d;
    m_saveOnErrors = namedCheckBox(group, kSaveOnErrors, "Bei Fehlern speichern", d.saveOnErrors);
    m_saveOnConfigErrors = namedCheckBox(group, kSaveOnConfigErrors, "Bei Konfigurations Fehlern speichern", d.saveOnConfigErrors);
    m_saveOnWarnings = namedCheckBox(group, kSaveOnWarnings, "Bei Warning speichern", d.saveOnWarnings);
    m_saveOnAccessWarnings =
        namedCheckBox(group, kSaveOnAccessWarnings, "Bei Zugänglichkeitsproblemen speichern", d.saveOnAccessWarnings);
    for (QCheckBox *box : group->findChildren<QCheckBox *>())
        groupLayout->addWidget(box);
    layout->addWidget(group);
    m_makeBackups = namedCheckBox(this, kMakeBackups, "Backup Dateien anlegen", d.makeBackups);
    layout->addWidget(m_makeBackups);

    layout->addLayout(okCancelHelpRow(this, [this] { accept(); }, kBatchHelpContext, {kBatchOk, kBatchCancel, kBatchHelp}));
    // "Abbrechen" forgets the files; "&Hilfe" closes the dialog but keeps them.
    connect(findChild<QPushButton *>(QLatin1String(kBatchCancel)), &QPushButton::clicked, this, [this] { setFiles({}); });
    connect(findChild<QPushButton *>(QLatin1String(kBatchHelp)), &QPushButton::clicked, this, &QDialog::reject);

    // Sets the label to zero files before loadFormState runs, so whatever that call restores
    // overrides the values set here.
    setFiles({});
    loadFormState(this);
}

BatchTidyDialog::~BatchTidyDialog() { saveFormState(this); }

void BatchTidyDialog::setFiles(const QStringList &files)
{
    m_files = files;
    // For example, three files give "3 Dateien".
    m_count->setText(QString::number(m_files.size()) + QLatin1String(kFilesSuffix));
}

// Duplicates are kept, so dropping the same file twice lists it twice.
void BatchTidyDialog::appendFiles(const QStringList &files) { setFiles(m_files + files); }

BatchTidyRules BatchTidyDialog::rules() const
{
    BatchTidyRules r;
    r.saveOnErrors = m_saveOnErrors->isChecked();
    r.saveOnConfigErrors = m_saveOnConfigErrors->isChecked();
    r.saveOnWarnings = m_saveOnWarnings->isChecked();
    r.saveOnAccessWarnings = m_saveOnAccessWarnings->isChecked();
    r.makeBackups = m_makeBackups->isChecked();
    return r;
}

void BatchTidyDialog::chooseFiles()
{
    FileDialogRequest request;
    request.title = QLatin1String(kChooseFilesTitle);
    request.multiple = true;
    const QStringList chosen = prompter().openFiles(request);
    // An empty result leaves the current list unchanged; any other choice replaces the list rather
    // than adding to it.
    if (!chosen.isEmpty())
        setFiles(chosen);
}

void BatchTidyDialog::dragEnterEvent(QDragEnterEvent *event)
{
    // Accepting only when some local file is offered lets the cursor refuse other drags.
    if (!localFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void BatchTidyDialog::dropEvent(QDropEvent *event)
{
    const QStringList dropped = localFiles(event->mimeData());
    if (dropped.isEmpty())
        return;
    appendFiles(dropped);
    event->acceptProposedAction();
}
