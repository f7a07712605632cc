#pragma once

#include "info/versioncheck.h"

#include <QDialog>

class Download;
class QLabel;
class QPushButton;
class QStatusBar;

// "Info über Quillon": version, date and the links to the home page, mail and donation page,
// and "&Neue Version", which fetches the server's version number and, when the user wants
// it, downloads the archive. The archive is saved where the user says and never opened or
// run by us: its folder is shown instead. Freed when closed; not modal.
class InfoDialog : public QDialog {
    Q_OBJECT
public:
    explicit InfoDialog(QWidget *parent = nullptr, bool german = germanUserInterface());

    // Shows a new form, as "&Info" of the help menu does.
    static InfoDialog *showInfo(QWidget *parent);

    // The transfer the update check runs on (tests shorten its timeout).
    Download *download() const { return m_download; }
    QString archiveName() const { return m_archiveName; }
    bool isChecking() const { return m_stage != Stage::Idle; }

    void checkForUpdate();

signals:
    // The update check has ended, whatever its outcome.
    void updateCheckEnded();

private:
    enum class Stage { Idle, VersionFile, Archive };

    void transferFinished(bool ok, const QByteArray &data, const QString &error);
    void versionFetched(const QByteArray &data);
    void archiveFetched(const QByteArray &data);
    void showProgress(qint64 received, qint64 total);
    void endCheck();
    QString message(const char *text) const { return QString::fromUtf8(text); }

    const InfoTexts &m_texts;
    bool m_german;
    QString m_archiveName;
    QString m_homepage;
    QString m_mail;
    QString m_donation;
    UpdateAddresses m_addresses;
    InstalledVersion m_installed;
    double m_serverVersion = 0;
    Stage m_stage = Stage::Idle;

    QLabel *m_versionLabel = nullptr;
    QLabel *m_homepageLabel = nullptr;
    QLabel *m_dateLabel = nullptr;
    QPushButton *m_newVersionButton = nullptr;
    QStatusBar *m_statusBar = nullptr;
    Download *m_download = nullptr;
};
