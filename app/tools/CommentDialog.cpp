#include "tools/CommentDialog.h"

#include "tools/CanvasView.h"

CommentDialog::CommentDialog(CanvasView* view, GraphicsScene* scene, CommandHandler* commandHandler)
    : QWidget(view ? view->canvasWidget() : nullptr, Qt::Tool)
    , m_view(view)
    , m_scene(scene)
    , m_commandHandler(commandHandler)
{
    hide();
}
