#pragma once

#include "commands/ItemBaseCommand.h"

#include "scene/GraphicsDrawItem.h"

// The strokes of one drawing. Built before the drawing tool commits or erases a stroke and executed
// after it: the first redo takes the strokes the drawing shows by then.
class DrawCommand : public ItemBaseCommand
{
    Q_OBJECT

public:
    explicit DrawCommand(GraphicsDrawItem* item);

    void redo() override;
    void undo() override;

private:
    GraphicsDrawItem* m_drawItem;
    bool m_firstRedo = true;
    QList<GraphicsDrawItem::Stroke> m_before;
    QList<GraphicsDrawItem::Stroke> m_after;
};
