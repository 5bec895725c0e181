#include "scene/GraphicsScene.h"

#include "core/GeometryUtils.h"
#include "core/SoftAssert.h"
#include "history/BaseCommand.h"
#include "history/CommandHandler.h"
#include "scene/DebugRenderer.h"
#include "scene/GraphicsItem.h"
#include "scene/GridHandler.h"

#include <QDebug>
#include <QGraphicsView>
#include <QLineF>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <private/qgraphicsscene_p.h>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace {

GraphicsScene::AddCommandFactory& addCommandFactory()
{
    static GraphicsScene::AddCommandFactory factory;
    return factory;
}

// The index at which an item with this key goes: before the first sibling whose key is not smaller.
qsizetype insertionIndex(const QList<GraphicsItem*>& list, const BigRational& key)
{
    // New items and items coming back in key order go last; on a large board that saves a bisection
    // whose every step reads another item's key from memory that is no longer cached.
    if (list.isEmpty() || list.constLast()->orderValue() < key)
        return list.size();
    // Items that share one key (a loaded file may give a hundred thousand siblings the same) go
    // first, where the bisection would put them too, without comparing keys all the way down.
    if (!(list.constFirst()->orderValue() < key))
        return 0;
    const auto it = std::lower_bound(list.cbegin(), list.cend(), key,
                                     [](const GraphicsItem* item, const BigRational& k) { return item->orderValue() < k; });
    return it - list.cbegin();
}

// Takes an item out of a sibling list kept in key order: found by bisection on its key among the
// siblings of equal key. An item whose key was changed in place without a move is not where its
// key says; a scan finds it then.
bool removeFromOrderedList(QList<GraphicsItem*>& list, GraphicsItem* item)
{
    // A large removal takes the siblings out from one end of the list.
    if (!list.isEmpty() && list.constFirst() == item) {
        list.removeFirst();
        return true;
    }
    if (!list.isEmpty() && list.constLast() == item) {
        list.removeLast();
        return true;
    }
    const BigRational key = item->orderValue();
    for (qsizetype i = insertionIndex(list, key); i < list.size() && !(key < list.at(i)->orderValue()); ++i) {
        if (list.at(i) == item) {
            list.removeAt(i);
            return true;
        }
    }
    return list.removeOne(item);
}

// Equal as the framework compares coordinates: relative for two non-zero values, absolute otherwise.
bool nearlyEqual(double a, double b)
{
    if (a == 0 || b == 0)
        return std::abs(a - b) <= 1e-12;
    return std::abs(a - b) * 1e12 <= std::min(std::abs(a), std::abs(b));
}

bool sameRect(const QRectF& a, const QRectF& b)
{
    return nearlyEqual(a.x(), b.x()) && nearlyEqual(a.y(), b.y()) && nearlyEqual(a.width(), b.width())
        && nearlyEqual(a.height(), b.height());
}

// The grid's rule for a line that lies on the current major line: each coordinate equal within a
// relative 1e-12.
bool gridEqual(double a, double b)
{
    return std::abs(a - b) * 1e12 <= std::min(std::abs(a), std::abs(b));
}

bool sameLine(const QLineF& a, const QLineF& b)
{
    return gridEqual(a.x1(), b.x1()) && gridEqual(a.y1(), b.y1()) && gridEqual(a.x2(), b.x2())
        && gridEqual(a.y2(), b.y2());
}

// From this many items on, a removal first brings the framework's area index up to date.
constexpr qsizetype LargeRemoval = 64;
// Levels of the framework's area index: at most 1,024 cells over the scene rect.
constexpr int AreaIndexDepth = 10;
// How many items the choice of the area index's depth looks at.
constexpr qsizetype AreaIndexSample = 1024;
// From this many items on, a change of selection repaints the canvas once instead of item by item.
constexpr qsizetype ManyItems = 64;

// The union of the items' bounds in the scene. The framework's own union sorts every item first,
// comparing nested items by walking up their ancestors: on a deep tree handed over in steps, each
// frame between the steps took seconds for it.
QRectF unitedSceneBounds(const QList<GraphicsItem*>& items)
{
    QRectF bounds;
    for (const GraphicsItem* item : items)
        bounds |= item->sceneBoundingRect();
    return bounds;
}

} // namespace

