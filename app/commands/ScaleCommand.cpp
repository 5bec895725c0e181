/*
 * Scales items in small steps, each computed from the current bounds. An update projects the
 * pointer onto the line through the pivot, picks a grid line near it, and derives the factor that
 * brings the handle there. Steps that fail a check return early and change nothing. An applied
 * step refreshes the bounds, from which the next update rebuilds its anchors.
 */
#include "commands/ScaleCommand.h"

#include "commands/CommandView.h"
#include "core/GeometryUtils.h"
#include "scene/GraphicsItem.h"
#include "scene/GridHandler.h"
#include "scene/ItemUtils.h"

#include <cmath>
#include <limits>
#include <optional>

namespace {

constexpr double Tolerance = 1e-12;

// Component by component; an empty extent gives 0, so that the anchor sits on that edge.
QPointF relativeTo(const QRectF& rect, const QPointF& point)
{
    // Bounds starting at 100 with width 200 turn a pivot at 200 into 0.5; absoluteIn reverses
    // this.
    const QPointF offset = point - rect.topLeft();
    return QPointF(rect.width() != 0 ? offset.x() / rect.width() : 0.0,
                   rect.height() != 0 ? offset.y() / rect.height() : 0.0);
}

QPointF absoluteIn(const QRectF& rect, const QPointF& relative)
{
    return rect.topLeft() + multiplyComponents(relative, QPointF(rect.width(), rect.height()));
}

bool fuzzyEqualCoordinate(double a, double b)
{
    // A relative test against 0 would accept only an exact 0, so an absolute limit is used there.
    if (a == 0.0 || b == 0.0)
        return std::abs(a - b) <= Tolerance;
    return std::abs(a - b) * 1e12 <= std::min(std::abs(a), std::abs(b));
}

bool fuzzyEqualPoint(const QPointF& a, const QPointF& b)
{
    return fuzzyEqualCoordinate(a.x(), b.x()) && fuzzyEqualCoordinate(a.y(), b.y());
}

// The scale about pivot that brings the handle, seen from the opposite anchor, onto the grid line.
std::optional<double> increment(const QPointF& pivot, const QPointF& handle, const QPointF& opposite,
                                const LineEquation& gridLine)
{
    const double span = vectorLength(handle - opposite);
    if (span == 0.0)
        return std::nullopt;
    bool intersects = false;
    // The line runs through the pivot parallel to the axis from opposite to handle, the path on
    // which the handle travels.
    const QPointF crossing = intersectLines(lineThrough(handle - opposite, pivot), gridLine, &intersects);
    if (!intersects)
        return std::nullopt;
    // With the pivot in the centre m is 0.5: opposite 0, handle 10, pivot 5 and crossing 12 give
    // 0.2 / 0.5 = 0.4, and 1.4 about 5 takes the handle to 12. With the pivot on the opposite
    // anchor m would be 0, so 1 is used: the result 0.2 again takes 10 to 12.
    double m = vectorLength(opposite - pivot) / span;
    if (m == 0.0)
        m = 1.0;
    return (vectorLength(crossing - opposite) / span - 1.0) / m;
}

} // namespace

ScaleCommand::ScaleCommand(CommandView* view, QList<GraphicsItem*> items, QPointF start, GridHandler* gridHandler,
                           Anchors& anchors)
    : m_view(view)
    , m_gridHandler(gridHandler)
    , m_lastPoint(start)
{
    setPivotMode(1);
    if (anchors.customAnchors)
        setCustomPivot(anchors.pivot);
    init(std::move(items), start);
    // The bounds exist only after init, so default anchors cannot be chosen earlier.
    if (!anchors.customAnchors) {
        anchors.handle = m_bounds.topLeft();
        anchors.opposite = m_bounds.bottomRight();
        anchors.pivot = m_bounds.center();
    }
    storeAnchors(anchors);
}

void ScaleCommand::setAnchors(const Anchors& anchors)
{
    // The bounds are left alone: they are current after each applied step, and the new anchors are
    // stored relative to them.
    m_pivotFrame = QTransform::fromTranslate(anchors.pivot.x(), anchors.pivot.y());
    storeAnchors(anchors);
}

void ScaleCommand::storeAnchors(const Anchors& anchors)
{
    m_pivotAnchor = relativeTo(m_bounds, anchors.pivot);
    m_handleAnchor = relativeTo(m_bounds, anchors.handle);
    m_oppositeAnchor = relativeTo(m_bounds, anchors.opposite);
    m_customAnchors = anchors.customAnchors;
}

QTransform ScaleCommand::viewTransform() const
{
    // Without a view the identity applies, so one scene unit counts as one pixel.
    return m_view ? m_view->viewTransform() : QTransform();
}

