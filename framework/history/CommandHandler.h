#pragma once

#include <QList>
#include <QObject>
#include <QUuid>

#include <memory>
#include <vector>

class BaseCommand;

// The undo history: runs commands, keeps them in groups (one group is one undo step), undoes and
// redoes whole groups and announces every change. Knows nothing of what the commands change.
// GUI thread only.
class CommandHandler : public QObject
{
    Q_OBJECT

public:
    enum ExecuteType {
        Executed = 0,
        Undone = 1,
        Redone = 2,
    };
    Q_ENUM(ExecuteType)

    explicit CommandHandler(QObject* parent = nullptr);
    ~CommandHandler() override;

    // Runs the command and owns it from then on, also when it is dropped for changing nothing.
    void execute(BaseCommand* command);

    void beginGroup(QObject* context, const QUuid& groupId);
    void endGroup(QObject* context, const QUuid& groupId);

    void undo();
    void redo();

    // Moves the commands of the newest group into the group before it.
    void joinLastCommandGroup();
    // The last command of the newest group (regardless of the cursor), or null.
    BaseCommand* lastCommand() const;
    // Deletes the undone groups without announcing it.
    void discardRedoHistory();
    void clear();

    // Identity of the current state: the start id at the start of the history, else the uuid of the
    // newest done command.
    QUuid cursorId() const;
    bool canUndo() const;
    bool canRedo() const;

    int undoLimit() const { return m_undoLimit; }
    // Limits below 1 are taken as 1: a commit must keep the group it has just announced.
    void setUndoLimit(int limit);

signals:
    void changed();
    void aboutToExecuteCommands();
    void commandsExecuted(const QList<BaseCommand*>& commands, CommandHandler::ExecuteType type);
    void commandMessage(const QString& message);

private:
    using Command = std::unique_ptr<BaseCommand>;
    using CommandGroup = std::vector<Command>;

    void commitPendingGroup();
    void resetGrouping();
    // Deletes the groups [first, last) and keeps the cursor on the same state where it can.
    void deleteGroups(size_t first, size_t last);
    void trimToLimit();

    std::vector<CommandGroup> m_commandGroups;
    // Index into m_commandGroups: the groups before it are done, the rest is the redo tail.
    size_t m_historyCursor = 0;
    int m_undoLimit = 200;
    QUuid m_baseId;
    CommandGroup m_pendingCommands;
    QObject* m_groupingContext = nullptr;
    QList<QUuid> m_groupingIds;
};
