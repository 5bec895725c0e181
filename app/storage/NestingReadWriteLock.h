#pragma once

#include <QHash>
#include <Qt>
#include <condition_variable>
#include <mutex>

// A read/write lock that one thread may nest in both modes: the writer may also read, and a
// reader may become the writer. Readers share it, a writer has it alone, and waiting writers
// keep new readers out (a thread that already reads is never kept out).
//
// A reader asking to write waits until the other readers are gone. When another reader already
// waits for that, the two could only wait for each other for ever: the second is refused at once
// (lockForWrite returns false) and holds its read lock as before.
class NestingReadWriteLock
{
public:
    NestingReadWriteLock() = default;
    NestingReadWriteLock(const NestingReadWriteLock&) = delete;
    NestingReadWriteLock& operator=(const NestingReadWriteLock&) = delete;

    void lockForRead();
    bool lockForWrite();
    void unlockRead();
    void unlockWrite();

private:
    bool readableBy(Qt::HANDLE self) const;
    bool writableBy(Qt::HANDLE self) const;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    Qt::HANDLE m_writer = nullptr;
    int m_writeDepth = 0;
    QHash<Qt::HANDLE, int> m_readDepth; // per reading thread, the writer's own reads included
    Qt::HANDLE m_upgrader = nullptr;    // a reader waiting to write
    int m_waitingWriters = 0;
};
