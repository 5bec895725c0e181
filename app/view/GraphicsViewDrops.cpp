#include "view/GraphicsView.h"

#include "commands/TextChangeCommand.h"
#include "scene/GraphicsTextItem.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>

namespace {

// Rich text dragged out of a note editor: it only belongs inside the note being edited.
bool carriesNoteRichText(const QDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    return data && data->html().contains(QLatin1String("qrichtext"));
}

} // namespace

bool GraphicsView::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
        // Drags over the view's own child widgets (the overlays) reach the view in its own
        // coordinates; the scene and the receiver of the drop work in the viewport's, so the
        // handlers get a copy placed there and its answer is handed back.
        auto* original = static_cast<QDropEvent*>(event);
        const QPointF pos = viewport()->mapFrom(this, original->position());
        std::unique_ptr<QDropEvent> copy;
        if (event->type() == QEvent::DragEnter)
            copy = std::make_unique<QDragEnterEvent>(pos.toPoint(), original->possibleActions(), original->mimeData(),
                                                     original->buttons(), original->modifiers());
        else if (event->type() == QEvent::DragMove)
            copy = std::make_unique<QDragMoveEvent>(pos.toPoint(), original->possibleActions(), original->mimeData(),
                                                    original->buttons(), original->modifiers());
        else
            copy = std::make_unique<QDropEvent>(pos, original->possibleActions(), original->mimeData(),
                                                original->buttons(), original->modifiers());
        copy->setAccepted(original->isAccepted());
        const bool result = QWidget::event(copy.get());
        original->setDropAction(copy->dropAction());
        original->setAccepted(copy->isAccepted());
        return result;
    }
    case QEvent::DragLeave:
        return QWidget::event(event);
    default:
        return QGraphicsView::event(event);
    }
}

bool GraphicsView::isOverEditedNote(const QPoint& viewportPoint) const
{
    TextChangeCommand* command = activeTextCommand();
    GraphicsTextItem* note = command ? command->note() : nullptr;
    return note && pickableItemAt(viewportPoint, nullptr) == note;
}

void GraphicsView::dragEnterEvent(QDragEnterEvent* event)
{
    QGraphicsView::dragEnterEvent(event);
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void GraphicsView::dragMoveEvent(QDragMoveEvent* event)
{
    QGraphicsView::dragMoveEvent(event);
    if (!carriesNoteRichText(event) || isOverEditedNote(event->position().toPoint())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
}

void GraphicsView::dropEvent(QDropEvent* event)
{
    // An item that takes drops, such as the edited note, gets the drop first.
    QGraphicsView::dropEvent(event);
    if (event->isAccepted() && !carriesNoteRichText(event)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
        Q_EMIT dropRequested(event->mimeData(), event->position());
    }
    m_pressOnEditor = false;
}
