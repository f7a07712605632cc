#include "app/application.h"

#include "app/batchrun.h"
#include "app/commandline.h"
#include "app/handoverqueue.h"
#include "app/singleinstance.h"
#include "app/mainwindow.h"
#include "document/documentwindow.h"
#include "document/filepreload.h"
#include "document/sourceedit.h"
#include "platform/clipboardtext.h"
#include "platform/drawnstyle.h"
#include "platform/prompter.h"
#include "platform/qtprompter.h"
#include "platform/inifile.h"
#include "platform/unixsignals.h"
#include "settings/folders.h"
#include "settings/editorsettings.h"
#include "settings/settingsstore.h"
#include "shell/thumbnail.h"

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>
#include <csignal>
#include <cstdio>
#include <exception>
#include <functional>
#include <optional>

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

// SIGTERM and SIGINT: every dialog ends with its cancel answer, then the main window closes
// as "Quillon beenden" closes it, once no dialog is left on the stack.
void closeWhenDialogsAreGone(MainWindow &main, bool *quitting)
{
    if (QApplication::activeModalWidget()) {
        cancelAllDialogs(true);
        QTimer::singleShot(100, &main, [&main, quitting] { closeWhenDialogsAreGone(main, quitting); });
        return;
    }
    cancelAllDialogs(false); // closing asks its questions as usual
    if (main.close()) {
        *quitting = true;
        QCoreApplication::quit();
    }
}

void quitAsUserWould(MainWindow &main, bool *quitting)
{
    cancelAllDialogs(true);
    QTimer::singleShot(0, &main, [&main, quitting] { closeWhenDialogsAreGone(main, quitting); });
}
} // namespace

namespace {
// Help, version and wrong calls are answered on the terminal, before any window or folder exists.
std::optional<int> answerOnTerminal(const CommandLine &commandLine, bool german)
{
    switch (commandLine.mode) {
    case CommandLine::Mode::Help:
        std::fputs(qPrintable(helpText(german)), stdout);
        return kExitOk;
    case CommandLine::Mode::Version:
        std::fputs(qPrintable(versionText(german)), stdout);
        return kExitOk;
    case CommandLine::Mode::Error:
        std::fprintf(stderr, "quillon: %s\n", qPrintable(commandLine.error));
        return kExitUsage;
    case CommandLine::Mode::OpenFiles:
    case CommandLine::Mode::Batch:
    case CommandLine::Mode::Thumbnail:
        break;
    }
    return std::nullopt;
}
} // namespace

namespace {
// Called by the desktop's thumbnail service, often without a display: draws off screen,
// reads the settings but never writes them, and never hands anything to a running instance.
int runThumbnail(int argc, char *argv[], const QStringList &params)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QFileInfo exe(QApplication::applicationFilePath());
    setFolders(Folders::resolve(exe.absolutePath(), exe.completeBaseName()));
    const IniFile ini(folders().settingsFile);
    editorSettings().read(ini);
    return renderThumbnail(params.at(0), params.at(1), params.at(2).toInt());
}
} // namespace

namespace {
// Runs then() once the watched widget has been painted for the first time and that paint has
// been handed to the window system.
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QWidget *watched, std::function<void()> then) : QObject(watched), m_then(std::move(then))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                m_then();
                deleteLater();
            });
        }
        return false;
    }

private:
    std::function<void()> m_then;
};

// What the start holds back until the document opened from the command line has been drawn.
// With QUILLON_BENCH=1 the program also tells on standard output when that happens: the
// moment a user sees the text.
void whenFirstPainted(const MainWindow &main)
{
    const auto resume = [] { ClipboardText::instance().resumeQuestions(); };
    DocumentWindow *w = main.newestDocumentWindow();
    if (!w) {
        resume();
        return;
    }
    new AfterFirstPaint(w->editor->viewport(), [resume] {
        if (qgetenv("QUILLON_BENCH") == "1") {
            std::fputs("QUILLON_FIRST_PAINT\n", stdout);
            std::fflush(stdout);
        }
        resume();
    });
    // A window that is never drawn (minimised at once) does not hold the questions forever.
    QTimer::singleShot(3000, &ClipboardText::instance(), resume);
}
} // namespace

