// "&Info" of the help menu: the information form and the update check against a small HTTP
// server on 127.0.0.1 that the test runs.
#include "support/appfixture.h"
#include "support/modaldialogs.h"

#include "app/mainwindownames.h"
#include "info/download.h"
#include "info/infodialog.h"
#include "info/infonames.h"
#include "platform/inifile.h"
#include "platform/urlopener.h"

#include <QLabel>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QtTest>

using namespace InfoNames;

namespace {

// Serves fixed responses by path; a path without one gets 404. Bodies go out in pieces, so
// the client sees the transfer progress.
class TestServer : public QObject {
public:
    // Brace lists such as {200, "5,20\n"} or {302, {}, "/spiegel/quillon.ver"} build these through
    // the constructor below.
    struct Response {
        int status = 200;
        QByteArray body;
        QByteArray location; // for redirects
        bool silent = false; // accepts the connection and never answers

        Response(int status = 200, QByteArray body = {}, QByteArray location = {}, bool silent = false)
            : status(status), body(std::move(body)), location(std::move(location)), silent(silent)
        {
        }
    };
    // Keyed by the exact path from the request line; a path with no entry is answered 404 "not
    // here".
    QHash<QByteArray, Response> routes;
    QList<QByteArray> requests; // "GET /download/quillon.ver"

    // Listens on the loopback address with a port the system picks, so base() must be read after
    // construction.
    TestServer()
    {
        QVERIFY(m_server.listen(QHostAddress::LocalHost));
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // The loop takes every pending connection, since one signal can stand for several.
            while (QTcpSocket *s = m_server.nextPendingConnection())
                connect(s, &QTcpSocket::readyRead, this, [this, s] { read(s); });
        });
    }
    // Ends in a slash, so the client's paths and the expected error text join it as
    // "<base>download/quillon.ver".
    QString base() const { return QStringLiteral("http://127.0.0.1:%1/").arg(m_server.serverPort()); }

private:
    void read(QTcpSocket *s)
    {
        // Bytes are collected per socket until the blank line that ends the request header
        // arrives; any request body is ignored.
        QByteArray &buffer = m_buffers[s];
        buffer += s->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        // Only the request line is used: its first word is the method, the second the path.
        const QList<QByteArray> line = buffer.left(buffer.indexOf("\r\n")).split(' ');
        buffer.clear();
        const QByteArray path = line.value(1);
        requests << line.value(0) + ' ' + path;
        // The request is recorded before a silent response is chosen, so a timeout still shows up
        // in requests.
        const Response r = routes.value(path, Response{404, "not here", {}, false});
        if (r.silent)
            return;
        // Content-Length carries the full body size up front, although the body follows in pieces.
        QByteArray head = "HTTP/1.1 " + QByteArray::number(r.status) + " X\r\nContent-Length: " +
                          QByteArray::number(r.body.size()) + "\r\nConnection: close\r\n";
        if (!r.location.isEmpty())
            head += "Location: " + r.location + "\r\n";
        s->write(head + "\r\n");
        // The timer is parented to the socket, so it goes away with it.
        auto *timer = new QTimer(s);
        // A shared counter, because the lambda is copied into the connection yet must advance
        // across ticks.
        auto sent = std::make_shared<qsizetype>(0);
        connect(timer, &QTimer::timeout, s, [s, timer, sent, body = r.body] {
            // Sends at most 32 KiB per tick: 300000 bytes take ten ticks, nine of 32768 and one of
            // 5088, about 300 ms at 30 ms each.
            const QByteArray piece = body.mid(*sent, 32 * 1024);
            *sent += piece.size();
            s->write(piece);
            // An empty body sends nothing on the first tick and closes at once, since 0 >= 0.
            if (*sent >= body.size()) {
                timer->stop();
                s->disconnectFromHost();
            }
        });
        // Slow enough for the client to report progress more than once.
        timer->start(30);
    }

    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};

