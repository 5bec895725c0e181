#pragma once

#include "commands/ItemBaseCommand.h"

class GraphicsScene;

// Brings items to the front (direction 0) or sends them to the back (direction 1) by giving them
// z values beyond the scene's counters. The values are worked out by the first redo, which alone
// advances the counters; later redos and undos replay the recorded values exactly.
class DepthChangeCommand : public ItemBaseCommand
{
    Q_OBJECT

public:
    DepthChangeCommand(GraphicsScene* scene, QList<GraphicsItem*> items, int direction);
    ~DepthChangeCommand() override;

    void redo() override;
    void undo() override;
    // Whether any z value changed; an item already in front (or behind) changes nothing.
    bool hasChanges() const override;

private:
    void bringToFront(QList<GraphicsItem*> items);
    void sendToBack(QList<GraphicsItem*> items);
    // Whether an item of the scene other than the items and their descendants passes the test.
    bool anyUncovered(const QList<GraphicsItem*>& items, bool (*test)(double z, double reference),
                      double reference) const;

    QList<GraphicsItem*> m_requestedItems;
    GraphicsScene* m_scene;
    QList<double> m_oldZ;
    QList<double> m_newZ;
    bool m_recorded = false;
    int m_direction;
};
