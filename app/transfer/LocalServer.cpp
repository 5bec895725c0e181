#include "transfer/LocalServer.h"

#include "core/Setting.h"
#include "platform/KnownFolders.h"
#include "platform/UserAccess.h"
#include "transfer/CleanupJobRunner.h"
#include "transfer/LocalCommandHandler.h"
#include "transfer/LocalMessageUtils.h"
#include "transfer/SocketMonitor.h"

#include <QDataStream>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QUuid>
#include <QtEndian>

#include <algorithm>
#include <chrono>
#include <sys/un.h>

namespace {

QString systemTempFolderName()
{
    // The system temporary folder is shared by all users: the user's own root carries the id.
    return QStringLiteral("Brimlow-%0").arg(UserAccess::currentUserId());
}

// A private folder of a fresh name, for when the usual one is taken by someone else.
QString makeFreshPrivateFolder(const QString& nameBase, const QString& base = KnownFolders::temporary())
{
    QTemporaryDir dir(base + QLatin1Char('/') + nameBase + QStringLiteral("-XXXXXX"));
    if (!dir.isValid())
        return QString();
    dir.setAutoRemove(false);
    return dir.path();
}

// Newest first. Each entry's time is read once before sorting: other instances create and remove
// entries in this folder all the time, and a sort that reads times while it compares sees them
// change under it, which its ordering cannot survive.
QStringList listEntries(const QString& root, const QStringList& nameFilters, QDir::Filters filters)
{
    QDir dir(root);
    const QFileInfoList entries =
        dir.entryInfoList(nameFilters, filters | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Unsorted);
    QList<QPair<qint64, QString>> timed;
    timed.reserve(entries.size());
    for (const QFileInfo& entry : entries)
        timed.append({ entry.lastModified().toMSecsSinceEpoch(), entry.fileName() });
    std::stable_sort(timed.begin(), timed.end(),
                     [](const QPair<qint64, QString>& a, const QPair<qint64, QString>& b) { return a.first > b.first; });
    QStringList names;
    names.reserve(timed.size());
    for (const auto& entry : std::as_const(timed))
        names.append(entry.second);
    return names;
}

} // namespace

LocalServer::LocalServer(QThreadPool& workerPool, LockTaking lockTaking)
    : QObject(nullptr)
    , frameBudget(localPendingFramesBudget)
    , workerPool(workerPool)
{
    key = QUuid::createUuid().toString(QUuid::Id128);

    // Read here before the window's own setting of the key exists: the check of a folder goes with
    // this first reading, or a relative name would make the folder under the working folder.
    tempDirectorySetting = std::make_unique<Setting>(QStringLiteral("TemporaryDirectory"), QString(), 2, 1,
                                                     QStringLiteral("General Settings"),
                                                     QVariantMap { { QStringLiteral("folder"), true } });
    const QString base = tempDirectorySetting->stringValue();
    if (!setupTempDirectory(base, QStringLiteral("Brimlow"))
        && !setupTempDirectory(KnownFolders::temporary(), systemTempFolderName())) {
        const QString fresh = makeFreshPrivateFolder(systemTempFolderName());
        if (!fresh.isEmpty()) {
            qWarning().noquote() << QStringLiteral("Using the temporary directory '%0' of this run only.").arg(fresh);
            tempPath = fresh;
        }
    }

    lockFile = std::make_unique<QLockFile>(tempPath + QLatin1Char('/') + key + QStringLiteral(".lock"));
    auto promise = std::make_shared<std::promise<bool>>();
    lockTaken = promise->get_future().share();
    const auto takeLock = [promise, lock = lockFile.get(), key = key] {
        const bool taken = lock->tryLock(0);
        if (!taken)
            qWarning() << "Failed to create lock file. This server key might already be in use:" << key;
        promise->set_value(taken);
    };
    // The destructor drains the workers before the lock goes.
    if (lockTaking == LockTaking::OnWorker)
        workerPool.start(takeLock);
    else
        takeLock();

    server = new QLocalServer;
    // Runs on the connection thread, where the server goes below.
    connect(server, &QLocalServer::newConnection, server, [this]() { onNewConnection(); });
    const QString name = socketPath(key);
    if (!QLocalServer::removeServer(name))
        qWarning() << "Failed to remove previous Brimlow local server.";
    if (!server->listen(name))
        qWarning().noquote() << QStringLiteral("Failed to start Brimlow local server: ") + server->errorString();
    connectionThread.setObjectName(QStringLiteral("Brimlow Local Server"));
    connectionThread.start();
    // Its socket notifier moves with it.
    server->moveToThread(&connectionThread);
}