// Swaps the URL opener for one that records each URL and reports success, and unsets it again on
// destruction.
struct OpenedUrls {
    QList<QUrl> urls;
    OpenedUrls()
    {
        setUrlOpener([this](const QUrl &u) {
            urls << u;
            return true;
        });
    }
    ~OpenedUrls() { setUrlOpener({}); }
};

// The main window with the server's address in the settings and the user interface language.
struct InfoFixture {
    AppFixture app;
    TestServer server;
    OpenedUrls opened;

    explicit InfoFixture(bool german = true)
    {
        // The default locale picks the language of the user interface, German or US English.
        QLocale::setDefault(german ? QLocale(QLocale::German, QLocale::Germany) : QLocale(QLocale::English, QLocale::UnitedStates));
        IniFile ini(folders().settingsFile);
        // Points the update check at the test server, and gives the form fixed homepage, mail and
        // donation values.
        ini.writeString(kUpdateSection, kServerKey, server.base());
        ini.writeString(kInfoSection, kHomepageKey, QStringLiteral("https://home.example/"));
        ini.writeString(kInfoSection, kMailKey, QStringLiteral("post@home.example"));
        ini.writeString(kInfoSection, kDonationKey, QStringLiteral("https://home.example/spenden"));
        // Writes the settings to disk before the main window reads them.
        ini.updateFile();
    }
    // Puts back the system locale so the next test starts clean.
    ~InfoFixture() { QLocale::setDefault(QLocale::system()); }

    // "&Info" from the help menu; a short timeout for the server that never answers.
    InfoDialog *openInfo(int timeoutMs = Download::kDefaultTimeoutMs)
    {
        QAction *info = app.main->findChild<QAction *>(QLatin1String(MainWindowNames::kAbout));
        // A missing or disabled action gives null, so the caller's QVERIFY fails instead of
        // crashing.
        if (!info || !info->isEnabled())
            return nullptr;
        info->trigger();
        app.settle();
        auto *dlg = app.main->findChild<InfoDialog *>();
        // The timeout is set before any check can start.
        if (dlg)
            dlg->download()->setTimeout(timeoutMs);
        return dlg;
    }

    // Clicks "Neue Version" and waits until the check has ended.
    static bool runCheck(InfoDialog *dlg)
    {
        // The spy must exist before the click, or a quick end would be missed.
        QSignalSpy ended(dlg, &InfoDialog::updateCheckEnded);
        click(dlg, QLatin1String(kNewVersionButton));
        // The check runs in the background: the click returns at once.
        if (!dlg->isChecking() || !ended.isEmpty())
            return false;
        // Waits up to 10 s for the end signal.
        return ended.wait(10000);
    }

    QString question(const char *format, bool german = true) const
    {
        // %1 is the installed version and %2 is 5.2, the number the tests expect from the server's
        // "5,20", both written for the chosen language.
        return QString::fromUtf8(format).arg(versionNumberText(installedVersion().number, german),
                                             versionNumberText(5.2, german));
    }
};

QByteArray archiveBytes()
{
    QByteArray data;
    // 300000 bytes of non-text data, so the saved archive can be compared byte for byte.
    for (int i = 0; i < 300000; ++i)
        data += char(i * 7 % 251);
    return data;
}

QString labelText(QWidget *w, const char *name) { return child<QLabel>(w, QLatin1String(name))->text(); }
QString buttonText(QWidget *w, const char *name) { return child<QPushButton>(w, QLatin1String(name))->text(); }

} // namespace

class TestInfo : public QObject {
    Q_OBJECT
private slots:
    void formShowsVersionAndLinks();
    void englishTexts();
    void updateDownloadsArchive();
    void answers_data();
    void answers();
    void failures_data();
    void failures();
    void redirectIsFollowed();
};

