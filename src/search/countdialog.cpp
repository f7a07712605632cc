/*
 * Lets the user count the matches of a regular expression in the document's UTF-8 bytes. The count
 * is done by countMatches, using the document's line break. While it runs, the dialog shows a
 * time-throttled running total and a stoppable progress window. On success the total goes to found
 * and the dialog is accepted. On a stop or a pattern error the dialog stays open with its pattern.
 */
#include "search/countdialog.h"

#include "platform/helpopener.h"
#include "platform/progresswindow.h"
#include "platform/prompter.h"
#include "search/counting.h"
#include "settings/formstate.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CountDialog::CountDialog(QByteArrayView utf8, const QByteArray &lineBreak, QWidget *parent)
    : QDialog(parent), Ed(utf8), EdLineBreak(lineBreak)
{
    setObjectName(QStringLiteral("Zaehlform"));
    setWindowTitle(QStringLiteral("Zählen"));
    auto *v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Zähle jedes Vorkommen von..."), this));
    searchEdit = new QLineEdit(this);
    searchEdit->setObjectName(QStringLiteral("suche"));
    searchEdit->setToolTip(QStringLiteral("Regulärer Ausdruck als Suchtext"));
    v->addWidget(searchEdit);
    ignoreCaseBox = new QCheckBox(QStringLiteral("Ignoriere Gross/Kleinschreibung"), this);
    ignoreCaseBox->setObjectName(QStringLiteral("ignorecase"));
    v->addWidget(ignoreCaseBox);
    wordsBox = new QCheckBox(QStringLiteral("Suche ganze Wörter"), this);
    wordsBox->setObjectName(QStringLiteral("worte"));
    v->addWidget(wordsBox);
    resultLabel = new QLabel(QStringLiteral("Suchtext kann ein regulärer Ausdruck sein"), this);
    resultLabel->setObjectName(QStringLiteral("erg"));
    v->addWidget(resultLabel);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::ActionRole);
    ok->setObjectName(QStringLiteral("Okbut"));
    ok->setDefault(true);
    QPushButton *cancel = buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("Abbrechenbut"));
    QPushButton *help = buttons->addButton(QStringLiteral("&Hilfe"), QDialogButtonBox::HelpRole);
    help->setObjectName(QStringLiteral("Hilfebut"));
    connect(help, &QPushButton::clicked, this, [] { openHelp(kCountHelpContext); });
    connect(ok, &QPushButton::clicked, this, &CountDialog::applyAndClose);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    v->addWidget(buttons);
    // Restored once every child widget exists. The destructor saves it back, so the state is kept
    // whether the dialog was accepted or rejected.
    loadFormState(this);
}

CountDialog::~CountDialog() { saveFormState(this); }

void CountDialog::applyAndClose()
{
    // Every path below restores the cursor before it returns, which keeps set and restore paired
    // even after a stop or an error.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Refreshing the label and running the event loop costs far more than finding a match:
    // both happen by time, often enough to keep the window painted.
    constexpr qint64 kRefreshIntervalMs = 100;
    QElapsedTimer sinceRefresh;
    sinceRefresh.start();
    // Reset here so that labelRefreshes describes only this count.
    m_labelRefreshes = 0;
    // Counting only reads: stopping it is always safe.
    ProgressWindow progress(this, QStringLiteral("Zähle die Vorkommen..."), true);
    // Ed is a view into the document's bytes. It is not a copy, and it stays valid because the
    // modal dialog blocks edits while counting runs.
    const CountResult r = countMatches(Ed, EdLineBreak, searchEdit->text(), ignoreCaseBox->isChecked(),
                                       wordsBox->isChecked(), [this, &sinceRefresh](int n) {
                                           // The callback comes every 10th match. Example: 5000
                                           // matches found within 100 ms never refresh the label,
                                           // and m_labelRefreshes stays 0.
                                           if (sinceRefresh.elapsed() < kRefreshIntervalMs)
                                               return;
                                           sinceRefresh.restart();
                                           ++m_labelRefreshes;
                                           resultLabel->setText(QStringLiteral("%1 Vorkommen gefunden").arg(n));
                                           // User input is excluded, so clicks and keys cannot
                                           // reach this dialog while the count is still running.
                                           QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                                       },
                                       &progress);
    QApplication::restoreOverrideCursor();
    // This is checked before r.ok, because a stopped count is also not ok but has an empty error,
    // which would show an empty message.
    if (progress.cancelled()) {
        // The dialog stays open with its pattern; nothing was counted.
        resultLabel->setText(QStringLiteral("Zählen abgebrochen"));
        return;
    }
    if (!r.ok) {
        // The dialog stays open so that the pattern can be corrected.
        prompter().messageDlg(r.error, MsgType::Error, MsgButtons::Ok);
        return;
    }
    // found is set only on success, so a stopped or failed count leaves the previous value.
    found = r.found;
    accept();
}
