/*
 * Fits a painter to a design and draws the design's text, or a line in its place, by comparing the
 * caller's scale with one shared limit.
 */
#include "scene/PaintUtils.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <algorithm>

namespace {
constexpr double LegibleScale = 0.7;
}

double fitScale(QPainter* painter, const QRectF& designRect, const QRectF& targetRect)
{
    // The smaller ratio fits both sides: a 100 by 50 design in a 300 by 100 target gives min(2, 3)
    // = 2. The rects' origins are not used.
    const double s = std::min(targetRect.height() / designRect.height(), targetRect.width() / designRect.width());
    painter->setTransform(QTransform::fromScale(s, s), true);
    // Measuring a mapped unit line also counts any scale the painter already had, and a rotation
    // does not alter it.
    return painter->transform().map(QLineF(0, 0, 1, 0)).length();
}

double drawTextOrLine(QPainter* painter, const QRectF& rect, const QString& text, const QTextOption& option,
                      double scale, bool lineMode)
{
    if (scale > LegibleScale) {
        painter->drawText(rect, text, option);
        return scale;
    }
    if (!lineMode)
        return scale;
    const QFontMetricsF metrics(painter->font());
    const double advance = metrics.horizontalAdvance(text);
    double x = rect.x();
    // Centred, a text 40 wide in a rect 100 wide starts 30 in.
    if (option.alignment() & Qt::AlignHCenter)
        x += (rect.width() - advance) / 2;
    double y = rect.y() + metrics.height() / 2;
    if (option.alignment() & Qt::AlignVCenter)
        y += rect.height() / 2;
    painter->drawLine(QLineF(x, y, x + advance, y));
    return scale;
}

void drawTextIfLegible(QPainter* painter, const QRectF& rect, const QString& text, const QTextOption& option,
                       double scale)
{
    if (scale > LegibleScale)
        painter->drawText(rect, text, option);
}
