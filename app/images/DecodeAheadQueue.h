#pragma once

#include <QMutex>
#include <QWaitCondition>
#include <QtGlobal>

#include <functional>
#include <vector>

class QThreadPool;

// Runs the work of numbered items on a pool ahead of one consumer that takes them in order, so
// that decoding overlaps with storing. The items started and not yet taken are bounded in number
// (window) and in memory: each item's work returns the bytes its result holds until the consumer
// releases it, and no further item starts while the held bytes plus those the running items are
// expected to hold (the largest result so far, or the caller's estimate before any, each) would
// pass the budget. The item the consumer waits for always starts, so a single result larger than
// the budget still goes through.
class DecodeAheadQueue
{
public:
    using Work = std::function<qint64(qsizetype index)>;

    DecodeAheadQueue(QThreadPool& pool, qsizetype count, int window, qint64 byteBudget, qint64 expectedBytes,
                     Work work);
    // Cancels and waits for the running work.
    ~DecodeAheadQueue();

    // Consumer: returns when the work of index has run.
    void wait(qsizetype index);
    // Consumer: whether the work of index has run, without waiting for it.
    bool isDone(qsizetype index) const;
    // Consumer: the result of index has been used; its bytes no longer count.
    void release(qsizetype index);
    // Starts nothing more: work that has not begun returns at once without running, and this
    // waits until no work runs. Results already made stay with the caller, to be dropped.
    void cancel();

private:
    struct Slot
    {
        bool started = false;
        bool done = false;
        bool released = false;
        qint64 bytes = 0;
    };

    // Under mutex.
    void startMore(qsizetype mustStart);
    void start(qsizetype index);
    void run(qsizetype index);

    QThreadPool& pool;
    const int window;
    const qint64 byteBudget;
    const Work work;
    mutable QMutex mutex;
    QWaitCondition changed;
    std::vector<Slot> items;
    qsizetype nextToStart = 0;
    // Started and not released.
    int inFlight = 0;
    // Started and not done.
    int pending = 0;
    qint64 heldBytes = 0;
    qint64 largestResult = 0;
    bool resultKnown = false;
    bool cancelled = false;
};
