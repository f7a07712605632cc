#pragma once

#include <QString>

class QWidget;

// A window's place ("Width", "Height", "Left", "Top") in the section of its component name
// (up to the first "_"; the main window's is "MainForm"). Load clamps the stored values to
// the screen the window is on and leaves a window that was never stored where it is.
void loadWindowPosition(QWidget *window);
// Returns a German message naming the file when it could not be written, else empty.
QString saveWindowPosition(QWidget *window);
