/*
 * Gives each command a fresh id and a done flag that the base redo and undo set and clear,
 * changing nothing else.
 */
#include "history/BaseCommand.h"

BaseCommand::BaseCommand()
    : QObject(nullptr)
    , m_uuid(QUuid::createUuid())
{
}

BaseCommand::~BaseCommand() = default;

void BaseCommand::redo()
{
    m_done = true;
}

void BaseCommand::undo()
{
    m_done = false;
}

bool BaseCommand::isDone() const
{
    return m_done;
}

bool BaseCommand::isUndone() const
{
    return !m_done;
}

bool BaseCommand::hasChanges() const
{
    return true;
}

#include "moc_BaseCommand.cpp"
