#pragma once

#include "core/Result.h"

#include <QString>
#include <atomic>
#include <memory>

class QFileDevice;
class QThread;

// The MD5 of an open file from an offset to its end, hashed on a thread of its own while the file
// is read elsewhere. It reads at explicit offsets, so the file's own position never moves. The
// thread runs at idle priority: the result is needed only at the end of the load, and the cores
// are the decoders' first.
class BackgroundChecksum
{
public:
    // Starts hashing at once. The file must stay open until result() has returned.
    BackgroundChecksum(QFileDevice* file, qint64 offset);
    // Stops and waits for the thread.
    ~BackgroundChecksum();
    BackgroundChecksum(const BackgroundChecksum&) = delete;
    BackgroundChecksum& operator=(const BackgroundChecksum&) = delete;

    // Makes the hashing give up at its next block: result() then comes back at once, empty.
    void stop();
    // Waits for the hash: its hex digest, empty when stopped, or the reading's error.
    Result<QString> result();

private:
    void run(int handle, qint64 offset);

    QString m_path;
    std::atomic<bool> m_stop { false };
    QString m_digest;
    Error m_error;
    std::unique_ptr<QThread> m_thread;
};
