/*
 * Turns pointer positions into rotations about a pivot. The constructor or restartAt fixes the
 * pivot and the grab rotation, and updateInteraction uses both to find the angle to apply.
 */
#include "commands/RotateCommand.h"

#include "core/GeometryUtils.h"
#include "scene/ItemUtils.h"

#include <QtMath>

namespace {

constexpr double SnapStep = M_PI / 4;

QTransform rotation(double radians)
{
    QTransform t;
    t.rotateRadians(radians, Qt::ZAxis);
    return t;
}

} // namespace

RotateCommand::RotateCommand(QList<GraphicsItem*> items, QPointF start)
{
    setPivotMode(1);
    init(std::move(items), start);
    m_pivotPoint = QPointF(m_pivotFrame.dx(), m_pivotFrame.dy());
    // Cancels the angle at which the pointer grabbed, so the first update at the start point gives
    // no turn.
    m_grabRotation = rotation(-angleBetween(upDirection(m_pivotFrame), start - m_pivotPoint));
}

void RotateCommand::updateInteraction(QPointF point)
{
    const QPointF v = m_grabRotation.map(point - m_pivotPoint);
    const double current = angleBetween(upVector(), upDirection(m_pivotFrame));
    // Snapping acts on the resulting direction, not the travel: a frame at 30° dragged by 10°
    // points to 40°, snaps to 45° and turns by 15°.
    const QPointF direction = m_snap ? snapDirection(v, SnapStep) : normalized(v);
    double angle = angleBetween(upVector(), direction) - current;
    // Mirroring reverses the sense of rotation on screen.
    if (isMirrored(m_pivotFrame))
        angle = -angle;
    applyToItem(rotation(angle));
}

void RotateCommand::restartAt(QPointF point)
{
    m_bounds = itemsBoundingRect(m_items);
    const QPointF pivot = m_customPivot.isNull() ? m_bounds.center() : m_customPivot;
    // The new frame has no rotation, so the grab angle below is measured from plain up.
    m_pivotFrame = QTransform::fromTranslate(pivot.x(), pivot.y());
    m_pivotPoint = pivot;
    m_startPoint = point;
    m_grabRotation = rotation(-angleBetween(upVector(), point - m_pivotPoint));
}
