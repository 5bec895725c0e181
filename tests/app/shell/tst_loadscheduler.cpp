#include "helper_MainWindowFixture.h"
#include "../scene/helper_TestItem.h"

#include "actions/ActionState.h"
#include "core/TrString.h"
#include "history/CommandHandler.h"
#include "editors/TextEditControl.h"
#include "files/SaveFileLoader.h"
#include "files/SaveLoadHandler.h"
#include "images/BaseLoader.h"
#include "images/LoadJob.h"
#include "scene/GraphicsDrawItem.h"
#include "scene/GraphicsScene.h"
#include "scene/GraphicsTextItem.h"
#include "shell/MainWindow.h"
#include "shell/MainWindowTestAccess.h"
#include "view/GraphicsView.h"
#include "widgets/ModalAnswerHook.h"
#include "widgets/ProgressEntry.h"
#include "widgets/ProgressWidget.h"

#include <QMutex>
#include <QEventLoop>
#include <QPointer>
#include <QScopeGuard>
#include <atomic>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <memory>
#include <thread>

namespace {

constexpr int loaderWaitLimit = 60000;

// Ids of the items the scripted loaders make, unique in the process as a scene needs them.
std::atomic<qint64> lastId { 1000 };

// A loader whose steps the test drives one by one. A step runs on the loader thread, queued there
// by the test, so that several jobs can be open at once as with loaders that finish a job later.
template <typename Base>
class ScriptedLoader : public Base
{
public:
    using Base::Base;

    LoadJob* start(LoadJob* job, const char* name) { return this->startJob(job, Tr("ScriptedLoader", name)); }
    void finish(LoadJob* job) { this->finishJob(job); }
    void message(const QString& text, bool elipsis, LoadJob* job) { Q_EMIT this->progressMessage(text, elipsis, job); }
    // A top item with one child, both made on the loader thread.
    void item(LoadJob* job)
    {
        auto* item = new TestItem(++lastId);
        (new TestItem(++lastId))->setParentItem(item);
        this->generateItem(item, job);
    }
};

using StepLoader = ScriptedLoader<BaseLoader>;

// A loader that asks the GUI thread a question and waits for the answer, as the export and paste
// loaders do.
class AskingLoader : public StepLoader
{
    Q_OBJECT

Q_SIGNALS:
    void question();
};

// The scene-file loader's identity with the scripted steps.
using SceneFileLoader = ScriptedLoader<SaveFileLoader>;

// Runs fn on the loader's thread, after whatever is queued there already.
void onLoader(QObject* loader, std::function<void()> fn)
{
    QMetaObject::invokeMethod(loader, std::move(fn), Qt::QueuedConnection);
}

} // namespace

// The main window's load scheduling on its real loader thread, with scripted loaders.
class TestMainWindowLoading : public QObject
{
    Q_OBJECT

private:
    MainWindowFixture fixture;
    QPointer<MainWindow> window;
    StepLoader* loader = nullptr;
    // Every job the loader starts, in start order, seen by the loader's start callback.
    QList<LoadJob*> startedJobs;
    std::function<void(LoadJob*)> onStart;

    bool canvasLocked() const { return MainWindowTestAccess::view(*window)->canvasLockedState()->value().toBool(); }
    ProgressEntry* entryOf(LoadJob* job) const { return MainWindowTestAccess::progressEntries(*window).value(job); }

    // Hands a new job to the window whose work starts it; returns once the window has taken the
    // start in.
    LoadJob* startJob(const char* name)
    {
        auto* job = new LoadJob();
        const int before = MainWindowTestAccess::activeLoadJobs(*window);
        StepLoader* steps = loader;
        window->runJob(loader, job, [steps, job, name]() { steps->start(job, name); });
        if (!QTest::qWaitFor([&]() { return MainWindowTestAccess::activeLoadJobs(*window) == before + 1; }, loaderWaitLimit))
            qFatal("The loader never reported its start");
        return job;
    }

    // Finishes the job on the loader thread; returns once the window has handled it.
    void finishJob(LoadJob* job)
    {
        QSignalSpy done(window, &MainWindow::loaderDone);
        StepLoader* steps = loader;
        onLoader(loader, [steps, job]() { steps->finish(job); });
        QVERIFY(done.wait(loaderWaitLimit));
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(fixture.setUp());
        window = fixture.createWindow();
        loader = new StepLoader();
        startedJobs.clear();
        onStart = nullptr;
        window->scheduleLoader(loader, [this](LoadJob* job) {
            startedJobs.append(job);
            if (onStart)
                onStart(job);
        });
    }