int runQuillon(int argc, char *argv[])
{
    QStringList rawParams;
    for (int i = 1; i < argc; ++i)
        rawParams << QString::fromLocal8Bit(argv[i]);
    const bool german = germanLocale();
    const CommandLine startCall = CommandLine::parse(rawParams, german);
    if (const std::optional<int> rc = answerOnTerminal(startCall, german))
        return *rc;
    if (startCall.mode == CommandLine::Mode::Batch)
        return runBatch(argc, argv, startCall.params, german);
    if (startCall.mode == CommandLine::Mode::Thumbnail)
        return runThumbnail(argc, argv, startCall.params);

    QuillonApplication app(argc, argv);
    QApplication::setStyle(new DrawnStyle); // the platform's style, with images of our own
    // Installed first: a SIGTERM while the program starts is still delivered once the loop runs.
    UnixSignals *unixSignals = UnixSignals::install();
    QApplication::setApplicationName(QStringLiteral("Quillon"));
    QApplication::setOrganizationName(QStringLiteral("Quillon"));
    loadTranslations(app);
    installQtPrompter();
    // Before the main window exists, a termination request ends the dialogs and the start.
    bool quitting = false;
    const QMetaObject::Connection earlyTermination =
        QObject::connect(unixSignals, &UnixSignals::terminateRequested, &app, [&quitting] {
            quitting = true;
            cancelAllDialogs(true);
        });

    const QFileInfo exe(QApplication::applicationFilePath());
    const Folders f = Folders::resolve(exe.absolutePath(), exe.completeBaseName());
    setFolders(f);
    QStringList problems = setupFolders(f);
    problems += readSettingsAtStart();

    // A running instance takes the files over; this process then ends without a window.
    // Only when nobody listens does this start become the first instance.
    // The toolkit has taken its own options out of these by now.
    QStringList params = QApplication::arguments().mid(1);
    if (startCall.endOfOptions && !params.isEmpty())
        params.removeFirst();
    const QString channel = SingleInstance::channelName(MainWindow::programPath());
    const QString commandLine =
        SingleInstance::joinCommandLine(QStringList{MainWindow::programPath()} + MainWindow::filesOfCommandLine(params));
    SingleInstance instance;
    if (channel.isEmpty())
        std::fprintf(stderr, "Quillon: %s Weitere Starts öffnen eigene Fenster.\n",
                     qPrintable(SingleInstance::runtimeFolderProblem()));
    for (int attempt = 0; !channel.isEmpty() && attempt < 2; ++attempt) {
        switch (SingleInstance::handOver(channel, commandLine)) {
        case SingleInstance::HandOver::Handled:
            return 0;
        case SingleInstance::HandOver::NoAnswer: {
            const QString text = QStringLiteral("Quillon läuft bereits, antwortet aber nicht.\n"
                                                "Die Dateien wurden nicht übergeben; bitte später erneut versuchen.");
            std::fprintf(stderr, "Quillon: %s\n", qPrintable(text));
            prompter().showMessage(text, MsgType::Error);
            return 1;
        }
        case SingleInstance::HandOver::NoListener:
        case SingleInstance::HandOver::NotOurs:
            break;
        }
        if (instance.listen(channel))
            break;
        // Another start became the first in the meantime: hand over to that one.
    }

    if (quitting)
        return 0;

    int rc = 0;
    {
        ClipboardText::instance().holdQuestions(); // until the first window has been drawn
        // The first file is read while the windows are being made.
        FilePreload::start(MainWindow::filesOfCommandLine(params).value(0));
        MainWindow main;
        QObject::disconnect(earlyTermination);
        HandOverQueue handOvers(main);
        QObject::connect(&instance, &SingleInstance::newInstance, &handOvers, &HandOverQueue::add);
        QObject::connect(unixSignals, &UnixSignals::terminateRequested, &main, [&main, &quitting] {
            // The dialogs return their cancel answers; the window closes once they are gone.
            quitAsUserWould(main, &quitting);
        });
        installFatalSignalHandlers();
        main.show();
        main.raise();
        main.activateWindow();
        for (const QString &p : problems)
            prompter().showMessage(p, MsgType::Error);
        const bool endAtOnce = quitting; // asked to end while the main window was being made
        quitting = false;
        if (endAtOnce)
            quitAsUserWould(main, &quitting);
        else
            main.openCommandLine(params);
        FilePreload::drop(); // not taken: the file was not opened after all
        whenFirstPainted(main);
        if (!quitting)
            rc = app.exec();
    }
    for (const QString &p : writeSettingsAtEnd())
        prompter().showMessage(p, MsgType::Error);
    return rc;
}
