/*
 * Computes an MD5 block by block in hashBlocks(), which both the thread and the caller of result()
 * can run, though never at once. result() asks the thread to hand over, waits for it to end and
 * goes on from the position and MD5 state it left. Without a thread, feed() advances that same
 * state and result() reads the rest. The plain members have no lock: waiting for the thread is
 * what orders their use.
 */
#include "files/BackgroundChecksum.h"

#include "core/ErrorCodes.h"

#include <QFileDevice>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

constexpr qsizetype checksumBlockSize = 1 << 20;

std::atomic<BackgroundChecksum::Pace> checksumPace { BackgroundChecksum::Pace::Free };

} // namespace

void BackgroundChecksum::setPace(Pace pace)
{
    checksumPace = pace;
}

BackgroundChecksum::BackgroundChecksum(QFileDevice* file, qint64 offset, std::function<bool()> cancelled)
    : BackgroundChecksum(file, offset, std::move(cancelled), true)
{
}

BackgroundChecksum::BackgroundChecksum(QFileDevice* file, qint64 offset, std::function<bool()> cancelled,
                                       bool onThread)
    : m_handle(file->handle())
    , m_path(QFileInfo(file->fileName()).absoluteFilePath())
    , m_cancelled(std::move(cancelled))
    , m_position(offset)
    , m_end(file->size())
{
    if (!onThread)
        return;
    const Pace pace = checksumPace;
    m_thread.reset(QThread::create([this, pace]() {
        // Sleeps until stop() or result() sets the flag. If it is already set, wait() returns at
        // once, so an early notify is not lost.
        if (pace == Pace::HashLast)
            m_released.wait(false);
        m_finished = hashBlocks();
    }));
    m_thread->setObjectName(QStringLiteral("Checksum"));
    m_thread->start(QThread::IdlePriority);
    if (pace == Pace::HashFirst)
        m_thread->wait();
}

BackgroundChecksum::~BackgroundChecksum()
{
    // The thread works on this object's members, so it must have ended before they go.
    stop();
    if (m_thread)
        m_thread->wait();
}

Result<QString> BackgroundChecksum::hashHere(QFileDevice* file, qint64 offset, std::function<bool()> cancelled)
{
    BackgroundChecksum checksum(file, offset, std::move(cancelled), false);
    return checksum.result();
}

std::unique_ptr<BackgroundChecksum> BackgroundChecksum::fedBy(QFileDevice* file, qint64 offset,
                                                              std::function<bool()> cancelled)
{
    return std::unique_ptr<BackgroundChecksum>(new BackgroundChecksum(file, offset, std::move(cancelled), false));
}

void BackgroundChecksum::feed(qint64 offset, QByteArrayView bytes)
{
    // The thread's hash is its own while it runs.
    if (m_thread || m_finished || m_stopped || m_error.isSet())
        return;
    const qint64 end = std::min<qint64>(offset + bytes.size(), m_end);
    if (offset > m_position || end <= m_position)
        return;
    // With the hash at 100, 50 bytes from offset 80 end at 130: the first 20 are skipped and 30
    // are hashed. Bytes from offset 120 would leave a gap and were turned away above.
    m_md5.addData(bytes.sliced(m_position - offset, end - m_position));
    m_position = end;
}

void BackgroundChecksum::stop()
{
    m_stopped = true;
    m_released = true;
    m_released.notify_all();
}

Result<QString> BackgroundChecksum::result()
{
    // Set before the release, so that a thread woken only now finds it and leaves the blocks to
    // the caller.
    m_handOver = true;
    m_released = true;
    m_released.notify_all();
    if (m_thread)
        m_thread->wait();
    if (!m_finished && !m_stopped)
        m_finished = hashBlocks();
    if (m_error.isSet())
        return m_error;
    return m_finished ? m_digest : QString();
}

bool BackgroundChecksum::hashBlocks()
{
    if (m_handle < 0) {
        m_error = Error(ErrorCodes::filerr, QList<QVariant> { QString::fromLocal8Bit(std::strerror(EBADF)), m_path });
        // A failure counts as finished, so result() reports the error instead of reading again.
        return true;
    }
    // The hand-over flag may end only the thread's loop: result() has already set it when the
    // caller runs this same loop.
    const bool onThread = QThread::currentThread() == m_thread.get();
    const std::unique_ptr<char[]> block(new char[checksumBlockSize]);
    while (!m_stopped.load(std::memory_order_relaxed) && !(onThread && m_handOver.load(std::memory_order_relaxed))) {
        if (m_cancelled && m_cancelled()) {
            m_stopped = true;
            break;
        }
        // Only as far as the size the file reported: a system file may yield data without end. A
        // read of nothing at the end still reports a descriptor that cannot be read.
        const qint64 want = std::max<qint64>(0, std::min<qint64>(checksumBlockSize, m_end - m_position));
        // A short read is fine, since the position advances by what came and the next round
        // continues there.
        const ssize_t count = ::pread(m_handle, block.get(), size_t(want), off_t(m_position));
        if (count < 0) {
            if (errno == EINTR)
                continue;
            m_error = Error(ErrorCodes::filerr, QList<QVariant> { QString::fromLocal8Bit(std::strerror(errno)), m_path });
            return true;
        }
        // Reached at m_end, where nothing is wanted, or earlier if the file has shrunk; the digest
        // then covers what was read.
        if (count == 0) {
            m_digest = m_md5.hexResult();
            return true;
        }
        m_md5.addData(QByteArrayView(block.get(), count));
        m_position += count;
    }
    // Stopped, cancelled or handed over: no digest yet, and only after a hand-over does result()
    // carry on.
    return false;
}
