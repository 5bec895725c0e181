#include "scene/ItemUtils.h"

#include "core/GeometryUtils.h"
#include "scene/GraphicsItem.h"

#include <QDebug>
#include <QHash>
#include <QSet>
#include <QTransform>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The two items whose relation decides the stacking order of a and b: the children of the lowest
// common ancestor on the way to a and to b, or the top-level ancestors when they share none.
// Returns 0 to compare those, -1 when a goes first because it is an ancestor of b, +1 when b is an
// ancestor of a.
int stackingBranches(const GraphicsItem* a, const GraphicsItem* b, const GraphicsItem*& aBranch,
                     const GraphicsItem*& bBranch)
{
    // Siblings, top-level ones too, are compared as they are. Sorting the whole selection of a
    // large board (a press on it raises it) compares mostly these, and listing the ancestors of
    // both for every comparison made that sort take most of a second.
    if (a->parentItem() == b->parentItem()) {
        aBranch = a;
        bBranch = b;
        return 0;
    }
    const QList<GraphicsItem*> ancestorsA = a->parentItems();
    if (ancestorsA.contains(b))
        return 1;
    const QList<GraphicsItem*> ancestorsB = b->parentItems();
    if (ancestorsB.contains(a))
        return -1;
    for (qsizetype i = ancestorsA.size() - 1; i >= 0; --i) {
        const qsizetype j = ancestorsB.indexOf(ancestorsA[i]);
        if (j < 0)
            continue;
        aBranch = i < ancestorsA.size() - 1 ? ancestorsA[i + 1] : a;
        bBranch = j < ancestorsB.size() - 1 ? ancestorsB[j + 1] : b;
        return 0;
    }
    aBranch = ancestorsA.isEmpty() ? a : ancestorsA.first();
    bBranch = ancestorsB.isEmpty() ? b : ancestorsB.first();
    return 0;
}

double area(const GraphicsItem* item)
{
    const QRectF rect = item->boundingRect();
    return rect.width() * rect.height();
}

} // namespace

bool compareZValue(const GraphicsItem* a, const GraphicsItem* b)
{
    const GraphicsItem* aBranch = a;
    const GraphicsItem* bBranch = b;
    const int relation = stackingBranches(a, b, aBranch, bBranch);
    if (relation != 0)
        return relation < 0;
    return aBranch->zValue() < bBranch->zValue();
}

bool compareStackingOrder(bool descending, const GraphicsItem* a, const GraphicsItem* b)
{
    const GraphicsItem* aBranch = a;
    const GraphicsItem* bBranch = b;
    const int relation = stackingBranches(a, b, aBranch, bBranch);
    if (relation != 0)
        return relation < 0;
    return compareOrderValue(descending, aBranch, bBranch);
}

bool compareOrderValue(bool descending, const GraphicsItem* a, const GraphicsItem* b)
{
    return descending ? a->orderValue() > b->orderValue() : a->orderValue() < b->orderValue();
}

bool compareArea(const GraphicsItem* a, const GraphicsItem* b)
{
    return area(a) > area(b);
}

void sortByZValue(QList<GraphicsItem*>& items)
{
    // Items of one parent, as a whole board selected is, sort on their z values read once: read
    // at each comparison they made the sort wait on memory for most of a second.
    const QGraphicsItem* parent = items.isEmpty() ? nullptr : items.first()->parentItem();
    const auto sibling = [parent](const GraphicsItem* item) { return item->parentItem() == parent; };
    if (std::all_of(items.cbegin(), items.cend(), sibling)) {
        std::vector<std::pair<double, GraphicsItem*>> keyed;
        keyed.reserve(size_t(items.size()));
        for (GraphicsItem* item : std::as_const(items))
            keyed.emplace_back(item->zValue(), item);
        std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (qsizetype i = 0; i < items.size(); ++i)
            items[i] = keyed[size_t(i)].second;
        return;
    }
    std::sort(items.begin(), items.end(), compareZValue);
}

