#pragma once

#include "commands/ItemBaseCommand.h"

// Toggles the locked flag over a selection: when every item is locked all are unlocked, otherwise
// all are locked. Undo gives each item its own earlier flag back.
class LockCommand : public ItemBaseCommand
{
    Q_OBJECT

public:
    explicit LockCommand(QList<GraphicsItem*> items);
    ~LockCommand() override;

    void redo() override;
    void undo() override;

private:
    QList<bool> m_oldLocked;
    bool m_allLocked = true;
};
