#pragma once

#include <QUrl>
#include <functional>

// Opens an address (web page, mail address, local file or folder) with the program the
// desktop chooses for it. Returns whether the desktop took it.
bool openUrl(const QUrl &url);

// Replaces the way addresses are opened (tests record them instead of starting a browser);
// an empty function restores QDesktopServices::openUrl.
void setUrlOpener(std::function<bool(const QUrl &)> opener);
