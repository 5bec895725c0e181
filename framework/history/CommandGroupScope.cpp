/*
 * Opens a command group on construction and closes it once, by end() or destruction; a null
 * handler is skipped.
 */
#include "history/CommandGroupScope.h"

#include "history/CommandHandler.h"

CommandGroupScope::CommandGroupScope(CommandHandler* handler, QObject* context, const QUuid& groupId)
    : m_handler(handler)
    , m_context(context)
    , m_groupId(groupId)
{
    if (m_handler)
        m_handler->beginGroup(m_context, m_groupId);
}

CommandGroupScope::~CommandGroupScope()
{
    end();
}

void CommandGroupScope::end()
{
    if (m_ended)
        return;
    // Set first, so that a call made again during endGroup returns at once.
    m_ended = true;
    if (m_handler)
        m_handler->endGroup(m_context, m_groupId);
}
