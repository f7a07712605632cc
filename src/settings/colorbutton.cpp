/*
 * Button that shows its colour value as a framed swatch and lets a click pick a new value through
 * the colour chooser.
 */
#include "settings/colorbutton.h"

#include "platform/prompter.h"
#include "platform/qtprompter.h"

#include <QPainter>
#include <QPixmap>

ColorButton::ColorButton(const QString &text, QWidget *parent) : QPushButton(text, parent)
{
    connect(this, &QPushButton::clicked, this, &ColorButton::choose);
    setValue(0);
}

void ColorButton::setValue(quint32 value)
{
    // Only a new value emits valueChanged, so the constructor's setValue(0) draws the first swatch
    // without a signal.
    const bool changed = value != m_value;
    m_value = value;
    QPixmap swatch(24, 16);
    swatch.fill(colorFromValue(value));
    QPainter p(&swatch);
    p.setPen(palette().color(QPalette::WindowText));
    // Shrinking the rect by one pixel keeps the right and bottom edges of the outline inside the
    // 24x16 pixmap.
    p.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    p.end();
    setIcon(QIcon(swatch));
    setIconSize(swatch.size());
    if (changed)
        emit valueChanged(value);
}

void ColorButton::choose()
{
    // When the chooser yields no colour, the value stays as it is.
    if (const auto c = prompter().chooseColor(m_value))
        setValue(*c);
}
