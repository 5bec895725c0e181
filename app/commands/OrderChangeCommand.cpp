/*
 * Reparents and reorders items, and takes out the groups this would leave empty. The constructor
 * works out those groups and saves old parents and orders. Redo moves the items first and then
 * removes the groups; undo runs the other way round.
 */
#include "commands/OrderChangeCommand.h"

#include "commands/ItemTreeFunctions.h"
#include "scene/GraphicsItem.h"
#include "scene/GraphicsScene.h"
#include "scene/ItemUtils.h"

OrderChangeCommand::OrderChangeCommand(GraphicsScene* scene, QList<GraphicsItem*> items, GraphicsItem* newParent,
                                       const BigRational& orderFrom, const BigRational& orderTo)
    : ItemBaseCommand(std::move(items))
    , m_scene(scene)
    , m_newParent(newParent)
    , m_orderFrom(orderFrom)
    , m_orderTo(orderTo)
{
    // Nulls go first, because the loops below dereference each entry.
    m_items.removeAll(nullptr);
    QList<GraphicsItem*> emptied = groupsWithAllChildrenInItems(m_items, true, newParent);
    // The new parent receives the items, so it cannot end up empty.
    emptied.removeAll(newParent);
    // A listed group that the move empties is not moved: it leaves the scene.
    for (GraphicsItem* group : std::as_const(emptied))
        m_items.removeAll(group);
    // Inner emptied groups stay inside their outermost one and leave and return with it.
    removeNestedItems(emptied);
    m_emptiedGroups = emptied;

    for (const GraphicsItem* group : std::as_const(m_emptiedGroups))
        m_emptiedGroupParents.append(group->parentGraphicsItem());
    for (const GraphicsItem* item : std::as_const(m_items)) {
        m_oldParents.append(item->parentGraphicsItem());
        m_oldOrders.append(item->orderValue());
    }
}

OrderChangeCommand::~OrderChangeCommand()
{
    if (!isDone())
        return;
    // After an undo the scene owns the groups again, hence the early return; here only those
    // outside a scene are deleted.
    for (GraphicsItem* group : std::as_const(m_emptiedGroups)) {
        if (!group->scene())
            delete group;
    }
}

QList<GraphicsItem*> OrderChangeCommand::parentsToRecentre() const
{
    QList<GraphicsItem*> parents{m_newParent};
    parents.append(m_oldParents);
    return parents;
}

void OrderChangeCommand::redo()
{
    if (!m_newOrdersComputed) {
        // n items make n + 1 gaps: three items between 0 and 1 get 1/4, 1/2 and 3/4. Keys are
        // computed once, so a repeated redo gives the same ones.
        const BigRational step = (m_orderTo - m_orderFrom) / BigRational(int(m_items.size() + 1));
        m_newOrders.clear();
        m_newOrders.reserve(m_items.size());
        for (qsizetype i = 1; i <= m_items.size(); ++i)
            m_newOrders.append(m_orderFrom + BigRational(int(i)) * step);
        m_newOrdersComputed = true;
    }
    // The items must be out before their groups go, or they would leave the scene with them.
    for (qsizetype i = 0; i < m_items.size(); ++i)
        m_items[i]->move(m_newOrders[i], m_newParent);
    for (GraphicsItem* group : std::as_const(m_emptiedGroups)) {
        // QGraphicsScene::removeItem passes ownership to the caller, which is why the destructor
        // has to delete the groups.
        if (QGraphicsScene* scene = group->scene())
            scene->removeItem(group);
    }
    updateParentGroups(parentsToRecentre(), m_changed);
    setDone(true);
}

void OrderChangeCommand::undo()
{
    // The groups come back first: the items return into them.
    for (qsizetype i = 0; i < m_emptiedGroups.size(); ++i) {
        GraphicsItem* group = m_emptiedGroups[i];
        // Setting the parent also brings the group into that parent's scene; only a top-level
        // group needs adding.
        if (GraphicsItem* parent = m_emptiedGroupParents[i])
            group->setParentItem(parent);
        else if (m_scene && !group->scene())
            m_scene->addItem(group, false);
    }
    for (qsizetype i = 0; i < m_items.size(); ++i)
        m_items[i]->move(m_oldOrders[i], m_oldParents[i]);
    updateParentGroups(parentsToRecentre(), m_changed);
    setDone(false);
}

#include "moc_OrderChangeCommand.cpp"
