/*
 * Locks or unlocks a selection, with the direction fixed at construction so that redo repeats it
 * after an undo.
 */
#include "commands/LockCommand.h"

#include "scene/GraphicsItem.h"

LockCommand::LockCommand(QList<GraphicsItem*> items)
    : ItemBaseCommand(std::move(items))
{
    for (GraphicsItem* item : std::as_const(m_items)) {
        m_oldLocked.append(item->isLocked());
        // A single unlocked item makes this false for good, and redo then locks everything.
        m_allLocked = m_allLocked && item->isLocked();
    }
}

LockCommand::~LockCommand() = default;

void LockCommand::redo()
{
    for (GraphicsItem* item : std::as_const(m_items))
        item->setLocked(!m_allLocked);
    setDone(true);
}

void LockCommand::undo()
{
    for (qsizetype i = 0; i < m_items.size(); ++i)
        m_items[i]->setLocked(m_oldLocked.value(i));
    setDone(false);
}

#include "moc_LockCommand.cpp"
