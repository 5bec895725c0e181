/*
 * Gives a list of groups one lock mode; undo hands each group the mode read from it at
 * construction, matched by index.
 */
#include "commands/GroupLockModeCommand.h"

GroupLockModeCommand::GroupLockModeCommand(QList<GraphicsGroupItem*> groups, GraphicsGroupItem::LockMode mode)
    : ItemBaseCommand(QList<GraphicsItem*>(groups.cbegin(), groups.cend()))
    , m_groups(std::move(groups))
    , m_mode(mode)
{
    // Has to happen before the first redo overwrites the modes. The list must not hold null.
    for (GraphicsGroupItem* group : std::as_const(m_groups))
        m_oldModes.append(group->lockMode());
}

void GroupLockModeCommand::redo()
{
    for (GraphicsGroupItem* group : std::as_const(m_groups))
        group->setLockMode(m_mode);
    setDone(true);
}

void GroupLockModeCommand::undo()
{
    for (qsizetype i = 0; i < m_groups.size(); ++i)
        m_groups[i]->setLockMode(GraphicsGroupItem::LockMode(m_oldModes.value(i, GraphicsGroupItem::Open)));
    setDone(false);
}

bool GroupLockModeCommand::hasChanges() const
{
    // One group that had another mode is enough to count as a change.
    for (const int old : m_oldModes) {
        if (old != m_mode)
            return true;
    }
    return false;
}

#include "moc_GroupLockModeCommand.cpp"
