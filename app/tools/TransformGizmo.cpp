#include "tools/TransformGizmo.h"

#include "tools/CanvasView.h"

TransformGizmo::TransformGizmo(CanvasView* view)
    : QWidget(view ? view->canvasWidget() : nullptr)
    , m_view(view)
{
    // It must never take a press meant for the canvas below it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}