void TestInfo::formShowsVersionAndLinks()
{
    InfoFixture f;
    InfoDialog *dlg = f.openInfo();
    QVERIFY(dlg);
    QVERIFY(dlg->isVisible());
    // The form is modeless.
    QVERIFY(!dlg->isModal());
    QCOMPARE(dlg->objectName(), QStringLiteral("Tinfodialog"));
    QCOMPARE(dlg->windowTitle(), QStringLiteral("Info über Quillon"));
    QCOMPARE(labelText(dlg, kVersionLabel),
             QStringLiteral("Version : %1 (%2 Bit)").arg(installedVersion().text).arg(QSysInfo::WordSize));
    QCOMPARE(labelText(dlg, kHomepageLabel), QStringLiteral("Homepage: https://home.example/"));
    QVERIFY(labelText(dlg, kDateLabel).startsWith(QStringLiteral("vom ")));
    const QStringList captions = {buttonText(dlg, kOkButton), buttonText(dlg, kNewVersionButton),
                                  buttonText(dlg, kHomepageButton), buttonText(dlg, kMailButton),
                                  buttonText(dlg, kDonateButton)};
    QCOMPARE(captions, (QStringList{"&OK", "&Neue Version", "&Homepage", "&Mail", "Spenden"}));

    click(dlg, QLatin1String(kHomepageButton));
    click(dlg, QLatin1String(kMailButton));
    click(dlg, QLatin1String(kDonateButton));
    // The three buttons open URLs in click order, and the mail address becomes a mailto URL.
    QCOMPARE(f.opened.urls, (QList<QUrl>{QUrl("https://home.example/"), QUrl("mailto:post@home.example"),
                                         QUrl("https://home.example/spenden")}));

    // "&OK" closes and frees the form.
    QPointer<InfoDialog> watched(dlg);
    click(dlg, QLatin1String(kOkButton));
    f.app.settle();
    QVERIFY(!watched);
}

void TestInfo::englishTexts()
{
    InfoFixture f(false);
    f.server.routes["/download/quillon.ver"] = {200, "5,20\n"};
    InfoDialog *dlg = f.openInfo();
    QVERIFY(dlg);
    QCOMPARE(dlg->windowTitle(), QStringLiteral("Info about Quillon"));
    QVERIFY(labelText(dlg, kDateLabel).startsWith(QStringLiteral("from : ")));
    QCOMPARE(buttonText(dlg, kNewVersionButton), QStringLiteral("&Get new Version"));
    QCOMPARE(buttonText(dlg, kMailButton), QStringLiteral("&Email"));
    QCOMPARE(buttonText(dlg, kDonateButton), QStringLiteral("&Donate"));
    // Answering No ends the check right after the question, without a download.
    f.app.prompts.answer(MsgAnswer::No);
    QVERIFY(InfoFixture::runCheck(dlg));
    QCOMPARE(f.app.prompts.messages(),
             QStringList{f.question("Version %1, on the Server you find %2.\rdo you want to upgrade?", false)});
}

