/*
 * Builds and dissolves groups by running commands through the history. groupItems either moves
 * items into a group that heads the list or stores a new group, adds it and moves the items in.
 * ungroupItems lifts items one level up, out of their group and next to it. In both cases the new
 * places are given to OrderChangeCommand as a parent and a range of order values.
 */
#include "commands/GroupingFunctions.h"

#include "commands/AddCommand.h"
#include "commands/OrderChangeCommand.h"
#include "core/ErrorCodes.h"
#include "core/SoftAssert.h"
#include "history/CommandGroupScope.h"
#include "history/CommandHandler.h"
#include "images/SceneSerializer.h"
#include "scene/GraphicsScene.h"
#include "scene/ItemUtils.h"

#include <QColor>
#include <QHash>
#include <QTransform>
#include <QUuid>

#include <algorithm>

namespace {

void execute(CommandHandler* history, BaseCommand* command)
{
    // Connected before execute, so that messages sent while the command runs are passed on.
    QObject::connect(command, &BaseCommand::commandMessage, history, &CommandHandler::commandMessage);
    history->execute(command);
}

bool hasAncestorIn(const GraphicsItem* item, const QList<GraphicsItem*>& items)
{
    // Starts at the parent, so an item that is itself listed does not count as its own ancestor.
    for (GraphicsItem* ancestor = item->parentGraphicsItem(); ancestor; ancestor = ancestor->parentGraphicsItem()) {
        if (items.contains(ancestor))
            return true;
    }
    return false;
}

// Joins the items to the group that heads them, above its topmost child. False when the group
// lies inside one of the items, which then need a new group instead.
bool joinGroup(GraphicsItem* group, QList<GraphicsItem*> items, CommandHandler* history, GraphicsScene* scene)
{
    // Both checks come before any change, so after false the caller can go on with a new group.
    if (items.contains(group) || hasAncestorIn(group, items))
        return false;
    removeNestedItems(items);
    QList<GraphicsItem*> children = group->childGraphicsItems(false);
    sortByOrder(children, false);
    // With the topmost child at 5, three items get the range 5 to 8; an empty group starts at 0.
    const BigRational lower = children.isEmpty() ? BigRational(0) : children.last()->orderValue();
    const BigRational upper = lower + BigRational(int(items.size()));
    execute(history, new OrderChangeCommand(scene, items, group, lower, upper));
    return true;
}

} // namespace

QList<GraphicsItem*> groupsInItems(const QList<GraphicsItem*>& items, bool topLevelOnly)
{
    QList<GraphicsItem*> groups;
    for (GraphicsItem* item : items) {
        if (qobject_cast<GraphicsGroupItem*>(item) && !(topLevelOnly && item->parentGraphicsItem()))
            groups.append(item);
    }
    return groups;
}

Result<qint64> groupItems(QList<GraphicsItem*> items, CommandHandler* history, GraphicsScene* scene,
                          SceneSerializer* serializer, const QTransform& viewTransform, const QColor& color,
                          GraphicsGroupItem::LockMode lockMode)
{
    items.removeAll(nullptr);
    const bool usable = !items.isEmpty() && history && scene && serializer;
    SOFT_ASSERT(usable, "Grouping needs at least one item, the history, the scene and the scene database.");
    if (!usable)
        return Error(ErrorCodes::addgrouperr);

    // Joining needs exactly one group in the list, nested ones included, and it must come first.
    if (items.size() > 1) {
        const QList<GraphicsItem*> groups = groupsInItems(items, false);
        if (groups.size() == 1 && groups.first() == items.first()) {
            GraphicsItem* group = items.takeFirst();
            // InvalidId here is a success: the items joined a group that was already there, so
            // there is no new id.
            if (joinGroup(group, items, history, scene))
                return qint64(GraphicsItem::InvalidId);
            // Put back at the end, so the next item becomes first and gives the new group its
            // place.
            items.append(group);
        }
    }

    GraphicsItem* first = items.first();
    GraphicsItem* parent = first->parentGraphicsItem();
    // Inside a listed ancestor the group goes beside the outermost one instead.
    for (GraphicsItem* ancestor = parent; ancestor; ancestor = ancestor->parentGraphicsItem()) {
        // The loop goes on to the root, so the outermost listed ancestor decides. Otherwise the
        // group would end up inside an item that is about to move into it.
        if (items.contains(ancestor))
            parent = ancestor->parentGraphicsItem();
    }

    auto* group = new GraphicsGroupItem;
    const QPointF centre = itemsBoundingRect(items).center();
    // Scale and rotation come from the inverse view and the position from the items' centre, so
    // the group lines up with the view: at a zoom of 2 its scale is 0.5.
    const QTransform inverse = viewTransform.inverted();
    group->setItemTransform(QTransform(inverse.m11(), inverse.m12(), inverse.m13(), inverse.m21(), inverse.m22(),
                                       inverse.m23(), centre.x(), centre.y(), inverse.m33()));
    group->setColor(color);
    group->setLockMode(lockMode);

    // Storing comes first because it yields the id. On failure nothing has reached the scene or
    // the history yet, so deleting the group is enough.
    const Result<qint64> stored = serializer->storeItems(group, GraphicsItem::InvalidId);
    if (stored.hasError()) {
        delete group;
        return Error(ErrorCodes::addgrouperr, QList<Error>{stored.error()});
    }
    group->setId(stored.value());
    // Takes over the first item's order value, which has to be read before that item is moved into
    // the group.
    group->move(first->orderValue(), parent);

    {
        // One scope holds the adding and the moving; the braces end it before the selection
        // changes.
        CommandGroupScope scope(history, scene, QUuid::createUuid());
        execute(history, new AddCommand(scene, group));
        removeNestedItems(items);
        // The new group has no children yet, so the range can start at 0.
        execute(history, new OrderChangeCommand(scene, items, group, BigRational(0), BigRational(int(items.size()))));
    }

    scene->clearSelection();
    group->setSelected(true);
    return stored.value();
}

