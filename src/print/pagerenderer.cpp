/*
 * Splits the styled text into source lines once, then, for a given device, turns the millimetre
 * margins into device units, counts the visual rows each source line wraps into and records where
 * every page starts. Painting walks those page starts again. It lays each line out with the same
 * font, tab stop and wrap width, so pagination and painting put the same rows on each page.
 * painText and paintHeaderFooter need the geometry that paginate sets, and paint calls paginate
 * itself when no pages exist yet.
 */
#include "print/pagerenderer.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace {

// Colours are held as 0xRRGGBB and the alpha byte is forced to opaque, so 0x336699 becomes
// 0xFF336699.
QColor colourOf(quint32 rgb) { return QColor::fromRgb(QRgb(0xFF000000u | rgb)); }

QFont fontOf(const PrintFont &wanted, const PrintFont &fallback, QPaintDevice *device)
{
    // A default wanted font falls back, and a size of zero or less becomes 10 points. Binding the
    // font to the device makes its metrics follow the device's resolution.
    const PrintFont &use = wanted.isDefault() ? fallback : wanted;
    QFont font(use.family, 10);
    font.setPointSizeF(use.pointSize > 0 ? use.pointSize : 10);
    font.setBold(use.bold);
    font.setItalic(use.italic);
    font.setUnderline(use.underline);
    return device ? QFont(font, device) : font;
}

// Anything below 10, including zero and negatives, counts as one digit; 1500 gives 4.
int digitsOf(int n)
{
    int digits = 1;
    while (n >= 10) {
        n /= 10;
        ++digits;
    }
    return digits;
}

} // namespace

