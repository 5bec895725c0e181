/*
 * Brings items to one shared measure by giving each its own uniform scale factor. The constructor
 * drops nested items and hands the rest to the base; recordTransforms then measures them, derives
 * the target, scales each item and lets the base record the result.
 */
#include "commands/NormalizeScaleCommand.h"

#include "scene/GraphicsItem.h"
#include "scene/ItemUtils.h"

#include <algorithm>
#include <cmath>

namespace {

QList<GraphicsItem*> withoutNested(QList<GraphicsItem*> items)
{
    removeNestedItems(items);
    return items;
}

} // namespace

NormalizeScaleCommand::NormalizeScaleCommand(QList<GraphicsItem*> items, NormalizeScale::ResizeRule rule,
                                             NormalizeScale::SizeSource source)
    : m_rule(rule)
    , m_source(source)
{
    const QList<GraphicsItem*> reduced = withoutNested(std::move(items));
    // Taken from the reduced list, so a nested item never serves as the model; null only when no
    // items remain.
    m_firstItem = reduced.isEmpty() ? nullptr : reduced.first();
    init(reduced, QPointF());
}

double NormalizeScaleCommand::measure(const GraphicsItem* item) const
{
    const QRectF bounds = item->globalBoundingRect();
    switch (m_rule) {
    case NormalizeScale::SameWidth:
        return bounds.width();
    case NormalizeScale::SameHeight:
        return bounds.height();
    case NormalizeScale::SameSize:
        return std::max(bounds.width(), bounds.height());
    case NormalizeScale::SameArea:
        return bounds.width() * bounds.height();
    case NormalizeScale::SameScale: {
        const QTransform t = item->globalTransform();
        // Length of the mapped x unit vector, so rotation does not count: m11 = 3 and m12 = 4 give
        // 5.
        return std::hypot(t.m11(), t.m12());
    }
    }
    // Reached only by a rule value outside the enum. All measures are then 0, the factor is 0/0,
    // and the loop below skips the items.
    return 0;
}

void NormalizeScaleCommand::recordTransforms()
{
    if (!m_items.isEmpty()) {
        // Measured before anything is scaled, so the average comes from the original sizes.
        QList<double> measures;
        measures.reserve(m_items.size());
        for (const GraphicsItem* item : std::as_const(m_items))
            measures.append(measure(item));
        double target = 0;
        if (m_source == NormalizeScale::First) {
            target = measure(m_firstItem);
        } else {
            for (const double m : std::as_const(measures))
                target += m;
            target /= measures.size();
        }
        for (qsizetype i = 0; i < m_items.size(); ++i) {
            double k = target / measures[i];
            if (m_rule == NormalizeScale::SameArea)
                k = std::sqrt(k);
            // An item without extent, or a first item without one, has no factor: scaling by 0 or
            // infinity would reset the item's transform and move it.
            if (!(k > 0) || !std::isfinite(k))
                continue;
            GraphicsItem* item = m_items[i];
            // The scale stands on the left and so acts in the item's own coordinates, which leaves
            // its origin in place.
            applyItemTransform(item, QTransform::fromScale(k, k) * item->globalTransform());
        }
    }
    TransformCommand::recordTransforms();
}
