#pragma once

#include <QImage>

// The grey copy of a tool-bar image for disabled buttons: every pixel becomes the grey level
// (max(R,G,B) + min(R,G,B)) / 2 in all three channels; alpha is kept.
QImage greyImage(const QImage &image);
