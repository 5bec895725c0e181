#pragma once

class QTransform;

// What the geometry commands reach of the canvas view, which sits above them: its zoom for
// view-pixel thresholds and grid snapping, and the gap that neighbour snapping leaves. The canvas
// view implements it; the commands never include the view itself.
class CommandView
{
public:
    virtual ~CommandView() = default;

    // The view's transform (zoom and rotation, no scrolling).
    virtual QTransform viewTransform() const = 0;
    // The gap, in view pixels, between items placed next to each other.
    virtual int alignmentPadding() const = 0;
};
