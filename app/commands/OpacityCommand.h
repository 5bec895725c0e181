#pragma once

#include "commands/TransformCommand.h"

// Changes the opacity of several items while the pointer moves sideways: 200 pixels sweep the
// whole range, each step starting from the item's current opacity. A gesture command in viewport
// coordinates; it touches opacities only, never transforms.
class OpacityCommand : public TransformCommand
{
    Q_OBJECT

public:
    OpacityCommand(QList<GraphicsItem*> items, QPointF startPoint);
    ~OpacityCommand() override;

    void redo() override;
    void undo() override;
    bool hasChanges() const override;
    void updateInteraction(QPointF point) override;
    void recordTransforms() override;
    bool usesViewportCoordinates() const override;
    bool finishesWithInteraction() const override;

private:
    QList<double> m_newOpacities;
    QList<double> m_oldOpacities;
    QPointF m_lastPoint;
};
