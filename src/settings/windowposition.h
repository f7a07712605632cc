#pragma once

#include <QString>

class QWidget;

// The main window's place in section "MainForm" ("Width", "Height", "Left", "Top").
// Load clamps the stored values to the screen the window is on.
void LoadWindowPosition(QWidget *window);
// Returns a German message naming the file when it could not be written, else empty.
QString SaveWindowPosition(QWidget *window);
