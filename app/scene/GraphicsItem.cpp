#include "scene/GraphicsItem.h"

#include "core/SoftAssert.h"
#include "core/TrString.h"
#include "editors/ColorUtils.h"
#include "scene/GraphicsScene.h"
#include "core/GeometryUtils.h"

#include <QDebug>
#include <QCoreApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QThread>
#include <private/qgraphicsitem_p.h>
#include <algorithm>
#include <cmath>
#include <atomic>
#include <limits>
#include <utility>
#include <vector>

namespace {

// Counts the changes of any item's selection, parent or scene: an item's kept answer of
// hasSelectedAncestor holds while the count is the one it was found at.
std::atomic<quint64> selectionAncestryEpoch { 1 };

bool onGuiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

} // namespace

GraphicsItem::GraphicsItem()
{
    // The lowest z tells the scene that no z has been assigned yet.
    setZValue(std::numeric_limits<double>::lowest());
    setFlags(ItemIsSelectable);
}

GraphicsItem::~GraphicsItem()
{
    // The framework's own removal in its destructor bypasses itemChange, which would leave this item
    // and its subtree in the scene's registries. A full removeItem is not possible here: the kind's
    // part is already destroyed and the framework's scene index would ask it for its bounding rect.
    // So the scene-change path runs on the registries alone; each descendant does the same when it
    // is deleted below, and the framework's destructor then takes the item out of its own structures.
    if (GraphicsScene* scene = graphicsScene()) {
        setSelected(false);
        scene->unregisterItem(this);
        if (isSelected())
            scene->updateSelection(this, false);
    }
    // Children go before their parent, each while its parent is still complete. They are deleted
    // from one flat list, deepest and last first, so that no destructor runs inside another: a
    // subtree some ten thousand levels deep would otherwise overflow the stack, here and in the
    // framework's destructor, which deletes the children it still finds.
    const QList<GraphicsItem*> descendants = childGraphicsItems(true);
    for (auto it = descendants.crbegin(); it != descendants.crend(); ++it)
        delete *it;
}

QString GraphicsItem::typeName() const
{
    return QCoreApplication::translate("GraphicsItem", "Item");
}

QString GraphicsItem::displayName() const
{
    if (!m_name.isEmpty())
        return m_name;
    return TrString("GraphicsItem", "Untitled").translate();
}

QString GraphicsItem::infoHtml() const
{
    return QString();
}

QString GraphicsItem::iconPath() const
{
    return QStringLiteral(":/icons/warning.svg");
}

QString GraphicsItem::source() const
{
    return QString();
}

bool GraphicsItem::hasImageData() const
{
    return false;
}

void GraphicsItem::notPainted()
{
}

bool GraphicsItem::hitTest(const QPointF&) const
{
    return true;
}

GraphicsItem::InteractionFlags GraphicsItem::interactionFlags() const
{
    InteractionFlags flags = InGroupBounds;
    if (!m_locked || isSelected())
        flags |= Pickable | Selectable | Arrangeable;
    return flags;
}

int GraphicsItem::parentFollowMode() const
{
    return 0;
}

int GraphicsItem::childFollowMode() const
{
    return 0;
}

bool GraphicsItem::acceptsChildren() const
{
    return false;
}

void GraphicsItem::render(QPainter* painter, const QStyleOptionGraphicsItem* option)
{
    paint(painter, option, nullptr);
}

bool GraphicsItem::hasItemBorder() const
{
    return false;
}

void GraphicsItem::setName(const QString& name)
{
    QString cleaned = name;
    cleaned.remove(QLatin1Char('\n'));
    m_name = cleaned;
}

void GraphicsItem::setItemOpacity(float opacity)
{
    // Outside 0 to 1 only from a damaged or hostile file; a value that is no number counts as opaque.
    if (!(opacity >= 0.0f && opacity <= 1.0f)) {
        qWarning().noquote() << QStringLiteral("Item %0: opacity %1 was brought within 0 to 1.").arg(m_id).arg(double(opacity));
        opacity = std::isnan(opacity) ? 1.0f : std::clamp(opacity, 0.0f, 1.0f);
    }
    m_itemOpacity = opacity;
    update();
}

