#pragma once

#include <Qt>

#include <functional>

class BaseLoader;
class LoadJob;
class QObject;

// Runs loader jobs on the one loader thread and keeps track of them; the main window implements
// it. Loaders are scheduled once at set-up, jobs are handed over one by one and owned by the
// scheduler from then on (deleted after their loader's finished has been handled).
class LoadScheduler
{
public:
    virtual ~LoadScheduler() = default;

    // GUI thread, once per loader: moves the loader to the loader thread and connects its
    // signals (started blocking, the rest queued). onStarted, when set, is called with each job
    // of the loader as it starts, while the loader thread waits.
    virtual void scheduleLoader(BaseLoader* loader, std::function<void(LoadJob*)> onStarted) = 0;
    // GUI thread: records the job as pending and queues fn into the context's thread. Returns at
    // once.
    virtual void runJob(QObject* context, LoadJob* loadJob, std::function<void()> fn) = 0;
    // From the moment a job is handed to runJob until the last started job has finished.
    virtual bool isLoading() const = 0;
    // How often loading started from idle: overlapping jobs are one session.
    virtual int loadSessionCount() const = 0;

protected:
    // Hands fn to the context's thread as runJob does. A job's work that waits in an event loop of
    // its own (a download) would otherwise run the next job's work inside it, on its stack and in
    // the middle of its state: work that arrives while other work of the thread is under way runs
    // when that returns, in the order it came.
    static void postJob(QObject* context, std::function<void()> fn, Qt::ConnectionType type);
};
