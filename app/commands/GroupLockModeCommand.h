#pragma once

#include "commands/ItemBaseCommand.h"

#include "scene/GraphicsGroupItem.h"

// The lock mode of groups: whether their members are picked one by one or as the whole group.
class GroupLockModeCommand : public ItemBaseCommand
{
    Q_OBJECT

public:
    GroupLockModeCommand(QList<GraphicsGroupItem*> groups, GraphicsGroupItem::LockMode mode);

    void redo() override;
    void undo() override;
    bool hasChanges() const override;

private:
    QList<GraphicsGroupItem*> m_groups;
    QList<int> m_oldModes;
    GraphicsGroupItem::LockMode m_mode;
};