GraphicsItem* GraphicsItem::parentGraphicsItem() const
{
    return qobject_cast<GraphicsItem*>(parentObject());
}

QList<GraphicsItem*> GraphicsItem::parentItems() const
{
    QList<GraphicsItem*> result;
    for (GraphicsItem* parent = parentGraphicsItem(); parent; parent = parent->parentGraphicsItem())
        result.append(parent);
    std::reverse(result.begin(), result.end());
    return result;
}

int GraphicsItem::depth() const
{
    int depth = 0;
    for (GraphicsItem* parent = parentGraphicsItem(); parent; parent = parent->parentGraphicsItem())
        ++depth;
    return depth;
}

bool GraphicsItem::isDescendantOf(const GraphicsItem* item) const
{
    if (!item)
        return false;
    for (GraphicsItem* parent = parentGraphicsItem(); parent; parent = parent->parentGraphicsItem()) {
        if (parent == item)
            return true;
    }
    return false;
}

bool GraphicsItem::hasSelectedAncestor() const
{
    // Every item of a tree asks while it paints its outline; walking up to the top each time costs
    // the square of the tree's depth, a frame of seconds for a few thousand levels. On the GUI
    // thread the answer is kept for each item passed and reused by the items below it.
    if (!parentGraphicsItem())
        return false;
    if (onGuiThread()) {
        const quint64 epoch = selectionAncestryEpoch.load(std::memory_order_relaxed);
        if (m_ancestorAnswerEpoch == epoch)
            return m_ancestorSelected;
        // Up to a selected parent, a parent whose answer is known, or the top; every item passed
        // on the way has the same answer.
        std::vector<const GraphicsItem*> passed;
        bool selected = false;
        for (const GraphicsItem* at = this;;) {
            passed.push_back(at);
            const GraphicsItem* parent = at->parentGraphicsItem();
            if (!parent)
                break;
            if (parent->isSelected()) {
                selected = true;
                break;
            }
            if (parent->m_ancestorAnswerEpoch == epoch) {
                selected = parent->m_ancestorSelected;
                break;
            }
            at = parent;
        }
        for (const GraphicsItem* item : passed) {
            item->m_ancestorAnswerEpoch = epoch;
            item->m_ancestorSelected = selected;
        }
        return selected;
    }
    for (GraphicsItem* parent = parentGraphicsItem(); parent; parent = parent->parentGraphicsItem()) {
        if (parent->isSelected())
            return true;
    }
    return false;
}

QList<GraphicsItem*> GraphicsItem::childGraphicsItems(bool recursive) const
{
    QList<GraphicsItem*> children;
    const QList<QGraphicsItem*> items = childItems();
    for (QGraphicsItem* child : items) {
        if (GraphicsItem* item = qobject_cast<GraphicsItem*>(child->toGraphicsObject()))
            children.append(item);
    }
    if (!recursive)
        return children;
    // Pre-order without recursion, however deep the tree: the stack holds the children still to
    // visit, the next one on top.
    QList<GraphicsItem*> result;
    QList<GraphicsItem*> pending(children.crbegin(), children.crend());
    while (!pending.isEmpty()) {
        GraphicsItem* item = pending.takeLast();
        result.append(item);
        const QList<GraphicsItem*> below = item->childGraphicsItems(false);
        pending.append(QList<GraphicsItem*>(below.crbegin(), below.crend()));
    }
    return result;
}

namespace {

// The framework never returns from a parent change that would close a loop, so it is refused here.
bool refusedAsParent(const GraphicsItem* item, const GraphicsItem* parent)
{
    const bool loop = parent && (parent == item || parent->isDescendantOf(item));
    SOFT_ASSERT(!loop, "An item cannot become a child of itself or of one of its descendants.");
    return loop;
}

} // namespace

void GraphicsItem::setParentItem(GraphicsItem* parent)
{
    if (parentItem() == parent || refusedAsParent(this, parent))
        return;
    SOFT_ASSERT(!scene(), "Setting the parent item is only allowed before the item is in the scene. Use move() instead.");
    QGraphicsObject::setParentItem(parent);
}

