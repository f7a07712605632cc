/*
 * Maps a help context number to a page under the shipped folder and shows it. It tries, in order,
 * a replaceable opener, the system's URL handler through openUrl(), and one reused text-browser
 * window. Every failure is reported through prompter().
 */
#include "platform/helpopener.h"

#include "platform/prompter.h"
#include "platform/urlopener.h"
#include "settings/folders.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>

namespace {
// A function-local static, so setHelpUrlOpener() and openHelp() share the one hook however early
// either is called.
std::function<bool(const QUrl &)> &opener()
{
    static std::function<bool(const QUrl &)> f;
    return f;
}
// Without a browser the page is shown in a window of our own; links between pages work there too.
bool showInHelpWindow(const QUrl &url)
{
    // WA_DeleteOnClose deletes the window when it is closed and the QPointer then reads null, so
    // the next call makes a fresh window.
    static QPointer<QTextBrowser> window;
    if (!window) {
        window = new QTextBrowser;
        window->setObjectName(QString::fromLatin1(kHelpWindowName));
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setOpenExternalLinks(true);
        window->resize(720, 640);
    }
    window->setSource(url);
    window->setWindowTitle(window->documentTitle());
    window->show();
    window->raise();
    window->activateWindow();
    return true;
}
} // namespace

void setHelpUrlOpener(std::function<bool(const QUrl &)> f) { opener() = std::move(f); }

QString helpPagePath(int context)
{
    // Example: context 12 gives the shipped folder followed by "help/12.html".
    return folders().shipped + QStringLiteral("help/%1.html").arg(context);
}

bool openHelp(int context)
{
    const QString page = helpPagePath(context);
    if (!QFileInfo(page).isFile()) {
        prompter().showMessage(QStringLiteral("Zu diesem Thema (%1) gibt es keine Hilfeseite.\nDie Datei %2 fehlt.")
                                   .arg(context)
                                   .arg(QDir::toNativeSeparators(page)),
                               MsgType::Information);
        return false;
    }
    const QUrl url = QUrl::fromLocalFile(QFileInfo(page).absoluteFilePath());
    // An installed opener takes the place of both the browser and the own window, and its result
    // alone decides success.
    const bool ok = opener() ? opener()(url) : (openUrl(url) || showInHelpWindow(url));
    if (!ok)
        prompter().showMessage(QStringLiteral("Die Hilfeseite %1 konnte nicht geöffnet werden.").arg(QDir::toNativeSeparators(page)),
                               MsgType::Error);
    return ok;
}
