#include "tools/CommentDialog.h"

#include "commands/CommentCommand.h"
#include "core/TrString.h"
#include "history/CommandHandler.h"
#include "scene/GraphicsItem.h"
#include "scene/GraphicsScene.h"
#include "tools/CanvasView.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextEdit>

CommentDialog::CommentDialog(CanvasView* view, GraphicsScene* scene, CommandHandler* commandHandler)
    : QWidget(view ? view->canvasWidget() : nullptr, Qt::Tool)
    , m_view(view)
    , m_scene(scene)
    , m_commandHandler(commandHandler)
{
    setWindowTitle(Tr("CommentDialog", "Comment").translate());
    auto* layout = new QVBoxLayout(this);
    m_editor = new QTextEdit(this);
    layout->addWidget(m_editor);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* save = new QPushButton(Tr("CommentDialog", "Save").translate(), this);
    auto* cancel = new QPushButton(Tr("CommentDialog", "Cancel").translate(), this);
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, &CommentDialog::saveComment);
    connect(cancel, &QPushButton::clicked, this, &QWidget::hide);
    hide();
}

void CommentDialog::showComment(GraphicsItem* item)
{
    if (!item)
        return;
    m_itemId = item->getId();
    m_editor->setHtml(item->comment());
    const QString name = fontMetrics().elidedText(item->displayName(), Qt::ElideRight, 500);
    setWindowTitle(Tr("CommentDialog", "Comment %0", {name}).translate());
    show();
    m_editor->setFocus();
}

void CommentDialog::saveComment()
{
    GraphicsItem* item = m_scene ? m_scene->itemById(m_itemId) : nullptr;
    if (item && m_commandHandler) {
        // An emptied editor stores no comment rather than the markup of an empty document.
        const QString text = m_editor->document()->isEmpty() ? QString() : m_editor->toHtml();
        auto* command = new CommentCommand(item, text);
        connect(command, &CommentCommand::commandMessage, m_commandHandler, &CommandHandler::commandMessage);
        m_commandHandler->execute(command);
    }
    hide();
}

void CommentDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        saveComment();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CommentDialog::hideEvent(QHideEvent* event)
{
    m_itemId = GraphicsItem::InvalidId;
    QWidget::hideEvent(event);
}
