#include "files/BackgroundChecksum.h"

#include "core/ErrorCodes.h"
#include "core/ResumableMd5.h"

#include <QFileDevice>
#include <QFileInfo>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <memory>
#include <unistd.h>

namespace {

constexpr qsizetype checksumBlockSize = 1 << 20;

} // namespace

BackgroundChecksum::BackgroundChecksum(QFileDevice* file, qint64 offset)
    : m_path(QFileInfo(file->fileName()).absoluteFilePath())
{
    const int handle = file->handle();
    m_thread.reset(QThread::create([this, handle, offset]() { run(handle, offset); }));
    m_thread->setObjectName(QStringLiteral("Checksum"));
    m_thread->start(QThread::IdlePriority);
}

BackgroundChecksum::~BackgroundChecksum()
{
    stop();
    m_thread->wait();
}

void BackgroundChecksum::stop()
{
    m_stop = true;
}

Result<QString> BackgroundChecksum::result()
{
    m_thread->wait();
    if (m_error.isSet())
        return m_error;
    return m_digest;
}

void BackgroundChecksum::run(int handle, qint64 offset)
{
    if (handle < 0) {
        m_error = Error(ErrorCodes::filerr, QList<QVariant> { QString::fromLocal8Bit(std::strerror(EBADF)), m_path });
        return;
    }
    ResumableMd5 md5;
    const std::unique_ptr<char[]> block(new char[checksumBlockSize]);
    qint64 position = offset;
    while (!m_stop.load(std::memory_order_relaxed)) {
        const ssize_t count = ::pread(handle, block.get(), checksumBlockSize, off_t(position));
        if (count < 0) {
            if (errno == EINTR)
                continue;
            m_error = Error(ErrorCodes::filerr, QList<QVariant> { QString::fromLocal8Bit(std::strerror(errno)), m_path });
            return;
        }
        if (count == 0) {
            m_digest = md5.hexResult();
            return;
        }
        md5.addData(QByteArrayView(block.get(), count));
        position += count;
    }
}
