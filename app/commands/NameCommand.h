#pragma once

#include "commands/ItemBaseCommand.h"

#include <QString>

// Renames one item. The new name is simplified: no outer white space, single inner spaces.
class NameCommand : public ItemBaseCommand
{
    Q_OBJECT

public:
    NameCommand(GraphicsItem* item, QString name);

    void redo() override;
    void undo() override;
    bool hasChanges() const override;

private:
    QString m_oldName;
    QString m_newName;
};
