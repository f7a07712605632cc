#pragma once

#include <QRect>
#include <QSize>

// The main window's stored position made to fit the screen: the width at most screen
// width - 32 and at least 32, the height at least 32 and at most screen height - 32, left
// and top at least 0 and at most screen size - 32 (in that order, so a screen smaller than
// 64 pixels still yields the same values as always).
QRect clampWindowGeometry(const QRect &stored, const QSize &screen);
