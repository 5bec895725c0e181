#pragma once

#include "scene/GraphicsItem.h"

#include <QHash>
#include <QList>
#include <QSet>

#include <map>

// Walks over the item tree that keep groups consistent when commands move, add or remove items,
// and the choice of the items an arrangement works on.

enum class GraphicsItemDepthDirection {
    ShallowFirst = 0,
    DeepFirst = 1,
};

namespace ItemTreeDetail {

// Records the item and its ancestors not met before, outermost first, with their depths. Without
// recursion, however deep the tree; memo holds the depth of every item met.
template<typename T>
void recordLevel(GraphicsItem* item, QHash<GraphicsItem*, int>& memo, std::map<int, QList<T*>>& byDepth)
{
    QList<GraphicsItem*> path;
    int depth = 0;
    for (GraphicsItem* next = item; next; next = next->parentGraphicsItem()) {
        const auto found = memo.constFind(next);
        if (found != memo.constEnd()) {
            depth = *found + 1;
            break;
        }
        path.append(next);
    }
    for (auto it = path.crbegin(); it != path.crend(); ++it, ++depth) {
        memo.insert(*it, depth);
        if (T* typed = qobject_cast<T*>(*it))
            byDepth[depth].append(typed);
    }
}

} // namespace ItemTreeDetail

// Calls the function once for every item of type T that is listed or is an ancestor of a listed
// item, grouped by depth (the number of ancestors); within a depth in the order first met.
template<typename T, typename Function>
void forEachByHierarchyDepth(const QList<GraphicsItem*>& items, Function&& function,
                             GraphicsItemDepthDirection direction)
{
    QHash<GraphicsItem*, int> memo;
    std::map<int, QList<T*>> byDepth;
    for (GraphicsItem* item : items) {
        if (item)
            ItemTreeDetail::recordLevel<T>(item, memo, byDepth);
    }
    if (direction == GraphicsItemDepthDirection::ShallowFirst) {
        for (auto it = byDepth.begin(); it != byDepth.end(); ++it)
            for (T* item : it->second)
                function(item);
    } else {
        for (auto it = byDepth.rbegin(); it != byDepth.rend(); ++it)
            for (T* item : it->second)
                function(item);
    }
}

// The groups, deepest first, all of whose children are covered by the list (a covered inner group
// covers its place in its parent). Listed groups count only with includeListedGroups; ignore is
// neither a candidate nor a covered child.
QList<GraphicsItem*> groupsWithAllChildrenInItems(const QList<GraphicsItem*>& items, bool includeListedGroups,
                                                  GraphicsItem* ignore);

// Re-centres every group among the items and their ancestors on its children, deepest first; the
// children keep their places on the board. The re-centred groups and their direct children are
// added to changed.
void updateParentGroups(const QList<GraphicsItem*>& items, QSet<GraphicsItem*>& changed);

// What an align or arrange works on: a single group's arrangeable children, else the arrangeable
// items without the groups that hold another of them.
QList<GraphicsItem*> itemsToArrange(QList<GraphicsItem*> items);