    void cleanup()
    {
        ModalAnswerHook::set({});
        delete window.data();
        fixture.tearDown();
    }

    void progressWaitsBehindALoadQuestion()
    {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        LoadJob* loading = startJob("Loading");
        bool asked = false;
        bool shownUnderTheQuestion = false;
        ModalAnswerHook::set([&](QDialog* dialog) {
            asked = true;
            // The panel's delay runs out while the question is open.
            QMetaObject::invokeMethod(MainWindowTestAccess::progressTimer(*window), "timeout");
            shownUnderTheQuestion = MainWindowTestAccess::progressWidget(*window)->isVisible();
            dialog->reject();
            return true;
        });
        LoadJob job;
        // The loader asks from its own thread and waits for the answer.
        std::thread asking([&] { Q_EMIT MainWindowTestAccess::saveFileLoader(*window)->brokenItemMetadataDetected(&job, true); });
        QVERIFY(QTest::qWaitFor([&] { return asked; }, 30000));
        asking.join();
        ModalAnswerHook::set({});
        QVERIFY(!shownUnderTheQuestion);
        QVERIFY(job.isCanceled());
        // Once answered, the delay shows the panel again.
        QVERIFY(MainWindowTestAccess::progressTimer(*window)->isActive());
        QMetaObject::invokeMethod(MainWindowTestAccess::progressTimer(*window), "timeout");
        QVERIFY(MainWindowTestAccess::progressWidget(*window)->isVisible());
        finishJob(loading);
    }

    void loadingSessions_data()
    {
        QTest::addColumn<bool>("overlapping");
        QTest::addColumn<int>("sessions");
        QTest::newRow("the second starts before the first ends") << true << 1;
        QTest::newRow("the second starts after the first ended") << false << 2;
    }

    // "Loading", the canvas lock and the progress panel last from the first start to the last
    // finish; a session is counted each time loading starts from idle.
    void loadingSessions()
    {
        QFETCH(bool, overlapping);
        QFETCH(int, sessions);
        QVERIFY(!window->isLoading());
        QVERIFY(!canvasLocked());

        LoadJob* first = startJob("First");
        QVERIFY(window->isLoading());
        QVERIFY(canvasLocked());
        QVERIFY(MainWindowTestAccess::progressTimer(*window)->isActive());
        QCOMPARE(MainWindowTestAccess::progressWidget(*window)->entryList().size(), 1);
        QCOMPARE(MainWindowTestAccess::progressWidget(*window)->entryList().first()->text(), QStringLiteral("First"));
        // As the progress timer's handler would.
        MainWindowTestAccess::progressWidget(*window)->show();

        LoadJob* second = overlapping ? startJob("Second") : nullptr;
        finishJob(first);
        QCOMPARE(window->isLoading(), overlapping);
        QCOMPARE(canvasLocked(), overlapping);
        QCOMPARE(MainWindowTestAccess::progressWidget(*window)->isHidden(), !overlapping);
        QCOMPARE(MainWindowTestAccess::progressWidget(*window)->entryList().size(), overlapping ? 1 : 0);

        if (!overlapping)
            second = startJob("Second");
        QVERIFY(window->isLoading());
        finishJob(second);
        QVERIFY(!window->isLoading());
        QVERIFY(!canvasLocked());
        QVERIFY(MainWindowTestAccess::progressWidget(*window)->isHidden());
        QVERIFY(!MainWindowTestAccess::progressTimer(*window)->isActive());
        QVERIFY(MainWindowTestAccess::progressWidget(*window)->entryList().isEmpty());
        QCOMPARE(MainWindowTestAccess::activeLoadJobs(*window), 0);
        QCOMPARE(window->loadSessionCount(), sessions);
    }

    // A job handed over but not started by its loader yet keeps "Loading" on, and with it the
    // canvas lock, though no job is active.
    void unstartedJobKeepsLoading()
    {
        auto* job = new LoadJob();
        QSemaphore ran;
        window->runJob(loader, job, [&ran]() { ran.release(); });
        QVERIFY(window->isLoading());
        QVERIFY(canvasLocked());
        QVERIFY(ran.tryAcquire(1, loaderWaitLimit));
        QCoreApplication::processEvents();
        QCOMPARE(MainWindowTestAccess::activeLoadJobs(*window), 0);
        QVERIFY(window->isLoading());
        QVERIFY(canvasLocked());
        QCOMPARE(window->loadSessionCount(), 0);

        StepLoader* steps = loader;
        onLoader(loader, [steps, job]() { steps->start(job, "Late"); });
        QVERIFY(QTest::qWaitFor([&]() { return MainWindowTestAccess::activeLoadJobs(*window) == 1; }, loaderWaitLimit));
        QCOMPARE(window->loadSessionCount(), 1);
        finishJob(job);
        QVERIFY(!window->isLoading());
        QVERIFY(!canvasLocked());
    }

