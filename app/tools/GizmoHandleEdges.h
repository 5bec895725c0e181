#pragma once

#include <QList>

// The edge codes of the transform gizmo's eight handles, in the order of its handle points:
// corners at even, side midpoints at odd indices, clockwise from the top-left corner. Bits: top 1,
// right 2, bottom 4, left 8 (not the bits of Qt::Edges). The handle opposite index i is at
// (i + 4) mod 8; the canvas view's cursors rely on this order.
extern const QList<int> gizmoHandleEdges;
