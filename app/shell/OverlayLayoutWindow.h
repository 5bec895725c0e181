#pragma once

class QWidget;

// What the overlay layout reads from the main window at every call. The main window implements
// it; each toolbar is null while it does not exist.
class OverlayLayoutWindow
{
public:
    virtual ~OverlayLayoutWindow() = default;

    // The widget that holds the canvas view.
    virtual QWidget* overlayContentWidget() const = 0;
    // Whether the title bar floats over the content (its mode is MouseOver or MouseMove).
    virtual bool titleBarFloats() const = 0;
    virtual int headerHeight() const = 0;
    // Exists in tablet mode only.
    virtual QWidget* mainToolbar() const = 0;
    virtual QWidget* slideshowControls() const = 0;
    virtual bool slideshowRunning() const = 0;
    // The view's "Editing Drawing" state.
    virtual bool editingDrawing() const = 0;
    virtual QWidget* drawingToolbar() const = 0;
};