    void progressReports_data()
    {
        QTest::addColumn<int>("suppression");
        QTest::addColumn<int>("suppressionAfterStart");
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<bool>("entry");
        QTest::addColumn<bool>("canceled");
        QTest::newRow("reported") << 0 << 0 << QString() << true << false;
        QTest::newRow("canceled from its entry") << 0 << 0 << QStringLiteral("entry") << true << true;
        QTest::newRow("canceled twice by cancelAllLoadJobs") << 0 << 0 << QStringLiteral("all") << true << true;
        QTest::newRow("suppressed") << 1 << 1 << QStringLiteral("all") << false << false;
        QTest::newRow("suppressed while relinking") << 3 << 3 << QStringLiteral("all") << false << false;
        QTest::newRow("suppressed after it started") << 0 << 3 << QString() << true << false;
    }

    // What a job's progress entry shows, what reaches a canceled or suppressed job, and that the
    // entry never outlives its job.
    // Work of a job that waits in an event loop of its own, as a download does, never has the
    // next job's work run inside that wait: the next starts once the first has returned.
    void jobWorkNeverRunsInsideAnother()
    {
        QMutex orderLock;
        QStringList order;
        const auto record = [&](const QString& step) {
            QMutexLocker lock(&orderLock);
            order << step;
        };
        const auto recorded = [&] {
            QMutexLocker lock(&orderLock);
            return order;
        };
        std::atomic<bool> inFirst { false };
        std::atomic<bool> release { false };
        StepLoader* steps = loader;
        auto* first = new LoadJob();
        window->runJob(loader, first, [&, steps, first] {
            steps->start(first, "Downloading");
            inFirst = true;
            record(QStringLiteral("first waits"));
            QEventLoop wait;
            QTimer poll;
            connect(&poll, &QTimer::timeout, &wait, [&] {
                if (release)
                    wait.quit();
            });
            poll.start(10);
            wait.exec();
            record(QStringLiteral("first returns"));
            inFirst = false;
            steps->finish(first);
        });
        QVERIFY(QTest::qWaitFor([&] { return recorded().size() == 1; }, loaderWaitLimit));
        // A failed check leaves no work behind that refers to this function's variables.
        const auto releaseFirst = qScopeGuard([&] {
            release = true;
            // A guard cannot fail the test; the checks before it already have, or the wait ends.
            static_cast<void>(QTest::qWaitFor([&] { return !inFirst; }, loaderWaitLimit));
        });

        auto* second = new LoadJob();
        window->runJob(loader, second, [&, steps, second] {
            record(inFirst ? QStringLiteral("second inside the first") : QStringLiteral("second"));
            steps->start(second, "Next");
            steps->finish(second);
        });
        // Delivered after the second job's work, by the same event loop of the loader thread.
        std::atomic<bool> passed { false };
        onLoader(loader, [&passed] { passed = true; });
        QVERIFY(QTest::qWaitFor([&] { return passed.load(); }, loaderWaitLimit));
        QCOMPARE(recorded(), QStringList { "first waits" });

        release = true;
        QVERIFY(QTest::qWaitFor([&] { return !window->isLoading(); }, loaderWaitLimit));
        QCOMPARE(recorded(), (QStringList { "first waits", "first returns", "second" }));
    }

