/*
 * Answers the platform's requests for a tool bar's extension arrows and a document frame's
 * title-bar buttons with images from toolIcon(). Every other standard image still comes from the
 * wrapped platform style.
 */
#include "platform/drawnstyle.h"

#include "platform/toolicons.h"

QIcon DrawnStyle::standardIcon(StandardPixmap which, const QStyleOption *option, const QWidget *widget) const
{
    switch (which) {
    case SP_ToolBarHorizontalExtensionButton: return toolIcon(ToolGlyph::MoreRight);
    case SP_ToolBarVerticalExtensionButton: return toolIcon(ToolGlyph::MoreDown);
    case SP_TitleBarMenuButton: return toolIcon(ToolGlyph::Document);
    case SP_TitleBarMinButton: return toolIcon(ToolGlyph::FrameMinimise);
    case SP_TitleBarMaxButton: return toolIcon(ToolGlyph::FrameMaximise);
    case SP_TitleBarNormalButton: return toolIcon(ToolGlyph::FrameRestore);
    case SP_TitleBarCloseButton: return toolIcon(ToolGlyph::FrameClose);
    // Any image not listed above, along with its option and widget, passes through unchanged.
    default: return QProxyStyle::standardIcon(which, option, widget);
    }
}
