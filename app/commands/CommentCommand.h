#pragma once

#include "commands/ItemBaseCommand.h"

#include <QString>

// Sets one item's comment. Every confirmed edit of the comment is a step, even an unchanged one.
class CommentCommand : public ItemBaseCommand
{
    Q_OBJECT

public:
    CommentCommand(GraphicsItem* item, QString comment);

    void redo() override;
    void undo() override;

private:
    QString m_oldComment;
    QString m_newComment;
};
