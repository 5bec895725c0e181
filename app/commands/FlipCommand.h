#pragma once

#include "commands/TransformCommand.h"

// Mirrors items about the centre of their bounds, in scene axes. Interactively the first drag of
// more than 10 viewport pixels chooses the axis (left-right for a mostly horizontal drag), once;
// with a fixed axis the constructor mirrors at once.
class FlipCommand : public TransformCommand
{
public:
    // start in viewport pixels.
    FlipCommand(QList<GraphicsItem*> items, QPointF start);
    // Axis 0 mirrors left-right, 1 top-bottom; any other value changes nothing.
    FlipCommand(QList<GraphicsItem*> items, int axis);

    void updateInteraction(QPointF point) override;
    bool usesViewportCoordinates() const override;

    void flip(int axis);

private:
    bool m_flipped = false;
};
