/*
 * Holds the name the item had at construction beside the new one, so redo and undo each write a
 * stored string to the single item in the base's list.
 */
#include "commands/NameCommand.h"

#include "scene/GraphicsItem.h"

NameCommand::NameCommand(GraphicsItem* item, QString name)
    : ItemBaseCommand({ item })
    , m_oldName(item->name())
    , m_newName(name.simplified())
{
}

void NameCommand::redo()
{
    m_items.first()->setName(m_newName);
    setDone(true);
}

void NameCommand::undo()
{
    m_items.first()->setName(m_oldName);
    setDone(false);
}

bool NameCommand::hasChanges() const
{
    return m_newName.size() != m_oldName.size() || m_newName.compare(m_oldName, Qt::CaseSensitive) != 0;
}

#include "moc_NameCommand.cpp"
