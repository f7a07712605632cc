#pragma once

#include "print/printsettings.h"
#include "print/styledtext.h"

#include <QDateTime>
#include <QList>
#include <QRectF>

class QFont;
class QPagedPaintDevice;
class QPaintDevice;
class QPainter;
class QPrinter;

// Lays styled text out on pages and paints them with header, footer, line numbers and the
// editor's colours. Page geometry comes from the device it paints on.
class PageRenderer {
public:
    PageRenderer(const PrintSettings &settings, const StyledText &text, const QString &title);

    // Lays the text out for the device's page size and resolution; returns the page count.
    int paginate(QPagedPaintDevice *device);
    int pageCount() const { return int(m_pages.size()); }
    // Paints pages first..last (1-based, inclusive); the device gets a new page between them.
    void paint(QPainter &painter, QPagedPaintDevice *device, int first = 1, int last = -1);
    // What the header and footer texts are expanded with; printedAt defaults to now.
    void setPrintTime(const QDateTime &when) { m_printedAt = when; }

private:
    struct Line {
        qsizetype start = 0;
        qsizetype length = 0;
    };
    struct PageStart {
        int line = 0;    // source line
        int subLine = 0; // visual line within it (wrapping)
    };
    struct Geometry {
        double dotsPerMm = 1;
        QRectF paper;
        double lineHeight = 1;
        double numberWidth = 0;
    };
    QRectF textArea(int page) const;
    int visualLines(int line, double width, QPaintDevice *device) const;
    void paintText(QPainter &painter, int page, QPaintDevice *device);
    void paintHeaderFooter(QPainter &painter, const HeaderFooter &part, bool header, int page) const;
    QFont printFont(QPaintDevice *device) const;

    PrintSettings m_settings;
    const StyledText &m_text;
    QString m_title;
    QDateTime m_printedAt;
    QList<Line> m_lines;
    QList<PageStart> m_pages;
    Geometry m_geometry;
};
