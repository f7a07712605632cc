/*
 * Draws the tool bar and frame icons in code: drawGlyph paints one glyph with QPainter on a 16 by
 * 16 grid, using a few shared pens, fills and shape helpers. GlyphEngine, a QIconEngine, scales
 * that grid to each requested pixel size, centres it in non-square sizes, greys it when disabled
 * and caches the results. toolIcon wraps a new engine for a glyph in a QIcon.
 */
#include "platform/toolicons.h"

#include "platform/greyimage.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {
// Every glyph is drawn on a 16 x 16 grid; lines sit on half units so they stay sharp at 16 px.
const QColor kOutline(0x40, 0x40, 0x40);
const QColor kPaper(0xff, 0xff, 0xff);
const QColor kBlue(0x2f, 0x6c, 0xb5);
const QColor kLightBlue(0x9c, 0xc3, 0xee);
const QColor kGreen(0x2e, 0x8b, 0x3e);
const QColor kFolder(0xe3, 0xb0, 0x3f);
const QColor kFolderFront(0xf4, 0xd0, 0x74);

// Miter joins keep outline corners square, and flat caps end strokes exactly at their end points,
// so lines meet the grid without overhang.
QPen outline(qreal width = 1.0, const QColor &colour = kOutline)
{
    QPen pen(colour, width);
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

// A closed outline filled with a colour.
void shape(QPainter &p, const QPolygonF &corners, const QColor &fill)
{
    p.setPen(outline());
    p.setBrush(fill);
    p.drawPolygon(corners);
}

// A sheet with its top right corner folded: the outline cuts the corner and the polyline draws the
// fold's edges.
void page(QPainter &p)
{
    shape(p, {{3.5, 1.5}, {9.5, 1.5}, {12.5, 4.5}, {12.5, 14.5}, {3.5, 14.5}}, kPaper);
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({{9.5, 1.5}, {9.5, 4.5}, {12.5, 4.5}}));
}

void windowFrame(QPainter &p, const QRectF &r)
{
    p.setPen(outline());
    p.setBrush(kPaper);
    p.drawRect(r);
    // The title bar starts half a unit inside the outline's centre line and is one unit narrower,
    // so for r = (0.5, 2.5, 7, 11) it fills (1, 3, 6, 2), inside the frame's stroke.
    p.fillRect(QRectF(r.left() + 0.5, r.top() + 0.5, r.width() - 1, 2), kBlue);
}

// An arc with an arrow head at its end; the angles are Qt's (degrees, counter-clockwise from 3 o'clock).
void arrowArc(QPainter &p, const QRectF &box, qreal startDeg, qreal spanDeg, const QColor &colour)
{
    QPainterPath arc;
    arc.arcMoveTo(box, startDeg);
    arc.arcTo(box, startDeg, spanDeg);
    p.setPen(outline(1.6, colour));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arc);
    // The head points along the arc's direction at its end.
    const QPointF tip = arc.currentPosition();
    // Qt's y axis points down, so the counter-clockwise angle is negated before rotating the head,
    // whose point lies 2.6 units ahead of the tip and whose base lies 1.6 behind it.
    const qreal angle = arc.angleAtPercent(1.0); // degrees, counter-clockwise
    QTransform t;
    t.translate(tip.x(), tip.y());
    t.rotate(-angle);
    const QPolygonF head = t.map(QPolygonF({{2.6, 0}, {-1.6, -2.8}, {-1.6, 2.8}}));
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(head);
}

