#pragma once

#include "commands/TransformCommand.h"

// Slides the pictures of image items inside their fixed crops, following the pointer. Only the
// image transforms change; the items stay where they are.
class CropPanCommand : public TransformCommand
{
    Q_OBJECT

public:
    CropPanCommand(QList<GraphicsItem*> items, QPointF start);
    ~CropPanCommand() override;

    void updateInteraction(QPointF point) override;
    void recordTransforms() override;
    void redo() override;
    void undo() override;
    bool hasChanges() const override;

private:
    QPointF m_lastPoint;
    QList<QTransform> m_startImageTransforms;
    QList<QTransform> m_endImageTransforms;
};
