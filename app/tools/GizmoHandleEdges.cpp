/*
 * Adds up side bits per handle: 9 is top plus left.
 */
#include "tools/GizmoHandleEdges.h"

const QList<int> gizmoHandleEdges = {9, 1, 3, 2, 6, 4, 12, 8};