void drawGlyph(QPainter &p, ToolGlyph glyph)
{
    switch (glyph) {
    case ToolGlyph::Document:
        page(p);
        p.setPen(outline(1.0, kLightBlue.darker(130)));
        for (qreal y : {6.5, 8.5, 10.5, 12.5})
            p.drawLine(QPointF(5, y), QPointF(11, y));
        break;
    case ToolGlyph::NewDocument:
        page(p);
        p.setPen(outline(2.0, kGreen));
        p.drawLine(QPointF(8, 10), QPointF(14, 10));
        p.drawLine(QPointF(11, 7), QPointF(11, 13));
        break;
    case ToolGlyph::Open:
        shape(p, {{1.5, 13.5}, {1.5, 3.5}, {5.5, 3.5}, {7, 5}, {12.5, 5}, {12.5, 13.5}}, kFolder);
        shape(p, {{1.5, 13.5}, {4, 7.5}, {14.5, 7.5}, {12.5, 13.5}}, kFolderFront);
        break;
    case ToolGlyph::Save:
        p.setPen(outline());
        p.setBrush(kBlue);
        p.drawRect(QRectF(2.5, 2.5, 11, 11));
        p.setBrush(kPaper);
        p.drawRect(QRectF(4.5, 2.5, 7, 5));
        p.fillRect(QRectF(5, 9.5, 6, 3.5), kLightBlue);
        p.fillRect(QRectF(9, 3.5, 1.5, 3), kOutline);
        break;
    case ToolGlyph::Reload:
        // Starting at 60 degrees, a 280 degree span ends at 340, leaving a gap at the top right
        // for the arrow head to lead into.
        arrowArc(p, QRectF(3, 3, 10, 10), 60, 280, kGreen);
        break;
    case ToolGlyph::Undo:
        arrowArc(p, QRectF(4, 4, 9, 9), -90, 200, kBlue);
        break;
    case ToolGlyph::Redo:
        // A negative span runs clockwise, so Redo mirrors Undo's arc from the same start angle.
        arrowArc(p, QRectF(3, 4, 9, 9), -90, -200, kBlue);
        break;
    case ToolGlyph::EditorSettings:
        p.setPen(outline(1.0));
        // Three slider rails, each with its knob at a different position.
        for (const auto &[y, knob] : {std::pair{3.5, 10.0}, {8.5, 5.0}, {13.5, 8.0}}) {
            p.drawLine(QPointF(1.5, y), QPointF(14.5, y));
            p.setBrush(kLightBlue);
            p.drawRect(QRectF(knob - 1.5, y - 2, 3, 4));
        }
        break;
    case ToolGlyph::Colours: {
        QPainterPath palette;
        palette.addEllipse(QRectF(1.5, 2.5, 13, 11));
        QPainterPath thumb;
        thumb.addEllipse(QRectF(8.5, 8.5, 3, 3));
        p.setPen(outline());
        p.setBrush(QColor(0xe8, 0xd5, 0xb0));
        // Subtracting the small circle punches the thumb hole through the palette, so the
        // background shows through it.
        p.drawPath(palette.subtracted(thumb));
        p.setPen(Qt::NoPen);
        const std::pair<QPointF, QColor> dots[] = {{{5, 6}, QColor(0xd0, 0x30, 0x30)},
                                                   {{8.5, 4.8}, QColor(0xe8, 0xc0, 0x20)},
                                                   {{12, 6.5}, kGreen},
                                                   {{4.8, 10}, kBlue}};
        for (const auto &[at, colour] : dots) {
            p.setBrush(colour);
            p.drawEllipse(at, 1.5, 1.5);
        }
        break;
    }
    case ToolGlyph::Run:
        p.setPen(outline(1.0, kGreen.darker(140)));
        p.setBrush(kGreen);
        p.drawPolygon(QPolygonF({{4.5, 2.5}, {13.5, 8}, {4.5, 13.5}}));
        break;
    case ToolGlyph::TileSideBySide:
        windowFrame(p, QRectF(0.5, 2.5, 7, 11));
        windowFrame(p, QRectF(8.5, 2.5, 7, 11));
        break;
    case ToolGlyph::TileStacked:
        windowFrame(p, QRectF(1.5, 0.5, 13, 7));
        windowFrame(p, QRectF(1.5, 8.5, 13, 7));
        break;
    case ToolGlyph::Cascade:
        windowFrame(p, QRectF(0.5, 0.5, 10, 8));
        windowFrame(p, QRectF(3.5, 3.5, 10, 8));
        windowFrame(p, QRectF(5.5, 6.5, 10, 8));
        break;
    case ToolGlyph::MoreRight:
    case ToolGlyph::MoreDown: {
        p.setPen(outline(2.0));
        p.setBrush(Qt::NoBrush);
        if (glyph == ToolGlyph::MoreDown) { // the same chevrons, turned to point down
            // Rotating 90 degrees maps (x, y) to (-y, x), and the shift by 16 brings it back onto
            // the grid: the chevron tip (8, 8) stays put while its ends (4.5, 4.5) and (4.5, 11.5)
            // go to (11.5, 4.5) and (4.5, 4.5), so it points down.
            p.translate(16, 0);
            p.rotate(90);
        }
        for (qreal x : {4.5, 8.5})
            p.drawPolyline(QPolygonF({{x, 4.5}, {x + 3.5, 8}, {x, 11.5}}));
        break;
    }
    case ToolGlyph::FrameMinimise:
        p.fillRect(QRectF(3, 11, 10, 2), kOutline);
        break;
    case ToolGlyph::FrameMaximise:
        p.setPen(outline());
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(3.5, 3.5, 9, 9));
        p.fillRect(QRectF(3.5, 3.5, 9, 2), kOutline);
        break;
    case ToolGlyph::FrameRestore:
        p.setPen(outline());
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({{5.5, 5}, {5.5, 2.5}, {13.5, 2.5}, {13.5, 10.5}, {11, 10.5}}));
        p.drawRect(QRectF(2.5, 5.5, 8, 8));
        p.fillRect(QRectF(2.5, 5.5, 8, 2), kOutline);
        break;
    case ToolGlyph::FrameClose:
        p.setPen(outline(2.0));
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
        break;
    case ToolGlyph::Help: {
        p.setPen(outline(1.0, kBlue.darker(130)));
        p.setBrush(kBlue);
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        QPainterPath hook;
        hook.arcMoveTo(QRectF(5.5, 4, 5, 4.5), 160);
        // The negative span draws the question mark's hook clockwise from its upper left, then the
        // stem drops to (8, 10) above the dot.
        hook.arcTo(QRectF(5.5, 4, 5, 4.5), 160, -250);
        hook.lineTo(8, 10);
        p.setPen(outline(1.7, kPaper));
        p.setBrush(Qt::NoBrush);
        p.drawPath(hook);
        p.setPen(Qt::NoPen);
        p.setBrush(kPaper);
        p.drawEllipse(QPointF(8, 12.2), 1, 1);
        break;
    }
    }
}

