#include "scene/GraphicsGroupItem.h"

#include "core/GeometryUtils.h"
#include "core/TrString.h"
#include "scene/GraphicsScene.h"
#include "scene/GraphicsTextItem.h"

#include <QCoreApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

namespace {

constexpr double BoundsMargin = 10;
constexpr double CornerPixels = 8;

} // namespace

GraphicsGroupItem::GraphicsGroupItem() = default;

QString GraphicsGroupItem::typeName() const
{
    return QCoreApplication::translate("GraphicsGroupItem", "Group");
}

QString GraphicsGroupItem::displayName() const
{
    if (!name().isEmpty())
        return name();
    GraphicsScene* scene = graphicsScene();
    const QList<GraphicsItem*> children =
        scene ? scene->orderedChildren(const_cast<GraphicsGroupItem*>(this)) : childGraphicsItems(false);
    for (GraphicsItem* child : children) {
        if (auto* note = qobject_cast<GraphicsTextItem*>(child))
            return note->displayName();
    }
    return Tr("Group", "Group").translate();
}

QString GraphicsGroupItem::iconPath() const
{
    return QStringLiteral(":/icons/group.svg");
}

int GraphicsGroupItem::childFollowMode() const
{
    return 1;
}

bool GraphicsGroupItem::acceptsChildren() const
{
    return true;
}

QRectF GraphicsGroupItem::boundingRect() const
{
    return m_rect;
}

void GraphicsGroupItem::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void GraphicsGroupItem::setHighlighted(bool highlighted)
{
    if (m_highlighted == highlighted)
        return;
    m_highlighted = highlighted;
    update();
}

QRectF GraphicsGroupItem::childrenBounds() const
{
    QRectF bounds;
    const QList<GraphicsItem*> children = childGraphicsItems(false);
    for (GraphicsItem* child : children) {
        if (child->interactionFlags() & InGroupBounds)
            bounds = child->uniteBounds(bounds, QTransform());
    }
    return bounds;
}

QRectF GraphicsGroupItem::enteredChildrenBounds() const
{
    // A child group's bounds hold everything its subtree counts, so the group's own union needs no
    // walk below it: a tree entering the scene then costs one pass instead of one per level.
    QRectF bounds;
    const QList<GraphicsItem*> children = childGraphicsItems(false);
    for (GraphicsItem* child : children)
        bounds = enteredChildBounds(child, bounds);
    return bounds;
}

QRectF GraphicsGroupItem::enteredChildBounds(const GraphicsItem* child, const QRectF& bounds)
{
    if (!(child->interactionFlags() & InGroupBounds))
        return bounds;
    if (qobject_cast<const GraphicsGroupItem*>(child))
        return bounds | child->transform().mapRect(child->boundingRect());
    return child->uniteBounds(bounds, QTransform());
}

bool GraphicsGroupItem::growToHold(const QList<GraphicsItem*>& joined)
{
    // Growing means a pass over all the children, and each change of the bounds repaints the
    // group's whole subtree: children joining a wide group in many small steps would pay both for
    // every step.
    QRectF needed;
    for (const GraphicsItem* child : joined)
        needed = enteredChildBounds(child, needed);
    if (needed.isNull())
        return false;
    // The margin is added to what is needed, as it was to the bounds: taken off the bounds again it
    // would round and miss children lying on the edge, and the group would grow for nothing.
    const QRectF held = needed.adjusted(-BoundsMargin, -BoundsMargin, BoundsMargin, BoundsMargin);
    if (m_rect.contains(held))
        return false;
    // The children held before are where they were, so their union grows by the joined ones alone:
    // no pass over a wide group's children for each part that joins it. A group that held none has
    // the bounds of nothing, which the union would keep.
    static const QRectF heldNothing = QRectF().adjusted(-BoundsMargin, -BoundsMargin, BoundsMargin, BoundsMargin);
    if (m_rect == heldNothing) {
        updateBoundsFromChildGroups();
        return true;
    }
    prepareGeometryChange();
    m_rect |= held;
    return true;
}

void GraphicsGroupItem::updateBounds()
{
    prepareGeometryChange();
    m_rect = childrenBounds().adjusted(-BoundsMargin, -BoundsMargin, BoundsMargin, BoundsMargin);
}

void GraphicsGroupItem::updateBoundsFromChildGroups()
{
    prepareGeometryChange();
    m_rect = enteredChildrenBounds().adjusted(-BoundsMargin, -BoundsMargin, BoundsMargin, BoundsMargin);
}

QVariant GraphicsGroupItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // The framework brings the children into the scene before telling their parent.
    if (change == ItemSceneHasChanged && value.value<QGraphicsScene*>())
        updateBoundsFromChildGroups();
    return GraphicsItem::itemChange(change, value);
}

QColor GraphicsGroupItem::fillColor() const
{
    const GraphicsScene* scene = graphicsScene();
    if (!m_color.isValid() && scene)
        return scene->itemBackgroundColor();
    return m_color;
}

double GraphicsGroupItem::cornerRadius(const QTransform& toDevice)
{
    const QTransform toItem = scalePart(toDevice).inverted();
    return std::min(toItem.map(QPointF(CornerPixels, CornerPixels)).x(), CornerPixels);
}

QRectF GraphicsGroupItem::opaqueRect(const QTransform& toDevice) const
{
    if (fillColor().alpha() < 255 || itemOpacity() < 1.0f)
        return {};
    // The rounded corners lie within a radius of each side.
    const double radius = cornerRadius(toDevice);
    const QRectF inner = m_rect.adjusted(radius, radius, -radius, -radius);
    return inner.isValid() ? inner : QRectF();
}

void GraphicsGroupItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*)
{
    GraphicsScene* scene = graphicsScene();
    painter->save();
    if (m_highlighted && scene) {
        const double ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPen pen(scene->itemSelectionColor(), 2 * ratio);
        pen.setCosmetic(true);
        painter->setPen(pen);
    } else {
        painter->setPen(Qt::NoPen);
    }
    const QTransform toItem = scalePart(painter->worldTransform()).inverted();
    const double pixel = toItem.map(QPointF(1, 0)).x();
    const QRectF exposed = option ? option->exposedRect : m_rect;
    // Within a clip the view may have set: the part that items above leave open.
    painter->setClipRect(exposed.adjusted(-pixel, -pixel, pixel, pixel), Qt::IntersectClip);
    painter->setBrush(QBrush(fillColor()));
    const double radius = cornerRadius(painter->worldTransform());
    painter->drawRoundedRect(m_rect, radius, radius);
    painter->restore();
    paintSelectionOutline(painter);
}

#include "moc_GraphicsGroupItem.cpp"