void GraphicsScene::setAddCommandFactory(AddCommandFactory factory)
{
    addCommandFactory() = std::move(factory);
}

GraphicsScene::GraphicsScene(QObject* parent, CommandHandler* commandHandler, GridHandler* gridHandler)
    : QGraphicsScene(parent)
    , m_commandHandler(commandHandler)
    , m_gridHandler(gridHandler)
{
    m_children.insert(nullptr, {});
    // The framework's own choice of depth gives the area index about as many cells as items. On a
    // board where items pile up, each item then crosses thousands of cells: indexing 20,000 of them
    // took minutes and gigabytes. A fixed depth keeps each item in a few cells wherever they lie.
    setBspTreeDepth(AreaIndexDepth);
    connect(this, &QGraphicsScene::sceneRectChanged, this, &GraphicsScene::fitAreaIndexDepth);
    setSceneRect(0, 0, 1, 1);
    if (m_commandHandler) {
        connect(m_commandHandler, &CommandHandler::commandsExecuted, this, [this](const QList<BaseCommand*>& commands) {
            // A change of the stacking alone moves nothing, and the framework repaints each item
            // it restacks where the item stands: on a pile the whole canvas costs several times
            // that, at every click that raises what it selects.
            const bool stackingOnly = !commands.isEmpty()
                && std::all_of(commands.cbegin(), commands.cend(), [](const BaseCommand* command) {
                       return command && command->inherits("DepthChangeCommand");
                   });
            if (stackingOnly)
                return;
            m_sceneRectDirty = true;
            repaintAll();
        });
    }
    if (DebugRenderer* renderer = DebugRenderer::instance())
        connect(renderer, &DebugRenderer::cleared, this, &GraphicsScene::repaintAll);
    if (m_gridHandler)
        connect(m_gridHandler, &GridHandler::updated, this, &GraphicsScene::repaintAll);
    setFocusOnTouch(false);
}

GraphicsScene::~GraphicsScene() = default;

void GraphicsScene::addItem(GraphicsItem* item, bool withCommand)
{
    if (!item)
        return;
    SOFT_ASSERT(item->getId() != GraphicsItem::InvalidId,
                "Adding an item that has no id set! The id has to be set by the item creator (should correspond to the "
                "id in the database).");
    if (withCommand && executeAdd({item}))
        return;
    if (QGraphicsItem* parent = item->parentItem()) {
        if (!parent->scene()) {
            SOFT_ASSERT(item->parentItem()->scene(),
                        "Trying to add a child of an item that is not in the scene is not supported.");
            return;
        }
    } else {
        QGraphicsScene::addItem(item);
    }
    setCleared(false);
}

void GraphicsScene::addItems(const QList<GraphicsItem*>& items, bool withCommand)
{
    if (withCommand && executeAdd(items))
        return;
    for (GraphicsItem* item : items)
        addItem(item, false);
}

bool GraphicsScene::executeAdd(const QList<GraphicsItem*>& items)
{
    const AddCommandFactory& factory = addCommandFactory();
    BaseCommand* command = factory && m_commandHandler ? factory(this, items) : nullptr;
    // Without the commands layer the items still reach the scene, only not undoably.
    SOFT_ASSERT(command, "No undoable add is available for this scene; the items are added without a command.");
    if (!command)
        return false;
    CommandHandler* handler = m_commandHandler;
    connect(command, &BaseCommand::commandMessage, handler,
            [handler](const QString& message) { Q_EMIT handler->commandMessage(message); });
    handler->execute(command);
    return true;
}

