#include "core/RegularFileReader.h"

#include "core/ErrorCodes.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

Error readError(const QString& reason, const QString& path)
{
    return Error(ErrorCodes::filerr, QList<QVariant> { reason, QFileInfo(path).absoluteFilePath() });
}

Error systemError(int number, const QString& path)
{
    return readError(QString::fromLocal8Bit(std::strerror(number)), path);
}

} // namespace

Error RegularFileReader::notRegularFile(const QString& path)
{
    return readError(QCoreApplication::translate("RegularFileReader", "Not a regular file."), path);
}

Result<QByteArray> RegularFileReader::read(const QString& path, qint64 limit)
{
    // Not blocking: opening a pipe for reading would otherwise wait for a writer.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return systemError(errno, path);
    struct Closer
    {
        int fd;
        ~Closer() { ::close(fd); }
    } closer { fd };

    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return systemError(errno, path);
    if (!S_ISREG(status.st_mode))
        return notRegularFile(path);
    const qint64 size = status.st_size;
    if (size > limit)
        return readError(QCoreApplication::translate("RegularFileReader", "The file is too large (%0 bytes).")
                             .arg(size),
                         path);

    // The size at opening bounds the read: a file that grows meanwhile is read as it was.
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    qint64 done = 0;
    while (done < size) {
        const ssize_t count = ::read(fd, bytes.data() + done, size_t(size - done));
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return systemError(errno, path);
        }
        if (count == 0)
            break;
        done += count;
    }
    bytes.truncate(qsizetype(done));
    return bytes;
}
