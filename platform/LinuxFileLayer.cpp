#include "platform/LinuxFileLayer.h"

#include <QDebug>
#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString randomSuffix()
{
    static const char characters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString suffix = QStringLiteral(".");
    for (int i = 0; i < 6; ++i)
        suffix += QLatin1Char(characters[QRandomGenerator::global()->bounded(int(sizeof(characters) - 1))]);
    return suffix;
}

int openNoInterrupt(const QByteArray& path, int flags, mode_t mode)
{
    int fd;
    do {
        fd = ::open(path.constData(), flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Not a system error number: the name holds an entry that a move must not replace.
constexpr int notFileError = -2;

// What a move may put aside: the program's files are regular files, and a link is only a name
// that leads elsewhere. Folders, pipes, sockets and devices are the system's or another
// program's, whatever their name.
bool isReplaceable(const QByteArray& path)
{
    struct stat info;
    return ::lstat(path.constData(), &info) != 0 || S_ISREG(info.st_mode) || S_ISLNK(info.st_mode);
}

bool isUnsupportedFlag(int error)
{
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP;
}

// rename(2) puts the file in place in one step but replaces whatever holds the name. Where the
// file system knows renameat2's flags the name is never handed over unseen: a free name is taken
// only while it stays free, and a taken one trades places with the new file, after which what
// came out is looked at and, when it is not a file, put back.
int renameOver(const QString& from, const QString& to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    const auto plainRename = [&] {
        // The look and the rename are two steps here: a node that appears between them is lost.
        if (!isReplaceable(target))
            return notFileError;
        return ::rename(source.constData(), target.constData()) == 0 ? 0 : errno;
    };
    // Another process that keeps taking and freeing the name ends the loop after a few turns.
    constexpr int attempts = 8;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
            return 0;
        if (isUnsupportedFlag(errno))
            return plainRename();
        if (errno != EEXIST)
            return errno;
        if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_EXCHANGE) != 0) {
            if (errno == ENOENT)
                continue;
            if (isUnsupportedFlag(errno))
                return plainRename();
            return errno;
        }
        // The new file has the name now; the source's name holds what had it before.
        if (isReplaceable(source)) {
            if (::unlink(source.constData()) != 0)
                qWarning().noquote() << QStringLiteral("The replaced %1 stays behind as %2: %3")
                                            .arg(to, from, qt_error_string(errno));
            return 0;
        }
        if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_EXCHANGE) != 0) {
            qWarning().noquote() << QStringLiteral("%1 could not be put back in its place from %2: %3")
                                        .arg(to, from, qt_error_string(errno));
        }
        return notFileError;
    }
    return EBUSY;
}

// Copies the whole source into the empty target by reading and writing, for file systems whose
// kernel copy does not reach the other.
int copyByReading(int fromFd, int toFd)
{
    if (::lseek(fromFd, 0, SEEK_SET) < 0 || ::lseek(toFd, 0, SEEK_SET) < 0 || ::ftruncate(toFd, 0) != 0)
        return errno;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fromFd, buffer, sizeof buffer);
        if (n == 0)
            return 0;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        ssize_t written = 0;
        while (written < n) {
            const ssize_t step = ::write(toFd, buffer + written, size_t(n - written));
            if (step < 0) {
                if (errno == EINTR)
                    continue;
                return errno;
            }
            written += step;
        }
    }
}

} // namespace

int LinuxFileLayer::createExclusive(const QString& path, unsigned mode, QString* createdPath, int* error)
{
    // O_EXCL refuses any existing entry, a planted symbolic link included.
    const int flags = O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    const int fd = openNoInterrupt(QFile::encodeName(path), flags, mode_t(mode));
    if (fd < 0) {
        if (error)
            *error = errno;
        return -1;
    }
    if (createdPath)
        *createdPath = path;
    return fd;
}

int LinuxFileLayer::openExisting(const QString& path, int* error)
{
    const int fd = openNoInterrupt(QFile::encodeName(path), O_RDWR | O_NOFOLLOW | O_CLOEXEC, 0);
    if (fd < 0) {
        if (error)
            *error = errno;
        return -1;
    }
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        if (error)
            *error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        return -1;
    }
    return fd;
}

void LinuxFileLayer::closeDescriptor(int fd)
{
    if (fd >= 0)
        ::close(fd);
}

int LinuxFileLayer::moveFile(const QString& from, const QString& to)
{
    return renameOver(from, to);
}

