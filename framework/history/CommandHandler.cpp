/*
 * Runs commands and files them as undo steps. Each executed command is redone inside a scope of
 * its own and joins the pending ones; when the last open group id goes, the pending commands
 * replace the redo tail as one new group and are announced. Undo and redo then move the cursor
 * over whole groups. Cutting the redo tail, trimming to the limit and clearing all go through
 * deleteGroups, which moves the cursor to fit.
 */
#include "history/CommandHandler.h"

#include "core/SoftAssert.h"
#include "history/BaseCommand.h"
#include "history/CommandGroupScope.h"

#include <algorithm>
#include <iterator>

namespace {

// The pointers are only lent: the group still owns the commands, so they are good only while the
// history keeps them.
QList<BaseCommand*> commandList(const std::vector<std::unique_ptr<BaseCommand>>& group)
{
    QList<BaseCommand*> list;
    list.reserve(qsizetype(group.size()));
    for (const auto& command : group)
        list.append(command.get());
    return list;
}

} // namespace

// The soft assertions below report the rule by its documented condition text (the history's own
// field names), which the members here spell differently; the branch has already tested it.

CommandHandler::CommandHandler(QObject* parent)
    : QObject(parent)
    , m_baseId(QUuid::createUuid())
{
}

CommandHandler::~CommandHandler()
{
    m_pendingCommands.clear();
    m_commandGroups.clear();
}

void CommandHandler::execute(BaseCommand* command)
{
    SOFT_ASSERT(command, "Executing a null command.");
    if (!command)
        return;
    Command owned(command);
    // With the handler itself as context the scope passes both context checks, so a command can
    // run inside a group that another object opened.
    CommandGroupScope scope(this, this, QUuid::createUuid());
    owned->redo();
    if (owned->hasChanges())
        m_pendingCommands.push_back(std::move(owned));
    else
        owned.reset();
    // Ending the scope commits the pending commands unless an outer group is still open.
}

void CommandHandler::beginGroup(QObject* context, const QUuid& groupId)
{
    if (context != this) {
        if (!m_groupingIds.isEmpty() && m_groupingContext != context) {
            softAssert(Q_FUNC_INFO, "groupingIds.isEmpty() || groupingContext == context",
                       QStringLiteral("Starting command group from different context while another context is "
                                      "already grouping commands."));
            // Drops the open ids and commits their commands as a step of their own before the new
            // context starts.
            resetGrouping();
        }
        m_groupingContext = context;
    }
    if (m_groupingIds.contains(groupId)) {
        softAssert(Q_FUNC_INFO, "!groupingIds.contains(groupId)",
                   QStringLiteral("Trying to start command group that is already started."));
        return;
    }
    // Only the outermost group announces itself, before its first command runs.
    if (m_groupingIds.isEmpty())
        emit aboutToExecuteCommands();
    m_groupingIds.append(groupId);
}

void CommandHandler::endGroup(QObject* context, const QUuid& groupId)
{
    if (m_groupingIds.isEmpty()) {
        softAssert(Q_FUNC_INFO, "!groupingIds.isEmpty()",
                   QStringLiteral("Trying to end command group that hasn't been started."));
        return;
    }
    if (context != this && m_groupingContext != context) {
        softAssert(Q_FUNC_INFO, "context == this || groupingContext == context",
                   QStringLiteral("Ending command group from different context while another context is already "
                                  "grouping commands."));
        return;
    }
    if (m_groupingIds.last() != groupId) {
        if (groupId.isNull()) {
            SOFT_ASSERT(!groupId.isNull(), "Trying to end invalid command group.");
            return;
        }
        if (!m_groupingIds.contains(groupId))
            return;
        SOFT_ASSERT(false, "Unbalanced command grouping detected, trying to resolve...");
        // With A, B and C open, ending B drops C as well and leaves A open, so nothing is
        // committed yet.
        while (m_groupingIds.last() != groupId)
            m_groupingIds.removeLast();
    }
    m_groupingIds.removeLast();
    if (m_groupingIds.isEmpty()) {
        commitPendingGroup();
        m_groupingContext = nullptr;
    }
}

void CommandHandler::commitPendingGroup()
{
    // A group whose commands all reported no changes leaves no undo step and sends no signal.
    if (m_pendingCommands.empty())
        return;
    // A new step replaces whatever was undone: with the cursor at 3 of 5 groups, groups 3 and 4
    // go, the new one takes index 3 and the cursor becomes 4.
    deleteGroups(m_historyCursor, m_commandGroups.size());
    m_commandGroups.push_back(std::move(m_pendingCommands));
    m_pendingCommands = CommandGroup();
    m_historyCursor = m_commandGroups.size();
    // Trimmed before the signals, so receivers see the history at its final length. The limit is
    // at least 1, so the group just added survives.
    trimToLimit();
    emit commandsExecuted(commandList(m_commandGroups.back()), Executed);
    emit changed();
}

void CommandHandler::resetGrouping()
{
    m_groupingContext = nullptr;
    m_groupingIds.clear();
    commitPendingGroup();
}

