/*
 * Turns each pointer position into an offset for the items and applies it through the base
 * command. The grid and neighbour modes work out a target from the bounds at the start and
 * subtract where the items stand now, so snapping errors do not add up over many updates. The axis
 * mode instead steps from the last locked point and depends on the anchor, which setSnapMode
 * renews.
 */
#include "commands/MoveCommand.h"

#include "commands/CommandView.h"
#include "core/GeometryUtils.h"
#include "scene/GraphicsItem.h"
#include "scene/GraphicsScene.h"
#include "scene/GridHandler.h"
#include "scene/ItemUtils.h"

#include <QLineF>
#include <cmath>

namespace {

constexpr double AxisLockPixels = 10;
constexpr double NeighbourSnapPixels = 30;

} // namespace

MoveCommand::MoveCommand(CommandView* view, GraphicsScene* scene, QList<GraphicsItem*> items, QPointF start,
                         GridHandler* gridHandler, int snapMode)
    : TransformCommand(std::move(items), start)
    , m_view(view)
    , m_scene(scene)
    , m_gridHandler(gridHandler)
    , m_lastPoint(start)
    , m_anchor(start)
    , m_anchorOffset(start - m_bounds.topLeft())
    , m_snapMode(snapMode)
{
}

int MoveCommand::kind() const
{
    return 0;
}

void MoveCommand::setSnapMode(int mode)
{
    m_anchor = m_lastPoint;
    // Taken from the present bounds, so the distance from the anchor that lockedToAxis measures
    // starts again at zero.
    m_anchorOffset = m_anchor - itemsBoundingRect(m_items).topLeft();
    m_snapMode = mode;
}

QTransform MoveCommand::viewTransform() const
{
    return m_view ? m_view->viewTransform() : QTransform();
}

QPointF MoveCommand::snapPoint(const QPointF& point) const
{
    return m_gridHandler ? m_gridHandler->snapPoint(point, viewTransform()) : point;
}

void MoveCommand::updateInteraction(QPointF point)
{
    const QRectF desired = m_bounds.translated(point - m_startPoint);
    const QRectF current = itemsBoundingRect(m_items);
    QPointF offset;
    switch (m_snapMode) {
    case AxisLocked:
        // point is replaced, so the locked position and not the raw pointer becomes m_lastPoint,
        // from which the next step is measured.
        point = lockedToAxis(point, current);
        offset = point - m_lastPoint;
        break;
    case SnapToNeighbours:
        offset = neighbourOffset(desired, current);
        break;
    default:
        // With start bounds at 13 and the pointer moved by 4, the target is 17; if that snaps to
        // 20 while the items stand at 10, they move by 10.
        offset = snapPoint(desired.topLeft()) - current.topLeft();
        break;
    }
    applyToItem(QTransform::fromTranslate(offset.x(), offset.y()));
    m_lastPoint = point;
}

QPointF MoveCommand::lockedToAxis(QPointF point, const QRectF& current) const
{
    // Pixels become scene units here: at a zoom of 2 the threshold is 5.
    const double threshold = viewTransform().inverted().map(QLineF(0, 0, AxisLockPixels, 0)).length();
    bool horizontal;
    // Once the items have left the anchor far enough, that axis holds, x being tested first. Until
    // then the larger pointer movement since the start decides, and a tie means vertical.
    if (std::abs(current.x() + m_anchorOffset.x() - m_anchor.x()) > threshold)
        horizontal = true;
    else if (std::abs(current.y() + m_anchorOffset.y() - m_anchor.y()) > threshold)
        horizontal = false;
    else
        horizontal = std::abs(point.x() - m_startPoint.x()) > std::abs(point.y() - m_startPoint.y());
    const QPointF axis = horizontal ? QPointF(1, 0) : QPointF(0, 1);
    const QPointF projected = snapPoint(projectOntoLine(lineThrough(axis, m_anchor), point));
    // Snapping may shift both coordinates, so the one across the axis is put back to the anchor's.
    return horizontal ? QPointF(projected.x(), m_anchor.y()) : QPointF(m_anchor.x(), projected.y());
}

QPointF MoveCommand::neighbourOffset(const QRectF& desired, const QRectF& current) const
{
    const double gap = m_view ? m_view->alignmentPadding() : 0;
    const double reach = viewTransform().inverted().map(QPointF(NeighbourSnapPixels, NeighbourSnapPixels)).x();
    const QRectF paddedDesired = desired.adjusted(-gap, -gap, gap, gap);
    const QRectF paddedCurrent = current.adjusted(-gap, -gap, gap, gap);
    const QRectF search = paddedDesired.adjusted(-reach, -reach, reach, reach);

    QList<GraphicsItem*> candidates = m_scene ? m_scene->itemsInRect(search) : QList<GraphicsItem*>();
    // Neither a moved item nor anything it carries is a neighbour.
    candidates.removeIf([this](GraphicsItem* candidate) {
        for (GraphicsItem* i = candidate; i; i = i->parentGraphicsItem()) {
            if (isListed(i))
                return true;
        }
        return false;
    });

    double bestY = reach;
    double bestX = reach;
    double dy = 0;
    double dx = 0;
    // best keeps its sign and only a strictly closer edge replaces it, so on a tie the earlier one
    // stays.
    const auto consider = [](double difference, double offset, double& best, double& result) {
        if (std::abs(difference) < std::abs(best)) {
            best = difference;
            result = offset;
        }
    };
    for (const GraphicsItem* candidate : std::as_const(candidates)) {
        const QRectF c = candidate->sceneTransform().mapRect(candidate->boundingRect());
        if (c.top() <= search.bottom() && c.bottom() >= search.top()) {
            consider(c.top() - paddedDesired.top(), c.top() - current.top(), bestY, dy);
            // Places the items below the candidate: with a gap of 5, a bottom edge at 100 and the
            // items' top at 108, the offset is -3, leaving the top at 105.
            consider(c.bottom() - paddedDesired.top(), c.bottom() - current.top() + gap, bestY, dy);
            consider(c.top() - paddedDesired.bottom(), c.top() - current.bottom() - gap, bestY, dy);
            consider(c.bottom() - paddedDesired.bottom(), c.bottom() - current.bottom(), bestY, dy);
        }
        if (c.right() >= search.left() && c.left() <= search.right()) {
            consider(c.right() - paddedDesired.right(), c.right() - current.right(), bestX, dx);
            consider(c.left() - paddedDesired.right(), c.left() - current.right() - gap, bestX, dx);
            consider(c.right() - paddedDesired.left(), c.right() - current.left() + gap, bestX, dx);
            consider(c.left() - paddedDesired.left(), c.left() - current.left(), bestX, dx);
        }
    }
    const QPointF snapped = snapPoint(paddedDesired.topLeft());
    // Each axis falls back to the grid on its own when no edge came within reach; here the padded
    // corner is what snaps, hence the padded current bounds.
    if (std::abs(bestY) >= reach)
        dy = snapped.y() - paddedCurrent.top();
    if (std::abs(bestX) >= reach)
        dx = snapped.x() - paddedCurrent.left();
    return QPointF(dx, dy);
}
