/*
 * Drives a small loader through the test scheduler and checks what the requesting side gets back:
 * callback, signals, items, errors and the job's end. A test registers the loader with a callback,
 * queues work with a job and then waits in the event loop, since the results arrive from the
 * loader's thread. Handlers append to shared lists whose order is compared once the wait is over.
 * The last test skips loaders and posts functions directly, to check order after an exception.
 */
#include "helper_TestLoadScheduler.h"

#include "core/ErrorCodes.h"
#include "core/TrString.h"
#include "images/BaseLoader.h"
#include "images/LoadJob.h"

#include <QMutex>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>
#include <atomic>
#include <stdexcept>

namespace {

// Milliseconds. The waits return as soon as their condition holds, so only a failing run takes
// this long.
constexpr int jobWaitLimit = 60000;

// A loader of the tests: reports steps of progress, generates items with one child each and
// adds the errors it is given, checking the cancel flag before each step.
class StepLoader : public BaseLoader
{
    Q_OBJECT

public:
    void run(LoadJob* job, int steps, int items, const QList<Error>& errors)
    {
        // The returned job replaces the argument, which may be null: loaderCreatesMissingJob
        // passes nullptr, and every later line needs a real job.
        job = startJob(job, Tr("StepLoader", "Stepping"));
        setProgressRange(0, steps, job);
        // The flag is read before the first step too, so a cancel made in the start callback is
        // expected to give 0 steps, not 1.
        for (int i = 0; i < steps && !job->isCanceled(); ++i) {
            ++stepsDone;
            setProgress(i + 1, job);
        }
        for (int i = 0; i < items && !job->isCanceled(); ++i) {
            auto* item = new LoadedTestItem();
            (new LoadedTestItem())->setParentItem(item);
            generateItem(item, job);
        }
        // Not guarded by the cancel flag: canceled runs report their errors as well, and
        // jobLifecycle expects both of them in every row.
        for (const Error& error : errors)
            job->addError(error);
        finishJob(job);
    }

    // Atomic because the loader's thread increments it and the test reads it from the GUI thread.
    std::atomic<int> stepsDone { 0 };
};

// Hands work to a thread as the main window's scheduler does.
struct JobPoster : LoadScheduler
{
    static void post(QObject* context, std::function<void()> fn)
    {
        // The direct connection runs fn inside this call, so the caller can check its effect
        // without an event loop and catch what it throws.
        postJob(context, std::move(fn), Qt::DirectConnection);
    }
};

} // namespace