void ScaleCommand::updateInteraction(QPointF point)
{
    const QPointF pivot = absoluteIn(m_bounds, m_pivotAnchor);
    const QPointF handle = absoluteIn(m_bounds, m_handleAnchor);
    const QPointF opposite = absoluteIn(m_bounds, m_oppositeAnchor);
    const QPointF axis = handle - opposite;
    // Handle and opposite coincide, so there is no direction to scale along.
    if (axis.isNull())
        return;
    const LineEquation line = lineThrough(axis, pivot);

    // Without anchors of its own (the canvas action) only horizontal motion counts; right is outward.
    const QPointF aim = m_customAnchors ? point : handle + (point.x() - m_lastPoint.x()) * normalized(axis);
    const QPointF projected = projectOntoLine(line, aim);
    if (QPointF::dotProduct(projected - opposite, axis) < 0)
        return;

    // The snapped point usually lies off the axis, so the handle goes to where the axis meets the
    // horizontal or vertical line through it, whichever is nearer. On an axis along (2, 1), if
    // (12, 6) snaps to (10, 10), the crossings are (20, 10) and (10, 5), and the vertical line
    // wins.
    const QPointF snapped = m_gridHandler ? m_gridHandler->snapPoint(projected, viewTransform()) : projected;
    const LineEquation horizontalLine = lineThrough(QPointF(1, 0), snapped);
    const LineEquation verticalLine = lineThrough(QPointF(0, 1), snapped);
    bool hasHorizontal = false;
    bool hasVertical = false;
    const QPointF horizontalCrossing = intersectLines(line, horizontalLine, &hasHorizontal);
    const QPointF verticalCrossing = intersectLines(line, verticalLine, &hasVertical);
    const bool useHorizontal = hasHorizontal
        && (!hasVertical
            || vectorLength(horizontalCrossing - projected) < vectorLength(verticalCrossing - projected));
    if (!useHorizontal && !hasVertical)
        return;
    const LineEquation gridLine = useHorizontal ? horizontalLine : verticalLine;
    const QPointF crossing = useHorizontal ? horizontalCrossing : verticalCrossing;

    const QPointF direction = normalized(projected - handle);
    if (!fuzzyEqualPoint(projected, snapped)) {
        // The grid line crossed must lie between the handle and the pointer.
        if (QPointF::dotProduct(normalized(projected - crossing), direction) < 0
            || QPointF::dotProduct(normalized(crossing - handle), direction) < 0)
            return;
    }

    double f = 0;
    if (m_transformAboutPivot || m_items.size() == 1) {
        const std::optional<double> single = increment(pivot, handle, opposite, gridLine);
        if (!single)
            return;
        f = *single;
    } else {
        // Each item about its own origin: the smallest growth, or the strongest shrink, that any item
        // needs to bring its own handle onto the grid line.
        const bool growing = QPointF::dotProduct(normalized(handle - opposite), direction) > 0;
        // Both cases look for the least value: growths of 0.2 and 0.1 give 0.1, shrinks of -0.1
        // and -0.3 give -0.3.
        f = growing ? std::numeric_limits<double>::max() : 0.0;
        bool found = false;
        for (const GraphicsItem* item : std::as_const(m_items)) {
            const QRectF rect = item->globalBoundingRect();
            const std::optional<double> fi = increment(absoluteIn(rect, m_pivotAnchor), absoluteIn(rect, m_handleAnchor),
                                                       absoluteIn(rect, m_oppositeAnchor), gridLine);
            if (!fi)
                continue;
            // Items that would have to scale against the drag are passed over; the tolerance lets
            // rounding noise through.
            const bool admissible = growing ? *fi >= -Tolerance : *fi <= Tolerance;
            if (admissible && *fi < f) {
                f = *fi;
                found = true;
            }
        }
        // No item can follow: scaling by the starting bound would blow every item up to the limit.
        if (growing && !found)
            return;
    }

    const double k = 1.0 + f;
    // Also ends a shrink for which no item qualified, as f is still 0 and k is 1. A k of 0 or less
    // means the line lies at or past the pivot: opposite 0, handle 10, centre pivot and crossing 3
    // give f = -1.4 and k = -0.4.
    if (!std::isfinite(k) || k <= 0 || std::abs(k - 1.0) * 1e12 <= std::min(std::abs(k), 1.0))
        return;
    const QTransform step = QTransform::fromScale(k, k);
    // Tested only when shrinking, so an item that is already too small can still be enlarged.
    if (k < 1.0 && !keepsItemsVisible(step))
        return;
    applyToItem(step);
    m_bounds = itemsBoundingRect(m_items);
    // Moved on only by an applied step. When the horizontal motion counts, refused moves therefore
    // add up: three of 3 units arrive as 9.
    m_lastPoint = point;
}

bool ScaleCommand::keepsItemsVisible(const QTransform& increment) const
{
    const QTransform view = viewTransform();
    const QTransform pivotInverse = m_pivotFrame.inverted();
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        const QTransform& working = m_workingTransforms[i];
        // Predicts the result without touching the items: about the shared pivot the scale acts
        // inside the pivot frame, otherwise in the item's own coordinates.
        const QTransform would = m_transformAboutPivot ? working * pivotInverse * increment * m_pivotFrame
                                                       : increment * working;
        // Zoom counts: at a view scale of 0.1, a width of 8 scene units is 0.8 pixels and the step
        // is refused.
        const QRectF onScreen = (would * view).mapRect(m_items[i]->boundingRect());
        if (onScreen.width() < 1 || onScreen.height() < 1)
            return false;
    }
    return true;
}
