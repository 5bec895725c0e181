#pragma once

#include "commands/TransformCommand.h"

#include <QPainterPath>

class GraphicsImageItem;

// Crops image items to a rectangle drawn on the canvas. An item whose picture the rectangle
// misses is left as it is. The new crop is axis-aligned in the item: the item's rotation and
// mirroring move into its image transform, and the picture stays where it was on the canvas.
class CropCommand : public TransformCommand
{
    Q_OBJECT

public:
    CropCommand(QList<GraphicsItem*> items, QPointF start);
    ~CropCommand() override;

    void updateInteraction(QPointF point) override;
    void recordTransforms() override;
    void redo() override;
    void undo() override;
    bool hasChanges() const override;
    int kind() const override;

private:
    QPointF m_cornerPoint;
    QList<QTransform> m_startImageTransforms;
    QList<QTransform> m_endImageTransforms;
    QList<QPainterPath> m_startCropPaths;
    QList<QPainterPath> m_endCropPaths;
};

// The image items of a list, in its order; the crop commands work on nothing else.
QList<GraphicsItem*> imageItemsOf(const QList<GraphicsItem*>& items);
GraphicsImageItem* asImage(GraphicsItem* item);
// Sets the crop path and image transform of every image of the list from the parallel lists.
void setCrops(const QList<GraphicsItem*>& items, const QList<QPainterPath>& paths,
              const QList<QTransform>& imageTransforms);
