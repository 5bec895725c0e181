#pragma once

#include <QtGlobal>

#include <time.h>

// The processor time the calling thread has used since this was made: what a piece of work costs,
// which a busy machine does not lengthen as it does the wall clock. Bounds on the cost of crafted
// input measure this, on the thread that does the work, where the work neither waits nor moves to
// another thread.
class ThreadProcessorClock
{
public:
    ThreadProcessorClock()
        : m_start(nowNs())
    {
    }
    qint64 elapsedNs() const { return nowNs() - m_start; }
    qint64 elapsedMs() const { return elapsedNs() / 1000000; }

    static qint64 nowNs()
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
    }

private:
    qint64 m_start;
};
