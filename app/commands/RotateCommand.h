#pragma once

#include "commands/TransformCommand.h"

// Turns items about the pivot with the pointer: the angle of the pointer seen from the pivot,
// measured from the angle at which the gesture started, optionally in 45° steps from the up
// direction. A single item without a custom pivot turns about its own origin, in its own frame; a
// mirrored frame turns the same way on screen.
class RotateCommand : public TransformCommand
{
public:
    RotateCommand(QList<GraphicsItem*> items, QPointF start);

    void updateInteraction(QPointF point) override;

    void setSnap(bool snap) { m_snap = snap; }
    // Continues the rotation about the custom pivot (else the centre of the items' bounds) as if
    // the gesture had started at point; the view calls it when the choice between one common pivot
    // and each item's own origin changes mid-gesture.
    void restartAt(QPointF point);

private:
    bool m_snap = false;
    QPointF m_pivotPoint;
    QTransform m_grabRotation;
};
