#include "app/application.h"

#include "app/singleinstance.h"
#include "app/mainwindow.h"
#include "platform/prompter.h"
#include "platform/qtprompter.h"
#include "platform/unixsignals.h"
#include "settings/folders.h"
#include "settings/settingsstore.h"

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>
#include <csignal>
#include <cstdio>
#include <exception>

namespace {

// An exception that escapes an event handler ends the message loop: every document is first
// written to its emergency copy.
class QuillonApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception &ex) {
            fail(ex.what());
        } catch (...) {
            fail("unbekannter Fehler");
        }
        return false;
    }

private:
    [[noreturn]] static void fail(const char *what)
    {
        std::fprintf(stderr, "Quillon: schwerer Fehler: %s\n", what);
        if (MainWindow *main = MainWindow::instance())
            main->emergencySave();
        std::_Exit(3);
    }
};

// On a fatal signal the documents are still in memory: write them out before dying.
void fatalSignal(int sig)
{
    static volatile std::sig_atomic_t inHandler = 0;
    if (!inHandler) {
        inHandler = 1;
        if (MainWindow *main = MainWindow::instance())
            main->emergencySave();
    }
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

void installFatalSignalHandlers()
{
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        std::signal(sig, fatalSignal);
}

void loadTranslations(QApplication &app)
{
    auto *qt = new QTranslator(&app);
    if (qt->load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(qt);
}

// The files a start names: the parameters joined by blanks when that names an existing
// file (a name with blanks given without quotes), otherwise each parameter on its own.
QStringList filesOfCommandLine(const QStringList &params)
{
    QStringList out;
    const QString joined = params.join(u' ');
    if (params.size() > 1 && QFileInfo::exists(joined))
        out << QFileInfo(joined).absoluteFilePath();
    else
        for (const QString &p : params)
            out << QFileInfo(p).absoluteFilePath();
    return out;
}
} // namespace

int runQuillon(int argc, char *argv[])
{
    QuillonApplication app(argc, argv);
    // Installed first: a SIGTERM while the program starts is still delivered once the loop runs.
    UnixSignals *unixSignals = UnixSignals::install();
    QApplication::setApplicationName(QStringLiteral("Quillon"));
    QApplication::setOrganizationName(QStringLiteral("Quillon"));
    loadTranslations(app);
    installQtPrompter();

    const QFileInfo exe(QApplication::applicationFilePath());
    const Folders f = Folders::resolve(exe.absolutePath(), exe.completeBaseName());
    setFolders(f);
    QStringList problems = setupFolders(f);
    problems += readSettingsAtStart();

    // A running instance takes the files over; this process then ends without a window.
    const QStringList params = QApplication::arguments().mid(1);
    const QString channel = SingleInstance::channelName(MainWindow::programPath());
    const QString commandLine =
        SingleInstance::JoinCommandLine(QStringList{MainWindow::programPath()} + filesOfCommandLine(params));
    if (SingleInstance::sendToFirst(channel, commandLine))
        return 0;
    SingleInstance instance;
    if (!instance.listen(channel) && SingleInstance::sendToFirst(channel, commandLine))
        return 0;

    int rc = 0;
    {
        MainWindow main;
        QObject::connect(&instance, &SingleInstance::newInstance, &main, [&main](const QStringList &tokens, bool *allow) {
            main.openFiles(tokens);
            if (!*allow) {
                main.setWindowState(main.windowState() & ~Qt::WindowMinimized);
                main.show();
                main.raise();
                main.activateWindow();
            }
        });
        QObject::connect(unixSignals, &UnixSignals::terminateRequested, &main, [&main] {
            // An open modal dialog would keep the loop waiting: it is cancelled first.
            while (QWidget *modal = QApplication::activeModalWidget()) {
                if (auto *dlg = qobject_cast<QDialog *>(modal))
                    dlg->reject();
                else
                    modal->close();
                if (QApplication::activeModalWidget() == modal)
                    break;
            }
            main.close();
        });
        installFatalSignalHandlers();
        main.show();
        main.raise();
        main.activateWindow();
        for (const QString &p : problems)
            prompter().showMessage(p, MsgType::Error);
        main.openCommandLine(params);
        rc = app.exec();
    }
    for (const QString &p : writeSettingsAtEnd())
        prompter().showMessage(p, MsgType::Error);
    return rc;
}