void ungroupItems(QList<GraphicsItem*> items, CommandHandler* history, GraphicsScene* scene)
{
    if (!history || !scene)
        return;
    CommandGroupScope scope(history, scene, QUuid::createUuid());

    QList<GraphicsItem*> collected;
    QSet<GraphicsItem*> seen;
    // Keeps each item once, for instance when a group and one of its children are both listed.
    const auto collect = [&](GraphicsItem* item) {
        if (!seen.contains(item)) {
            seen.insert(item);
            collected.append(item);
        }
    };
    for (GraphicsItem* item : std::as_const(items)) {
        if (!item)
            continue;
        // A group at the top level is replaced by its children; anything else, a nested group too,
        // stands for itself and moves up.
        if (!item->parentGraphicsItem() && qobject_cast<GraphicsGroupItem*>(item)) {
            for (GraphicsItem* child : scene->orderedChildren(item))
                collect(child);
        } else {
            collect(item);
        }
    }
    // Deepest first; items of one depth keep their stacking order, so that what moves together
    // keeps its order.
    sortByOrder(collected, false);
    std::stable_sort(collected.begin(), collected.end(),
                     [](const GraphicsItem* a, const GraphicsItem* b) { return a->depth() > b->depth(); });

    // The items bound for one new parent, and the group above which they are placed.
    struct Move
    {
        GraphicsItem* group = nullptr;
        QList<GraphicsItem*> items;
    };
    QList<GraphicsItem*> keys;
    QHash<GraphicsItem*, Move> moves;
    for (GraphicsItem* item : std::as_const(collected)) {
        GraphicsItem* group = item->parentGraphicsItem();
        // An item without a parent has nothing to leave, and one whose parent is collected too
        // goes along with that parent.
        if (!group || seen.contains(group))
            continue;
        // The new parent is the group's own parent, null for the top level. Two top-level groups
        // therefore share one Move, and the last item in stacking order decides which group is
        // kept in it.
        GraphicsItem* key = group->parentGraphicsItem();
        if (!moves.contains(key))
            keys.append(key);
        Move& move = moves[key];
        move.items.append(item);
        move.group = group;
    }
    // The deepest targets come first; null counts as -1 and so sorts behind any depth from 0 up.
    // The list is needed because QHash has no order of its own.
    std::stable_sort(keys.begin(), keys.end(), [](const GraphicsItem* a, const GraphicsItem* b) {
        const int depthA = a ? a->depth() : -1;
        const int depthB = b ? b->depth() : -1;
        return depthA > depthB;
    });

    QSet<GraphicsItem*> emptied;
    for (GraphicsItem* key : std::as_const(keys)) {
        Move& move = moves[key];
        // What earlier commands reported as affected is left out here; if nothing remains, no
        // command is made.
        move.items.removeIf([&emptied](GraphicsItem* item) { return emptied.contains(item); });
        if (move.items.isEmpty())
            continue;
        // Read inside the loop, since earlier commands may have changed the siblings.
        const QList<GraphicsItem*> siblings = scene->orderedChildren(key);
        const BigRational lower = move.group->orderValue();
        const qsizetype at = siblings.indexOf(move.group);
        BigRational upper;
        // Among siblings at 1, 2 and 3, items leaving the group at 2 get the range 2 to 3. Two
        // items leaving the topmost group at 3 get 3 to 5.
        if (siblings.isEmpty() || at == siblings.size() - 1)
            upper = lower + BigRational(int(move.items.size()));
        else
            upper = siblings.at(at + 1)->orderValue();
        auto* command = new OrderChangeCommand(scene, move.items, key, lower, upper);
        execute(history, command);
        for (GraphicsItem* group : command->affectedItems())
            emptied.insert(group);
    }
}