bool LocalServer::waitForLock(int msecs) const
{
    if (msecs >= 0 && lockTaken.wait_for(std::chrono::milliseconds(msecs)) != std::future_status::ready)
        return false;
    return lockTaken.get();
}

LocalServer::~LocalServer()
{
    // A command registered with the server itself as context must not outlive the registry.
    QObject::disconnect(this, &QObject::destroyed, this, nullptr);
    workerPool.waitForDone(-1);
    // The server and the connections' monitors go on their thread as it ends; the program has
    // ended, so no exchange failed.
    server->deleteLater();
    connectionThread.quit();
    connectionThread.wait();
}

bool LocalServer::setupTempDirectory(const QString& base, const QString& folderName)
{
    if (base.isEmpty())
        return false;
    const QDir dir(base + QLatin1Char('/') + folderName);
    tempPath = dir.absolutePath();
    qInfo() << "Setting up temporary directory at:" << tempPath;
    // Only a real folder of this user's own, closed to everyone else, holds the instance's files.
    QString reason;
    if (!UserAccess::makePrivateFolder(tempPath, &reason)) {
        qWarning().noquote() << QStringLiteral("Failed to create temporary directory '%0': %1").arg(tempPath, reason);
        return false;
    }
    return true;
}

QString LocalServer::socketFolder()
{
    static const QString folder = chooseSocketFolder(qEnvironmentVariable("XDG_RUNTIME_DIR"), KnownFolders::temporary());
    return folder;
}

qsizetype LocalServer::maxSocketPathLength()
{
    // The address's room less its closing zero, and less the leading zero of an abstract name,
    // which Qt keeps room for on Linux whatever the name.
    return qsizetype(sizeof(sockaddr_un::sun_path)) - 2;
}

QString LocalServer::chooseSocketFolder(const QString& runtimeFolder, const QString& temporaryFolder)
{
    // Every instance's key is a UUID of 32 hexadecimal digits.
    const auto socketsFit = [](const QString& folder) {
        return QFile::encodeName(folder).size() + 1 + 32 <= maxSocketPathLength();
    };
    if (!runtimeFolder.isEmpty() && QDir::isAbsolutePath(runtimeFolder)) {
        const QString candidate = QDir::cleanPath(runtimeFolder + QStringLiteral("/Brimlow"));
        if (socketsFit(candidate) && UserAccess::makePrivateFolder(candidate))
            return candidate;
    }
    // Every instance of the user comes to the same folder, also when the temporary folder's path
    // is too long for a socket's.
    const QString systemTemporary = QStringLiteral("/tmp");
    QStringList bases{temporaryFolder};
    if (QDir::cleanPath(temporaryFolder) != systemTemporary)
        bases.append(systemTemporary);
    for (const QString& base : std::as_const(bases)) {
        const QString shared = QDir::cleanPath(base + QLatin1Char('/') + systemTempFolderName());
        if (socketsFit(shared) && UserAccess::makePrivateFolder(shared))
            return shared;
    }
    // Nobody else can reach this instance then, but neither can anyone listen in.
    for (const QString& base : std::as_const(bases)) {
        const QString fresh = makeFreshPrivateFolder(systemTempFolderName(), base);
        if (!fresh.isEmpty() && socketsFit(fresh))
            return fresh;
        if (!fresh.isEmpty())
            QDir(fresh).removeRecursively();
    }
    return QString();
}

