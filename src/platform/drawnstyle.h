#pragma once

#include <QProxyStyle>

// The application's style: the platform's own, except for the standard images that every start asks
// for (a tool bar's extension arrow, the buttons of a document's frame). The platform style reads
// those from image files, which loads the image decoders while the first window is being made; here
// they are drawn like the tool bars' images.
class DrawnStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap which, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};
