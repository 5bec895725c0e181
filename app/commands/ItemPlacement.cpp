#include "commands/ItemPlacement.h"

#include "commands/ItemTreeFunctions.h"
#include "core/SoftAssert.h"
#include "scene/GraphicsItem.h"
#include "scene/GraphicsScene.h"
#include "scene/ItemUtils.h"

#include <algorithm>
#include <utility>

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
    // The scene keeps each parent's children in key order, and keys grow with the stacking order as
    // items are added, so putting the items back bottom first mostly appends to those lists. In the
    // listed order (emptied groups come last) a large undo would insert into the middle of a long
    // list again and again.
    QList<std::pair<double, qsizetype>> bottomFirst;
    bottomFirst.reserve(items.size());
    for (qsizetype i = 0; i < items.size(); ++i)
        bottomFirst.append({items[i]->zValue(), i});
    std::stable_sort(bottomFirst.begin(), bottomFirst.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [z, i] : std::as_const(bottomFirst)) {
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
    for (GraphicsItem* item : items)
        SOFT_ASSERT(item->scene() == scene, "Removing an item that is not in the command's scene.");
    scene->removeItems(items);
    updateParentGroups(m_parents, changed);
}

void ItemPlacement::destroy(const QList<GraphicsItem*>& items)
{
    for (GraphicsItem* item : items) {
        SOFT_ASSERT(!item->scene(), "An item owned by a command is still in a scene.");
        delete item;
    }
}
