#pragma once

#include "commands/TransformCommand.h"

class CommandView;
class GridHandler;

// Scales items by a handle that follows the pointer along the line through the pivot, snapping
// the handle to grid lines. The three anchors are kept relative to the items' bounds, so they
// travel with the items as the bounds change. A step is refused when the handle would pass the
// opposite anchor or an item would become smaller than one view pixel.
class ScaleCommand : public TransformCommand
{
public:
    // In scene coordinates: the point that follows the pointer, the one that stays and the fixed
    // point of the scale. Without customAnchors the command chooses them from the bounds (top-left,
    // bottom-right and centre) and writes them back.
    struct Anchors
    {
        QPointF pivot;
        QPointF handle;
        QPointF opposite;
        bool customAnchors = false;
    };

    // view and gridHandler may be null: no zoom and no snapping.
    ScaleCommand(CommandView* view, QList<GraphicsItem*> items, QPointF start, GridHandler* gridHandler,
                 Anchors& anchors);

    void updateInteraction(QPointF point) override;
    // Re-anchors an active scale, as when a gizmo handle is pressed again.
    void setAnchors(const Anchors& anchors);

private:
    void storeAnchors(const Anchors& anchors);
    QTransform viewTransform() const;
    // Whether the scale would leave every item at least one view pixel wide and high.
    bool keepsItemsVisible(const QTransform& increment) const;

    CommandView* m_view;
    GridHandler* m_gridHandler;
    QPointF m_lastPoint;
    QPointF m_pivotAnchor;
    QPointF m_handleAnchor;
    QPointF m_oppositeAnchor;
    bool m_customAnchors = false;
};
