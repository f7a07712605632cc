/*
 * Clamps a stored window rectangle into a screen size, keeping a 32-pixel margin on both size and
 * position.
 */
#include "settings/windowgeometry.h"

#include <algorithm>

QRect clampWindowGeometry(const QRect &stored, const QSize &screen)
{
    int w = stored.width();
    // Example: a width of 2000 on a 1920-wide screen becomes min(2000, 1888) = 1888, and the max
    // step leaves it there.
    w = std::min(w, screen.width() - 32);
    w = std::max(w, 32);
    int h = stored.height();
    h = std::max(h, 32);
    h = std::min(h, screen.height() - 32);
    int left = stored.x();
    left = std::max(left, 0);
    left = std::min(left, screen.width() - 32);
    int top = stored.y();
    top = std::max(top, 0);
    top = std::min(top, screen.height() - 32);
    return QRect(left, top, w, h);
}
