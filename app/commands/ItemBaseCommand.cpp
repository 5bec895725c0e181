/*
 * Stores the command's items and copies its side-effect set into a list on request.
 */
#include "commands/ItemBaseCommand.h"

ItemBaseCommand::ItemBaseCommand(QList<GraphicsItem*> items)
    : m_items(std::move(items))
{
}

QList<GraphicsItem*> ItemBaseCommand::changedItems() const
{
    return m_changed.values();
}

#include "moc_ItemBaseCommand.cpp"