QString LocalServer::socketPath(const QString& serverKey)
{
    return socketFolder() + QLatin1Char('/') + serverKey;
}

void LocalServer::removeStaleSocket(const QString& serverKey)
{
    if (serverKey.isEmpty() || serverKey.contains(QLatin1Char('/')))
        return;
    const QString path = socketPath(serverKey);
    const QFileInfo info(path);
    if (!info.isDir() || info.isSymLink())
        QFile::remove(path);
}

QStringList LocalServer::otherServerKeys()
{
    QMutexLocker locker(&mutex);
    QStringList keys;
    const QStringList locks = listEntries(tempPath, { QStringLiteral("*.lock") }, QDir::Files);
    for (const QString& name : locks) {
        const QString base = QFileInfo(name).baseName();
        if (base != key)
            keys.append(base);
    }
    return keys;
}

int LocalServer::otherInstanceCount()
{
    QMutexLocker locker(&mutex);
    return int(otherServerKeys().size());
}

void LocalServer::registerTempResource(const QString& name, int keep)
{
    QMutexLocker locker(&mutex);
    tempResources.insert(name, keep);
}

QString LocalServer::getTempFolder(const QString& resource) const
{
    QMutexLocker locker(&mutex);
    if (!tempResources.contains(resource))
        qWarning() << "Getting temp folder for unregistered resource, it will not be cleaned up properly! Use "
                      "registerTempResource to declare it.";
    return tempPath + QLatin1Char('/') + key + QLatin1Char('_') + resource;
}

QHash<QString, int> LocalServer::registeredTempResources() const
{
    QMutexLocker locker(&mutex);
    return tempResources;
}

void LocalServer::cleanupStaleData()
{
    QMutexLocker locker(&mutex);
    QStringList keys = otherServerKeys();
    const QStringList names = listEntries(tempPath, {}, QDir::Files | QDir::Dirs);
    for (const QString& name : names) {
        const QStringList parts = QFileInfo(name).baseName().split(QLatin1Char('_'));
        if (parts.size() < 2)
            continue;
        const QString& other = parts.first();
        if (other != key && !keys.contains(other))
            keys.append(other);
    }
    for (const QString& other : std::as_const(keys))
        cleanupServerData(other, names);
}

void LocalServer::cleanupServerData(const QString& otherKey)
{
    QMutexLocker locker(&mutex);
    cleanupServerData(otherKey, listEntries(tempPath, {}, QDir::Files | QDir::Dirs));
}

void LocalServer::cleanupServerData(const QString& otherKey, const QStringList& names)
{
    QMutexLocker locker(&mutex);
    // Compiled once per run rather than once per entry.
    QList<QPair<QRegularExpression, int>> patterns;
    for (auto it = tempResources.cbegin(); it != tempResources.cend(); ++it)
        patterns.append({ QRegularExpression(it.key()), it.value() });

    QStringList remove;
    // The key is taken literally: a name made of pattern characters must not reach other
    // instances' entries.
    const QString prefix = otherKey + QLatin1Char('_');
    for (const QString& name : names) {
        if (!name.startsWith(prefix))
            continue;
        const QStringList parts = name.split(QLatin1Char('_'));
        if (parts.size() < 2)
            continue;
        QString resource = parts.at(1);
        int keep = -1;
        auto exact = tempResources.constFind(resource);
        if (exact != tempResources.cend()) {
            keep = exact.value();
        } else {
            // Several registrations may fit one name; one that keeps its entries wins.
            for (const auto& [pattern, flag] : std::as_const(patterns)) {
                if (resource.endsWith(pattern.pattern()) || pattern.match(resource).hasMatch())
                    keep = keep < 0 ? flag : (keep != 0 ? keep : flag);
            }
            if (keep < 0) {
                QStringList pieces = resource.split(QLatin1Char('.'));
                pieces.removeLast();
                resource = pieces.join(QLatin1Char('.'));
                keep = tempResources.value(resource, -1);
            }
        }
        if (keep == 0)
            remove.append(name);
    }
    workerPool.start(new CleanupJobRunner(otherKey, remove, tempPath + QLatin1Char('/')), 0);
}

