#pragma once

#include <QIcon>

// The images of the tool bars and document frames. They are drawn when a button first
// paints, at the size it asks for; making a window reads no image file and no icon theme.
enum class ToolGlyph {
    Document,
    NewDocument,
    Open,
    Save,
    Reload,
    Undo,
    Redo,
    EditorSettings,
    Colours,
    Run,
    TileSideBySide,
    TileStacked,
    Cascade,
    Help,
    // A tool bar's button for the items that do not fit, and a document frame's buttons.
    MoreRight,
    MoreDown,
    FrameMinimise,
    FrameMaximise,
    FrameRestore,
    FrameClose,
};

// Disabled, the image is greyImage() of its normal form.
QIcon toolIcon(ToolGlyph glyph);
