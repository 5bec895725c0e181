/*
 * Paces a loader thread by what its receiver has taken in: one wait tests both the count and the
 * cancel flag, and a change to either wakes it.
 */
#include "images/LoadJob.h"

LoadJob::LoadJob()
    : QObject(nullptr)
{
}

LoadJob::~LoadJob() = default;

void LoadJob::cancel()
{
    // The exchange succeeds for one caller only, so canceledCalled is emitted once.
    bool expected = false;
    if (!canceled.compare_exchange_strong(expected, true))
        return;
    {
        // Under the lock: a loader between its test of the flag and its wait would miss the wake.
        const std::lock_guard<std::mutex> lock(m_takenMutex);
    }
    m_takenChanged.notify_all();
    Q_EMIT canceledCalled();
}

void LoadJob::addTakenItems(qint64 count)
{
    {
        const std::lock_guard<std::mutex> lock(m_takenMutex);
        m_takenItems += count;
    }
    m_takenChanged.notify_all();
}

bool LoadJob::waitForReceiver(qint64 handedOver, qint64 ahead)
{
    if (!countsTakenItems)
        return !isCanceled();
    std::unique_lock<std::mutex> lock(m_takenMutex);
    // With 500 handed over and 100 allowed ahead, this returns once 400 are taken, or on cancel.
    m_takenChanged.wait(lock, [&]() { return isCanceled() || handedOver - m_takenItems <= ahead; });
    return !isCanceled();
}

void LoadJob::addError(Error error)
{
    errors.append(std::move(error));
}

#include "moc_LoadJob.cpp"