void LocalServer::registerCommand(const QString& name, QObject* context, CommandFunction function)
{
    {
        QMutexLocker locker(&commandsMutex);
        commands.insert(name, CommandEntry { std::move(function), context });
    }
    connect(
        context, &QObject::destroyed, this,
        [this, name, context]() {
            QMutexLocker locker(&commandsMutex);
            // A later registration of the name under another context stays.
            auto it = commands.find(name);
            if (it != commands.end() && it->context == context)
                commands.erase(it);
        },
        Qt::DirectConnection);
}

bool LocalServer::sendCommandTo(const QString& serverKey, const QString& command, const QByteArray& data,
                                int timeout, ReplyFunction replyFunction)
{
    qDebug() << "Sending command" << command << "to" << serverKey;
    QLocalSocket socket;
    // The reply is a small frame: more than that is not taken in.
    socket.setReadBufferSize(qint64(localRequestFrameLimit) + 4);
    socket.connectToServer(socketPath(serverKey), QIODevice::ReadWrite);
    if (!socket.waitForConnected(timeout))
        return false;

    const QByteArray frame = frameLocalMessage(localRequestPayload(command, data));
    const qint64 written = socket.write(frame);
    while (written < 0 || socket.bytesToWrite() > 0) {
        if (written < 0 || socket.state() != QLocalSocket::ConnectedState || !socket.waitForBytesWritten(timeout)) {
            qWarning() << "Failed to write data to socket: Command:" << command << "Data:" << data
                       << "Error:" << socket.errorString();
            return true;
        }
    }

    if (replyFunction) {
        socket.waitForReadyRead(timeout);
        quint32 length = 0;
        if (socket.bytesAvailable() >= 4) {
            char header[4];
            socket.read(header, 4);
            length = qFromBigEndian<quint32>(header);
        }
        const qint64 available = socket.bytesAvailable();
        if (length != 0 && length <= localRequestFrameLimit && available == qint64(length)) {
            replyFunction(socket.read(length));
        } else {
            const QString received = length == 0
                ? QStringLiteral("nothing")
                : QStringLiteral("incorrect size (%0 expected, received %1)").arg(length).arg(available);
            qWarning().noquote() << QStringLiteral("Expected response data from other instance for '") + command
                    + QStringLiteral("' but received ") + received;
        }
        socket.disconnectFromServer();
    }

    if (socket.state() != QLocalSocket::UnconnectedState && !socket.waitForDisconnected(timeout))
        qWarning() << "Error encountered while waiting for disconnect: Command:" << command << "Data:" << data
                   << "Error:" << socket.errorString();
    return true;
}

bool LocalServer::sendCommand(const QString& command, const QByteArray& data, int timeout, bool toAll,
                              ReplyFunction replyFunction)
{
    QMutexLocker locker(&mutex);
    bool any = false;
    const QStringList keys = otherServerKeys();
    for (const QString& other : keys) {
        if (sendCommandTo(other, command, data, timeout, replyFunction)) {
            if (!toAll)
                return true;
            any = true;
        }
    }
    return any;
}

bool LocalServer::sendCommandToServer(const QString& serverKey, const QString& command, const QByteArray& data,
                                      int timeout, ReplyFunction replyFunction)
{
    QMutexLocker locker(&mutex);
    if (!otherServerKeys().contains(serverKey))
        return false;
    return sendCommandTo(serverKey, command, data, timeout, std::move(replyFunction));
}