    void progressReports()
    {
        QFETCH(int, suppression);
        QFETCH(int, suppressionAfterStart);
        QFETCH(QString, cancel);
        QFETCH(bool, entry);
        QFETCH(bool, canceled);

        MainWindowTestAccess::promptSuppression(*window) = suppression;
        LoadJob* job = startJob("Reading");
        QSignalSpy canceledCalled(job, &LoadJob::canceledCalled);
        ProgressEntry* progress = entryOf(job);
        QCOMPARE(progress != nullptr, entry);
        std::unique_ptr<QSignalSpy> ranges, values, infos;
        QCOMPARE(MainWindowTestAccess::progressTimer(*window)->isActive(), entry);
        if (progress) {
            QCOMPARE(progress->text(), QStringLiteral("Reading"));
            QCOMPARE(progress->maximum(), 0);
            QVERIFY(progress->isCancelable());
            ranges = std::make_unique<QSignalSpy>(progress, &ProgressEntry::rangeChanged);
            values = std::make_unique<QSignalSpy>(progress, &ProgressEntry::valueChanged);
            infos = std::make_unique<QSignalSpy>(progress, &ProgressEntry::infoTextChanged);
        }
        MainWindowTestAccess::promptSuppression(*window) = suppressionAfterStart;

        if (cancel == QLatin1String("entry")) {
            progress->cancel();
        } else if (cancel == QLatin1String("all")) {
            Q_EMIT window->cancelAllLoadJobs();
            Q_EMIT window->cancelAllLoadJobs();
        }
        QCOMPARE(job->isCanceled(), canceled);
        QCOMPARE(canceledCalled.count(), canceled ? 1 : 0);

        StepLoader* steps = loader;
        onLoader(loader, [steps, job]() {
            steps->setProgressRange(0, 10, job);
            steps->setProgress(4, job);
            steps->message(QStringLiteral("Decoding"), true, job);
        });
        finishJob(job);
        if (ranges && !canceled && suppressionAfterStart == 0) {
            QCOMPARE(ranges->last(), QVariantList({0, 10}));
            QCOMPARE(values->last(), QVariantList({4}));
            QCOMPARE(infos->last(), QVariantList({QStringLiteral("Decoding"), 3}));
        } else if (ranges && canceled) {
            // Busy from the cancel on, and deaf to the loader's later reports.
            QCOMPARE(ranges->last(), QVariantList({0, 0}));
            QVERIFY(values->isEmpty());
            QCOMPARE(infos->last(), QVariantList({QStringLiteral("Canceling"), 3}));
        } else if (ranges) {
            QVERIFY(ranges->isEmpty());
            QVERIFY(values->isEmpty());
            QVERIFY(infos->isEmpty());
        }
        QVERIFY(MainWindowTestAccess::progressWidget(*window)->entryList().isEmpty());
        QVERIFY(MainWindowTestAccess::progressEntries(*window).isEmpty());
        QVERIFY(!window->isLoading());
    }

    // Items reach the scene on the GUI thread before the job's finished, which comes before the
    // window's loaderDone; the job is deleted only after that, by the event loop.
    void reportOrder()
    {
        QStringList events;
        QThread* guiThread = QThread::currentThread();
        onStart = [&](LoadJob* job) {
            connect(job, &LoadJob::itemGenerated, window, [&, job](GraphicsItem* item) {
                const bool onGui = item->thread() == guiThread && item->childGraphicsItems().first()->thread() == guiThread;
                const bool added = MainWindowTestAccess::jobItems(*window).value(job).contains(item) && item->scene() == MainWindowTestAccess::scene(*window);
                events << QStringLiteral("item %1 %2").arg(onGui ? "on GUI" : "elsewhere", added ? "added" : "missing");
            });
            connect(job, &LoadJob::finished, window, [&, job]() {
                events << QStringLiteral("finished with %1 items").arg(MainWindowTestAccess::jobItems(*window).value(job).size());
            });
        };
        QPointer<LoadJob> job;
        connect(window, &MainWindow::loaderDone, this, [&]() {
            events << QString::fromLatin1(job ? "done, job alive" : "done, job gone");
        });

        job = new LoadJob();
        LoadJob* started = job;
        StepLoader* steps = loader;
        window->runJob(loader, job, [steps, started]() {
            steps->start(started, "Items");
            steps->item(started);
            steps->item(started);
            steps->finish(started);
        });
        QVERIFY(QTest::qWaitFor([&]() { return events.size() == 4; }, loaderWaitLimit));
        QCOMPARE(events, QStringList({QStringLiteral("item on GUI added"), QStringLiteral("item on GUI added"),
                                      QStringLiteral("finished with 2 items"), QStringLiteral("done, job alive")}));
        QVERIFY(QTest::qWaitFor([&]() { return job.isNull(); }, loaderWaitLimit));
        QVERIFY(MainWindowTestAccess::jobItems(*window).isEmpty());
        QCOMPARE(MainWindowTestAccess::scene(*window)->items().size(), 4);
        // Shown, but in no command until the finished job's items are taken into the history.
        QVERIFY(!MainWindowTestAccess::commandHandler(*window)->canUndo());
    }

