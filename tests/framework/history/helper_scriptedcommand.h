#pragma once

#include "history/BaseCommand.h"

#include <QStringList>

// A command that writes what happens to it into a shared log, so tests can check the order in
// which the history drives commands.
class ScriptedCommand : public BaseCommand
{
    Q_OBJECT

public:
    ScriptedCommand(const QString& name, QStringList* log, bool changes = true);

    void redo() override;
    void undo() override;
    bool hasChanges() const override;

    int redoCount = 0;
    int undoCount = 0;
    mutable int hasChangesCount = 0;

private:
    QStringList* m_log;
    bool m_changes;
};
