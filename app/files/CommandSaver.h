#pragma once

#include "core/Error.h"
#include "core/Result.h"
#include "history/CommandHandler.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QUuid>
#include <memory>
#include <unordered_map>

class BaseCommand;
class CommandWriter;
class SaveLoadHandler;
class SceneSerializer;

// Keeps the scene database in step with the history: every report of executed, undone or redone
// commands is written at once, in one transaction, by the writer registered for each command's
// class name.
//
// A report that cannot be written (the database is locked by a save, a statement fails) is not
// lost: the ids of every item it touched stay in a backlog, and each later write (the next report,
// a retry, flushBacklog) first writes those items from the scene as it stands then: full rows for
// items in the scene, deletion marks for the others. The saved flag is never written as true
// while the backlog holds anything.
class CommandSaver : public QObject
{
    Q_OBJECT

public:
    CommandSaver(CommandHandler& commandHandler, SceneSerializer& serializer, SaveLoadHandler& saveLoadHandler);
    ~CommandSaver() override;

    void saveCommand(const QList<BaseCommand*>& commands, CommandHandler::ExecuteType type);
    // Writes the last failed report again while the history stands where it failed.
    void retry();
    // Writes the backlog in a transaction of its own; the save and load workflow calls it before it
    // locks the database. Nothing to do is success.
    Result<EmptyResultType> flushBacklog();
    QList<qint64> backlog() const { return backlogIds; }
    QList<BaseCommand*> failedReport() const;

Q_SIGNALS:
    void saveFailed(Error error);

private:
    void buildWriters();
    void recordFailure(const QList<BaseCommand*>& commands, CommandHandler::ExecuteType type);
    void addToBacklog(const QList<BaseCommand*>& commands);
    Result<EmptyResultType> writeBacklog();

    CommandHandler& commandHandler;
    SceneSerializer& serializer;
    SaveLoadHandler& saveLoadHandler;
    // Guarded: the history may delete the commands of a failed report (a dropped redo tail) without
    // moving its cursor.
    QList<QPointer<BaseCommand>> failedCommands;
    CommandHandler::ExecuteType failedExecuteType = CommandHandler::Executed;
    QUuid failedCursorId;
    std::unordered_map<QString, std::unique_ptr<CommandWriter>> commandWriters;
    QList<qint64> backlogIds;
    QSet<qint64> backlogSet;
};
