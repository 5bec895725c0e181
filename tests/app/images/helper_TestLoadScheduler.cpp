/*
 * Runs loaders on one thread of their own and turns their signals into bookkeeping for the tests.
 * scheduleLoader must come first, as it moves the loader and connects its signals; runJob then
 * marks a job as pending and posts the work. The started signal holds the loader thread until
 * jobStarted has set up the job's connections and entry, and finished undoes that bookkeeping and
 * has the job deleted.
 */
#include "helper_TestLoadScheduler.h"

#include "core/SoftAssert.h"
#include "images/BaseLoader.h"
#include "images/LoadJob.h"

#include <QCoreApplication>

TestLoadScheduler::TestLoadScheduler()
{
    m_thread.setObjectName(QStringLiteral("Loader"));
    m_thread.start();
}

TestLoadScheduler::~TestLoadScheduler()
{
    // A QThread must not be destroyed while it runs, so the event loop is ended and waited for
    // before the members go.
    m_thread.quit();
    m_thread.wait();
}

void TestLoadScheduler::scheduleLoader(BaseLoader* loader, std::function<void(LoadJob*)> onStarted)
{
    loader->moveToThread(&m_thread);
    // Blocking keeps the loader from generating an item before jobStarted has connected to the
    // job. Emitting started on the scheduler's own thread would deadlock.
    connect(
        loader, &BaseLoader::started, this,
        [this, loader](const QString& name, LoadJob* job) { jobStarted(loader, name, job); },
        Qt::BlockingQueuedConnection);
    connect(loader, &BaseLoader::progressRangeChanged, this, [this](int min, int max, LoadJob* job) {
        if (job->isCanceled() || !entries.contains(job))
            return;
        entries[job].min = min;
        entries[job].max = max;
    });
    connect(loader, &BaseLoader::progressChanged, this, [this](int value, LoadJob* job) {
        if (!job->isCanceled() && entries.contains(job))
            entries[job].value = value;
    });
    connect(loader, &BaseLoader::progressMessage, this, [this](const QString& message, bool elipsis, LoadJob* job) {
        if (!job->isCanceled() && entries.contains(job))
            entries[job].text = elipsis ? message + QStringLiteral("...") : message;
    });
    connect(loader, &BaseLoader::finished, this, &TestLoadScheduler::loaderFinished);
    m_startCallbacks.insert(loader, std::move(onStarted));
}

void TestLoadScheduler::runJob(QObject* context, LoadJob* loadJob, std::function<void()> fn)
{
    // Marked before posting, so that another job's finish can't end the loading state while this
    // one still waits to start.
    m_pending.insert(loadJob);
    m_loading = true;
    postJob(context, std::move(fn), Qt::QueuedConnection);
}

void TestLoadScheduler::jobStarted(BaseLoader* loader, const QString& operationName, LoadJob* job)
{
    // Jobs that overlap share a session: a second start before the first finish leaves m_sessions
    // as it is.
    if (m_activeLoadJobs == 0) {
        ++m_sessions;
        m_loading = true;
    }
    ++m_activeLoadJobs;
    QThread* guiThread = QCoreApplication::instance()->thread();
    // Must be connected before the queued slot below: direct slots run inside the emit, on the
    // item's current thread, which is the only one that may push it elsewhere.
    connect(
        job, &LoadJob::itemGenerated, job,
        [guiThread](GraphicsItem* item) {
            item->moveToThread(guiThread);
            for (GraphicsItem* child : item->childGraphicsItems(true))
                child->moveToThread(guiThread);
        },
        Qt::DirectConnection);
    connect(
        job, &LoadJob::itemGenerated, this,
        [this, job](GraphicsItem* item) {
            if (item->thread() != QThread::currentThread())
                itemsOnGuiThread = false;
            for (GraphicsItem* child : item->childGraphicsItems(true)) {
                if (child->thread() != QThread::currentThread())
                    itemsOnGuiThread = false;
            }
            items[job].append(item);
        },
        Qt::QueuedConnection);
    // Runs before the job has its entry, with the loader thread still held.
    if (const auto callback = m_startCallbacks.value(loader))
        callback(job);
    ProgressEntry entry;
    entry.name = operationName;
    entry.cancelable = loader->isCancelable();
    entries.insert(job, entry);
    connect(this, &TestLoadScheduler::cancelAllLoadJobs, job, [this, job]() {
        job->cancel();
        ProgressEntry& canceled = entries[job];
        canceled.min = 0;
        canceled.max = 0;
        canceled.text = QStringLiteral("Canceling...");
        canceled.canceling = true;
    });
}

void TestLoadScheduler::loaderFinished(LoadJob* job)
{
    SOFT_ASSERT(m_activeLoadJobs > 0,
                QStringLiteral("A load job that wasn't started signaled finished. Job name: %0").arg(job->name));
    m_activeLoadJobs = std::max(0, m_activeLoadJobs - 1);
    // Only the entry goes; items keeps the job's pointer as a key, so tests can look up its
    // results afterwards.
    entries.remove(job);
    m_pending.remove(job);
    if (m_activeLoadJobs == 0 && m_pending.isEmpty())
        m_loading = false;
    job->deleteLater();
    Q_EMIT loaderDone(job);
}

#include "moc_helper_TestLoadScheduler.cpp"
