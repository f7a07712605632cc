/*
 * Makes the grey copy of an image pixel by pixel, in place on its ARGB32 conversion.
 */
#include "platform/greyimage.h"

#include <algorithm>

QImage greyImage(const QImage &image)
{
    // After the conversion each scan line is an array of QRgb, which the cast below relies on.
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb p = line[x];
            const int r = qRed(p), g = qGreen(p), b = qBlue(p);
            // Example: (200, 100, 0) gives (200 + 0) / 2 = 100 in all three channels.
            const int level = (std::max({r, g, b}) + std::min({r, g, b})) / 2;
            line[x] = qRgba(level, level, level, qAlpha(p));
        }
    }
    return out;
}
