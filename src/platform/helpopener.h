#pragma once

#include <QUrl>
#include <functional>

// Opens help page number `context` (program folder + "help/<context>.html") in the browser.
// A missing page, or one the system cannot open, is reported through prompter().
// Returns whether the page was handed to the browser.
bool openHelp(int context);

// The path openHelp() uses for a context number.
QString helpPagePath(int context);

// Replaces the way pages are opened (tests record them instead of starting a browser);
// an empty function restores QDesktopServices::openUrl.
void setHelpUrlOpener(std::function<bool(const QUrl &)> opener);
