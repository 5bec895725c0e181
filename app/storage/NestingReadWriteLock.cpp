/*
 * Locking waits on one condition until a predicate over the shared counts holds. Unlocking changes
 * those counts under the mutex and then wakes the waiters, each of which checks its own predicate
 * again. Holds are kept per thread id, so a lock must be released by the thread that took it.
 */
#include "storage/NestingReadWriteLock.h"

#include <QThread>

bool NestingReadWriteLock::readableBy(Qt::HANDLE self) const
{
    if (m_writer == self || m_readDepth.contains(self))
        return true;
    return !m_writer && !m_upgrader && m_waitingWriters == 0;
}

bool NestingReadWriteLock::writableBy(Qt::HANDLE self) const
{
    if (m_writer == self)
        return true;
    if (m_writer)
        return false;
    // The size counts threads, not nested reads: with A at depth 3 and B at depth 1 it is 2, more
    // than A's own 1, so A waits.
    const qsizetype ownReads = m_readDepth.contains(self) ? 1 : 0;
    if (m_readDepth.size() > ownReads)
        return false;
    // A reader that waits to write goes first: it cannot leave before it wrote.
    return !m_upgrader || m_upgrader == self;
}

void NestingReadWriteLock::lockForRead()
{
    const Qt::HANDLE self = QThread::currentThreadId();
    std::unique_lock<std::mutex> locker(m_mutex);
    m_changed.wait(locker, [&]() { return readableBy(self); });
    ++m_readDepth[self];
}

bool NestingReadWriteLock::lockForWrite()
{
    const Qt::HANDLE self = QThread::currentThreadId();
    std::unique_lock<std::mutex> locker(m_mutex);
    if (m_writer != self && m_readDepth.contains(self)) {
        if (m_upgrader)
            return false;
        m_upgrader = self;
        m_changed.wait(locker, [&]() { return writableBy(self); });
        m_upgrader = nullptr;
    } else if (m_writer != self) {
        ++m_waitingWriters;
        m_changed.wait(locker, [&]() { return writableBy(self); });
        --m_waitingWriters;
    }
    // The read depth is left as it is: a reader that became the writer still holds its reads after
    // unlockWrite.
    m_writer = self;
    ++m_writeDepth;
    return true;
}

void NestingReadWriteLock::unlockRead()
{
    const Qt::HANDLE self = QThread::currentThreadId();
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        const auto found = m_readDepth.find(self);
        if (found == m_readDepth.end())
            return;
        if (--found.value() == 0)
            m_readDepth.erase(found);
    }
    // Readers, writers and an upgrader share the condition, so waking just one could pick a thread
    // that still has to wait.
    m_changed.notify_all();
}

void NestingReadWriteLock::unlockWrite()
{
    const Qt::HANDLE self = QThread::currentThreadId();
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        if (m_writer != self)
            return;
        if (--m_writeDepth == 0)
            m_writer = nullptr;
    }
    m_changed.notify_all();
}
