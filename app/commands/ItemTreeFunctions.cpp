/*
 * Decides which groups a selection empties, re-centres groups after their children changed, and
 * picks the items to arrange. The first two walk the tree deepest first, because the result for an
 * outer group depends on what was decided or moved inside it. The walk also reaches unlisted
 * ancestors, so callers need to list only the items they touched.
 */
#include "commands/ItemTreeFunctions.h"

#include "scene/GraphicsGroupItem.h"

#include <algorithm>

namespace {

constexpr double GroupMargin = 10;

} // namespace

// Covered inner groups are remembered in found, so coverage climbs level by level. If group A
// holds item 1 and group B, and B holds items 2 and 3, then listing 1, 2 and 3 yields B first and
// then A.
QList<GraphicsItem*> groupsWithAllChildrenInItems(const QList<GraphicsItem*>& items, bool includeListedGroups,
                                                  GraphicsItem* ignore)
{
    const QSet<GraphicsItem*> listed(items.cbegin(), items.cend());
    QSet<GraphicsItem*> found;
    QList<GraphicsItem*> result;
    forEachByHierarchyDepth<GraphicsGroupItem>(
        items,
        [&](GraphicsGroupItem* group) {
            if (group == ignore)
                return;
            const bool isListed = listed.contains(group);
            if (isListed && !includeListedGroups)
                return;
            // A group without children counts as covered.
            bool covered = true;
            const QList<GraphicsItem*> children = group->childGraphicsItems(false);
            for (GraphicsItem* child : children) {
                if (!listed.contains(child) && (child == ignore || !found.contains(child))) {
                    covered = false;
                    break;
                }
            }
            if (covered) {
                found.insert(group);
                result.append(group);
            } else if (isListed) {
                found.insert(group);
            }
        },
        GraphicsItemDepthDirection::DeepFirst);
    return result;
}

void updateParentGroups(const QList<GraphicsItem*>& items, QSet<GraphicsItem*>& changed)
{
    forEachByHierarchyDepth<GraphicsGroupItem>(
        items,
        [&](GraphicsGroupItem* group) {
            const QList<GraphicsItem*> children = group->childGraphicsItems(false);
            const bool counted = std::any_of(children.cbegin(), children.cend(), [](const GraphicsItem* child) {
                return child->interactionFlags() & GraphicsItem::InGroupBounds;
            });
            // A group without counted children stays where it is.
            const QPointF centre = counted ? group->childrenBounds()
                                                 .adjusted(-GroupMargin, -GroupMargin, GroupMargin, GroupMargin)
                                                 .center()
                                           : QPointF();
            const QTransform old = group->globalTransform();
            // The centre is a shift in the group's own coordinates, and the children get the
            // opposite shift. With the group at x 100, a child at 40 and a centre of 30, the group
            // moves to 130 and the child to 10, so the child stays at 140 on the board.
            const QTransform moved = QTransform::fromTranslate(centre.x(), centre.y()) * old;
            group->setGlobalTransform(moved);
            const QTransform inverseDelta = (moved * old.inverted()).inverted();
            for (GraphicsItem* child : children) {
                child->setItemTransform(child->transform() * inverseDelta);
                changed.insert(child);
            }
            // Comes after the loop so that the children already have their new transforms.
            group->updateBounds();
            changed.insert(group);
        },
        GraphicsItemDepthDirection::DeepFirst);
}

QList<GraphicsItem*> itemsToArrange(QList<GraphicsItem*> items)
{
    const auto notArrangeable = [](const GraphicsItem* item) {
        return !(item->interactionFlags() & GraphicsItem::Arrangeable);
    };
    if (items.size() == 1 && qobject_cast<GraphicsGroupItem*>(items.first())) {
        QList<GraphicsItem*> children = items.first()->childGraphicsItems(false);
        children.removeIf(notArrangeable);
        return children;
    }
    // Null entries must go before the walks below, which dereference each item.
    items.removeIf([&](const GraphicsItem* item) { return !item || notArrangeable(item); });
    // The listed ancestors of each listed item, found by one walk up from each: comparing every pair
    // would take the square of the list times the depth, minutes for a deep tree selected whole.
    const QSet<const GraphicsItem*> listed(items.cbegin(), items.cend());
    QSet<const GraphicsItem*> holdingAnother;
    // With group G holding group H holding item x, all listed, the walk from x marks H and G, and
    // only x remains.
    for (const GraphicsItem* item : std::as_const(items)) {
        for (const GraphicsItem* ancestor = item->parentGraphicsItem(); ancestor;
             ancestor = ancestor->parentGraphicsItem()) {
            // Everything above was marked by the walk that marked this one.
            if (holdingAnother.contains(ancestor))
                break;
            if (listed.contains(ancestor))
                holdingAnother.insert(ancestor);
        }
    }
    QList<GraphicsItem*> result;
    for (GraphicsItem* item : std::as_const(items)) {
        // Only groups are dropped; another kind of item stays even when it holds a listed one.
        if (!qobject_cast<GraphicsGroupItem*>(item) || !holdingAnother.contains(item))
            result.append(item);
    }
    return result;
}
