/*
 * Swaps image items between two saved sets of states, each covering picture, image transform, crop
 * path and global transform. Redo and undo differ only in the list they pass to apply.
 */
#include "commands/RelinkCommand.h"

#include "images/GraphicsImageItem.h"

RelinkCommand::RelinkCommand(QList<GraphicsImageItem*> items, QList<ItemState> oldStates)
    : ItemBaseCommand({})
    , m_imageItems(std::move(items))
    , m_oldStates(std::move(oldStates))
{
    // The base starts with an empty list and is filled here, so m_items, m_imageItems and
    // m_newStates share one order.
    for (GraphicsImageItem* item : std::as_const(m_imageItems)) {
        m_newStates.append(stateOf(item));
        m_items.append(item);
    }
}

RelinkCommand::~RelinkCommand() = default;

RelinkCommand::ItemState RelinkCommand::stateOf(const GraphicsImageItem* item)
{
    return { { item->imageHandle(), item->imageTransform(), item->cropPath() }, item->globalTransform() };
}

void RelinkCommand::redo()
{
    apply(m_newStates);
    setDone(true);
}

void RelinkCommand::undo()
{
    apply(m_oldStates);
    setDone(false);
}

void RelinkCommand::apply(const QList<ItemState>& states)
{
    for (qsizetype i = 0; i < m_imageItems.size(); ++i) {
        // The caller's old states must match the items in number and order: a missing entry yields
        // a default-constructed state, which would then be applied.
        const ItemState state = states.value(i);
        GraphicsImageItem* item = m_imageItems[i];
        item->setImage(state.content.handle);
        item->setImageTransform(state.content.imageTransform);
        item->setCropPath(state.content.imageBounds);
        item->setGlobalTransform(state.globalTransform);
    }
}

#include "moc_RelinkCommand.cpp"
