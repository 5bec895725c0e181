#pragma once

#include "commands/TransformCommand.h"

class CommandView;
class GraphicsScene;
class GridHandler;

// Moves items with the pointer. Snap modes: 0 the items' top-left corner to the grid; 1 along the
// first axis on which the items left the anchor by more than 10 view pixels; 2 against the edges
// of neighbouring items, leaving the view's alignment padding as the gap, else to the grid.
// Children travel with their parents.
class MoveCommand : public TransformCommand
{
public:
    enum SnapMode {
        SnapToGrid = 0,
        AxisLocked = 1,
        SnapToNeighbours = 2,
    };

    // view and gridHandler may be null: no zoom and no snapping.
    MoveCommand(CommandView* view, GraphicsScene* scene, QList<GraphicsItem*> items, QPointF start,
                GridHandler* gridHandler, int snapMode);

    void updateInteraction(QPointF point) override;
    int kind() const override;

    // Switching mode during the move re-anchors it at the last pointer position.
    void setSnapMode(int mode);

private:
    QTransform viewTransform() const;
    QPointF snapPoint(const QPointF& point) const;
    QPointF lockedToAxis(QPointF point, const QRectF& current) const;
    QPointF neighbourOffset(const QRectF& desired, const QRectF& current) const;

    CommandView* m_view;
    GraphicsScene* m_scene;
    GridHandler* m_gridHandler;
    QPointF m_lastPoint;
    QPointF m_anchor;
    QPointF m_anchorOffset;
    int m_snapMode;
};