class TestLoadJobs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cancelEmitsOnce()
    {
        LoadJob job;
        QSignalSpy spy(&job, &LoadJob::canceledCalled);
        QVERIFY(!job.isCanceled());
        job.cancel();
        job.cancel();
        QCOMPARE(spy.count(), 1);
        QVERIFY(job.isCanceled());
    }

    void jobLifecycle_data()
    {
        // "before" cancels ahead of queueing and "start" cancels from the scheduler's callback;
        // with other values the job runs through. The expected 3 and 2 match the counts that
        // jobLifecycle passes to run().
        QTest::addColumn<QString>("cancelAt");
        QTest::addColumn<int>("expectedSteps");
        QTest::addColumn<int>("expectedItems");
        QTest::newRow("runs to the end") << QString() << 3 << 2;
        QTest::newRow("canceled before it ran") << QStringLiteral("before") << 0 << 0;
        QTest::newRow("canceled while it starts") << QStringLiteral("start") << 0 << 0;
    }

    // The order of one job's signals as its requesting side sees them, and the job's end.
    void jobLifecycle()
    {
        QFETCH(QString, cancelAt);
        QFETCH(int, expectedSteps);
        QFETCH(int, expectedItems);

        TestLoadScheduler scheduler;
        StepLoader loader;
        QThread* guiThread = QThread::currentThread();
        QStringList events;
        QThread* startedThread = nullptr;
        LoadJob* callbackJob = nullptr;
        scheduler.scheduleLoader(&loader, [&](LoadJob* job) {
            callbackJob = job;
            events.append(QStringLiteral("callback"));
            if (cancelAt == QLatin1String("start"))
                job->cancel();
        });

        auto* job = new LoadJob();
        // Becomes null when the job is destroyed, so the job's end can be observed without
        // touching a dangling pointer.
        QPointer<LoadJob> watched(job);
        QSignalSpy canceledSpy(job, &LoadJob::canceledCalled);
        // A direct connection runs the lambda on the emitting thread, which is how startedThread
        // learns where the work runs. A queued one would always record the GUI thread.
        connect(
            job, &LoadJob::started, job,
            [&](const QString& name) {
                startedThread = QThread::currentThread();
                QCOMPARE(name, QStringLiteral("Stepping"));
            },
            Qt::DirectConnection);
        // With this as context, signals emitted on the loader's thread are queued to the GUI
        // thread, so these handlers append to events there, without a lock.
        connect(job, &LoadJob::progressChanged, this, [&](int) { events.append(QStringLiteral("progress")); });
        connect(job, &LoadJob::itemGenerated, this, [&](GraphicsItem*) { events.append(QStringLiteral("item")); });
        bool canceledAtFinish = false;
        QList<Error> errorsAtFinish;
        connect(job, &LoadJob::finished, this, [&]() {
            events.append(QStringLiteral("job finished"));
            canceledAtFinish = job->isCanceled();
            // Copied here because the job may already be deleted when the checks below run.
            errorsAtFinish = job->errors;
            QCOMPARE(job->loader, &loader);
            QCOMPARE(job->name, QStringLiteral("Stepping"));
        });
        bool aliveAtLoaderDone = false;
        connect(&scheduler, &TestLoadScheduler::loaderDone, this, [&](LoadJob* done) {
            QCOMPARE(done, job);
            aliveAtLoaderDone = !watched.isNull();
            events.append(QStringLiteral("loader finished"));
        });

        if (cancelAt == QLatin1String("before"))
            job->cancel();
        const QList<Error> errors { Error(ErrorCodes::loaderr), Error(ErrorCodes::filerr, { QStringLiteral("x") }) };
        scheduler.runJob(&loader, job, [&loader, job, errors]() { loader.run(job, 3, 2, errors); });
        // Holds as soon as the job is queued: its end cannot have been handled yet, as the event
        // loop has not run since.
        QVERIFY(scheduler.isLoading());
        QTRY_VERIFY_WITH_TIMEOUT(events.contains(QStringLiteral("loader finished")), jobWaitLimit);

        QVERIFY(startedThread != nullptr);
        QVERIFY(startedThread != guiThread);
        QCOMPARE(callbackJob, job);
        QCOMPARE(events.first(), QStringLiteral("callback"));
        QCOMPARE(events.count(QStringLiteral("job finished")), 1);
        QCOMPARE(events.count(QStringLiteral("loader finished")), 1);
        // Last but one, with "loader finished" behind it. The full run gives 1 callback, 3
        // progress, 2 item and 2 finish entries, 8 in all, so the index is 6; a canceled run has 3
        // entries and index 1.
        QCOMPARE(events.indexOf(QStringLiteral("job finished")), events.size() - 2);
        QCOMPARE(events.count(QStringLiteral("progress")), expectedSteps);
        QCOMPARE(events.count(QStringLiteral("item")), expectedItems);
        QCOMPARE(loader.stepsDone.load(), expectedSteps);
        QCOMPARE(canceledAtFinish, !cancelAt.isEmpty());
        QCOMPARE(canceledSpy.count(), cancelAt.isEmpty() ? 0 : 1);
        QCOMPARE(errorsAtFinish.size(), 2);
        QCOMPARE(errorsAtFinish.at(0).code(), ErrorCodes::loaderr);
        QCOMPARE(errorsAtFinish.at(1).code(), ErrorCodes::filerr);

        QVERIFY(scheduler.itemsOnGuiThread);
        // The job may be gone by now; its address serves only as the key.
        const QList<GraphicsItem*> items = scheduler.items.value(job);
        QCOMPARE(items.size(), expectedItems);
        QCOMPARE(scheduler.activeLoadJobs(), 0);
        QVERIFY(!scheduler.isLoading());
        QCOMPARE(scheduler.loadSessionCount(), 1);

        // Still there while the loader's finish is handled, deleted by the event loop after it.
        QVERIFY(aliveAtLoaderDone);
        QTRY_VERIFY_WITH_TIMEOUT(watched.isNull(), jobWaitLimit);
        qDeleteAll(items);
    }

    // A job that the loader had to create for itself is the GUI thread's all the same, and the
    // scheduler deletes it.
    void loaderCreatesMissingJob()
    {
        TestLoadScheduler scheduler;
        StepLoader loader;
        QPointer<LoadJob> created;
        QThread* jobThread = nullptr;
        scheduler.scheduleLoader(&loader, [&](LoadJob* job) {
            created = job;
            jobThread = job->thread();
        });
        QSignalSpy done(&scheduler, &TestLoadScheduler::loaderDone);
        // Queued to the thread the loader lives in, bypassing runJob, so no job exists until
        // startJob makes one.
        QMetaObject::invokeMethod(&loader, [&loader]() { loader.run(nullptr, 1, 1, {}); }, Qt::QueuedConnection);
        QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, jobWaitLimit);
        QCOMPARE(jobThread, QThread::currentThread());
        LoadJob* job = done.first().first().value<LoadJob*>();
        const QList<GraphicsItem*> items = scheduler.items.value(job);
        QCOMPARE(items.size(), 1);
        QVERIFY(scheduler.itemsOnGuiThread);
        QTRY_VERIFY_WITH_TIMEOUT(created.isNull(), jobWaitLimit);
        qDeleteAll(items);
    }

    // Jobs queued together run one after another on the one loader thread, each ending once.
    void jobsRunInQueueOrder()
    {
        TestLoadScheduler scheduler;
        StepLoader loader;
        QList<LoadJob*> startOrder;
        scheduler.scheduleLoader(&loader, [&](LoadJob* job) { startOrder.append(job); });
        QList<LoadJob*> doneOrder;
        connect(&scheduler, &TestLoadScheduler::loaderDone, this, [&](LoadJob* job) { doneOrder.append(job); });
        QList<LoadJob*> jobs;
        for (int i = 0; i < 3; ++i) {
            auto* job = new LoadJob();
            jobs.append(job);
            // The job is captured by value, as the loop's variable is gone by the time the work
            // runs.
            scheduler.runJob(&loader, job, [&loader, job]() { loader.run(job, 2, 0, {}); });
        }
        QTRY_COMPARE_WITH_TIMEOUT(doneOrder.size(), 3, jobWaitLimit);
        QCOMPARE(startOrder, jobs);
        QCOMPARE(doneOrder, jobs);
        QCOMPARE(scheduler.activeLoadJobs(), 0);
        QVERIFY(!scheduler.isLoading());
        // Carries out deletions still pending, instead of leaving the jobs to a later event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Work that throws leaves the thread free: what was posted while it ran, and what is posted
    // afterwards, still runs, in order.
    void throwingWorkLeavesTheThreadFree()
    {
        QObject context;
        QStringList ran;
        bool thrown = false;
        try {
            JobPoster::post(&context, [&] {
                // Posted from within running work, so it has to wait. The exception then ends the
                // outer function before it is reached, which leaves ran empty until the next post
                // runs it first and its own function second.
                JobPoster::post(&context, [&] { ran.append(QStringLiteral("posted meanwhile")); });
                throw std::runtime_error("failed job");
            });
        } catch (const std::runtime_error&) {
            thrown = true;
        }
        QVERIFY(thrown);
        QVERIFY(ran.isEmpty());
        JobPoster::post(&context, [&] { ran.append(QStringLiteral("posted after")); });
        QCOMPARE(ran, (QStringList { QStringLiteral("posted meanwhile"), QStringLiteral("posted after") }));
    }
};

QTEST_MAIN(TestLoadJobs)
#include "tst_loadjobs.moc"
