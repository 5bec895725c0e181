#pragma once

class QWidget;

// What the canvas tools reach of the canvas view, which sits above them and builds most of them.
// The view implements it; the tools never include the view itself.
class CanvasView
{
public:
    virtual ~CanvasView() = default;

    // The view's widget: the Qt parent of the tools that live on the canvas.
    virtual QWidget* canvasWidget() = 0;
};
