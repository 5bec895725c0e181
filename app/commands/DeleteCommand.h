#pragma once

#include "commands/ItemBaseCommand.h"
#include "commands/ItemPlacement.h"

class GraphicsScene;

// Takes items out of the scene; undo puts them back. Groups left without children are deleted with
// them. While done the command owns its items and deletes them with itself.
class DeleteCommand : public ItemBaseCommand
{
    Q_OBJECT

public:
    DeleteCommand(GraphicsScene* scene, GraphicsItem* item);
    DeleteCommand(GraphicsScene* scene, QList<GraphicsItem*> items);
    ~DeleteCommand() override;

    void redo() override;
    void undo() override;

private:
    GraphicsScene* m_scene;
    ItemPlacement m_placement;
};
