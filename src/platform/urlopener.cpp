/*
 * Keeps a replaceable opener in a function-local static; openUrl uses it when set and
 * QDesktopServices otherwise.
 */
#include "platform/urlopener.h"

#include <QDesktopServices>

namespace {
std::function<bool(const QUrl &)> &opener()
{
    static std::function<bool(const QUrl &)> f;
    return f;
}
} // namespace

void setUrlOpener(std::function<bool(const QUrl &)> f) { opener() = std::move(f); }

bool openUrl(const QUrl &url) { return opener() ? opener()(url) : QDesktopServices::openUrl(url); }