void GraphicsItem::move(const BigRational& orderValue, GraphicsItem* parent)
{
    if (GraphicsScene* scene = graphicsScene()) {
        scene->moveItem(this, orderValue, parent);
        return;
    }
    if (refusedAsParent(this, parent))
        return;
    const QTransform global = globalTransform();
    m_orderValue = orderValue;
    QGraphicsObject::setParentItem(parent);
    setGlobalTransform(global);
}

void GraphicsItem::updateSelectedChildren(bool selected)
{
    GraphicsItem* item = this;
    while (item) {
        const int before = item->m_selectedChildren;
        item->m_selectedChildren += selected ? 1 : -1;
        const int selectedChildren = item->m_selectedChildren;
        SOFT_ASSERT(selectedChildren >= 0, "Deselected child that was not cached as selected");
        // A selected item is already counted by its parent, and a count that stays on the same side
        // of zero changes nothing further up.
        if (item->isSelected() || (before > 0) == (selectedChildren > 0))
            break;
        item = item->parentGraphicsItem();
    }
}

QTransform GraphicsItem::globalTransform() const
{
    QTransform result = transform();
    for (GraphicsItem* parent = parentGraphicsItem(); parent; parent = parent->parentGraphicsItem())
        result *= parent->transform();
    return result;
}

void GraphicsItem::setGlobalTransform(const QTransform& transform)
{
    QTransform local = sanitizedTransform(transform);
    if (GraphicsItem* parent = parentGraphicsItem())
        local *= parent->globalTransform().inverted();
    setTransform(local);
}

void GraphicsItem::setItemTransform(const QTransform& transform)
{
    QTransform global = transform;
    if (GraphicsItem* parent = parentGraphicsItem())
        global *= parent->globalTransform();
    setGlobalTransform(global);
}

QPointF GraphicsItem::position() const
{
    const QTransform t = transform();
    return QPointF(t.dx(), t.dy());
}

void GraphicsItem::setPosition(const QPointF& position)
{
    const QTransform t = transform();
    setItemTransform(QTransform(t.m11(), t.m12(), t.m21(), t.m22(), position.x(), position.y()));
}

QPointF GraphicsItem::globalPosition() const
{
    const QTransform t = globalTransform();
    return QPointF(t.dx(), t.dy());
}

QRectF GraphicsItem::globalBoundingRect() const
{
    return globalTransform().mapRect(boundingRect());
}

QRectF GraphicsItem::uniteBounds(const QRectF& rect, const QTransform& transform) const
{
    // Without recursion, however deep the tree: each entry is an item with the transform of its
    // parent. A group takes this walk over its whole subtree when it enters the scene, once per
    // level of a loaded tree, so the walk allocates nothing per item.
    QRectF result = rect;
    std::vector<std::pair<const GraphicsItem*, QTransform>> pending;
    pending.emplace_back(this, transform);
    while (!pending.empty()) {
        const auto [item, parentTransform] = pending.back();
        pending.pop_back();
        const QTransform combined = item->transform() * parentTransform;
        result |= combined.mapRect(item->boundingRect());
        const QList<QGraphicsItem*> children = item->childItems();
        for (QGraphicsItem* child : children) {
            const auto* counted = qobject_cast<const GraphicsItem*>(child->toGraphicsObject());
            if (counted && (counted->interactionFlags() & InGroupBounds))
                pending.emplace_back(counted, combined);
        }
    }
    return result;
}

void GraphicsItem::updateRecursive()
{
    update();
    const QList<GraphicsItem*> descendants = childGraphicsItems(true);
    for (GraphicsItem* item : descendants)
        item->update();
}

