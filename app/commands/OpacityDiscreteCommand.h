#pragma once

#include "commands/ItemBaseCommand.h"

// Sets one opacity on several items; undo gives each item its own earlier opacity back.
class OpacityDiscreteCommand : public ItemBaseCommand
{
    Q_OBJECT

public:
    OpacityDiscreteCommand(QList<GraphicsItem*> items, double opacity);
    ~OpacityDiscreteCommand() override;

    void redo() override;
    void undo() override;
    bool hasChanges() const override;

private:
    double m_newOpacity = 1.0;
    QList<double> m_oldOpacities;
};
