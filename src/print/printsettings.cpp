/*
 * Builds the print component's starting settings and holds the helpers that the page-setup dialog
 * and the printer share. Lengths are converted through one millimetre factor per unit, and they
 * are formatted and parsed in the locale. Header and footer texts get their placeholders expanded,
 * and the dialog's three text boxes become header/footer items. HeaderFooter keeps its items
 * unordered, and itemsInLineOrder sorts them by line when they are read.
 */
#include "print/printsettings.h"

#include "insertion/personalinfo.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

// The header font: 20 pixels on a 96 dpi screen.
constexpr double kHeaderFontPoints = 15;
constexpr double kSmallHeaderFontPoints = 6;
constexpr char kHeaderFontFamily[] = "Arial";

// Each unit's length in millimetres: toMillimetres multiplies by it and fromMillimetres divides by
// it, so 2 inches give 50.8 mm and 50.8 mm give 2000 thousandths of an inch.
double millimetresPerUnit(MarginUnit unit)
{
    switch (unit) {
    case MarginUnit::Millimetres: return 1;
    case MarginUnit::Centimetres: return 10;
    case MarginUnit::Inches: return 25.4;
    case MarginUnit::ThousandthsOfInch: return 0.0254;
    }
    // Reached only for a value outside the enum, which then acts as millimetres.
    return 1;
}

} // namespace

QList<HeaderFooterItem> HeaderFooter::itemsInLineOrder() const
{
    QList<HeaderFooterItem> sorted = items;
    // A stable sort keeps items that share a line in their list order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const HeaderFooterItem &a, const HeaderFooterItem &b) { return a.line < b.line; });
    return sorted;
}

QStringList HeaderFooter::lines(ItemAlignment alignment) const
{
    QStringList out;
    for (const HeaderFooterItem &item : itemsInLineOrder())
        if (item.alignment == alignment)
            out << item.text;
    return out;
}

PrintSettings initialPrintSettings()
{
    PrintSettings s;
    const PrintFont headerFont{QLatin1String(kHeaderFontFamily), kHeaderFontPoints};
    s.header.defaultFont = headerFont;
    s.footer.defaultFont = headerFont;
    PrintFont small = headerFont;
    small.pointSize = kSmallHeaderFontPoints;
    s.header.items = {
        {QStringLiteral("Seite: $PAGENUM$ von $PAGECOUNT$"), {}, ItemAlignment::Right, 1},
        {QStringLiteral("$TITLE$"), {}, ItemAlignment::Left, 2},
        {QStringLiteral("Druckdatum: $DATE$. Zeit: $TIME$"), small, ItemAlignment::Right, 2},
    };
    s.footer.items = {{QStringLiteral("$PAGENUM$/$PAGECOUNT$"), {}, ItemAlignment::Right, 1}};
    return s;
}

double toMillimetres(double value, MarginUnit unit) { return value * millimetresPerUnit(unit); }

double fromMillimetres(double mm, MarginUnit unit) { return mm / millimetresPerUnit(unit); }

QString formatLength(double value, const QLocale &locale)
{
    // Rounds to four decimals, so 1 mm in inches (0.03937...) shows as 0.0394; a result that
    // rounds to zero is shown as 0, never as a signed zero.
    const double rounded = std::round(value * 10000) / 10000;
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    return plain.toString(rounded == 0 ? 0.0 : rounded, 'f', QLocale::FloatingPointShortest);
}

std::optional<double> parseLength(const QString &text, const QLocale &locale)
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    // The locale's format is tried first, and the C format only when it fails.
    double value = locale.toDouble(trimmed, &ok);
    if (!ok)
        value = QLocale::c().toDouble(trimmed, &ok);
    // Unparsable text and infinite or NaN results give no value.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString expandPagePlaceholders(const QString &text, const PageValues &values)
{
    if (!text.contains(u'$'))
        return text;
    static const QRegularExpression placeholder(QStringLiteral("\\$(PAGENUM|PAGECOUNT|TIME|DATE|TITLE)\\$"),
                                                QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype from = 0;
    // Text between matches is copied unchanged, so an unknown $FOO$ stays; with page 3 of 7,
    // "$pagenum$/$PAGECOUNT$" becomes "3/7".
    for (const QRegularExpressionMatch &m : placeholder.globalMatch(text)) {
        out += QStringView(text).mid(from, m.capturedStart() - from);
        const QString name = m.captured(1).toUpper();
        if (name == QLatin1String("PAGENUM"))
            out += QString::number(values.page);
        else if (name == QLatin1String("PAGECOUNT"))
            out += QString::number(values.pageCount);
        else if (name == QLatin1String("TIME"))
            out += longTimeText(values.printedAt.time());
        else if (name == QLatin1String("DATE"))
            out += shortDateText(values.printedAt.date());
        else
            out += values.title;
        from = m.capturedEnd();
    }
    out += QStringView(text).mid(from);
    return out;
}

QList<HeaderFooterItem> itemsFromBoxes(const std::array<QStringList, 3> &boxes,
                                       const std::array<QList<PrintFont>, 3> &fonts)
{
    static constexpr ItemAlignment kBoxAlignment[] = {ItemAlignment::Left, ItemAlignment::Center,
                                                      ItemAlignment::Right};
    QList<HeaderFooterItem> items;
    for (int box = 0; box < 3; ++box)
        for (qsizetype k = 0; k < boxes[box].size(); ++k) {
            if (boxes[box][k].isEmpty())
                continue;
            // QList::value gives a PrintFont with an empty family, meaning the default font, when
            // this line has no font entry.
            items << HeaderFooterItem{boxes[box][k], fonts[box].value(k), kBoxAlignment[box], int(k) + 1};
        }
    return items;
}
