#include "images/LoadScheduler.h"

#include <QObject>
#include <QPointer>

#include <deque>
#include <utility>

namespace {

// The job work of one thread: whether some is running there, and what waits for it to return.
struct ThreadJobs
{
    bool running = false;
    std::deque<std::function<void()>> waiting;
};

thread_local ThreadJobs threadJobs;

} // namespace

void LoadScheduler::postJob(QObject* context, std::function<void()> fn, Qt::ConnectionType type)
{
    QMetaObject::invokeMethod(
        context,
        [context, fn = std::move(fn)]() mutable {
            ThreadJobs& jobs = threadJobs;
            // A context deleted while its work waited drops it, as a queued call to it would be.
            jobs.waiting.push_back([guard = QPointer<QObject>(context), fn = std::move(fn)] {
                if (guard)
                    fn();
            });
            if (jobs.running)
                return;
            // Cleared however the run ends: a job that throws ends this run, not the thread's work,
            // and the next posted work runs what still waits.
            struct Running
            {
                bool& flag;
                ~Running() { flag = false; }
            } running { jobs.running };
            jobs.running = true;
            while (!jobs.waiting.empty()) {
                const std::function<void()> next = std::move(jobs.waiting.front());
                jobs.waiting.pop_front();
                next();
            }
        },
        type);
}
