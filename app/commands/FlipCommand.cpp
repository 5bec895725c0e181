/*
 * Mirrors by handing applyToItem a matrix with one axis negated, either straight from the
 * constructor or from the first drag that goes far enough.
 */
#include "commands/FlipCommand.h"

#include <cmath>

namespace {

constexpr double DragPixels = 10;

} // namespace

FlipCommand::FlipCommand(QList<GraphicsItem*> items, QPointF start)
    : TransformCommand(std::move(items), start)
{
}

FlipCommand::FlipCommand(QList<GraphicsItem*> items, int axis)
    : TransformCommand(std::move(items), QPointF())
{
    flip(axis);
}

bool FlipCommand::usesViewportCoordinates() const
{
    return true;
}

void FlipCommand::updateInteraction(QPointF point)
{
    if (m_flipped)
        return;
    const double dx = std::abs(point.x() - m_startPoint.x());
    const double dy = std::abs(point.y() - m_startPoint.y());
    // The larger distance picks the axis and a tie goes to top-bottom: a drag of (15, 12) flips
    // left-right, (12, 15) and (12, 12) flip top-bottom.
    if (dx > DragPixels && dx > dy) {
        m_flipped = true;
        flip(0);
    } else if (dy > DragPixels) {
        m_flipped = true;
        flip(1);
    }
}

void FlipCommand::flip(int axis)
{
    if (axis == 0)
        applyToItem(QTransform(-1, 0, 0, 1, 0, 0));
    else if (axis == 1)
        applyToItem(QTransform(1, 0, 0, -1, 0, 0));
    else
        applyToItem(QTransform());
}
