/*
 * Creates folders with plain system calls and compares user ids, to keep one user's data apart
 * from the others'. The private variant makes the parents through the shared one, then creates and
 * checks the last folder itself. Relative paths are taken from the working directory.
 */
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

bool makeFolderPath(const QString& path, QString* errorText)
{
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    // The missing folders from the deepest that exists down: each one's own failure is the reason.
    QStringList missing;
    // Climbs towards the root until stat succeeds. With only /a present, /a/b/c collects /a/b/c
    // and then /a/b; prepending leaves /a/b first, the order mkdir needs.
    for (QString folder = clean;; folder = QDir::cleanPath(folder + QStringLiteral("/.."))) {
        struct stat info;
        if (::stat(QFile::encodeName(folder).constData(), &info) == 0)
            break;
        missing.prepend(folder);
        if (folder == QDir::rootPath())
            break;
    }
    for (const QString& folder : std::as_const(missing)) {
        // EEXIST is tolerated because another process may make the folder between the stat and
        // this call.
        if (::mkdir(QFile::encodeName(folder).constData(), 0777) != 0 && errno != EEXIST) {
            if (errorText)
                *errorText = QStringLiteral("cannot create %0: %1").arg(folder, errnoText(errno));
            return false;
        }
    }
    struct stat info;
    // Catches a plain file at the path, which the loops above let through; stat follows links, so
    // a link to a folder passes here.
    if (::stat(QFile::encodeName(clean).constData(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        if (errorText)
            *errorText = QStringLiteral("%0 is not a folder").arg(clean);
        return false;
    }
    return true;
}

bool makePrivateFolder(const QString& path, QString* errorText)
{
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    const QByteArray native = QFile::encodeName(clean);
    const QString parent = QDir::cleanPath(clean + QStringLiteral("/.."));
    if (parent != clean && !makeFolderPath(parent, errorText))
        return false;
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
    // A folder that already existed keeps its old mode through mkdir, so the mode is corrected
    // here: 0755 fails the comparison and becomes 0700.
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
    // The kernel supplies these ids, not the peer itself; a failed query counts as a different
    // user.
    if (::getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0
        || length != sizeof credentials)
        return false;
    return credentials.uid == ::geteuid();
}

} // namespace UserAccess
