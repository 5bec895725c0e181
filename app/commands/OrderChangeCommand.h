#pragma once

#include "commands/ItemBaseCommand.h"
#include "scene/BigRational.h"

class GraphicsScene;

// Moves items under a new parent (null: the top level) with new order keys spread evenly and
// strictly between two bounds, in list order; the items keep their places on the board. Groups the
// move leaves without children leave the scene with it and come back on undo.
//
// While done the command owns those emptied groups and deletes them with itself; while undone
// they are back in the scene, which owns them.
class OrderChangeCommand : public ItemBaseCommand
{
    Q_OBJECT

public:
    OrderChangeCommand(GraphicsScene* scene, QList<GraphicsItem*> items, GraphicsItem* newParent,
                       const BigRational& orderFrom, const BigRational& orderTo);
    ~OrderChangeCommand() override;

    void redo() override;
    void undo() override;

    // The outermost groups the move empties.
    QList<GraphicsItem*> affectedItems() const { return m_emptiedGroups; }

private:
    QList<GraphicsItem*> parentsToRecentre() const;

    GraphicsScene* m_scene;
    GraphicsItem* m_newParent;
    QList<GraphicsItem*> m_emptiedGroups;
    QList<GraphicsItem*> m_emptiedGroupParents;
    QList<GraphicsItem*> m_oldParents;
    QList<BigRational> m_oldOrders;
    QList<BigRational> m_newOrders;
    BigRational m_orderFrom;
    BigRational m_orderTo;
    bool m_newOrdersComputed = false;
};