void TestInfo::updateDownloadsArchive()
{
    InfoFixture f;
    const QByteArray archive = archiveBytes();
    f.server.routes["/download/quillon.ver"] = {200, "5,20\n"};
    f.server.routes["/download/quillon.zip"] = {200, archive};
    InfoDialog *dlg = f.openInfo();
    QVERIFY(dlg);
    QStringList progress;
    // Records every status bar message of the form during the download.
    connect(child<QStatusBar>(dlg, QLatin1String(kStatusBar)), &QStatusBar::messageChanged, this,
            [&progress](const QString &m) { progress << m; });
    // The user names the file without ".zip"; it gets the extension.
    const QString chosen = f.app.home.path() + QStringLiteral("/neu/quillon-neu");
    // The folder must exist, since the prompter only returns a name.
    QDir().mkpath(QFileInfo(chosen).path());
    f.app.prompts.answer(MsgAnswer::Yes);
    // The answers are queued in the order asked: the question first, then the save dialog.
    f.app.prompts.answerFiles({chosen});
    QVERIFY(InfoFixture::runCheck(dlg));

    QCOMPARE(f.server.requests, (QList<QByteArray>{"GET /download/quillon.ver", "GET /download/quillon.zip"}));
    // The archive is stored under the chosen name with ".zip" added, and the bare name is never
    // created.
    QCOMPARE(AppFixture::read(chosen + ".zip"), archive);
    QVERIFY(!QFileInfo::exists(chosen));
    // Progress in the form's status bar while the archive came in, ending with the whole size.
    QVERIFY2(progress.size() >= 2, qPrintable(progress.join(" | ")));
    // The last message gives the full 300000 bytes; with the server's ten pieces there is room for
    // at least two messages.
    QCOMPARE(progress.constLast(), QStringLiteral("Heruntergeladen 300000 von 300000 Bytes"));
    QVERIFY(progress.first().startsWith(QStringLiteral("Heruntergeladen ")));

    const QList<ScriptedPrompter::Asked> &asked = f.app.prompts.asked();
    // Three prompts in order: the update question, the save dialog and the closing note.
    QCOMPARE(asked.size(), 3);
    QCOMPARE(asked[0].text, f.question("Version %1, auf dem Server ist %2.\rAktualisieren?"));
    QCOMPARE(asked[0].buttons, MsgButtons::YesNo);
    QCOMPARE(asked[1].kind, QStringLiteral("save"));
    QCOMPARE(asked[1].file.filters, QStringList{"Alles (*.*)|*.*"});
    QCOMPARE(asked[1].file.defaultSuffix, QStringLiteral("zip"));
    QCOMPARE(asked[1].file.fileName, QStringLiteral("quillon.zip"));
    QCOMPARE(asked[2].text, f.question("Installierte Version %1\rVersion auf dem Server %2\rBitte beenden Sie nun zuerst "
                                       "dieses Programm.\rDanach entpacken Sie nun die Dateien im Zip Archiv in ihr "
                                       "Programmverzeichnis"));
    // The folder is shown; the archive itself is never opened.
    QCOMPARE(f.opened.urls, QList<QUrl>{QUrl::fromLocalFile(QFileInfo(chosen).absolutePath())});

    // With QUILLON_SHOT set, the form after the download is saved there.
    if (const QString shot = qEnvironmentVariable("QUILLON_SHOT"); !shot.isEmpty()) {
        QTest::qWait(300);
        QVERIFY(dlg->grab().save(shot));
    }
}

void TestInfo::answers_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("no: nothing downloaded") << false;
    QTest::newRow("save dialog cancelled") << true;
}

// Declining the question or the save dialog writes nothing and says nothing more.
void TestInfo::answers()
{
    QFETCH(bool, yes);
    InfoFixture f;
    f.server.routes["/download/quillon.ver"] = {200, "5,20\n"};
    f.server.routes["/download/quillon.zip"] = {200, archiveBytes()};
    InfoDialog *dlg = f.openInfo();
    QVERIFY(dlg);
    f.app.prompts.answer(yes ? MsgAnswer::Yes : MsgAnswer::No);
    // An empty file list leaves the save dialog without a file, as cancelled.
    f.app.prompts.answerFiles({});
    QVERIFY(InfoFixture::runCheck(dlg));
    // With Yes, the archive request is still counted even though the save dialog is cancelled;
    // with No, only the version file is fetched.
    QCOMPARE(f.server.requests.size(), yes ? 2 : 1);
    // The update question is the only message in both rows.
    QCOMPARE(f.app.prompts.messages().size(), 1);
    QCOMPARE(f.app.prompts.asked().size(), yes ? 2 : 1);
    QVERIFY(f.opened.urls.isEmpty());
    QVERIFY(QDir(f.app.home.path()).entryList({"*.zip"}, QDir::Files).isEmpty());
    // The button is usable again for another check.
    QVERIFY(child<QPushButton>(dlg, QLatin1String(kNewVersionButton))->isEnabled());
}