void sortByOrder(QList<GraphicsItem*>& items, bool descending)
{
    std::sort(items.begin(), items.end(), [descending](const GraphicsItem* a, const GraphicsItem* b) {
        return compareStackingOrder(descending, a, b);
    });
}

void sortByDepth(QList<GraphicsItem*>& items, bool descending)
{
    // Null entries count as shallower than any item.
    auto depthOf = [](const GraphicsItem* item) { return item ? item->depth() : -1; };
    std::sort(items.begin(), items.end(), [descending, depthOf](const GraphicsItem* a, const GraphicsItem* b) {
        return descending ? depthOf(a) > depthOf(b) : depthOf(a) < depthOf(b);
    });
}

void sortById(QList<GraphicsItem*>& items, bool descending)
{
    std::sort(items.begin(), items.end(), [descending](const GraphicsItem* a, const GraphicsItem* b) {
        return descending ? a->getId() > b->getId() : a->getId() < b->getId();
    });
}

QRectF unscaledItemsBoundingRect(QList<GraphicsItem*> items)
{
    if (items.isEmpty())
        return QRectF();
    std::sort(items.begin(), items.end(), compareArea);
    const GraphicsItem* largest = items.first();
    const QTransform global = largest->globalTransform();
    QRectF result = rotationPart(global).mapRect(largest->boundingRect());
    const QTransform frameInverse = withoutRotation(global).inverted();
    for (qsizetype i = 1; i < items.size(); ++i)
        result |= (items[i]->globalTransform() * frameInverse).mapRect(items[i]->boundingRect());
    return result;
}

void forEachItemRecursive(const QList<GraphicsItem*>& items, const std::function<void(GraphicsItem*)>& visitor)
{
    // Pre-order without recursion, however deep the tree.
    QList<GraphicsItem*> pending(items.crbegin(), items.crend());
    while (!pending.isEmpty()) {
        GraphicsItem* item = pending.takeLast();
        if (!item)
            continue;
        visitor(item);
        const QList<GraphicsItem*> children = item->childGraphicsItems(false);
        pending.append(QList<GraphicsItem*>(children.crbegin(), children.crend()));
    }
}

void graphicsItemsIncludeChildren(QList<GraphicsItem*>& items)
{
    QSet<GraphicsItem*> all;
    forEachItemRecursive(items, [&all](GraphicsItem* item) { all.insert(item); });
    items = all.values();
}

void removeNestedItems(QList<GraphicsItem*>& items)
{
    const QSet<GraphicsItem*> present(items.cbegin(), items.cend());
    items.removeIf([&present](GraphicsItem* item) {
        if (!item)
            return false;
        for (GraphicsItem* ancestor = item->parentGraphicsItem(); ancestor; ancestor = ancestor->parentGraphicsItem()) {
            if (present.contains(ancestor))
                return true;
        }
        return false;
    });
}

QRectF itemsBoundingRect(const QList<GraphicsItem*>& items)
{
    QRectF result;
    for (const GraphicsItem* item : items)
        result |= item->globalBoundingRect();
    return result;
}

QList<qint64> itemIds(const QList<GraphicsItem*>& items)
{
    QList<qint64> ids;
    ids.reserve(items.size());
    for (const GraphicsItem* item : items)
        ids.append(item->getId());
    return ids;
}

void holdPlacements(const QList<GraphicsItem*>& parentsFirst)
{
    QHash<const GraphicsItem*, QTransform> global;
    global.reserve(parentsFirst.size());
    qsizetype held = 0;
    for (GraphicsItem* item : parentsFirst) {
        QTransform transform = item->transform();
        if (GraphicsItem* parent = item->parentGraphicsItem())
            transform *= global.contains(parent) ? global.value(parent) : parent->globalTransform();
        const QTransform usable = sanitizedTransform(transform);
        if (usable != transform) {
            item->setGlobalTransform(usable);
            ++held;
        }
        global.insert(item, usable);
    }
    if (held > 0)
        qWarning().noquote() << QStringLiteral("%0 items inside groups lay beyond the range items are placed in; they were brought within it.").arg(held);
}