int LinuxFileLayer::moveFileAnywhere(const QString& from, const QString& to)
{
    const int moved = moveFile(from, to);
    if (moved != EXDEV)
        return moved;
    const int source = openNoInterrupt(QFile::encodeName(from), O_RDONLY | O_NOFOLLOW | O_CLOEXEC, 0);
    if (source < 0)
        return errno;
    int error = 0;
    QString copyPath;
    int copy = -1;
    for (int attempt = 0; attempt < 100 && copy < 0; ++attempt) {
        copy = createExclusive(to + randomSuffix(), 0600, &copyPath, &error);
        if (copy < 0 && error != EEXIST)
            break;
    }
    if (copy < 0) {
        ::close(source);
        return error;
    }
    error = copyData(source, copy);
    // Most pairs of file systems have no kernel copy between them; a full disk stays a failure.
    if (error == EXDEV || error == ENOSYS || error == EOPNOTSUPP || error == EINVAL)
        error = copyByReading(source, copy);
    if (error == 0)
        error = copyPermissions(copy, from);
    if (error == 0)
        error = syncFile(copy);
    closeDescriptor(copy);
    ::close(source);
    if (error == 0)
        error = moveFile(copyPath, to);
    if (error != 0) {
        ::unlink(QFile::encodeName(copyPath).constData());
        return error;
    }
    // The destination holds the data now; a source that stays behind is only a leftover.
    ::unlink(QFile::encodeName(from).constData());
    return 0;
}

int LinuxFileLayer::nameLengthLimit(const QString& folder) const
{
    const long limit = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    return limit > 0 && limit < 65536 ? int(limit) : NAME_MAX;
}

bool LinuxFileLayer::isWritable(const QString& path) const
{
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
}

int LinuxFileLayer::syncFile(int fd)
{
    int result;
    do {
        result = ::fsync(fd);
    } while (result != 0 && errno == EINTR);
    return result == 0 ? 0 : errno;
}

int LinuxFileLayer::syncFolder(const QString& folder)
{
    const int fd = openNoInterrupt(QFile::encodeName(folder), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0)
        return errno;
    const int result = syncFile(fd);
    ::close(fd);
    return result;
}

int LinuxFileLayer::copyData(int fromFd, int toFd)
{
    // Large requests: the system splits them as it likes and reports what it did.
    constexpr size_t chunk = size_t(1) << 30;
    for (;;) {
        const ssize_t copied = ::copy_file_range(fromFd, nullptr, toFd, nullptr, chunk, 0);
        if (copied > 0)
            continue;
        if (copied == 0)
            return 0;
        if (errno != EINTR)
            return errno;
    }
}

int LinuxFileLayer::copyDataUpTo(int fromFd, int toFd, qint64 length, qint64* copied)
{
    qint64 done = 0;
    int error = 0;
    while (done < length) {
        const ssize_t step = ::copy_file_range(fromFd, nullptr, toFd, nullptr, size_t(length - done), 0);
        if (step > 0) {
            done += step;
            continue;
        }
        if (step == 0)
            break;
        if (errno != EINTR) {
            error = errno;
            break;
        }
    }
    if (copied)
        *copied = done;
    return error;
}

int LinuxFileLayer::copyPermissions(int fd, const QString& fromPath)
{
    struct stat info;
    if (::stat(QFile::encodeName(fromPath).constData(), &info) != 0)
        return errno;
    return setPermissions(fd, unsigned(info.st_mode & 07777));
}

int LinuxFileLayer::setPermissions(int fd, unsigned mode)
{
    return ::fchmod(fd, mode_t(mode)) == 0 ? 0 : errno;
}

bool LinuxFileLayer::isRetriable(int error) const
{
    // The counterparts of a file briefly held by another process or a network share that is
    // briefly away.
    switch (error) {
    case EINTR:
    case EAGAIN:
    case EBUSY:
    case ETXTBSY:
    case ETIMEDOUT:
    case ENETUNREACH:
    case ENETDOWN:
    case ESTALE:
        return true;
    default:
        return false;
    }
}

bool LinuxFileLayer::isExisting(int error) const
{
    return error == EEXIST;
}

bool LinuxFileLayer::isNotFile(int error) const
{
    return error == notFileError;
}

bool LinuxFileLayer::isSyncUnsupported(int error) const
{
    return error == EINVAL || error == ENOTSUP || error == ENOSYS;
}

QString LinuxFileLayer::errorText(int error) const
{
    if (error == notFileError)
        return QStringLiteral("Not a regular file");
    return qt_error_string(error);
}
