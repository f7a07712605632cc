#pragma once

#include <QString>
#include <functional>

// Panel 0 of the main window's status bar. The main window installs the sink; code that
// reports short results calls showStatus() without knowing any window.
void showStatus(const QString &text);
void setStatusSink(std::function<void(const QString &)> sink);
QString lastStatus(); // what was shown last (tests read it)