void CommandHandler::deleteGroups(size_t first, size_t last)
{
    last = std::min(last, m_commandGroups.size());
    if (first >= last)
        return;
    const size_t cursor = m_historyCursor;
    // Take the groups out before deleting their commands, so that the history is consistent
    // should a command's destructor reach back into it.
    std::vector<CommandGroup> removed;
    removed.reserve(last - first);
    std::move(m_commandGroups.begin() + std::ptrdiff_t(first), m_commandGroups.begin() + std::ptrdiff_t(last),
              std::back_inserter(removed));
    m_commandGroups.erase(m_commandGroups.begin() + std::ptrdiff_t(first),
                          m_commandGroups.begin() + std::ptrdiff_t(last));
    // Removing [0, 2) with the cursor at 5 moves it to 3, the same state. Removing [1, 5) with the
    // cursor at 3 puts it at 1, the nearest state left.
    if (cursor >= last)
        m_historyCursor = cursor - (last - first);
    else if (cursor > first)
        m_historyCursor = first;
    // The start of the history is no longer the state it began in.
    if (first == 0 && cursor != 0)
        m_baseId = QUuid::createUuid();
    removed.clear();
}

void CommandHandler::trimToLimit()
{
    // With a limit of 200, a 201st group deletes [0, 1), the oldest step.
    const size_t limit = size_t(std::max(1, m_undoLimit));
    if (m_commandGroups.size() > limit)
        deleteGroups(0, m_commandGroups.size() - limit);
}

void CommandHandler::undo()
{
    if (!m_groupingIds.isEmpty()) {
        softAssert(Q_FUNC_INFO, "groupingIds.isEmpty()",
                   QStringLiteral("Undoing during grouped execution is not allowed!"));
        // The unfinished group is committed first, so it becomes the step that this undo takes
        // back.
        resetGrouping();
    }
    emit aboutToExecuteCommands();
    // Tested after the signal, which therefore goes out even when there is nothing to undo.
    if (m_historyCursor == 0)
        return;
    --m_historyCursor;
    const CommandGroup& group = m_commandGroups[m_historyCursor];
    QList<BaseCommand*> undone;
    undone.reserve(qsizetype(group.size()));
    // Newest first, since a later command may build on what an earlier one did. Receivers get the
    // commands in this same reversed order.
    for (auto it = group.rbegin(); it != group.rend(); ++it) {
        (*it)->undo();
        undone.append(it->get());
    }
    emit commandsExecuted(undone, Undone);
    emit changed();
}

void CommandHandler::redo()
{
    if (!m_groupingIds.isEmpty()) {
        softAssert(Q_FUNC_INFO, "groupingIds.isEmpty()",
                   QStringLiteral("Redoing during grouped execution is not allowed!"));
        // If commands were pending, committing them deletes the redo tail, and the test below then
        // finds nothing to redo.
        resetGrouping();
    }
    emit aboutToExecuteCommands();
    if (m_historyCursor >= m_commandGroups.size())
        return;
    const CommandGroup& group = m_commandGroups[m_historyCursor];
    // Runs in the order of execution. The cursor moves only after the last command, so cursorId
    // still names the older state meanwhile.
    for (const auto& command : group)
        command->redo();
    ++m_historyCursor;
    emit commandsExecuted(commandList(group), Redone);
    emit changed();
}

void CommandHandler::joinLastCommandGroup()
{
    if (m_commandGroups.size() < 2)
        return;
    if (m_historyCursor != m_commandGroups.size()) {
        softAssert(Q_FUNC_INFO, "historyCursor == commandGroups.end()",
                   QStringLiteral("Can't join previous command when the command cursor is not at the end."));
        return;
    }
    CommandGroup newest = std::move(m_commandGroups.back());
    m_commandGroups.pop_back();
    CommandGroup& previous = m_commandGroups.back();
    for (auto& command : newest)
        previous.push_back(std::move(command));
    // Four groups with the cursor at 4 become three with it at 3. The newest command is still the
    // last one, so cursorId stays the same, and no signal is sent.
    m_historyCursor = m_commandGroups.size();
}

BaseCommand* CommandHandler::lastCommand() const
{
    if (m_commandGroups.empty() || m_commandGroups.back().empty())
        return nullptr;
    return m_commandGroups.back().back().get();
}

void CommandHandler::discardRedoHistory()
{
    deleteGroups(m_historyCursor, m_commandGroups.size());
}

void CommandHandler::clear()
{
    deleteGroups(0, m_commandGroups.size());
    m_historyCursor = 0;
    // deleteGroups renews the id only when done groups were removed; here it also changes for a
    // history that was empty or undone to its start.
    m_baseId = QUuid::createUuid();
    emit changed();
}

QUuid CommandHandler::cursorId() const
{
    if (m_historyCursor == 0)
        return m_baseId;
    // The cursor stands just past the newest done group, so a cursor of 3 reads group 2.
    const CommandGroup& group = m_commandGroups[m_historyCursor - 1];
    if (group.empty())
        return m_baseId;
    return group.back()->uuid();
}

bool CommandHandler::canUndo() const
{
    return m_historyCursor != 0;
}

bool CommandHandler::canRedo() const
{
    return m_historyCursor != m_commandGroups.size();
}

void CommandHandler::setUndoLimit(int limit)
{
    m_undoLimit = std::max(1, limit);
    trimToLimit();
    emit changed();
}

#include "moc_CommandHandler.cpp"
