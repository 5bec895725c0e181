/*
 * Starts items in index order on the pool as room allows, and starts more whenever one finishes or
 * is released. The consumer calls wait(), uses the result, then calls release(), which frees the
 * item's place and bytes. All counters and slots are guarded by one mutex, while the work itself
 * runs outside it.
 */
#include "images/DecodeAheadQueue.h"

#include <QMutexLocker>
#include <QThreadPool>

DecodeAheadQueue::DecodeAheadQueue(QThreadPool& pool, qsizetype count, int window, qint64 byteBudget,
                                   qint64 expectedBytes, Work work)
    : pool(pool)
    , window(qMax(1, window))
    , byteBudget(byteBudget)
    , work(std::move(work))
    , items(size_t(qMax<qsizetype>(count, 0)))
    , largestResult(qMax<qint64>(expectedBytes, 0))
{
    // Work may begin on the pool before the constructor returns.
    QMutexLocker locker(&mutex);
    startMore(-1);
}

DecodeAheadQueue::~DecodeAheadQueue()
{
    cancel();
}

void DecodeAheadQueue::start(qsizetype index)
{
    Slot& slot = items[size_t(index)];
    slot.started = true;
    ++inFlight;
    ++pending;
    nextToStart = index + 1;
    pool.start([this, index] { run(index); });
}

void DecodeAheadQueue::startMore(qsizetype mustStart)
{
    if (cancelled)
        return;
    while (nextToStart < qsizetype(items.size())) {
        // With -1 no item is needed.
        const bool needed = nextToStart <= mustStart;
        if (!needed) {
            if (inFlight >= window)
                return;
            // The running items will hold about as much as the largest result so far.
            const qint64 expected = heldBytes + qint64(pending + 1) * largestResult;
            // With 300 MB held, two items running and a largest result of 100 MB, 600 MB are
            // expected. With nothing in flight an item starts whatever its size.
            if (inFlight > 0 && expected > byteBudget)
                return;
        }
        start(nextToStart);
    }
}

void DecodeAheadQueue::run(qsizetype index)
{
    {
        QMutexLocker locker(&mutex);
        if (cancelled) {
            // Marked done without a result, so that wait() does not block on it.
            items[size_t(index)].done = true;
            --pending;
            changed.wakeAll();
            return;
        }
    }
    const qint64 bytes = work(index);
    QMutexLocker locker(&mutex);
    --pending;
    Slot& slot = items[size_t(index)];
    slot.done = true;
    slot.bytes = bytes;
    // An item released while running never had its bytes added, and release() took none off.
    if (!slot.released)
        heldBytes += bytes;
    // The caller's estimate stands only until a result is known.
    largestResult = resultKnown ? qMax(largestResult, bytes) : bytes;
    resultKnown = true;
    startMore(-1);
    changed.wakeAll();
}

void DecodeAheadQueue::wait(qsizetype index)
{
    QMutexLocker locker(&mutex);
    if (index < 0 || index >= qsizetype(items.size()))
        return;
    startMore(index);
    // After a cancel an item may never start; waiting for it would not end.
    while (!items[size_t(index)].done && items[size_t(index)].started)
        changed.wait(&mutex);
}

bool DecodeAheadQueue::isDone(qsizetype index) const
{
    QMutexLocker locker(&mutex);
    return index >= 0 && index < qsizetype(items.size()) && items[size_t(index)].done;
}

void DecodeAheadQueue::release(qsizetype index)
{
    QMutexLocker locker(&mutex);
    if (index < 0 || index >= qsizetype(items.size()))
        return;
    Slot& slot = items[size_t(index)];
    if (!slot.started || slot.released)
        return;
    slot.released = true;
    // A running item frees its window place here but stays in pending, so its memory is still
    // expected.
    --inFlight;
    if (slot.done)
        heldBytes -= slot.bytes;
    startMore(-1);
}

// Must not be called from an item's work, which would wait for itself.
void DecodeAheadQueue::cancel()
{
    QMutexLocker locker(&mutex);
    cancelled = true;
    while (pending > 0)
        changed.wait(&mutex);
}
