#pragma once

#include <QHash>
#include <QList>
#include <QString>

// Text as the editor colours it, in a form that printing and the exporters share: the text,
// runs of one style each, and what every style used looks like.

// One style's look. Colours are 0xRRGGBB.
struct TextStyle {
    quint32 foreground = 0x000000;
    quint32 background = 0xFFFFFF;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

struct StyledRun {
    qsizetype start = 0;  // UTF-16 offset into StyledText::text
    qsizetype length = 0;
    int style = 0;
};

struct StyledText {
    // Line breaks as the document stores them (CR LF, LF or CR).
    QString text;
    // Consecutive runs covering the whole text, each of one style number.
    QList<StyledRun> runs;
    // The look of each style number that occurs in runs.
    QHash<int, TextStyle> styles;
    // The editor's text font and the page colours of its default style.
    QString fontFamily = QStringLiteral("Courier New");
    double fontPointSize = 10;
    TextStyle defaultStyle;
    int tabWidth = 8;

    TextStyle styleOf(int style) const { return styles.value(style, defaultStyle); }
};
