/*
 * Runs a command that changes nothing but its own done flag, counts each call and appends a verb
 * plus object name to an optional log, so a null log is allowed.
 */
#include "helper_scriptedcommand.h"

ScriptedCommand::ScriptedCommand(const QString& name, QStringList* log, bool changes)
    : m_log(log)
    , m_changes(changes)
{
    setObjectName(name);
}

void ScriptedCommand::redo()
{
    ++redoCount;
    if (m_log)
        m_log->append(QStringLiteral("redo ") + objectName());
    setDone(true);
}

void ScriptedCommand::undo()
{
    ++undoCount;
    if (m_log)
        m_log->append(QStringLiteral("undo ") + objectName());
    setDone(false);
}

bool ScriptedCommand::hasChanges() const
{
    ++hasChangesCount;
    return m_changes;
}

#include "moc_helper_scriptedcommand.cpp"
