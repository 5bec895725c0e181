#include "commands/ItemPlacement.h"

#include "commands/ItemTreeFunctions.h"
#include "core/SoftAssert.h"
#include "scene/GraphicsItem.h"
#include "scene/GraphicsScene.h"
#include "scene/ItemUtils.h"

#include <algorithm>

void ItemPlacement::record(QList<GraphicsItem*>& items)
{
    // An item listed twice would be restored twice and, while owned, deleted twice.
    QSet<GraphicsItem*> seen;
    items.removeIf([&seen](GraphicsItem* item) {
        if (!item || seen.contains(item))
            return true;
        seen.insert(item);
        return false;
    });
    removeNestedItems(items);
    m_parents.clear();
    m_transforms.clear();
    for (GraphicsItem* item : std::as_const(items)) {
        m_parents.append(item->parentGraphicsItem());
        m_transforms.append(item->globalTransform());
    }
}

void ItemPlacement::restore(GraphicsScene* scene, const QList<GraphicsItem*>& items, QSet<GraphicsItem*>& changed) const
{
    for (qsizetype i = 0; i < items.size(); ++i) {
        GraphicsItem* item = items[i];
        if (GraphicsItem* parent = m_parents[i])
            item->setParentItem(parent);
        else if (!item->scene())
            scene->addItem(item, false);
        item->setGlobalTransform(m_transforms[i]);
    }
    updateParentGroups(m_parents, changed);
}

void ItemPlacement::remove(GraphicsScene* scene, const QList<GraphicsItem*>& items, QSet<GraphicsItem*>& changed) const
{
    // The framework keeps top-level items sorted by z and finds a removed one by a linear search
    // from the bottom; taking the items out from the bottom of the stack up keeps a large delete
    // linear.
    QList<GraphicsItem*> bottomFirst = items;
    std::stable_sort(bottomFirst.begin(), bottomFirst.end(),
                     [](const GraphicsItem* a, const GraphicsItem* b) { return a->zValue() < b->zValue(); });
    for (GraphicsItem* item : std::as_const(bottomFirst)) {
        SOFT_ASSERT(item->scene() == scene, "Removing an item that is not in the command's scene.");
        if (item->scene() == scene)
            scene->QGraphicsScene::removeItem(item);
    }
    updateParentGroups(m_parents, changed);
}

void ItemPlacement::destroy(const QList<GraphicsItem*>& items)
{
    for (GraphicsItem* item : items) {
        SOFT_ASSERT(!item->scene(), "An item owned by a command is still in a scene.");
        delete item;
    }
}