void GraphicsItem::paintSelectionOutline(QPainter* painter)
{
    const QPen savedPen = painter->pen();
    const qreal savedOpacity = painter->opacity();
    painter->setOpacity(1.0);

    GraphicsScene* scene = graphicsScene();
    int width = outlineWidth();
    const bool selectionShown = scene && scene->selectionVisible() && (isSelected() || hasSelectedAncestor());
    if (selectionShown && scene->selectionPaintedApart())
        width = (hasItemBorder() && scene->itemBorderMode() == 2) ? 1 : 0;
    if (width > 0) {
        QColor color;
        if (selectionShown && scene->selectionPaintedApart())
            color = scene->itemBorderColor();
        else if (isSelected() && scene->selectionVisible())
            color = scene->itemSelectionColor();
        else if (hasSelectedAncestor() && scene->selectionVisible())
            color = highlightColor(scene->itemSelectionColor());
        else
            color = scene->itemBorderColor();
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPen pen(color);
        pen.setCosmetic(true);
        pen.setWidthF(width * ratio);
        painter->setPen(pen);
        painter->drawRect(boundingRect());
    }

    painter->setPen(savedPen);
    painter->setOpacity(savedOpacity);
}

int GraphicsItem::outlineWidth() const
{
    GraphicsScene* scene = graphicsScene();
    if (!scene || scene->itemBorderMode() == 0)
        return 0;
    if (isSelected() && scene->selectionVisible())
        return 2;
    if (hasSelectedAncestor() && scene->selectionVisible())
        return 1;
    if (hasItemBorder() && scene->itemBorderMode() == 2)
        return 1;
    return 0;
}

GraphicsScene* GraphicsItem::graphicsScene() const
{
    return qobject_cast<GraphicsScene*>(scene());
}

void GraphicsItem::selectionHasChanged(bool selected)
{
    GraphicsScene* scene = graphicsScene();
    if (!scene)
        return;
    // Outlines of descendants depend on the selection of an ancestor. The whole scene is repainted
    // rather than each descendant asked: that costs the size of the subtree times its depth, and
    // selecting every item of a deep tree would take minutes. The framework merges any number of
    // such requests into one repaint.
    // The children are looked at in place: a copy of the list for each item adds up when a whole
    // board is selected.
    if (scene->itemBorderMode() != 0 && !QGraphicsItemPrivate::get(this)->children.isEmpty())
        scene->update();
    scene->updateSelection(this, selected);
    if (m_selectedChildren <= 0) {
        if (GraphicsItem* parent = parentGraphicsItem())
            parent->updateSelectedChildren(selected);
    }
}

bool GraphicsItem::setSelectedSilently(bool selected)
{
    // The framework's own rule: an item that cannot be selected, is disabled or hidden is never
    // selected.
    if (!(flags() & ItemIsSelectable) || !isEnabled() || !isVisible())
        selected = false;
    QGraphicsItemPrivate* data = QGraphicsItemPrivate::get(this);
    if (bool(data->selected) == selected)
        return false;
    data->selected = selected;
    selectionAncestryEpoch.fetch_add(1, std::memory_order_relaxed);
    selectionHasChanged(selected);
    return true;
}

QVariant GraphicsItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change == ItemSelectedHasChanged || change == ItemParentHasChanged || change == ItemSceneHasChanged)
        selectionAncestryEpoch.fetch_add(1, std::memory_order_relaxed);
    switch (change) {
    case ItemSelectedHasChanged:
        selectionHasChanged(value.toBool());
        break;
    case ItemSceneChange: {
        setSelected(false);
        if (GraphicsScene* oldScene = graphicsScene()) {
            oldScene->unregisterItem(this);
            if (isSelected())
                oldScene->updateSelection(this, false);
        }
        QGraphicsScene* next = value.value<QGraphicsScene*>();
        if (GraphicsScene* newScene = qobject_cast<GraphicsScene*>(next)) {
            newScene->prepareNewItem(this);
            newScene->registerItem(this);
        }
        break;
    }
    case ItemParentChange:
        if (isSelected() || m_selectedChildren > 0) {
            if (GraphicsItem* oldParent = parentGraphicsItem())
                oldParent->updateSelectedChildren(false);
            QGraphicsItem* next = value.value<QGraphicsItem*>();
            if (GraphicsItem* newParent = next ? qobject_cast<GraphicsItem*>(next->toGraphicsObject()) : nullptr)
                newParent->updateSelectedChildren(true);
        }
        break;
    default:
        break;
    }
    return QGraphicsObject::itemChange(change, value);
}

#include "moc_GraphicsItem.cpp"
