#include "platform/UserAccess.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace UserAccess {

namespace {

QString errnoText(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

} // namespace

quint32 currentUserId()
{
    return quint32(::geteuid());
}

bool makePrivateFolder(const QString& path, QString* errorText)
{
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    const QByteArray native = QFile::encodeName(clean);
    const QString parent = QDir::cleanPath(clean + QStringLiteral("/.."));
    if (parent != clean && !QDir().mkpath(parent)) {
        if (errorText)
            *errorText = QStringLiteral("cannot create %0").arg(parent);
        return false;
    }
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) {
        if (errorText)
            *errorText = errnoText(errno);
        return false;
    }
    // Checked on the entry itself: a link planted under the name leads somewhere else.
    struct stat info;
    if (::lstat(native.constData(), &info) != 0) {
        if (errorText)
            *errorText = errnoText(errno);
        return false;
    }
    if (!S_ISDIR(info.st_mode)) {
        if (errorText)
            *errorText = QStringLiteral("not a folder");
        return false;
    }
    if (info.st_uid != ::geteuid()) {
        if (errorText)
            *errorText = QStringLiteral("owned by another user");
        return false;
    }
    if ((info.st_mode & 07777) != 0700 && ::chmod(native.constData(), 0700) != 0) {
        if (errorText)
            *errorText = errnoText(errno);
        return false;
    }
    return true;
}

bool isPeerSameUser(qintptr socketDescriptor)
{
    struct ucred credentials;
    socklen_t length = sizeof credentials;
    if (::getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0
        || length != sizeof credentials)
        return false;
    return credentials.uid == ::geteuid();
}

} // namespace UserAccess
