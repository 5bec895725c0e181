#pragma once

#include "commands/ItemBaseCommand.h"
#include "commands/ItemPlacement.h"

class GraphicsScene;

// Puts items into the scene; undo takes them out. While undone (or never run) the command owns its
// items and deletes them with itself. A listed item whose ancestor is also listed travels with it.
class AddCommand : public ItemBaseCommand
{
    Q_OBJECT

public:
    AddCommand(GraphicsScene* scene, GraphicsItem* item);
    AddCommand(GraphicsScene* scene, QList<GraphicsItem*> items);
    ~AddCommand() override;

    void redo() override;
    void undo() override;

private:
    GraphicsScene* m_scene;
    ItemPlacement m_placement;
};
