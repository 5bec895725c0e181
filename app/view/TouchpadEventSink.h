#pragma once

// What a touchpad gesture becomes: pan, its inertia and zoom, each with a begin, updates and an end.
enum class TouchpadEventKind {
    PanBegin = 0,
    PanUpdate = 1,
    PanEnd = 2,
    MomentumStart = 3,
    MomentumUpdate = 4,
    MomentumEnd = 5,
    ZoomBegin = 6,
    ZoomUpdate = 7,
    ZoomEnd = 8,
};

// Where the touchpad's gesture events go, and the content the gestures move.
class TouchpadEventSink
{
public:
    virtual ~TouchpadEventSink() = default;

    // dx and dy are changes of the content offset in viewport units; for ZoomUpdate dy is the
    // change of the scale in thousandths.
    virtual void sendTouchpadEvent(TouchpadEventKind kind, double dx, double dy) = 0;
    // Puts the content back to the identity transform over the viewport; false when that failed.
    virtual bool resetContent(int viewportWidth, int viewportHeight) = 0;
};