void GraphicsScene::removeItems(const QList<GraphicsItem*>& items)
{
    // The framework keeps its top-level items sorted from the bottom of the stack up and finds a
    // removed one by a search from the bottom, so taking the items out bottom first keeps each search
    // short. The z values are read once: a sort that asked the items would read scattered memory.
    QList<std::pair<double, GraphicsItem*>> bottomFirst;
    bottomFirst.reserve(items.size());
    for (GraphicsItem* item : items) {
        if (item && item->scene() == this)
            bottomFirst.append({item->zValue(), item});
    }
    if (bottomFirst.isEmpty())
        return;
    settleDeferredWork(bottomFirst.size() >= LargeRemoval);
    std::stable_sort(bottomFirst.begin(), bottomFirst.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Selected items leaving tell listeners once.
    changeSelection(0, [&] {
        for (const auto& [z, item] : std::as_const(bottomFirst)) {
            // A listed descendant of an item taken out before it has left with it.
            if (item->scene() == this)
                QGraphicsScene::removeItem(item);
        }
    });
}

void GraphicsScene::settleDeferredWork(bool indexItems)
{
    // The framework polishes added items from the event loop and until then looks every removed item
    // up in the list of those waiting, from its start: removing thousands of fresh items (an undo and
    // a redo in one go, a board loaded and cleared again) would take the square of their number.
    // Polishing now is what the event loop does next; its queued polish then finds nothing left.
    static const bool canPolish = QGraphicsScene::staticMetaObject.indexOfMethod("_q_polishItems()") >= 0;
    if (canPolish)
        QMetaObject::invokeMethod(this, "_q_polishItems", Qt::DirectConnection);
    if (!indexItems)
        return;
    // Items not yet in the area index are looked up the same way; an area query indexes them, as the
    // next paint would. The scene rect is brought up to date first, as a paint does: an index built
    // on a rect that misses the items puts them all into a few cells, each a long search again. The
    // square asked for lies just outside the rect, where no item is, so the query finds nothing.
    if (m_sceneRectDirty)
        updateSceneRect();
    items(QRectF(sceneRect().bottomRight() + QPointF(1, 1), QSizeF(1, 1)), Qt::IntersectsItemBoundingRect);
}

void GraphicsScene::prepareNewItem(GraphicsItem* item)
{
    const double z = item->zValue();
    if (z == std::numeric_limits<double>::lowest()) {
        m_topZ += 1;
        item->setZValue(m_topZ);
    } else if (z >= m_topZ) {
        m_topZ = z;
    }

    if (item->orderValue().sign() <= 0) {
        const QList<GraphicsItem*> siblings = m_children.value(item->parentGraphicsItem());
        item->setOrderValue(siblings.isEmpty() ? BigRational(1) : siblings.last()->orderValue() + BigRational(1));
    }
}

void GraphicsScene::registerItem(GraphicsItem* item)
{
    SOFT_ASSERT(item->orderValue() > 0, "An item is added to the scene before its order value was initialized!");
    const auto& itemsById = m_itemsById;
    SOFT_ASSERT(!itemsById.value(item->getId(), nullptr), "Trying to register an item with an id that already exists!");

    m_itemsById.insert(item->getId(), item);
    m_items.append(item);

    GraphicsItem* parent = item->parentGraphicsItem();
    const qsizetype index = insertionIndex(m_children[parent], item->orderValue());
    Q_EMIT itemAboutToBeAdded(int(index), parent);
    // Looked up again: a receiver may have touched the map.
    QList<GraphicsItem*>& siblings = m_children[parent];
    siblings.insert(std::min(index, siblings.size()), item);
    m_sceneRectDirty = true;
    Q_EMIT itemAdded(item);
    Q_EMIT itemCountChanged(int(m_items.size()));
}

void GraphicsScene::unregisterItem(GraphicsItem* item)
{
    Q_EMIT itemAboutToBeRemoved(item);
    // The children map is only empty while the scene is being cleared.
    const auto& itemsById = m_itemsById;
    if (!m_children.isEmpty())
        SOFT_ASSERT(itemsById.value(item->getId(), nullptr),
                    "Trying to unregister an item with an id that wasn't registered!");

    m_children.remove(item);
    // Another item registered later under the same id keeps its entry.
    if (m_itemsById.value(item->getId(), nullptr) == item)
        m_itemsById.remove(item->getId());
    if (m_items.remove(item)) {
        const auto siblings = m_children.find(item->parentGraphicsItem());
        if (siblings != m_children.end())
            removeFromOrderedList(*siblings, item);
    }
    m_sceneRectDirty = true;
    // A change of the selection running now does not name an item that may be gone at its end.
    if (m_batchLastItem == item)
        m_batchLastItem = nullptr;
    Q_EMIT itemRemoved(item);
    Q_EMIT itemCountChanged(int(m_items.size()));
}

void GraphicsScene::moveItem(GraphicsItem* item, const BigRational& orderValue, GraphicsItem* newParent)
{
    // Only items of this scene are listed here; an item outside it would be listed without ever
    // being taken out again, and a parent outside it would carry the item out of the scene.
    const bool inScene = item && item->scene() == this && (!newParent || newParent->scene() == this);
    SOFT_ASSERT(inScene, "Moving an item that is not in the scene, or into a parent that is not, is not supported.");
    if (!inScene)
        return;
    // The framework refuses the first and never returns from the second.
    const bool intoItself = newParent == item || (newParent && newParent->isDescendantOf(item));
    SOFT_ASSERT(!intoItself, "Moving an item into itself or one of its descendants is not supported.");
    if (intoItself)
        return;

    GraphicsItem* oldParent = item->parentGraphicsItem();
    const qsizetype oldIndex = m_children.value(oldParent).indexOf(item);
    const qsizetype newIndex = insertionIndex(m_children.value(newParent), orderValue);
    const bool sameParent = oldParent == newParent;
    if (sameParent && oldIndex == newIndex)
        return;

    Q_EMIT itemAboutToMove(item, int(newIndex), newParent);
    // An item missing from its parent's list (old index -1) has nothing to remove.
    if (oldIndex >= 0)
        m_children[oldParent].removeAt(oldIndex);
    const QTransform global = item->globalTransform();
    item->setOrderValue(orderValue);
    static_cast<QGraphicsItem*>(item)->setParentItem(newParent);
    item->setGlobalTransform(global);
    qsizetype insertAt = newIndex;
    if (sameParent && oldIndex >= 0 && oldIndex < newIndex)
        --insertAt;
    QList<GraphicsItem*>& siblings = m_children[newParent];
    siblings.insert(std::clamp<qsizetype>(insertAt, 0, siblings.size()), item);
    Q_EMIT itemMoved(item, int(oldIndex), oldParent);
}

void GraphicsScene::clearScene()
{
    Q_EMIT aboutToClear();
    const QList<GraphicsItem*> topLevel = m_children.value(nullptr);
    m_items.clear();
    m_selection.clear();
    m_children.clear();
    m_itemsById.clear();

    // The framework takes each removed item out of every cell of its area index that the item
    // crosses, searching each cell from its start: for a pile of thousands of items that is the
    // square of their number. Changing the index's depth drops every item from the cells at once,
    // leaving them in a list that the removal below takes them from in the order they were indexed.
    const int depth = bspTreeDepth();
    setBspTreeDepth(depth + 1);
    setBspTreeDepth(depth);
    // Selected items leaving tell listeners once.
    changeSelection(0, [&] {
        for (GraphicsItem* item : topLevel) {
            removeItem(item);
            item->deleteLater();
        }
        clear();
    });

    setCleared(true);
    m_topZ = 0;
    m_bottomZ = -1;
    setSceneRect(0, 0, 1, 1);
    resetViewTransform();
    m_children.insert(nullptr, {});
    setFocusOnTouch(false);
}

void GraphicsScene::fitAreaIndexDepth()
{
    // The framework rebuilds its area index a moment after the scene rect changes, each item going
    // into every cell it crosses. On a pile of items on a small board, cells much smaller than the
    // items put each item into a hundred of them: 100,000 items took more than half a second, a
    // pause that fell on whatever the user did next. Cells about the size of a typical item hold
    // each item in a few.
    const QList<GraphicsItem*> all = graphicsItems();
    const QRectF rect = sceneRect();
    int depth = AreaIndexDepth;
    if (!all.isEmpty() && rect.width() > 0 && rect.height() > 0) {
        const qsizetype step = std::max<qsizetype>(1, all.size() / AreaIndexSample);
        std::vector<qreal> areas;
        areas.reserve(size_t(std::min(all.size(), AreaIndexSample + 1)));
        for (qsizetype i = 0; i < all.size(); i += step) {
            const QRectF bounds = all.at(i)->sceneBoundingRect();
            areas.push_back(bounds.width() * bounds.height());
        }
        auto middle = areas.begin() + qsizetype(areas.size() / 2);
        std::nth_element(areas.begin(), middle, areas.end());
        // Cells of at least half a typical item's area.
        const qreal cells = 2 * rect.width() * rect.height() / *middle;
        if (*middle > 0 && std::isfinite(cells))
            depth = std::clamp(int(std::floor(std::log2(std::max<qreal>(cells, 2)))), 1, AreaIndexDepth);
    }
    if (depth != bspTreeDepth())
        setBspTreeDepth(depth);
}

GraphicsItem* GraphicsScene::itemById(qint64 id) const
{
    return m_itemsById.value(id, nullptr);
}

QList<GraphicsItem*> GraphicsScene::itemsByIds(const QList<qint64>& ids) const
{
    QList<GraphicsItem*> result;
    result.reserve(ids.size());
    for (qint64 id : ids) {
        if (GraphicsItem* item = m_itemsById.value(id, nullptr))
            result.append(item);
    }
    return result;
}

QList<GraphicsItem*> GraphicsScene::orderedChildren(GraphicsItem* parent) const
{
    return m_children.value(parent);
}

QList<GraphicsItem*> GraphicsScene::selectedOrAllItems() const
{
    return m_selection.isEmpty() ? m_items.values() : m_selection.values();
}

QList<GraphicsItem*> GraphicsScene::selectedOrTopLevelItems() const
{
    return m_selection.isEmpty() ? m_children.value(nullptr) : m_selection.values();
}

QRectF GraphicsScene::selectedItemsBoundingRect() const
{
    QRectF result;
    for (const GraphicsItem* item : m_selection.values())
        result |= item->globalBoundingRect();
    return result;
}

QList<GraphicsItem*> GraphicsScene::itemsInRect(const QRectF& rect) const
{
    QList<GraphicsItem*> result;
    const QList<QGraphicsItem*> found = items(rect, Qt::IntersectsItemShape, Qt::DescendingOrder, QTransform());
    for (QGraphicsItem* item : found) {
        if (GraphicsItem* graphicsItem = qobject_cast<GraphicsItem*>(item->toGraphicsObject()))
            result.append(graphicsItem);
    }
    return result;
}

void GraphicsScene::updateSelection(GraphicsItem* item, bool selected)
{
    if (selected)
        m_selection.append(item);
    else if (!m_deselectingAll)
        m_selection.remove(item);
    if (m_selectionBatch > 0) {
        m_batchChanged = true;
        m_batchLastItem = item;
        m_batchLastSelected = selected;
        return;
    }
    Q_EMIT itemSelected(item, selected);
}

void GraphicsScene::changeSelection(qsizetype count, const std::function<void()>& change)
{
    // Every item changed by itself would tell each listener of it, and the framework would announce
    // each as a change of the whole selection: on a large board that is most of the time of
    // selecting it all. The framework's count of running selection changes holds its signal back.
    auto* sceneData = static_cast<QGraphicsScenePrivate*>(QObjectPrivate::get(this));
    if (count > ManyItems)
        update();
    if (m_selectionBatch == 0) {
        m_batchChanged = false;
        m_batchLastItem = nullptr;
    }
    ++m_selectionBatch;
    ++sceneData->selectionChanging;
    change();
    --sceneData->selectionChanging;
    if (--m_selectionBatch > 0 || !m_batchChanged)
        return;
    // A listener may start another change; this one is over.
    m_batchChanged = false;
    GraphicsItem* last = std::exchange(m_batchLastItem, nullptr);
    Q_EMIT itemSelected(last, m_batchLastSelected);
    if (sceneData->selectionChanging == 0)
        Q_EMIT selectionChanged();
}

void GraphicsScene::setItemsSelected(const QList<GraphicsItem*>& items, bool selected)
{
    changeSelection(items.size(), [&] {
        if (selected) {
            // Both registries grow once instead of rehashing as they fill.
            auto* sceneData = static_cast<QGraphicsScenePrivate*>(QObjectPrivate::get(this));
            sceneData->selectedItems.reserve(sceneData->selectedItems.size() + items.size());
            m_selection.reserve(m_selection.size() + items.size());
        }
        const bool many = items.size() > ManyItems;
        for (GraphicsItem* item : items)
            setItemSelected(item, selected, many);
    });
}

void GraphicsScene::setItemSelected(GraphicsItem* item, bool selected, bool many)
{
    // A few items take the framework's way, each repainted where it is. For many the canvas is
    // repainted as a whole, and the framework's notifications and itemChange of each item, which
    // nothing here needs while the selection changes, are passed over.
    if (!many || item->scene() != this) {
        item->setSelected(selected);
        return;
    }
    if (item->setSelectedSilently(selected) && selected) {
        auto* sceneData = static_cast<QGraphicsScenePrivate*>(QObjectPrivate::get(this));
        sceneData->selectedItems.insert(item);
    }
}

void GraphicsScene::clearSelection()
{
    changeSelection(m_selection.size(), [this] { deselectAllBut(nullptr); });
}

void GraphicsScene::selectOnly(GraphicsItem* item)
{
    changeSelection(m_selection.size(), [this, item] {
        deselectAllBut(item);
        if (item)
            item->setSelected(true);
    });
}

void GraphicsScene::deselectAllBut(GraphicsItem* kept)
{
    // The items are visited in the order of selection, mostly that of their place in memory; the
    // framework's own clearing visits them in the order of its hash of them, which on a large
    // board misses the processor's caches on nearly every item.
    const QList<GraphicsItem*> selected = m_selection.values();
    const bool keep = kept && m_selection.contains(kept);
    const bool many = selected.size() > ManyItems;
    m_deselectingAll = true;
    for (GraphicsItem* item : selected)
        if (item != kept)
            setItemSelected(item, false, many);
    m_deselectingAll = false;
    m_selection.clear();
    // The framework keeps deselected items in its set until the set is read. Every item of this
    // scene is a GraphicsItem, each selected one in the registry, so the set is rebuilt from what
    // stays selected.
    auto* sceneData = static_cast<QGraphicsScenePrivate*>(QObjectPrivate::get(this));
    sceneData->selectedItems.clear();
    if (keep) {
        m_selection.append(kept);
        sceneData->selectedItems.insert(kept);
    }
}

void GraphicsScene::updateSceneRect()
{
    const QRectF current = sceneRect();
    const QRectF grown = current | unitedSceneBounds(graphicsItems());
    if (sameRect(grown, current)) {
        m_sceneRectDirty = false;
        return;
    }
    setSceneRect(grown);
    setCleared(false);
    repaintAll();
    m_sceneRectDirty = false;
}

void GraphicsScene::fitSceneRectToItems()
{
    if (m_cleared)
        return;
    const QRectF bounds = unitedSceneBounds(graphicsItems());
    if (sameRect(bounds, sceneRect()))
        return;
    setSceneRect(bounds);
    setCleared(false);
    repaintAll();
}

void GraphicsScene::restoreSceneRect(const QRectF& wanted)
{
    // The rectangle comes from a scene file: one that is no number or infinite is refused, leaving
    // the scene to find its rectangle from its items; a finite one is held where items are placed.
    if (!std::isfinite(wanted.x()) || !std::isfinite(wanted.y()) || !std::isfinite(wanted.width())
        || !std::isfinite(wanted.height())) {
        qWarning().noquote() << QStringLiteral("A scene rectangle that is not finite was ignored.");
        return;
    }
    const QRectF limit(QPointF(-MaximumCoordinate, -MaximumCoordinate), QPointF(MaximumCoordinate, MaximumCoordinate));
    QRectF rect = wanted;
    if (!limit.contains(wanted)) {
        rect = wanted.intersected(limit);
        if (rect.isEmpty()) {
            qWarning().noquote() << QStringLiteral("A scene rectangle beyond %0 from the origin was ignored.").arg(MaximumCoordinate);
            return;
        }
        qWarning().noquote() << QStringLiteral("The scene rectangle was brought within %0 of the origin.").arg(MaximumCoordinate);
    }
    setSceneRect(rect);
    setCleared(false);
}

void GraphicsScene::setMissingImageHint(const QStringList& lines)
{
    m_missingImageHint = lines;
    repaintAll();
}

QStyle::State GraphicsScene::itemStyleState(const QGraphicsItem* item, bool underMouse, const QGraphicsItem* grabber)
{
    QStyle::State state = QStyle::State_None;
    if (item->isSelected())
        state |= QStyle::State_Selected;
    if (item->isEnabled())
        state |= QStyle::State_Enabled;
    if (item->hasFocus())
        state |= QStyle::State_HasFocus;
    if (underMouse)
        state |= QStyle::State_MouseOver;
    if (item == grabber)
        state |= QStyle::State_Sunken;
    return state;
}

void GraphicsScene::renderItem(QPainter* painter, GraphicsItem* item, const QRectF& exposedRect)
{
    const QTransform saved = painter->worldTransform();
    const QTransform sceneTransform = item->sceneTransform();
    painter->setWorldTransform(sceneTransform * saved);
    // The option is initialised as the framework does for the items it paints: in item coordinates,
    // the whole bounding rect exposed unless the item asks for the exposed part, which the integer
    // exposed rect (scene coordinates) mapped back through the scene transform gives.
    const QRectF bounds = item->boundingRect();
    QStyleOptionGraphicsItem option;
    option.rect = bounds.toRect();
    option.exposedRect = bounds;
    option.styleObject = item;
    option.state = itemStyleState(item, item->isUnderMouse(), mouseGrabberItem());
    if (item->flags() & QGraphicsItem::ItemUsesExtendedStyleOption)
        option.exposedRect = sceneTransform.inverted().mapRect(QRectF(exposedRect.toRect())) & bounds;
    item->render(painter, &option);
    painter->setWorldTransform(saved);
}

void GraphicsScene::drawBackground(QPainter* painter, const QRectF& rect)
{
    if (m_cleared || m_backgroundHidden)
        return;
    if (m_sceneRectDirty)
        updateSceneRect();

    if (m_gridVisible) {
        QColor faint = m_colors.gridColor;
        faint.setAlpha(int(faint.alpha() * 0.5));
        drawGrid(painter, rect, faint);
    }

    // An empty intersection stays empty: growing the null rect would paint a speck at the origin.
    const QRectF visibleScene = sceneRect() & rect;
    const QRectF canvas = visibleScene.isEmpty() ? QRectF() : visibleScene.adjusted(-1, -1, 1, 1);
    if (!canvas.isEmpty() && m_colors.canvasColor.alpha() > 2) {
        painter->fillRect(canvas, m_colors.canvasColor);
        if (m_gridVisible)
            drawGrid(painter, canvas, m_colors.gridColor);
    }
}

void GraphicsScene::drawForeground(QPainter* painter, const QRectF&)
{
    if (DebugRenderer* renderer = DebugRenderer::instance())
        renderer->paint(painter);
}

void GraphicsScene::drawGrid(QPainter* painter, const QRectF& rect, const QColor& color)
{
    const GridHandler::GridStyle style = m_gridHandler ? m_gridHandler->gridStyle() : GridHandler::None;
    if (style == GridHandler::None || rect.isEmpty())
        return;

    const double base = m_gridHandler->subdivideRate();
    const double cell = m_gridHandler->cellSize();
    const double px = painter->transform().inverted().map(QLineF(0, 0, 1, 0)).length();
    const double e = std::max(-5.0, std::log(px * cell) / std::log(base));
    const double k = std::floor(e);
    const double fade = std::abs(1 - (e - k));
    const double minor = std::pow(base, k);
    const double major = std::pow(base, k + 1);
    // A degenerate painter transform must not turn the loops below into endless ones.
    if (!std::isfinite(minor) || !std::isfinite(major) || minor <= 0 || !std::isfinite(px))
        return;

    const double x0 = std::ceil((rect.x() - px / 2) / minor) * minor;
    const double y0 = std::ceil((rect.y() - px / 2) / minor) * minor;
    double majorX = std::ceil(rect.x() / major) * major;
    double majorY = std::ceil(rect.y() / major) * major;
    const double spanX = std::abs(rect.right() - x0);
    const double spanY = std::abs(rect.bottom() - y0);

    // A painter scaled very unequally (one device pixel is measured along x only) can ask for more
    // lines or dots than any screen has pixels: no grid then, rather than a paint that never ends.
    constexpr double maxLinesPerAxis = 1e5;
    constexpr double maxDots = 1e7;
    const double columns = spanX / minor;
    const double rows = (rect.bottom() - y0) / minor;
    if (!(columns <= maxLinesPerAxis) || !(spanY / minor <= maxLinesPerAxis)
        || (style == GridHandler::Dots && columns * std::max(rows, 0.0) > maxDots))
        return;
    // Far from the origin a step may be too small to change the coordinate at all; each loop below
    // ends there instead of drawing the same line for ever.
    const auto advance = [minor](double& value) {
        const double next = value + minor;
        if (!(next > value))
            return false;
        value = next;
        return true;
    };

    painter->save();
    if (style == GridHandler::Lines) {
        QColor majorColor = color;
        majorColor.setAlpha(color.alpha() / 2);
        QColor minorColor = color;
        minorColor.setAlpha(int(majorColor.alpha() * fade));
        QPen majorPen(majorColor, 0.5);
        majorPen.setCosmetic(true);
        QPen minorPen(minorColor, 0.5);
        minorPen.setCosmetic(true);

        for (double x = x0; x - x0 < spanX;) {
            const QLineF line(x, rect.top(), x, rect.bottom());
            if (sameLine(line, QLineF(majorX, rect.top(), majorX, rect.bottom()))) {
                painter->setPen(majorPen);
                majorX += major;
            } else {
                painter->setPen(minorPen);
            }
            painter->drawLine(line);
            if (!advance(x))
                break;
        }
        for (double y = y0; y - y0 < spanY;) {
            const QLineF line(rect.left(), y, rect.right(), y);
            if (sameLine(line, QLineF(rect.left(), majorY, rect.right(), majorY))) {
                painter->setPen(majorPen);
                majorY += major;
            } else {
                painter->setPen(minorPen);
            }
            painter->drawLine(line);
            if (!advance(y))
                break;
        }
    } else if (style == GridHandler::Dots) {
        QPen pen(color, 0.5);
        pen.setCosmetic(true);
        painter->setPen(pen);
        for (double x = x0; x - x0 < spanX;) {
            for (double y = y0; y - y0 <= rect.bottom() - y0;) {
                painter->drawPoint(QPointF(x, y));
                if (!advance(y))
                    break;
            }
            if (!advance(x))
                break;
        }
    }
    painter->restore();
}

void GraphicsScene::setCleared(bool cleared)
{
    if (m_cleared == cleared)
        return;
    m_cleared = cleared;
    Q_EMIT clearedChanged(cleared);
}

void GraphicsScene::repaintAll()
{
    update();
}

void GraphicsScene::resetViewTransform()
{
    QGraphicsView* view = qobject_cast<QGraphicsView*>(parent());
    if (!view)
        return;
    // The canvas view keeps state of its own beside the transform; it offers the reset as an
    // invokable method, which this layer cannot name directly.
    const bool invokable = view->metaObject()->indexOfMethod("setViewTransform(QTransform,bool)") >= 0;
    if (!invokable
        || !QMetaObject::invokeMethod(view, "setViewTransform", Qt::DirectConnection, Q_ARG(QTransform, QTransform()),
                                      Q_ARG(bool, false)))
        view->setTransform(QTransform(), false);
    view->viewport()->repaint();
}

#include "moc_GraphicsScene.cpp"