    // A finish without a start is a loader's fault: it is reported, and the counts stay sound for
    // the jobs after it.
    void unstartedFinishAssertsSoftly()
    {
        auto* job = new LoadJob();
        job->name = QStringLiteral("Orphan");
        StepLoader* steps = loader;
        QSignalSpy done(window, &MainWindow::loaderDone);
        window->runJob(loader, job, [steps, job]() { steps->finish(job); });
        QVERIFY(done.wait(loaderWaitLimit));
        QCOMPARE(fixture.asserts.size(), 1);
        QVERIFY(fixture.asserts.first().contains(QLatin1String("activeLoadJobs > 0")));
        QVERIFY(fixture.asserts.first().contains(
            QLatin1String("A load job that wasn't started signaled finished. Job name: Orphan")));
        QCOMPARE(MainWindowTestAccess::activeLoadJobs(*window), 0);
        QVERIFY(!window->isLoading());

        LoadJob* next = startJob("Next");
        QCOMPARE(MainWindowTestAccess::activeLoadJobs(*window), 1);
        QCOMPARE(window->loadSessionCount(), 1);
        finishJob(next);
        QCOMPARE(MainWindowTestAccess::activeLoadJobs(*window), 0);
        QVERIFY(!window->isLoading());
        QCOMPARE(fixture.asserts.size(), 1);
    }

    void cancelAndWait_data()
    {
        QTest::addColumn<int>("jobs");
        QTest::newRow("nothing loading") << 0;
        QTest::newRow("one job") << 1;
        QTest::newRow("two jobs") << 2;
    }

    // Every running job is asked to cancel, and the call returns once all of them have ended.
    void cancelAndWait()
    {
        QFETCH(int, jobs);
        int canceledAtFinish = 0;
        StepLoader* steps = loader;
        // The scripted loader ends a job as soon as it is canceled, as a loader that aborts its
        // downloads does.
        onStart = [&, steps](LoadJob* job) {
            connect(job, &LoadJob::canceledCalled, job, [steps, job]() { onLoader(steps, [steps, job]() { steps->finish(job); }); });
            connect(job, &LoadJob::finished, window, [&, job]() { canceledAtFinish += job->isCanceled() ? 1 : 0; });
        };
        for (int i = 0; i < jobs; ++i)
            startJob("Waiting");
        QSignalSpy cancelAll(window, &MainWindow::cancelAllLoadJobs);
        QSignalSpy done(window, &MainWindow::loaderDone);

        window->cancelAndWaitForLoadJobs();
        QCOMPARE(cancelAll.count(), jobs > 0 ? 1 : 0);
        QCOMPARE(done.count(), jobs);
        QCOMPARE(canceledAtFinish, jobs);
        QVERIFY(!window->isLoading());
        QCOMPARE(MainWindowTestAccess::activeLoadJobs(*window), 0);
    }

    // A save started in drawing mode records the drawing, so that drawing goes on on it afterwards;
    // outside drawing mode nothing is recorded.
    void saveRecordsDrawnDrawing_data()
    {
        QTest::addColumn<bool>("drawing");
        QTest::newRow("in drawing mode") << true;
        QTest::newRow("outside it") << false;
    }

    void saveRecordsDrawnDrawing()
    {
        QFETCH(bool, drawing);
        auto* item = new GraphicsDrawItem;
        item->setId(9);
        MainWindowTestAccess::scene(*window)->addItem(item, false);
        if (drawing)
            MainWindowTestAccess::view(*window)->toggleDrawingEditing(item);
        SaveLoadHandler& saves = *MainWindowTestAccess::saveLoadHandler(*window);
        Q_EMIT saves.saveStarted(QStringLiteral("scene.brw"));
        QCOMPARE(MainWindowTestAccess::editItemAfterJob(*window), drawing ? qint64(9) : GraphicsItem::InvalidId);
        Q_EMIT saves.saveFinished(QStringLiteral("scene.brw"), 0, true);
        if (drawing)
            MainWindowTestAccess::view(*window)->toggleDrawingEditing(nullptr);
    }

    // A save is never cut short: while one runs, the wait returns at once and cancels nothing.
    void cancelAndWaitLeavesSaveRunning()
    {
        SaveLoadHandler& saves = *MainWindowTestAccess::saveLoadHandler(*window);
        Q_EMIT saves.saveStarted(QStringLiteral("scene.brw"));
        QVERIFY(saves.isSaving());
        LoadJob* save = startJob("Saving");
        QSignalSpy cancelAll(window, &MainWindow::cancelAllLoadJobs);

        window->cancelAndWaitForLoadJobs();
        QCOMPARE(cancelAll.count(), 0);
        QVERIFY(!save->isCanceled());
        QVERIFY(window->isLoading());
        finishJob(save);
        Q_EMIT saves.saveFinished(QStringLiteral("scene.brw"), 0, true);
    }

