#pragma once

#include <QPoint>

// Where the canvas sat on the screen: compared before and after a resize of the window, so that
// the items stay where they were when a window edge is dragged.
struct ScrollState
{
    // The viewport's top-left corner in global screen coordinates.
    QPoint viewportOrigin;
    // The scroll offset minus the minimum of each scroll bar.
    QPoint offset;
    // Maximum minus minimum of each scroll bar.
    QPoint range;
    // Whether some of the scene's own rectangle lay at least 10 pixels inside the viewport.
    bool sceneVisible = false;
};
