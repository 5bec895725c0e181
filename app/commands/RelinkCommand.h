#pragma once

#include "commands/ItemBaseCommand.h"

#include "images/ImageItemContent.h"

class GraphicsImageItem;

// Gives image items other pictures. Built once the items already show their new pictures: the caller
// saved each item's state before relinking, and the constructor records the present ones.
class RelinkCommand : public ItemBaseCommand
{
    Q_OBJECT

public:
    struct ItemState
    {
        ImageItemContent content;
        QTransform globalTransform;
    };

    RelinkCommand(QList<GraphicsImageItem*> items, QList<ItemState> oldStates);
    ~RelinkCommand() override;

    // The state an image item has now.
    static ItemState stateOf(const GraphicsImageItem* item);

    void redo() override;
    void undo() override;

private:
    void apply(const QList<ItemState>& states);

    QList<GraphicsImageItem*> m_imageItems;
    QList<ItemState> m_oldStates;
    QList<ItemState> m_newStates;
};
