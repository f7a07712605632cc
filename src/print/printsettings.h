#pragma once

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>

#include <array>
#include <optional>

// The settings of the program's one print component, shared by every window for the run.

// The margins' unit systems, in the order of the page-setup dialog's list.
enum class MarginUnit { Millimetres, Centimetres, Inches, ThousandthsOfInch };

// A font by name and size; an empty family stands for "the default font".
struct PrintFont {
    QString family;
    double pointSize = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool isDefault() const { return family.isEmpty(); }
    bool operator==(const PrintFont &) const = default;
};

enum class ItemAlignment { Left, Center, Right };

struct HeaderFooterItem {
    QString text;
    PrintFont font; // default: the header/footer font
    ItemAlignment alignment = ItemAlignment::Left;
    int line = 1;  // 1-based row of the header or footer

    bool operator==(const HeaderFooterItem &) const = default;
};

struct HeaderFooter {
    QList<HeaderFooterItem> items;
    PrintFont defaultFont;
    bool lineBetween = true;  // under the header, above the footer
    bool box = false;
    bool shadow = false;
    quint32 lineColour = 0x000000;   // 0xRRGGBB
    quint32 shadowColour = 0xC0C0C0;
    bool mirrorPositions = false;   // left and right items swap on even pages

    // Items in the order of their line numbers, keeping their order within a line.
    QList<HeaderFooterItem> itemsInLineOrder() const;
    // The texts of one alignment, one per item, in line order.
    QStringList lines(ItemAlignment alignment) const;
};

// The ten lengths of the page, in millimetres, in the order the dialog reads them.
enum MarginField {
    LeftMargin, RightMargin, TopMargin, BottomMargin, Gutter, HeaderHeight, FooterHeight,
    LeftIndent, RightIndent, InternalMargin, kMarginFieldCount
};
using Margins = std::array<double, kMarginFieldCount>;

struct PrintSettings {
    MarginUnit unit = MarginUnit::Millimetres;
    Margins margins{25, 15, 25, 25, 0, 15, 15, 2, 2, 0.5};
    bool mirrorMargins = false;
    PrintFont font{QStringLiteral("Tahoma"), 9.75};
    bool colours = true;
    bool lineNumbers = true;
    bool lineNumbersInMargin = false;
    bool highlight = false;
    bool wrap = false;
    int tabWidth = 8;
    quint32 background = 0xFFFFFF;
    int copies = 1;
    HeaderFooter header;
    HeaderFooter footer;
};

// The settings a fresh start gives the component, with its header and footer items.
PrintSettings initialPrintSettings();

// Lengths between unit systems.
double toMillimetres(double value, MarginUnit unit);
double fromMillimetres(double mm, MarginUnit unit);
// A length as the dialog shows it in the locale's number format: at most four decimals.
QString formatLength(double value, const QLocale &locale = QLocale());
// The number in a field, in the locale's format (the C format is accepted too); none when it
// is not a number.
std::optional<double> parseLength(const QString &text, const QLocale &locale = QLocale());

// What placeholders stand for on one page.
struct PageValues {
    int page = 1;
    int pageCount = 1;
    QString title;
    QDateTime printedAt;
};
// Replaces $PAGENUM$, $PAGECOUNT$, $TIME$, $DATE$ and $TITLE$ (in any case).
QString expandPagePlaceholders(const QString &text, const PageValues &values);

// An item per line of the three boxes, in the order left, centre, right: line k of a box
// becomes line number k with the box's alignment. Empty lines give no item but keep their
// number. fonts[box][k] is that line's font (missing entries: default font).
QList<HeaderFooterItem> itemsFromBoxes(const std::array<QStringList, 3> &boxes,
                                       const std::array<QList<PrintFont>, 3> &fonts = {});
