#include "platform/helpopener.h"

#include "platform/prompter.h"
#include "settings/folders.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

namespace {
std::function<bool(const QUrl &)> &opener()
{
    static std::function<bool(const QUrl &)> f;
    return f;
}
} // namespace

void setHelpUrlOpener(std::function<bool(const QUrl &)> f) { opener() = std::move(f); }

QString helpPagePath(int context)
{
    return folders().program + QStringLiteral("help/%1.html").arg(context);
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
    const bool ok = opener() ? opener()(url) : QDesktopServices::openUrl(url);
    if (!ok)
        prompter().showMessage(QStringLiteral("Die Hilfeseite %1 konnte nicht geöffnet werden.").arg(QDir::toNativeSeparators(page)),
                               MsgType::Error);
    return ok;
}
