/*
 * Draws the triangle that joins a popup's bubble to its anchor. The popup passes side and shift to
 * setPlacement, which asks for a new layout and a repaint; sizeHint and paintEvent then read the
 * arrow's measures from the popup, so it has to outlive the arrow.
 */
#include "widgets/PopupArrow.h"

#include "widgets/PopupWidget.h"

#include <QPainter>
#include <QPolygonF>

PopupArrow::PopupArrow(PopupWidget* popup, QWidget* parent)
    : QWidget(parent)
    , popup(popup)
{
}

void PopupArrow::setPlacement(int side, int shift)
{
    arrowSide = side;
    arrowShift = shift;
    updateGeometry();
    update();
}

QSize PopupArrow::sizeHint() const
{
    if (arrowSide == 2 || arrowSide == 3)
        return QSize(popup->arrowHeight(), popup->arrowWidth());
    return QSize(popup->arrowWidth(), popup->arrowHeight());
}

void PopupArrow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(QPalette::Text));
    const bool horizontalEdge = arrowSide == 0 || arrowSide == 1;
    const double length = horizontalEdge ? width() : height();
    const double w = popup->arrowWidth();
    // A negative shift moves the triangle towards the start of the edge. With length 200, arrow
    // width 20 and shift -30, it runs from 60 to 80 with its tip at 70.
    const double start = length / 2 - w / 2 + arrowShift;
    const double end = start + w;
    const double mid = start + w / 2;
    const double h = height();
    const double wd = width();
    QPolygonF triangle;
    // The base lies against the content and the tip points away from it: down for 0, up for 1,
    // right for 2, left otherwise.
    switch (arrowSide) {
    case 0:
        triangle << QPointF(start, 0) << QPointF(mid, h) << QPointF(end, 0);
        break;
    case 1:
        triangle << QPointF(start, h) << QPointF(mid, 0) << QPointF(end, h);
        break;
    case 2:
        triangle << QPointF(0, start) << QPointF(wd, mid) << QPointF(0, end);
        break;
    default:
        triangle << QPointF(wd, start) << QPointF(0, mid) << QPointF(wd, end);
        break;
    }
    painter.drawPolygon(triangle);
}

#include "moc_PopupArrow.cpp"
