#pragma once

#include "core/Result.h"
#include "core/ResumableMd5.h"

#include <QString>
#include <atomic>
#include <functional>
#include <memory>

class QFileDevice;
class QThread;

// The MD5 of an open file from an offset to its end, hashed on a thread of its own while the file
// is read elsewhere, or taken from the bytes of a reader that reads the whole file anyway (fedBy). It reads at explicit offsets, so the file's own position never moves. The
// thread runs at idle priority, since the result is needed only at the end of the load and the
// cores are the decoders' first; whatever it has not hashed when the result is asked for is
// hashed by the asking thread, so a busy machine cannot hold the load's end back. A cancel check,
// when given, is asked between blocks on either thread and ends the hash as stop() does, so that
// closing the window never waits for a large file's hash.
class BackgroundChecksum
{
public:
    // How the thread runs against the work beside it: as the machine lets it, or, for tests that
    // need one order, done hashing before the constructor returns, or not starting before the
    // result is asked for or the hash stopped.
    enum class Pace { Free, HashFirst, HashLast };
    static void setPace(Pace pace);

    // Starts hashing at once. The file must stay open until result() has returned. The cancel
    // check is called on both threads.
    BackgroundChecksum(QFileDevice* file, qint64 offset, std::function<bool()> cancelled = {});
    // The same hash taken by the calling thread alone, for a caller that needs it before it goes on.
    static Result<QString> hashHere(QFileDevice* file, qint64 offset, std::function<bool()> cancelled = {});
    // The same hash taken from the bytes that another reader of the file hands over (feed), so that
    // a file that is copied anyway is read once; no thread reads it. What was not fed when the
    // result is asked for is read and hashed then by the asking thread.
    static std::unique_ptr<BackgroundChecksum> fedBy(QFileDevice* file, qint64 offset,
                                                     std::function<bool()> cancelled = {});
    // Stops and waits for the thread.
    ~BackgroundChecksum();
    BackgroundChecksum(const BackgroundChecksum&) = delete;
    BackgroundChecksum& operator=(const BackgroundChecksum&) = delete;

    // Gives the hash up: the thread ends at its next block, and result() comes back empty.
    void stop();
    // Bytes of the file as they were read at the offset, to a hash made by fedBy(), on the thread
    // that asks for the result. Only what continues the hash where it stands is taken, and nothing
    // past the size the file had: bytes read again, or after a part that was not fed, change
    // nothing, and what is missing is read from the file at the end.
    void feed(qint64 offset, QByteArrayView bytes);
    // The hex digest, empty when stopped or cancelled, or the reading's error.
    Result<QString> result();

private:
    BackgroundChecksum(QFileDevice* file, qint64 offset, std::function<bool()> cancelled, bool onThread);
    // Hashes from m_position to the end of the file, or until told to stop or hand over; true
    // when the end was reached or the reading failed.
    bool hashBlocks();

    int m_handle = -1;
    QString m_path;
    std::atomic<bool> m_stopped { false };
    std::atomic<bool> m_handOver { false };
    // Set by stop() and result(): what a thread that hashes last waits for.
    std::atomic<bool> m_released { false };
    const std::function<bool()> m_cancelled;
    // Owned by the thread while it runs, by the caller of result() afterwards.
    ResumableMd5 m_md5;
    qint64 m_position = 0;
    // The file's size when the hashing began: nothing past it is read.
    qint64 m_end = 0;
    QString m_digest;
    Error m_error;
    bool m_finished = false;
    // None when the calling thread hashes.
    std::unique_ptr<QThread> m_thread;
};
