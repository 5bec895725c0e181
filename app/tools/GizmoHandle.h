#pragma once

#include <QPointF>

// A handle of the transform gizmo: the sides it moves (the codes of gizmoHandleEdges, 16 for the
// lollipop, 0 for none), whether it rotates, and its point and the opposite handle's point in
// scene coordinates.
struct GizmoHandle
{
    int edges = 0;
    bool rotation = false;
    QPointF point;
    QPointF oppositePoint;
};
