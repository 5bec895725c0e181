#pragma once

#include <QPoint>
#include <QTransform>

// One camera of the canvas: the view transform and the scroll offset it was seen with. The focus
// operations remember the camera to return to and the one their last focus produced.
struct CameraState
{
    QTransform transform;
    QPoint scroll;
    bool valid = false;

    bool operator==(const CameraState& other) const
    {
        return transform == other.transform && scroll == other.scroll;
    }
    bool operator!=(const CameraState& other) const { return !(*this == other); }
};
