#pragma once

#include "core/TempResourceRegistry.h"
#include "transfer/LocalFrameBudget.h"

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThread>

#include <functional>
#include <future>
#include <memory>

class LocalCommandHandler;
class QLocalServer;
class QLockFile;
class QThreadPool;
class Setting;

// The running instance's server: a new key per run, a lock file that announces the instance in
// the temporary root, the registry of named temporary resources in that root, and named commands
// exchanged with the other instances of the same user. Connections from other instances are read
// on a thread of their own; the commands get whole requests and frames, within one budget.
class LocalServer : public QObject, public TempResourceRegistry
{
    Q_OBJECT

public:
    using CommandFunction = std::function<void(QByteArray, LocalCommandHandler*)>;
    using ReplyFunction = std::function<void(QByteArray)>;

    struct CommandEntry
    {
        CommandFunction function;
        QObject* context = nullptr;
    };

    // Taking the lock file writes it through to the disk: the program's start takes it on a
    // worker, which the window need not wait for.
    enum class LockTaking { AtOnce, OnWorker };

    explicit LocalServer(QThreadPool& workerPool, LockTaking lockTaking = LockTaking::AtOnce);
    ~LocalServer() override;

    QString serverKey() const { return key; }
    // Whether this instance holds the lock file that tells other instances it lives; waits up to
    // the time given (-1: as long as it takes) when the lock is still being taken on a worker.
    bool waitForLock(int msecs = -1) const;
    QString tempDirectory() const { return tempPath; }

    // The keys of the other instances that left a lock file, newest first, running or not.
    QStringList otherServerKeys();
    int otherInstanceCount();

    void registerTempResource(const QString& name, int keep) override;
    QString getTempFolder(const QString& resource) const override;
    QHash<QString, int> registeredTempResources() const;

    // Queues the removal of what dead instances left in the temporary root.
    void cleanupStaleData();
    void cleanupServerData(const QString& otherKey);

    void registerCommand(const QString& name, QObject* context, CommandFunction function);
    // Blocking sends. True once a connection was made, whatever followed.
    static bool sendCommandTo(const QString& serverKey, const QString& command, const QByteArray& data, int timeout,
                              ReplyFunction replyFunction = {});
    bool sendCommand(const QString& command, const QByteArray& data, int timeout, bool toAll,
                     ReplyFunction replyFunction = {});
    bool sendCommandToServer(const QString& serverKey, const QString& command, const QByteArray& data, int timeout,
                             ReplyFunction replyFunction = {});
    // Returns at once; the reply function runs in the context's thread with the first frame of the
    // answer, or with an empty array when there is none.
    void sendCommandAsync(const QString& serverKey, const QString& command, const QByteArray& data, QObject* context,
                          CommandFunction replyFunction);

    // The per-user folder that holds the instances' sockets, and the socket of a key in it.
    static QString socketFolder();
    // The socket folder for these runtime and temporary folders: the first one of the user's own
    // whose sockets fit the system's limit on a socket's path; a shorter one under /tmp when
    // neither does.
    static QString chooseSocketFolder(const QString& runtimeFolder, const QString& temporaryFolder);
    // The longest path of a socket, in bytes.
    static qsizetype maxSocketPathLength();
    static QString socketPath(const QString& serverKey);
    // Removes the socket that an instance which is gone left behind.
    static void removeStaleSocket(const QString& serverKey);

private:
    // On the connection thread.
    void onNewConnection();
    void onFirstFrame(class SocketMonitor* monitor, const QByteArray& data, bool success,
                      const LocalFrameBudget::Hold& hold);
    // On this object's thread: hands a request read on the connection thread to its command.
    void deliverRequest(LocalCommandHandler* handler, const QString& command, const QByteArray& commandData,
                        const LocalFrameBudget::Hold& hold);
    bool setupTempDirectory(const QString& base, const QString& folderName);
    // With the temporary root listed once for all keys.
    void cleanupServerData(const QString& otherKey, const QStringList& names);

    QString tempPath;
    QString key;
    std::unique_ptr<QLockFile> lockFile;
    std::shared_future<bool> lockTaken;
    std::unique_ptr<Setting> tempDirectorySetting;
    // Reads the connections of other instances; the server and every monitor of an incoming
    // connection live on it.
    QThread connectionThread;
    QLocalServer* server = nullptr;
    LocalFrameBudget frameBudget;
    // Connection thread only.
    int openConnections = 0;
    bool connectionRefusalReported = false;
    QHash<QString, CommandEntry> commands;
    QHash<QString, int> tempResources;
    mutable QRecursiveMutex mutex;
    QMutex commandsMutex;
    QThreadPool& workerPool;
};
