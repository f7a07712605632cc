/*
 * Draws status messages on one elided line, keeping the whole text as tool tip.
 */
#include "app/messagepanel.h"

#include <QPainter>

void MessagePanel::setMessage(const QString &text)
{
    setText(text);
    setToolTip(text);
    update();
}

QString MessagePanel::shownText() const
{
    QString line = text();
    // For example "a\r\nb" becomes "a  b", so every message draws on one line.
    line.replace(u'\r', u' ').replace(u'\n', u' ');
    // The margin is taken off both sides, matching the rectangle paintEvent draws into.
    return fontMetrics().elidedText(line, Qt::ElideRight, contentsRect().width() - 2 * margin());
}

void MessagePanel::paintEvent(QPaintEvent *e)
{
    QFrame::paintEvent(e); // the frame only; the text is ours
    QPainter p(this);
    p.setPen(palette().color(foregroundRole()));
    p.drawText(contentsRect().adjusted(margin(), 0, -margin(), 0), int(Qt::AlignLeft | Qt::AlignVCenter), shownText());
}
