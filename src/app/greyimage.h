#pragma once

#include <QIcon>
#include <QImage>

// The grey copy of a tool-bar image for disabled buttons: every pixel becomes the grey level
// (max(R,G,B) + min(R,G,B)) / 2 in all three channels; alpha is kept.
QImage greyImage(const QImage &image);
// The icon with its disabled state drawn from greyImage().
QIcon iconWithGreyDisabled(const QIcon &icon, const QSize &size = QSize(16, 16));
