#pragma once

#include "core/Error.h"
#include "images/ImageData.h"

#include <QList>
#include <QMutex>
#include <QThread>
#include <QWaitCondition>
#include <functional>

class SceneSerializer;

// Writes the rows of pictures that are shown already, under the ids reserved for them, from a
// thread of its own; a second thread of its own makes their checksums ahead of it, so that the
// threads decoding the pictures only decode (an MD5 costs about half as much as a decode). Each
// commit costs several syncs whatever it holds, so the rows wait until they fill a batch of
// batchBytes (or flush() says no more are coming) and are then committed together. The bytes of the rows waiting or being written, and of the pixels held for them, are
// bounded: beyond maxBytes write() waits, so that decoding faster than the disk takes the rows
// cannot pile up pictures.
class ImageRowWriter
{
public:
    // Runs on the writer thread once the row is committed (error unset) or has failed.
    using Done = std::function<void(const Error& error)>;

    // A maxBytes below 0 chooses defaultMaxBytes().
    ImageRowWriter(SceneSerializer& serializer, qint64 batchBytes = qint64(128) << 20, qint64 maxBytes = -1);
    // Writes what is queued before it returns.
    ~ImageRowWriter();
    ImageRowWriter(const ImageRowWriter&) = delete;
    ImageRowWriter& operator=(const ImageRowWriter&) = delete;

    // Queues the row of record under id; heldBytes counts what the caller holds until done has run
    // (the decoded pixels). The record's bytes must stay valid until then; the checksum of the
    // bytes is made on the writer's hashing thread, unless the caller hands in the hex MD5 it made
    // of the same bytes.
    void write(ImageData record, qint64 id, qint64 heldBytes, Done done, const QString& checksum = QString());
    // Starts writing what is queued without waiting for a full batch.
    void flush();
    // Returns when every row queued so far is written and its done has returned.
    void waitForDone();

    // A quarter of the machine's memory, at least 256 MB: pictures a large board shows may run
    // well ahead of the disk (each commit is bound by its syncs) without the decoders waiting
    // for it, while a machine short of memory still holds them back early.
    static qint64 defaultMaxBytes();

private:
    struct PendingRow
    {
        ImageData record;
        QString checksum;
        // Set once checksum holds what the row stores; rows are written in order, so a row waits
        // for those before it to be hashed.
        bool hashed = false;
        qint64 id = -1;
        qint64 bytes = 0;
        Done done;
    };

    void run();
    void runHasher();
    void countHashedRows();

    SceneSerializer* m_serializer;
    const qint64 m_batchBytes;
    const qint64 m_maxBytes;
    QMutex m_mutex;
    QWaitCondition m_changed;
    QList<PendingRow> m_queue;
    // How many rows at the front of m_queue are hashed: the writer takes no others, and the row
    // right after them is the one the hashing thread works on.
    qsizetype m_hashedRows = 0;
    qint64 m_hashedBytes = 0;
    qint64 m_heldBytes = 0;
    // Rows handed in whose done has not returned.
    int m_unfinished = 0;
    bool m_flushing = false;
    bool m_stopping = false;
    QThread* m_thread = nullptr;
    QThread* m_hasher = nullptr;
};
