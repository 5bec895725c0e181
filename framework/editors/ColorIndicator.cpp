/*
 * Draws the two-ring marker and gives the checkerboard's grey.
 */
#include "editors/ColorIndicator.h"

#include <QPainter>
#include <QWidget>

void drawColorIndicator(QPainter& painter, const QWidget* widget, const QPointF& center, int radius,
                        const QColor& fill)
{
    painter.save();
    painter.setClipRect(widget->rect());
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(fill.isValid() ? QBrush(fill) : QBrush(Qt::NoBrush));
    painter.setPen(QPen(QColor(0, 0, 0, 50), 2));
    painter.drawEllipse(center, radius, radius);
    painter.setPen(QPen(Qt::white, 2));
    // At radius 6 the two-pixel dark pen covers 5 to 7 and the white one 4 to 6, so one pixel of
    // dark is left outside.
    painter.drawEllipse(center, radius - 1, radius - 1);
    painter.restore();
}

QColor checkerboardColor()
{
    return QColor(220, 220, 220);
}
