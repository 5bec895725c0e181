#pragma once

#include <QWidget>

class CanvasView;

// The handles drawn around the selection on the canvas for moving, scaling, rotating and cropping.
class TransformGizmo : public QWidget
{
    Q_OBJECT

public:
    explicit TransformGizmo(CanvasView* view);

Q_SIGNALS:
    void settingsUpdated();

private:
    CanvasView* m_view = nullptr;
};
