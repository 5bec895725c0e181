#include "transfer/CleanupJobRunner.h"

#include "transfer/LocalServer.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

CleanupJobRunner::CleanupJobRunner(const QString& serverKey, const QStringList& entries, const QString& pathPrefix)
    : serverKey(serverKey)
    , entries(entries)
    , pathPrefix(pathPrefix)
{
}

void CleanupJobRunner::run()
{
    if (LocalServer::sendCommandTo(serverKey, QStringLiteral("ping"), QByteArray(), 30000))
        return;

    // An instance that cannot be reached may still run (a server that failed to listen, another
    // socket folder): a lock file that its owner still holds keeps everything.
    const QString lockPath = pathPrefix + serverKey + QStringLiteral(".lock");
    const QFileInfo lockInfo(lockPath);
    if (lockInfo.exists() && !lockInfo.isSymLink()) {
        QLockFile lock(lockPath);
        if (!lock.tryLock(0))
            return;
        lock.unlock();
    }
    QFile::remove(lockPath);
    LocalServer::removeStaleSocket(serverKey);

    for (const QString& name : std::as_const(entries)) {
        qDebug() << "Cleaning up stale data from previous run:" << name;
        const QString path = pathPrefix + name;
        const QFileInfo info(path);
        // A link goes, never what it leads to.
        if (info.isDir() && !info.isSymLink())
            QDir(path).removeRecursively();
        else
            QFile::remove(path);
    }
}
