/*
 * Builds the about box with the program's version, file date, homepage and author, buttons that
 * open the homepage, mail and donation addresses, and a two-step update check. The check moves
 * m_stage from Idle to VersionFile while the version file is fetched and, once the user agrees, to
 * Archive while the archive is fetched. One Download object serves both steps, and its finished
 * signal reaches transferFinished, which dispatches by stage. Each path that ends the check calls
 * endCheck, which returns to Idle, enables the button again and emits updateCheckEnded.
 */
#include "info/infodialog.h"

#include "info/download.h"
#include "info/infonames.h"
#include "platform/inifile.h"
#include "platform/prompter.h"
#include "platform/urlopener.h"
#include "settings/folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStatusBar>
#include <QVBoxLayout>

using namespace InfoNames;

namespace {

constexpr char kProgramTitle[] = "Quillon";

QPushButton *button(QWidget *parent, const char *name, const char *caption)
{
    auto *b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QLatin1String(name));
    // Without auto-default a focused button does not take Enter; only OK is made the default
    // below.
    b->setAutoDefault(false);
    return b;
}

QLabel *label(QWidget *parent, const char *name, const QString &text = {})
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

// The program file's date, as the user's language writes it.
QString programDate(bool german)
{
    const QDate date = QFileInfo(QCoreApplication::applicationFilePath()).lastModified().date();
    return date.toString(german ? QStringLiteral("dd.MM.yyyy") : QStringLiteral("yyyy-MM-dd"));
}

// The archive keeps the extension ".zip" whatever name the user typed.
QString withZipExtension(const QString &name)
{
    const QFileInfo fi(name);
    // completeBaseName drops only the last suffix: "update.tar" becomes "update.zip" and "a.b.c"
    // becomes "a.b.zip", in the same folder.
    return fi.dir().filePath(fi.completeBaseName() + QStringLiteral(".zip"));
}

} // namespace

InfoDialog::InfoDialog(QWidget *parent, bool german)
    : QDialog(parent), m_texts(infoTexts(german)), m_german(german), m_archiveName(QLatin1String(kArchiveName))
{
    setObjectName(QLatin1String(kInfoForm));
    // The dialog deletes itself when closed, so the pointer showInfo returns is only good while
    // the window is open.
    setAttribute(Qt::WA_DeleteOnClose);

    const IniFile settings(folders().settingsFile);
    auto read = [&settings](const char *key, const char *def) {
        const QString v = settings.readString(QLatin1String(kInfoSection), QLatin1String(key)).trimmed();
        // A value that is empty or only white space falls back to the built-in default.
        return v.isEmpty() ? QLatin1String(def) : v;
    };
    m_homepage = read(kHomepageKey, kDefaultHomepage);
    m_mail = read(kMailKey, kDefaultMail);
    m_donation = read(kDonationKey, kDefaultDonation);
    m_addresses = updateAddresses(updateServer(settings), m_archiveName);
    m_installed = installedVersion();

    setWindowTitle(message(m_texts.captionPrefix) + QLatin1String(kProgramTitle));
    auto *title = new QLabel(QLatin1String(kProgramTitle), this);
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    title->setFont(big);
    m_versionLabel = label(this, kVersionLabel,
                           QStringLiteral("Version : %1 (%2 Bit)").arg(m_installed.text).arg(QSysInfo::WordSize));
    m_homepageLabel = label(this, kHomepageLabel, QStringLiteral("Homepage: ") + m_homepage);
    m_dateLabel = label(this, kDateLabel, message(m_texts.datePrefix) + programDate(german));
    QLabel *author = label(this, kAuthorLabel, QStringLiteral("© ") + message(m_texts.author));
    for (QLabel *l : {m_versionLabel, m_homepageLabel, m_dateLabel, author})
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);

    QPushButton *ok = button(this, kOkButton, "&OK");
    m_newVersionButton = button(this, kNewVersionButton, m_texts.newVersionButton);
    QPushButton *homepage = button(this, kHomepageButton, m_texts.homepageButton);
    QPushButton *mail = button(this, kMailButton, m_texts.mailButton);
    QPushButton *donate = button(this, kDonateButton, m_texts.donateButton);
    ok->setDefault(true);
    // OK closes the dialog, which then deletes itself.
    connect(ok, &QPushButton::clicked, this, &QDialog::close);
    connect(m_newVersionButton, &QPushButton::clicked, this, &InfoDialog::checkForUpdate);
    connect(homepage, &QPushButton::clicked, this, [this] { openUrl(QUrl::fromUserInput(m_homepage)); });
    connect(mail, &QPushButton::clicked, this, [this] { openUrl(QUrl(QStringLiteral("mailto:") + m_mail)); });
    connect(donate, &QPushButton::clicked, this, [this] { openUrl(QUrl::fromUserInput(m_donation)); });

    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QLatin1String(kStatusBar));
    m_statusBar->setSizeGripEnabled(false);

    // The Download is a child of the dialog and goes with it.
    m_download = new Download(this);
    connect(m_download, &Download::progress, this, &InfoDialog::showProgress);
    connect(m_download, &Download::finished, this, &InfoDialog::transferFinished);

    auto *texts = new QVBoxLayout;
    texts->addWidget(title);
    texts->addWidget(m_versionLabel);
    texts->addWidget(m_dateLabel);
    texts->addWidget(m_homepageLabel);
    texts->addWidget(author);
    texts->addStretch();
    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {ok, m_newVersionButton, homepage, mail, donate})
        buttons->addWidget(b);
    buttons->addStretch();
    auto *top = new QHBoxLayout;
    top->addLayout(texts, 1);
    top->addSpacing(12);
    top->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_statusBar);
}

