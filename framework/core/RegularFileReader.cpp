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

namespace {

struct OpenedFile
{
    int fd = -1;
    qint64 size = 0;
    Error error;
    ~OpenedFile()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// Opens the path for reading when it names a regular file that is what its size says.
void openRegular(const QString& path, OpenedFile& file)
{
    // Not blocking: opening a pipe for reading would otherwise wait for a writer.
    file.fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (file.fd < 0) {
        file.error = systemError(errno, path);
        return;
    }
    struct stat status {};
    if (::fstat(file.fd, &status) != 0) {
        file.error = systemError(errno, path);
        return;
    }
    if (!S_ISREG(status.st_mode)) {
        file.error = RegularFileReader::notRegularFile(path);
        return;
    }
    file.size = status.st_size;
    // A system file reports no size whatever it yields: a small read tells it from an empty
    // file. Some take only whole records (eight bytes in /proc/self/pagemap) and refuse a shorter
    // read; an empty file refuses none.
    if (file.size == 0) {
        char probe[64];
        ssize_t count = 0;
        do {
            count = ::pread(file.fd, probe, sizeof probe, 0);
        } while (count < 0 && errno == EINTR);
        if (count != 0)
            file.error = RegularFileReader::notRegularFile(path);
    }
}

} // namespace

bool RegularFileReader::isRegularFile(const QString& path)
{
    struct stat status {};
    const QByteArray name = QFile::encodeName(path);
    if (::stat(name.constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    if (status.st_size > 0)
        return true;
    OpenedFile file;
    openRegular(path, file);
    return file.fd < 0 || !file.error.isSet();
}

Result<QByteArray> RegularFileReader::read(const QString& path, qint64 limit)
{
    OpenedFile file;
    openRegular(path, file);
    if (file.error.isSet())
        return file.error;
    const qint64 size = file.size;
    if (size > limit)
        return readError(QCoreApplication::translate("RegularFileReader", "The file is too large (%0 bytes).")
                             .arg(size),
                         path);

    // The size at opening bounds the read: a file that grows meanwhile is read as it was.
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    qint64 done = 0;
    while (done < size) {
        const ssize_t count = ::read(file.fd, bytes.data() + done, size_t(size - done));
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
