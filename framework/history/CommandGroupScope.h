#pragma once

#include <QUuid>

class CommandHandler;
class QObject;

// Keeps one command group of the history open for its lifetime, so that every command executed
// meanwhile becomes part of one undo step.
class CommandGroupScope
{
public:
    CommandGroupScope(CommandHandler* handler, QObject* context, const QUuid& groupId);
    ~CommandGroupScope();

    CommandGroupScope(const CommandGroupScope&) = delete;
    CommandGroupScope& operator=(const CommandGroupScope&) = delete;

    // Closes the group now instead of at destruction; later calls do nothing.
    void end();

private:
    CommandHandler* m_handler;
    QObject* m_context;
    QUuid m_groupId;
    bool m_ended = false;
};
