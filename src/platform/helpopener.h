#pragma once

#include <QUrl>
#include <functional>

// Opens help page number `context` (shipped files + "help/<context>.html") in the browser, or in
// a help window of our own when no browser takes it. A missing page is reported through prompter().
// Returns whether the page was shown.
bool openHelp(int context);

// The window that shows a help page when no browser takes it.
inline constexpr const char *kHelpWindowName = "Hilfefenster";

// The path openHelp() uses for a context number.
QString helpPagePath(int context);

// Replaces the way pages are opened (tests record them instead of starting a browser);
// an empty function restores QDesktopServices::openUrl.
void setHelpUrlOpener(std::function<bool(const QUrl &)> opener);