class GlyphEngine final : public QIconEngine {
public:
    explicit GlyphEngine(ToolGlyph glyph) : m_glyph(glyph) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        // The pixmap is requested in device pixels and carries the device pixel ratio, so on a 2x
        // screen a 16 px rect gets a 32 px image.
        const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(rect, scaledPixmap(rect.size() * scale, mode, state, scale));
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    // size is in device pixels. A button repaints often: each image is drawn once per size and mode.
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State, qreal scale) override
    {
        if (size.isEmpty())
            return QPixmap();
        // A linear search is enough for at most eight entries.
        for (const Drawn &d : m_drawn)
            if (d.size == size && d.mode == mode && d.scale == scale)
                return d.pixmap;
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            // The glyph fills a centred square of the smaller side: 24 x 16 gives side 16, a shift
            // of 4 on x and a scale of 1, while 32 x 32 gives a scale of 2.
            const qreal side = qMin(size.width(), size.height());
            p.translate((size.width() - side) / 2, (size.height() - side) / 2);
            p.scale(side / 16.0, side / 16.0);
            drawGlyph(p, m_glyph);
        }
        // The state is ignored; only the mode changes the image.
        if (mode == QIcon::Disabled)
            image = greyImage(image);
        QPixmap out = QPixmap::fromImage(std::move(image));
        out.setDevicePixelRatio(scale);
        // The oldest entry is dropped first, whether or not it was used recently; a hit does not
        // move its entry.
        if (m_drawn.size() >= 8)
            m_drawn.removeFirst();
        m_drawn.append({size, mode, scale, out});
        return out;
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        // Icons are always square, as big as the smaller side of the request.
        const int side = qMin(size.width(), size.height());
        return QSize(side, side);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {{16, 16}, {24, 24}, {32, 32}}; }
    // The clone starts with an empty cache.
    QIconEngine *clone() const override { return new GlyphEngine(m_glyph); }
    QString key() const override { return QStringLiteral("QuillonGlyph"); }

private:
    struct Drawn {
        QSize size;
        QIcon::Mode mode;
        qreal scale;
        QPixmap pixmap;
    };
    ToolGlyph m_glyph;
    QList<Drawn> m_drawn;
};
} // namespace

QIcon toolIcon(ToolGlyph glyph) { return QIcon(new GlyphEngine(glyph)); }
