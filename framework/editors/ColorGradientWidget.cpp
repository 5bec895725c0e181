/*
 * Turns left-button presses, drags and releases into changes of one held colour. Each goes through
 * pickAt: the subclass maps the position to a colour, takeColor stores and announces it if it
 * differs, and gestureMoved then runs even if the colour did not change.
 */
#include "editors/ColorGradientWidget.h"

#include "editors/ColorUtils.h"

#include <QMouseEvent>

ColorGradientWidget::ColorGradientWidget(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
}

void ColorGradientWidget::setColor(const QColor& color)
{
    takeColor(color);
}

void ColorGradientWidget::setIndicatorRadius(int radius)
{
    ringRadius = radius;
    update();
}

void ColorGradientWidget::takeColor(const QColor& color)
{
    if (!colorsDiffer(color, current))
        return;
    current = color;
    // The colour is stored first, so a slot that sends it back through setColor stops at the
    // comparison above.
    Q_EMIT colorChanged(current);
    update();
}

void ColorGradientWidget::pickAt(const QPoint& position)
{
    const QColor color = colorAt(position);
    if (color.isValid())
        takeColor(color);
    gestureMoved(position);
}

void ColorGradientWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && !readOnlyFlag)
        pickAt(event->position().toPoint());
}

void ColorGradientWidget::mouseMoveEvent(QMouseEvent* event)
{
    // Exact comparison: a drag pauses while a second button is held too.
    if (event->buttons() == Qt::LeftButton && !readOnlyFlag)
        pickAt(event->position().toPoint());
}

void ColorGradientWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || readOnlyFlag)
        return;
    pickAt(event->position().toPoint());
    Q_EMIT colorCommitted(current);
}

#include "moc_ColorGradientWidget.cpp"
