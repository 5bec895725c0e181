/*
 * Takes picture rows through one queue that two threads work on in order. The hashing thread fills
 * in the checksum of the first unhashed row, and the writing thread takes hashed rows from the
 * front, stores them as a batch and reports each outcome. One mutex guards the queue and its
 * counters, and one condition variable announces every change, so each waiter checks its own
 * condition again on waking. Hashing, storing and the done callbacks run with the mutex released.
 */
#include "images/ImageRowWriter.h"

#include "core/FileUtils.h"
#include "reading/ImageSizeBound.h"
#include "images/SceneSerializer.h"

#include <QMutexLocker>
#include <utility>

// The limit is at least one batch: a batch of 128 MB with a maxBytes of 10 MB gives 128 MB. It is
// computed from m_batchBytes, which must therefore stay declared before m_maxBytes.
ImageRowWriter::ImageRowWriter(SceneSerializer& serializer, qint64 batchBytes, qint64 maxBytes)
    : m_serializer(&serializer)
    , m_batchBytes(qMax<qint64>(1, batchBytes))
    , m_maxBytes(qMax(m_batchBytes, maxBytes < 0 ? defaultMaxBytes() : maxBytes))
{
    m_thread = QThread::create([this]() { run(); });
    m_thread->setObjectName(QStringLiteral("ImageRowWriter"));
    m_thread->start();
    m_hasher = QThread::create([this]() { runHasher(); });
    m_hasher->setObjectName(QStringLiteral("ImageRowHasher"));
    m_hasher->start();
}

ImageRowWriter::~ImageRowWriter()
{
    {
        // Stopping drops nothing: the hasher looks for unhashed rows before it heeds the flag, and
        // the writer returns only once the queue is empty.
        QMutexLocker locker(&m_mutex);
        m_stopping = true;
        m_changed.wakeAll();
    }
    m_hasher->wait();
    m_thread->wait();
    delete m_hasher;
    delete m_thread;
}

void ImageRowWriter::write(ImageData record, qint64 id, qint64 heldBytes, Done done, const QString& checksum)
{
    PendingRow row;
    row.checksum = checksum;
    // A linked picture's row holds no bytes to hash.
    row.hashed = record.linked != 0 || !checksum.isEmpty();
    if (record.linked != 0)
        row.checksum.clear();
    // Measured before the record is moved away, which would leave its size unreliable.
    row.bytes = record.data.size() + qMax<qint64>(0, heldBytes);
    row.record = std::move(record);
    row.id = id;
    row.done = std::move(done);

    QMutexLocker locker(&m_mutex);
    ++m_unfinished;
    // One row alone always gets in, however large.
    while (m_heldBytes > 0 && m_heldBytes + row.bytes > m_maxBytes) {
        // A waiting writer means no more rows may come soon: what is queued goes now.
        m_flushing = true;
        m_changed.wakeAll();
        // With a limit of 256 MB and 200 MB held, a row of 100 MB waits here; with nothing held,
        // even one of 300 MB passes.
        m_changed.wait(&m_mutex);
    }
    m_heldBytes += row.bytes;
    m_queue.append(std::move(row));
    // A row that arrives hashed may extend the hashed front at once, and the hasher would not
    // count it.
    countHashedRows();
    m_changed.wakeAll();
}

// Called with the mutex held. Stops at the first unhashed row: hashed, unhashed, hashed counts 1,
// and 3 once the middle one is done.
void ImageRowWriter::countHashedRows()
{
    while (m_hashedRows < m_queue.size() && m_queue.at(m_hashedRows).hashed)
        m_hashedBytes += m_queue.at(m_hashedRows++).bytes;
}

void ImageRowWriter::runHasher()
{
    QMutexLocker locker(&m_mutex);
    for (;;) {
        if (m_hashedRows < m_queue.size()) {
            // The writer only takes rows before this one, so it stays at m_hashedRows.
            QByteArray bytes = m_queue.at(m_hashedRows).record.data;
            locker.unlock();
            // The copy shares the bytes, so they stay alive while the mutex is free for write()
            // and the writer.
            const QString checksum = md5Hex(bytes);
            bytes = QByteArray();
            locker.relock();
            // Looked up again, because rows may have been appended or taken meanwhile; taking one
            // lowers m_hashedRows too, so the index still finds this row.
            PendingRow& row = m_queue[m_hashedRows];
            row.checksum = checksum;
            row.hashed = true;
            countHashedRows();
            m_changed.wakeAll();
            continue;
        }
        if (m_stopping)
            return;
        m_changed.wait(&m_mutex);
    }
}

void ImageRowWriter::flush()
{
    QMutexLocker locker(&m_mutex);
    m_flushing = true;
    m_changed.wakeAll();
}

qint64 ImageRowWriter::defaultMaxBytes()
{
    const qint64 floor = qint64(256) << 20;
    return qMax(floor, ImageSizeBound::physicalMemoryBytes() / 4);
}

void ImageRowWriter::waitForDone()
{
    // Must not be called from a done callback, whose own row still counts as unfinished.
    QMutexLocker locker(&m_mutex);
    m_flushing = true;
    m_changed.wakeAll();
    while (m_unfinished > 0)
        m_changed.wait(&m_mutex);
}

void ImageRowWriter::run()
{
    QMutexLocker locker(&m_mutex);
    for (;;) {
        // A batch waits for the hashing of its rows, so that batches stay what the bytes make them.
        const bool allHashed = m_hashedRows == m_queue.size();
        // Sleeps until the hashed rows fill a batch, or a flush or stop finds the whole queue
        // hashed.
        if (m_hashedRows == 0 || (m_hashedBytes < m_batchBytes && !(allHashed && (m_flushing || m_stopping)))) {
            if (m_queue.isEmpty()) {
                // A flush lasts until the queue has run empty, so it also covers rows added before
                // then.
                m_flushing = false;
                if (m_stopping)
                    return;
            }
            m_changed.wait(&m_mutex);
            continue;
        }
        QList<PendingRow> batch;
        qint64 batchBytes = 0;
        // The row that reaches the limit still goes in: with 128 MB, rows of 50 MB leave in
        // threes.
        while (m_hashedRows > 0 && (batch.isEmpty() || batchBytes < m_batchBytes)) {
            batchBytes += m_queue.first().bytes;
            m_hashedBytes -= m_queue.first().bytes;
            batch.append(m_queue.takeFirst());
            --m_hashedRows;
        }
        locker.unlock();

        // These rows point into batch, which must stay unchanged until they are stored.
        QList<SceneSerializer::ImageRow> rows;
        rows.reserve(batch.size());
        for (const PendingRow& pending : std::as_const(batch))
            rows.append(SceneSerializer::ImageRow { &pending.record, pending.checksum, pending.id, Error() });
        m_serializer->storeImageRows(rows);
        for (qsizetype i = 0; i < batch.size(); ++i) {
            PendingRow& pending = batch[i];
            // The bytes go before the hand-back, which may wait for its receiver.
            pending.record = ImageData();
            locker.relock();
            // Room is given back before done runs, so waiting write() calls need not wait for the
            // callback too.
            m_heldBytes -= pending.bytes;
            m_changed.wakeAll();
            locker.unlock();
            pending.done(rows.at(i).error);
            locker.relock();
            // Counted down only after done has returned, which is what waitForDone() promises.
            --m_unfinished;
            m_changed.wakeAll();
            locker.unlock();
        }
        locker.relock();
    }
}