    void editResumesAfterSave_data()
    {
        QTest::addColumn<bool>("sceneFileJob");
        QTest::addColumn<bool>("otherJobRunning");
        QTest::addColumn<bool>("resumed");
        QTest::newRow("the save ends last") << true << false << true;
        QTest::newRow("another job still runs") << true << true << false;
        QTest::newRow("a job of another loader") << false << false << false;
    }

    // The note edited when a save started gets its text cursor back when the save's job is the
    // last to end.
    void editResumesAfterSave()
    {
        QFETCH(bool, sceneFileJob);
        QFETCH(bool, otherJobRunning);
        QFETCH(bool, resumed);
        auto* sceneFiles = new SceneFileLoader(nullptr, nullptr);
        MainWindowTestAccess::saveFileLoader(*window) = sceneFiles;
        window->scheduleLoader(sceneFiles, {});

        auto* note = new GraphicsTextItem();
        note->setId(7);
        MainWindowTestAccess::scene(*window)->addItem(note, false);
        note->ensureControl();
        note->setPlainText(QStringLiteral("remembered"));
        note->saveTextCursor();
        note->selectAll();
        MainWindowTestAccess::editItemAfterJob(*window) = note->getId();

        LoadJob* other = otherJobRunning ? startJob("Other") : nullptr;
        auto* save = new LoadJob();
        QSignalSpy done(window, &MainWindow::loaderDone);
        if (sceneFileJob) {
            window->runJob(sceneFiles, save, [sceneFiles, save]() {
                sceneFiles->start(save, "Saving");
                sceneFiles->finish(save);
            });
        } else {
            StepLoader* steps = loader;
            window->runJob(loader, save, [steps, save]() {
                steps->start(save, "Saving");
                steps->finish(save);
            });
        }
        QVERIFY(done.wait(loaderWaitLimit));
        QCOMPARE(!note->control()->textCursor().hasSelection(), resumed);
        QCOMPARE(MainWindowTestAccess::editItemAfterJob(*window), resumed ? GraphicsItem::InvalidId : note->getId());
        if (other)
            finishJob(other);
    }

    void teardownMidJob_data()
    {
        QTest::addColumn<bool>("asking");
        QTest::newRow("loader reporting its start") << false;
        QTest::newRow("loader asking the window") << true;
    }

    // Destroying the window while a loader waits for the GUI thread neither hangs nor leaves the
    // loader or the job behind.
    void teardownMidJob()
    {
        QFETCH(bool, asking);
        // One window at a time, as in the program: the rounds make their own.
        delete window.data();
        // Destruction races with the loader's blocking call; a few rounds meet both orders.
        for (int round = 0; round < 8; ++round) {
            auto* doomed = fixture.createWindow();
            auto* answerer = new QObject(doomed);
            auto* asker = new AskingLoader();
            QPointer<AskingLoader> watchedLoader(asker);
            doomed->scheduleLoader(asker, {});
            connect(asker, &AskingLoader::question, answerer, []() {}, Qt::BlockingQueuedConnection);
            auto* job = new LoadJob();
            QPointer<LoadJob> watchedJob(job);
            QSemaphore reached;
            doomed->runJob(asker, job, [asker, job, asking, &reached]() {
                if (asking) {
                    asker->start(job, "Asking");
                    reached.release();
                    Q_EMIT asker->question();
                } else {
                    reached.release();
                    asker->start(job, "Starting");
                }
                asker->finish(job);
            });
            if (asking)
                QVERIFY(QTest::qWaitFor([&]() { return reached.tryAcquire(); }, loaderWaitLimit));
            else
                QVERIFY(reached.tryAcquire(1, loaderWaitLimit));

            QSemaphore destroyed;
            std::thread watchdog([&destroyed]() {
                if (!destroyed.tryAcquire(1, loaderWaitLimit))
                    qFatal("The window's destruction waits for a loader that waits for the window");
            });
            delete doomed;
            destroyed.release();
            watchdog.join();
            QVERIFY(watchedLoader.isNull());
            QVERIFY(watchedJob.isNull());
        }
    }
};

QTEST_MAIN(TestMainWindowLoading)
#include "tst_loadscheduler.moc"