PageRenderer::PageRenderer(const PrintSettings &settings, const StyledText &text, const QString &title)
    : m_settings(settings), m_text(text), m_title(title), m_printedAt(QDateTime::currentDateTime())
{
    // Lines end at CR LF, LF or CR; a final break starts an empty last line.
    const QString &t = m_text.text;
    // Traced on "a\r\nb\n": the CR at 1 closes {0,1} and skips the LF, the LF at 4 closes {3,1},
    // and the final append adds the empty line {5,0}. Empty text still yields one empty line.
    qsizetype start = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c != u'\r' && c != u'\n')
            continue;
        m_lines.append({start, i - start});
        if (c == u'\r' && i + 1 < t.size() && t[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    m_lines.append({start, t.size() - start});
}

QFont PageRenderer::printFont(QPaintDevice *device) const { return fontOf(m_settings.font, m_settings.font, device); }

QRectF PageRenderer::textArea(int page) const
{
    const Margins &m = m_settings.margins;
    double left = m[LeftMargin] + m[Gutter];
    double right = m[RightMargin];
    // Mirrored margins: even pages are left-hand pages.
    if (m_settings.mirrorMargins && page % 2 == 0)
        std::swap(left, right);
    const double k = m_geometry.dotsPerMm;
    QRectF area(m_geometry.paper.left() + left * k, m_geometry.paper.top() + m[TopMargin] * k,
                m_geometry.paper.width() - (left + right) * k, m_geometry.paper.height() - (m[TopMargin] + m[BottomMargin]) * k);
    // When numbers go beside the text rather than into the margin, their column is taken from the
    // left side of the text area.
    if (m_settings.lineNumbers && !m_settings.lineNumbersInMargin)
        area.setLeft(area.left() + m_geometry.numberWidth);
    return area;
}

// Counts rows with the wrap mode and tab stop that paintText uses, so both agree on page breaks;
// unwrapped and empty lines are one row.
int PageRenderer::visualLines(int line, double width, QPaintDevice *device) const
{
    if (!m_settings.wrap)
        return 1;
    const Line &l = m_lines[line];
    if (l.length == 0)
        return 1;
    QTextLayout layout(m_text.text.mid(l.start, l.length), printFont(device), device);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTabStopDistance(QFontMetricsF(printFont(device), device).horizontalAdvance(u' ') * m_text.tabWidth);
    layout.setTextOption(option);
    layout.beginLayout();
    int count = 0;
    for (QTextLine tl = layout.createLine(); tl.isValid(); tl = layout.createLine()) {
        tl.setLineWidth(width);
        ++count;
    }
    layout.endLayout();
    return std::max(1, count);
}

int PageRenderer::paginate(QPagedPaintDevice *device)
{
    const double dpi = device->logicalDpiY();
    m_geometry.dotsPerMm = dpi / 25.4;
    m_geometry.paper = QRectF(0, 0, device->width(), device->height());
    const QFontMetricsF metrics(printFont(device), device);
    m_geometry.lineHeight = std::max(1.0, metrics.lineSpacing());
    // The width of the largest number's digits plus two: 1500 lines give the width of six zeros,
    // and paintText keeps one of them as a gap before the text.
    m_geometry.numberWidth = metrics.horizontalAdvance(QString(digitsOf(int(m_lines.size())) + 2, u'0'));

    m_pages.clear();
    // Mirroring only swaps the left and right margins, so every page has the width and height of
    // page 1 and one measurement serves all pages.
    const QRectF area = textArea(1);
    // Only whole rows fit, and each page takes at least one row even when a row is taller than the
    // area.
    const int perPage = std::max(1, int(area.height() / m_geometry.lineHeight));
    PageStart at;
    int used = 0;
    m_pages.append(at);
    for (int line = 0; line < m_lines.size(); ++line) {
        const int count = visualLines(line, area.width(), device);
        for (int sub = 0; sub < count; ++sub) {
            // The row that no longer fits opens the next page, recorded as its source line and
            // wrapped row. With perPage 3 and a first line of 4 rows, pages start at {0,0} and
            // {0,3}.
            if (used == perPage) {
                m_pages.append({line, sub});
                used = 0;
            }
            ++used;
        }
    }
    return int(m_pages.size());
}

void PageRenderer::paint(QPainter &painter, QPagedPaintDevice *device, int first, int last)
{
    if (m_pages.isEmpty())
        paginate(device);
    // A negative or too large last means the final page; first is raised to at least 1.
    if (last < 0 || last > pageCount())
        last = pageCount();
    first = std::max(1, first);
    for (int page = first; page <= last; ++page) {
        if (page > first)
            device->newPage();
        painter.fillRect(m_geometry.paper, colourOf(m_settings.background));
        paintHeaderFooter(painter, m_settings.header, true, page);
        paintHeaderFooter(painter, m_settings.footer, false, page);
        paintText(painter, page, device);
    }
}

void PageRenderer::paintText(QPainter &painter, int page, QPaintDevice *device)
{
    const QRectF area = textArea(page);
    const QFont font = printFont(device);
    const bool styled = m_settings.highlight;
    const PageStart from = m_pages[page - 1];
    const PageStart to = page < pageCount() ? m_pages[page] : PageStart{int(m_lines.size()), 0};
    const double tabStop = QFontMetricsF(font, device).horizontalAdvance(u' ') * m_text.tabWidth;

    painter.save();
    double y = area.top();
    int runIndex = 0;
    // The line where the next page starts is drawn only if that page starts partway into it, that
    // is, with a subLine above zero.
    for (int line = from.line; line < m_lines.size() && (line < to.line || (line == to.line && to.subLine > 0)); ++line) {
        const Line &l = m_lines[line];
        QTextLayout layout(m_text.text.mid(l.start, l.length), font, device);
        QTextOption option;
        option.setWrapMode(m_settings.wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
        option.setTabStopDistance(tabStop);
        layout.setTextOption(option);
        if (styled) {
            // Runs are in text order; find the first that reaches into this line.
            const QList<StyledRun> &runs = m_text.runs;
            // runIndex carries over from the previous line. It steps back only while a run starts
            // after this line, then forward past runs that end before the line.
            while (runIndex > 0 && runs[runIndex].start > l.start)
                --runIndex;
            while (runIndex < runs.size() && runs[runIndex].start + runs[runIndex].length <= l.start)
                ++runIndex;
            QList<QTextLayout::FormatRange> formats;
            // Each run that overlaps the line is clipped to it. A run at 5 of length 10 on a line
            // at 8 of length 4 gives range start 0 and length min(15, 12) − 8 − 0 = 4.
            for (int r = runIndex; r < runs.size() && runs[r].start < l.start + l.length; ++r) {
                const TextStyle s = m_text.styleOf(runs[r].style);
                QTextLayout::FormatRange range;
                range.start = int(std::max(runs[r].start, l.start) - l.start);
                range.length = int(std::min(runs[r].start + runs[r].length, l.start + l.length) - l.start) - range.start;
                range.format.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
                range.format.setFontItalic(s.italic);
                range.format.setFontUnderline(s.underline);
                if (m_settings.colours) {
                    range.format.setForeground(colourOf(s.foreground));
                    // Only backgrounds that differ from the default style are filled, so the page
                    // background shows under ordinary text.
                    if (s.background != m_text.defaultStyle.background)
                        range.format.setBackground(colourOf(s.background));
                }
                formats << range;
            }
            layout.setFormats(formats);
        }
        layout.beginLayout();
        // Lines are placed at a fixed pitch so that pagination and painting agree.
        for (QTextLine tl = layout.createLine(); tl.isValid(); tl = layout.createLine()) {
            // Without wrapping, each line is a single row of practically unlimited width, and the
            // clip cuts off whatever runs past the text area.
            tl.setLineWidth(m_settings.wrap ? area.width() : 1e9);
            tl.setPosition(QPointF(0, tl.lineNumber() * m_geometry.lineHeight));
        }
        layout.endLayout();

        // Only this page's rows of the line are shown: from from.subLine on the first line, up to
        // to.subLine on the next page's start line.
        const int firstSub = line == from.line ? from.subLine : 0;
        const int lastSub = line == to.line ? to.subLine : layout.lineCount();
        // Moving the layout up by firstSub rows puts row firstSub at y. With firstSub 2 and a line
        // height of 50, the layout starts 100 above y.
        const double top = y - firstSub * m_geometry.lineHeight;
        // A line continued from the previous page is not numbered again.
        if (m_settings.lineNumbers && firstSub == 0) {
            painter.setFont(font);
            painter.setPen(Qt::black);
            // numberWidth divided by its digit count is the width of one zero, so numbers end one
            // digit before the text area.
            const double right = area.left() - m_geometry.numberWidth / (digitsOf(int(m_lines.size())) + 2);
            QRectF box(right - m_geometry.numberWidth, y, m_geometry.numberWidth, m_geometry.lineHeight);
            painter.drawText(box, Qt::AlignRight | Qt::AlignTop, QString::number(line + 1));
        }
        // The clip keeps rows of this line that lie on other pages from being drawn.
        const QRectF clip(area.left(), y, area.width(), (lastSub - firstSub) * m_geometry.lineHeight);
        painter.save();
        painter.setClipRect(clip);
        painter.setPen(Qt::black);
        layout.draw(&painter, QPointF(area.left(), top), {}, clip);
        painter.restore();
        y += (lastSub - firstSub) * m_geometry.lineHeight;
    }
    painter.restore();
}

void PageRenderer::paintHeaderFooter(QPainter &painter, const HeaderFooter &part, bool header, int page) const
{
    const QList<HeaderFooterItem> items = part.itemsInLineOrder();
    const Margins &m = m_settings.margins;
    const double k = m_geometry.dotsPerMm;
    double left = m[LeftMargin] + m[Gutter];
    double right = m[RightMargin];
    if (m_settings.mirrorMargins && page % 2 == 0)
        std::swap(left, right);
    const QRectF paper = m_geometry.paper;
    const double x0 = paper.left() + left * k;
    const double x1 = paper.right() - right * k;
    const double inner = m[InternalMargin] * k;

    // Rows by line number: each as tall as its tallest font.
    QList<std::pair<int, double>> rows;
    for (const HeaderFooterItem &item : items) {
        const double h = QFontMetricsF(fontOf(item.font, part.defaultFont, painter.device()), painter.device()).lineSpacing();
        // Only neighbouring items are merged, so this relies on itemsInLineOrder giving each
        // line's items together.
        if (rows.isEmpty() || rows.last().first != item.line)
            rows.append({item.line, h});
        else
            rows.last().second = std::max(rows.last().second, h);
    }
    double content = 0;
    for (const auto &row : rows)
        content += row.second;

    // The header sits above the line at its height, the footer below the line at its height.
    double edge, top;
    if (header) {
        edge = paper.top() + m[HeaderHeight] * k;
        // Header text ends inner above the edge but never starts higher than inner below the
        // paper's top. If it does not fit, the edge moves down below the text.
        top = std::max(paper.top() + inner, edge - inner - content);
        edge = std::max(edge, top + content + inner);
    } else {
        edge = paper.bottom() - m[FooterHeight] * k;
        top = edge + inner;
    }
    // The frame wraps the rows with inner above and below. For a header it begins at top − inner,
    // for a footer at the edge.
    const QRectF frame(x0, header ? top - inner : edge, x1 - x0, content + 2 * inner);
    painter.save();
    if (!items.isEmpty()) {
        const double penWidth = std::max(1.0, k * 0.2);
        if (part.shadow)
            painter.fillRect(frame.translated(penWidth * 3, penWidth * 3), colourOf(part.shadowColour));
        if (part.box || part.shadow) {
            painter.fillRect(frame, colourOf(m_settings.background));
        }
        painter.setPen(QPen(colourOf(part.lineColour), penWidth));
        // A box replaces the separating line. The line is drawn at the edge, below header text and
        // above footer text.
        if (part.box)
            painter.drawRect(frame);
        else if (part.lineBetween)
            painter.drawLine(QPointF(x0, edge), QPointF(x1, edge));
    }
    const PageValues values{page, pageCount(), m_title, m_printedAt};
    // On even pages with mirrored positions, left and right items change sides while centred items
    // stay.
    const bool swapSides = part.mirrorPositions && page % 2 == 0;
    const double textLeft = x0 + m[LeftIndent] * k;
    const double textRight = x1 - m[RightIndent] * k;
    double y = top;
    qsizetype i = 0;
    for (const auto &[line, height] : rows) {
        for (; i < items.size() && items[i].line == line; ++i) {
            const HeaderFooterItem &item = items[i];
            painter.setFont(fontOf(item.font, part.defaultFont, painter.device()));
            painter.setPen(Qt::black);
            Qt::Alignment align = Qt::AlignHCenter;
            if (item.alignment == ItemAlignment::Left)
                align = swapSides ? Qt::AlignRight : Qt::AlignLeft;
            else if (item.alignment == ItemAlignment::Right)
                align = swapSides ? Qt::AlignLeft : Qt::AlignRight;
            // Items in a row are aligned to its bottom, so smaller fonts sit at the bottom of the
            // row of the tallest one.
            painter.drawText(QRectF(textLeft, y, textRight - textLeft, height), align | Qt::AlignBottom,
                             expandPagePlaceholders(item.text, values));
        }
        y += height;
    }
    painter.restore();
}