InfoDialog *InfoDialog::showInfo(QWidget *parent)
{
    auto *dlg = new InfoDialog(parent);
    dlg->show();
    return dlg;
}

void InfoDialog::checkForUpdate()
{
    // A second click while a check runs does nothing; the button also stays disabled until
    // endCheck.
    if (m_stage != Stage::Idle)
        return;
    m_newVersionButton->setEnabled(false);
    m_stage = Stage::VersionFile;
    m_download->start(m_addresses.versionFile);
}

void InfoDialog::transferFinished(bool ok, const QByteArray &data, const QString &error)
{
    const Stage stage = m_stage;
    if (!ok) {
        // The network layer's text says what went wrong: no connection, 404, ...
        const QString reason = error.isEmpty()
                                   ? message(m_texts.noAnswer).arg(QLocale().toString(m_download->timeout() / 1000.0))
                                   : error;
        prompter().messageDlg(message(m_texts.connectionFailure) + u'\n' + reason, MsgType::Error, MsgButtons::Ok,
                              stage == Stage::VersionFile ? kUpdateHelpContext : 0);
        endCheck();
        return;
    }
    // A success that arrives while the stage is Idle is ignored.
    if (stage == Stage::VersionFile)
        versionFetched(data);
    else if (stage == Stage::Archive)
        archiveFetched(data);
}

void InfoDialog::versionFetched(const QByteArray &data)
{
    const std::optional<double> server = parseServerVersion(data);
    // Without a readable version number from the server, the check ends with an error naming the
    // version file's address.
    if (!server) {
        prompter().messageDlg(message(m_texts.noVersionNumber).arg(m_addresses.versionFile.toDisplayString()),
                              MsgType::Error, MsgButtons::Ok, kUpdateHelpContext);
        endCheck();
        return;
    }
    m_serverVersion = *server;
    // Asked whatever the numbers: the user may want the same version again.
    const QString question = message(m_texts.updateQuestion)
                                 .arg(versionNumberText(m_installed.number, m_german),
                                      versionNumberText(m_serverVersion, m_german));
    if (prompter().messageDlg(question, MsgType::Confirmation, MsgButtons::YesNo) != MsgAnswer::Yes) {
        endCheck();
        return;
    }
    m_stage = Stage::Archive;
    m_download->start(m_addresses.archive);
}

void InfoDialog::showProgress(qint64 received, qint64 total)
{
    if (m_stage != Stage::Archive)
        return;
    // While the server gives no length (total -1), the received count stands in for the total, so
    // 2048 bytes show as 2048 of 2048.
    m_statusBar->showMessage(message(m_texts.progress).arg(received).arg(total < 0 ? received : total));
}

void InfoDialog::archiveFetched(const QByteArray &data)
{
    FileDialogRequest request;
    request.filters = {message(m_texts.saveFilter)};
    request.defaultSuffix = QStringLiteral("zip");
    // The program's own folder is not the user's to write to; downloads go where downloads go.
    request.directory = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    // Where the system names no download folder, the documents folder is used.
    if (request.directory.isEmpty())
        request.directory = folders().documents;
    request.fileName = m_archiveName;
    request.mustExist = false;
    const QString chosen = prompter().saveFile(request);
    if (chosen.isEmpty()) {
        endCheck();
        return;
    }
    const QString target = withZipExtension(chosen);
    QSaveFile file(target);
    // QSaveFile writes to a temporary file and only replaces the target on commit. A failed open,
    // short write or commit therefore leaves any earlier file as it was and reports the error
    // text.
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        prompter().showMessage(message(m_texts.writeFailure).arg(QDir::toNativeSeparators(target), file.errorString()),
                               MsgType::Error);
        endCheck();
        return;
    }
    // The archive is never opened by us: the user unpacks it from its folder.
    if (!openUrl(QUrl::fromLocalFile(QFileInfo(target).absolutePath())))
        prompter().showMessage(message(m_texts.unpackerFailure), MsgType::Information);
    prompter().showMessage(message(m_texts.finalInstruction)
                               .arg(versionNumberText(m_installed.number, m_german),
                                    versionNumberText(m_serverVersion, m_german)),
                           MsgType::Information);
    endCheck();
}

void InfoDialog::endCheck()
{
    // Returning to Idle re-arms checkForUpdate, and the signal tells listeners the check is over,
    // whatever its outcome.
    m_stage = Stage::Idle;
    m_newVersionButton->setEnabled(true);
    emit updateCheckEnded();
}
