#pragma once

#include "commands/TransformCommand.h"

#include <QPainterPath>

// Zooms the pictures of image items inside their crops about the point where the gesture began:
// moving the pointer right by half the width of the items' bounds doubles the zoom. The crop
// windows keep their place on the canvas, and the picture point under the anchor stays under it.
class CropZoomCommand : public TransformCommand
{
    Q_OBJECT

public:
    CropZoomCommand(QList<GraphicsItem*> items, QPointF start);
    ~CropZoomCommand() override;

    void updateInteraction(QPointF point) override;
    void redo() override;
    void undo() override;
    bool hasChanges() const override;

private:
    QPointF m_lastPoint;
    QPointF m_zoomAnchor;
    QList<QTransform> m_startImageTransforms;
    QList<QTransform> m_endImageTransforms;
    QList<QPainterPath> m_startCropPaths;
    QList<QPainterPath> m_endCropPaths;
};
