/*
 * Makes decoding threads wait on a condition while another thread paints. Frames may nest; the
 * outermost one sets the shared state under the mutex and wakes the waiters when it ends.
 */
#include "core/FramePriority.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <atomic>

namespace {

QMutex mutex;
QWaitCondition frameEnded;
// Written under the mutex and read first without it: a decode's check costs one load while no
// frame paints.
std::atomic<bool> painting{false};
int depth = 0;
Qt::HANDLE painter = nullptr;
// Counts outermost frames from 1, so a decode's initial record of 0 matches none.
quint64 frame = 0;
std::atomic<quint64> steps{0};

} // namespace

FramePriority::Frame::Frame()
{
    const QMutexLocker lock(&mutex);
    if (depth++ == 0) {
        painter = QThread::currentThreadId();
        ++frame;
        painting.store(true, std::memory_order_release);
    }
}

FramePriority::Frame::~Frame()
{
    const QMutexLocker lock(&mutex);
    if (--depth == 0) {
        painting.store(false, std::memory_order_release);
        painter = nullptr;
        frameEnded.wakeAll();
    }
}

void FramePriority::stepAside(quint64& steppedAsideFor)
{
    if (!painting.load(std::memory_order_acquire))
        return;
    QMutexLocker lock(&mutex);
    if (depth == 0 || painter == QThread::currentThreadId() || steppedAsideFor == frame)
        return;
    steppedAsideFor = frame;
    steps.fetch_add(1, std::memory_order_relaxed);
    const quint64 waitingFor = frame;
    const QDeadlineTimer deadline(longestStepAsideMs);
    // The loop absorbs spurious wake-ups, and the number frees a decode that wakes only after the
    // next frame began. One deadline spans all waits, so 60 ms is the total.
    while (depth > 0 && frame == waitingFor && !deadline.hasExpired())
        frameEnded.wait(&mutex, deadline);
}

quint64 FramePriority::stepsAside()
{
    return steps.load(std::memory_order_relaxed);
}
