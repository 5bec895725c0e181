/*
 * Counts the view loads in progress and lets other threads sleep until none is left or their time
 * runs out. Load moves the count under the mutex, and giveWay sleeps on the condition that the
 * last load's end wakes.
 */
#include "images/ViewLoadPriority.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <QMutexLocker>
#include <QWaitCondition>

#include <atomic>

namespace {

QMutex viewLoadMutex;
QWaitCondition viewLoadsEnded;
// Written under the mutex and read first without it: a reader's check costs one load while no
// view waits.
std::atomic<int> viewLoads { 0 };
std::atomic<quint64> viewLoadWaysGiven { 0 };

} // namespace

ViewLoadPriority::Load::Load()
{
    const QMutexLocker lock(&viewLoadMutex);
    viewLoads.fetch_add(1, std::memory_order_release);
}

ViewLoadPriority::Load::~Load()
{
    const QMutexLocker lock(&viewLoadMutex);
    // fetch_sub returns the count before it: of two loads, the first to end sees 2 and wakes
    // nobody, the second sees 1.
    if (viewLoads.fetch_sub(1, std::memory_order_acq_rel) == 1)
        viewLoadsEnded.wakeAll();
}

void ViewLoadPriority::giveWay(int longestMs)
{
    if (viewLoads.load(std::memory_order_acquire) == 0)
        return;
    QMutexLocker lock(&viewLoadMutex);
    if (viewLoads.load(std::memory_order_relaxed) == 0)
        return;
    viewLoadWaysGiven.fetch_add(1, std::memory_order_relaxed);
    const QDeadlineTimer deadline(qMax(0, longestMs));
    // The deadline is set once, so repeated wake-ups cannot lengthen the wait.
    while (viewLoads.load(std::memory_order_relaxed) > 0 && !deadline.hasExpired())
        viewLoadsEnded.wait(&viewLoadMutex, deadline);
}

int ViewLoadPriority::running()
{
    return viewLoads.load(std::memory_order_acquire);
}

quint64 ViewLoadPriority::waysGiven()
{
    return viewLoadWaysGiven.load(std::memory_order_relaxed);
}
