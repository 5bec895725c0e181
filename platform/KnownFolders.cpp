/*
 * Takes the config and data folders from QStandardPaths, and works out the temporary folder itself
 * from TMPDIR. A TMPDIR value runs through checks in order, and the first that fails gives the
 * reason shown in a warning before the system folder is returned instead. The environment is read
 * again on each call, and only the value last warned about is kept between calls, under a mutex.
 */
#include "platform/KnownFolders.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <paths.h>
#include <sys/stat.h>
#include <unistd.h>

namespace KnownFolders {

QString roamingAppData()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString localAppData()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

namespace {

// Why the folder cannot hold temporary files; empty when it can.
QString unusableReason(const QString& folder)
{
    if (!QDir::isAbsolutePath(folder))
        return QStringLiteral("not an absolute path");
    const QByteArray native = QFile::encodeName(folder);
    struct stat info;
    if (::stat(native.constData(), &info) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    if (!S_ISDIR(info.st_mode))
        return QStringLiteral("not a folder");
    // Creating a file in a folder takes both write and search permission on it, so the two are
    // asked for together.
    if (::access(native.constData(), W_OK | X_OK) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    return QString();
}

} // namespace

QString temporary()
{
    // _PATH_TMP ends in a slash (/tmp/), which cleanPath drops on return.
    const QString systemFolder = QStringLiteral(_PATH_TMP);
    const QString named = qEnvironmentVariable("TMPDIR");
    if (named.isEmpty())
        return QDir::cleanPath(systemFolder);
    const QString reason = unusableReason(named);
    if (reason.isEmpty())
        return QDir::cleanPath(named);
    // Said once a value: the folder is asked for by every subsystem that makes temporary files.
    static QMutex mutex;
    // Holds the value last warned about, so a repeat stays quiet while a different unusable value
    // is reported again.
    static QString told;
    QMutexLocker locker(&mutex);
    if (told != named) {
        told = named;
        qWarning().noquote() << QStringLiteral("The temporary folder '%0' that TMPDIR names cannot be used (%1): "
                                               "using '%2' instead.")
                                    .arg(named, reason, QDir::cleanPath(systemFolder));
    }
    return QDir::cleanPath(systemFolder);
}

} // namespace KnownFolders