void LocalServer::sendCommandAsync(const QString& serverKey, const QString& command, const QByteArray& data,
                                   QObject* context, CommandFunction replyFunction)
{
    QMutexLocker locker(&mutex);
    if (!otherServerKeys().contains(serverKey)) {
        replyFunction(QByteArray(), nullptr);
        return;
    }
    qDebug() << "Sending async command " << command << "to" << serverKey;
    auto* socket = new QLocalSocket(context);
    auto* monitor = new SocketMonitor(context, socket);
    connect(monitor, &SocketMonitor::finishedReading, context,
            [monitor, context, replyFunction](const QByteArray& readData, bool, const LocalFrameBudget::Hold&) {
                auto* handler = new LocalCommandHandler(context, replyFunction, monitor);
                QObject::disconnect(monitor, nullptr, context, nullptr);
                handler->callback(readData, handler);
            });
    monitor->write(localRequestPayload(command, data));
    socket->connectToServer(socketPath(serverKey), QIODevice::ReadWrite);
}

void LocalServer::onNewConnection()
{
    while (QLocalSocket* socket = server->nextPendingConnection()) {
        // The socket folder is the user's own; a peer of another user is not served all the same.
        if (!UserAccess::isPeerSameUser(socket->socketDescriptor())) {
            qWarning() << "Refused a connection from another user.";
            socket->abort();
            socket->deleteLater();
            continue;
        }
        if (openConnections >= localMaxConnections) {
            // Said once a flood, not once a connection.
            if (!std::exchange(connectionRefusalReported, true))
                qWarning().noquote() << QStringLiteral("Refused connections from other instances: %0 are open already.")
                                            .arg(openConnections);
            socket->abort();
            socket->deleteLater();
            continue;
        }
        ++openConnections;
        auto* monitor = new SocketMonitor(server, socket, frameBudget);
        connect(monitor, &QObject::destroyed, server, [this]() {
            if (--openConnections == 0)
                connectionRefusalReported = false;
        });
        connect(monitor, &SocketMonitor::finishedReading, server,
                [this, monitor](const QByteArray& data, bool success, const LocalFrameBudget::Hold& hold) {
                    onFirstFrame(monitor, data, success, hold);
                });
    }
}

void LocalServer::onFirstFrame(SocketMonitor* monitor, const QByteArray& data, bool success,
                               const LocalFrameBudget::Hold& hold)
{
    QString command;
    QByteArray commandData;
    if (success && readLocalRequest(data, &command, &commandData)) {
        qDebug() << "Received command:" << command;
        bool registered = false;
        {
            QMutexLocker locker(&commandsMutex);
            registered = commands.contains(command);
        }
        if (registered) {
            // Made here, where the monitor surely lives, and handed to the thread of the commands'
            // handlers; the monitor reaches it by queued calls from now on.
            auto* handler = new LocalCommandHandler(nullptr, {}, monitor);
            QObject::disconnect(monitor, &SocketMonitor::finishedReading, server, nullptr);
            handler->moveToThread(thread());
            // The request's data keeps the frame's share of the budget until its command has it.
            QMetaObject::invokeMethod(
                this,
                [this, handler, command, commandData, hold]() { deliverRequest(handler, command, commandData, hold); },
                Qt::QueuedConnection);
            return;
        }
    }
    monitor->close();
}

void LocalServer::deliverRequest(LocalCommandHandler* handler, const QString& command, const QByteArray& commandData,
                                 const LocalFrameBudget::Hold& hold)
{
    handler->setParent(this);
    CommandEntry entry;
    {
        QMutexLocker locker(&commandsMutex);
        entry = commands.value(command);
    }
    // Its context went while the request was on its way.
    if (!entry.context) {
        handler->finish();
        return;
    }
    handler->callback = std::move(entry.function);
    // Outside the lock: the connection thread looks up the next requests meanwhile, whatever a
    // command does or waits for.
    QMetaObject::invokeMethod(
        entry.context, [handler, commandData, hold]() { handler->callback(commandData, handler); },
        Qt::AutoConnection);
}

#include "moc_LocalServer.cpp"