void TestInfo::failures_data()
{
    QTest::addColumn<QByteArray>("versionFile"); // "404", "silent" or the file's content
    QTest::addColumn<QByteArray>("archive");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("helpContext");
    // Rows give the version route ("404", "silent" or its content), the archive route, the start
    // of the expected error and its help context.
    QTest::newRow("version file missing") << QByteArray("404") << QByteArray() << "Problem beim Verbinden mit dem Server\n" << 300;
    QTest::newRow("server never answers") << QByteArray("silent") << QByteArray()
                                          << "Problem beim Verbinden mit dem Server\nDer Server hat 0,5 Sekunden lang nicht geantwortet." << 300;
    QTest::newRow("no version number") << QByteArray("<html></html>") << QByteArray()
                                       << "Die Datei %1download/quillon.ver enthält keine Versionsnummer." << 300;
    // Archive failures carry help context 0, while version failures carry 300.
    QTest::newRow("archive missing") << QByteArray("5,20") << QByteArray("404") << "Problem beim Verbinden mit dem Server\n" << 0;
    QTest::newRow("archive never comes") << QByteArray("5,20") << QByteArray("silent")
                                         << "Problem beim Verbinden mit dem Server\nDer Server hat 0,5 Sekunden lang nicht geantwortet." << 0;
}

void TestInfo::failures()
{
    QFETCH(QByteArray, versionFile);
    QFETCH(QByteArray, archive);
    QFETCH(QString, message);
    QFETCH(int, helpContext);
    InfoFixture f;
    // "silent" gives a response that never answers; anything else becomes a 200 response with that
    // body.
    const auto route = [](const QByteArray &what) {
        if (what == "silent")
            return TestServer::Response{200, {}, {}, true};
        return TestServer::Response{200, what};
    };
    // "404" adds no route, so the server's default 404 answers.
    if (versionFile != "404")
        f.server.routes["/download/quillon.ver"] = route(versionFile);
    // An empty archive column also adds no route, because those rows fail at the version file and
    // never ask for the archive.
    if (!archive.isEmpty() && archive != "404")
        f.server.routes["/download/quillon.zip"] = route(archive);
    InfoDialog *dlg = f.openInfo(500);
    QVERIFY(dlg);
    // Yes lets rows with a good version file go on to the archive request.
    f.app.prompts.answer(MsgAnswer::Yes);
    QVERIFY(InfoFixture::runCheck(dlg));
    const QList<ScriptedPrompter::Asked> &asked = f.app.prompts.asked();
    QVERIFY(!asked.isEmpty());
    const ScriptedPrompter::Asked &last = asked.constLast();
    QCOMPARE(last.type, MsgType::Error);
    // Only the start is compared, so details after the expected text may follow.
    QVERIFY2(last.text.startsWith(message.contains("%1") ? message.arg(f.server.base()) : message), qPrintable(last.text));
    QCOMPARE(last.helpContext, helpContext);
    // After a failing version file nothing is asked; after a failing archive nothing is saved.
    QCOMPARE(asked.size(), archive.isEmpty() ? 1 : 2);
    QVERIFY(f.opened.urls.isEmpty());
    QVERIFY(child<QPushButton>(dlg, QLatin1String(kNewVersionButton))->isEnabled());
}

void TestInfo::redirectIsFollowed()
{
    InfoFixture f;
    // A redirect with a relative Location, which the client must resolve against the server.
    f.server.routes["/download/quillon.ver"] = {302, {}, "/spiegel/quillon.ver"};
    f.server.routes["/spiegel/quillon.ver"] = {200, "5,20\n"};
    InfoDialog *dlg = f.openInfo();
    QVERIFY(dlg);
    f.app.prompts.answer(MsgAnswer::No);
    QVERIFY(InfoFixture::runCheck(dlg));
    // Both the original path and the redirect target are requested, in that order.
    QCOMPARE(f.server.requests, (QList<QByteArray>{"GET /download/quillon.ver", "GET /spiegel/quillon.ver"}));
    QCOMPARE(f.app.prompts.messages(), QStringList{f.question("Version %1, auf dem Server ist %2.\rAktualisieren?")});
}

QTEST_MAIN(TestInfo)
#include "tst_info.moc"
