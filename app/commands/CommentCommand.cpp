/*
 * Switches an item's comment between the text read at construction and the new one, so the command
 * must be built before the item's comment is changed.
 */
#include "commands/CommentCommand.h"

#include "scene/GraphicsItem.h"

CommentCommand::CommentCommand(GraphicsItem* item, QString comment)
    : ItemBaseCommand({ item })
    , m_oldComment(item->comment())
    , m_newComment(std::move(comment))
{
}

void CommentCommand::redo()
{
    for (GraphicsItem* item : std::as_const(m_items))
        item->setComment(m_newComment);
    setDone(true);
}

void CommentCommand::undo()
{
    for (GraphicsItem* item : std::as_const(m_items))
        item->setComment(m_oldComment);
    setDone(false);
}

#include "moc_CommentCommand.cpp"
