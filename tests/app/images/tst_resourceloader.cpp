/*
 * Exercises how ResourceLoader runs load requests on a thread pool: their order, cancelling,
 * blocking, and the way background work yields to pictures in view and to frames being painted.
 * Small providers stand in for real decoding; they record loads, hold their workers or check for
 * cancelling. Semaphores and gates bring the workers to a known point before a test acts, so that
 * little depends on timing. Results reach the tests through the event loop, so a test has to run
 * it or send the posted events before it counts them. FramePriority and ViewLoadPriority keep
 * counts beyond a single loader, which is why tests compare them with a value read beforehand.
 */
#include "core/FramePriority.h"
#include "core/SoftAssert.h"
#include "images/ResourceCache.h"
#include "images/ResourceLoadRequest.h"
#include "images/ResourceLoader.h"
#include "images/ResourceProvider.h"
#include "images/ViewLoadPriority.h"
#include "reading/DecodeBudget.h"

#include <QMutex>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThreadPool>
#include <QtTest>

#include <QElapsedTimer>

#include <atomic>
#include <optional>
#include <thread>

namespace {

// Records the order of its loads; the value is the resource id.
class RecordingProvider : public ResourceProvider
{
public:
    // Guards order, which pool threads append to while the test thread asks for the count.
    QMutex mutex;
    QList<qint64> order;
    ResourceValue doLoad(const ResourceHandle& handle, const DecodeContext&) override
    {
        QMutexLocker locker(&mutex);
        order.append(handle.resourceId());
        return ResourceValue { QVariant(handle.resourceId()), Error() };
    }
    void doDestroy(const ResourceHandle&) override { }
    void doClear() override { }
    int loads()
    {
        QMutexLocker locker(&mutex);
        return int(order.size());
    }
};

// Occupies the pool's only thread until released.
class Gate : public QRunnable
{
public:
    QSemaphore started, open;
    // Gates live on a test's stack, so the pool must not delete them after the run.
    Gate() { setAutoDelete(false); }
    void run() override
    {
        started.release();
        open.acquire();
    }
};

// Loads of ids from 100 on hold their worker until opened, counting how many hold one at once.
class HoldingProvider : public ResourceProvider
{
public:
    // Each held load takes one permit, so a test releases as many as it has loads to let go.
    QSemaphore open;
    QAtomicInt holding;
    // The largest number of loads held at the same time so far.
    QAtomicInt mostHolding;
    QAtomicInt loads;
    ResourceValue doLoad(const ResourceHandle& handle, const DecodeContext&) override
    {
        loads.ref();
        if (handle.resourceId() >= 100) {
            // The fetch gives the count before this load, hence the one added.
            const int now = holding.fetchAndAddOrdered(1) + 1;
            // Raises the maximum without a lock. If another worker changes it between the read and
            // the exchange, the exchange fails and the loop reads it again; it ends once the
            // stored value is at least this load's. With now 2 and a stored 1, it stores 2, reads
            // 2 and stops.
            for (int most = mostHolding.loadAcquire(); now > most; most = mostHolding.loadAcquire())
                mostHolding.testAndSetOrdered(most, now);
            open.acquire();
            holding.deref();
        }
        return ResourceValue { QVariant(handle.resourceId()), Error() };
    }
    void doDestroy(const ResourceHandle&) override { }
    void doClear() override { }
};

// Checks in between its rows as the decoders do.
class CheckingProvider : public ResourceProvider
{
public:
    // How many of the checks answered that the load was cancelled.
    QAtomicInt cancelled;
    ResourceValue doLoad(const ResourceHandle& handle, const DecodeContext& context) override
    {
        // Three checks per load, so a test can tell one step aside from one at every check.
        for (int row = 0; row < 3; ++row)
            cancelled.fetchAndAddRelaxed(context.cancelled() ? 1 : 0);
        return ResourceValue { QVariant(handle.resourceId()), Error() };
    }
    void doDestroy(const ResourceHandle&) override { }
    void doClear() override { }
};

} // namespace

class TestResourceLoader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void deliversInTheRequestThread();
    void blockedRequestIsCancelled();
    void startingTwiceRunsOneLoad();
    void deletedBeforeStartNeverLoads();
    void resultKeepsEntryLoadedUntilRequestGoes();
    void blockingCancelsPendingAndDrainsPool();
    void highPriorityFirst();
    void lowPriorityLoadsLeaveAWorker();
    void heldLowPriorityLoadsWaitForOneInView_data();
    void heldLowPriorityLoadsWaitForOneInView();
    void loadStepsAsideForAFrame();
    void importReadersGiveWayToALevelInView_data();
    void importReadersGiveWayToALevelInView();
    void givingWayIsBounded();

private:
    // Asks the cache anew each time, so two calls with one id give handles to the same entry.
    ResourceHandle handle(qint64 id);
    std::unique_ptr<RecordingProvider> provider;
    std::unique_ptr<ResourceCache> cache;
    // Shared by all tests, while the provider, cache and loader are made anew for each.
    QThreadPool pool;
    std::unique_ptr<ResourceLoader> loader;
    QStringList asserts;
};

void TestResourceLoader::init()
{
    // Some tests raise the limit. One worker is the default here, so that a single Gate stops all
    // loads and they run one after another.
    pool.setMaxThreadCount(1);
    provider = std::make_unique<RecordingProvider>();
    cache = std::make_unique<ResourceCache>(provider.get());
    loader = std::make_unique<ResourceLoader>(&pool);
    asserts.clear();
    setAssertHook([this](const QString& text) { asserts.append(text); });
}

void TestResourceLoader::cleanup()
{
    // Running loads still use the cache and provider, and their results may still be posted, so
    // both are waited for before anything goes. The objects then go in the reverse order of their
    // making.
    pool.waitForDone();
    QCoreApplication::sendPostedEvents();
    loader.reset();
    cache.reset();
    provider.reset();
    setAssertHook({});
}

ResourceHandle TestResourceLoader::handle(qint64 id)
{
    ResourceHandle::Id key;
    key.resourceId = id;
    return cache->createHandle(key, {}, 0);
}

void TestResourceLoader::deliversInTheRequestThread()
{
    ResourceLoadRequest request(handle(3));
    QThread* deliveredIn = nullptr;
    ResourceHandle result;
    connect(&request, &ResourceLoadRequest::finished, this, [&](const ResourceHandle& h) {
        deliveredIn = QThread::currentThread();
        result = h;
    });
    // The load runs on the pool; the result arrives once QTRY_VERIFY runs the event loop.
    loader->requestResource(&request, false);
    QTRY_VERIFY(deliveredIn);
    QCOMPARE(deliveredIn, QThread::currentThread());
    QCOMPARE(result.data(DecodeContext()).toLongLong(), 3);
    QVERIFY(!result.error().isSet());
}

void TestResourceLoader::blockedRequestIsCancelled()
{
    loader->setBlocked(true);
    QVERIFY(loader->isBlocked());
    auto* request = new ResourceLoadRequest(handle(1));
    QSignalSpy finished(request, &ResourceLoadRequest::finished);
    loader->requestResource(request, true);
    // Not even a refused request finishes inside requestResource(): its caller gets the cancelled
    // result later, from the event loop, as with any other.
    QCOMPARE(finished.count(), 0);
    QTRY_COMPARE(finished.count(), 1);
    const ResourceHandle result = finished.first().first().value<ResourceHandle>();
    QVERIFY(result.error().isCancelled());
    QCOMPARE(provider->loads(), 0);
    loader->setBlocked(false);
    QVERIFY(!loader->isBlocked());
    delete request;
}

// The second start raises a soft assert and is otherwise ignored. The gate keeps the first one
// waiting, so the request is surely still loading when it is started again.
void TestResourceLoader::startingTwiceRunsOneLoad()
{
    Gate gate;
    pool.start(&gate);
    gate.started.acquire();
    ResourceLoadRequest request(handle(2));
    QSignalSpy finished(&request, &ResourceLoadRequest::finished);
    loader->requestResource(&request, false);
    loader->requestResource(&request, false);
    QCOMPARE(asserts.size(), 1);
    QVERIFY(asserts.first().contains("already loading"));
    gate.open.release();
    QTRY_COMPARE(finished.count(), 1);
    // A second run, had one been queued, would have to end here and show in the count of loads.
    pool.waitForDone();
    QCOMPARE(provider->loads(), 1);
}

// Deleting a request that still waits for a worker takes it back. The pool is then drained and
// posted events are sent, so a late load or signal would be seen.
void TestResourceLoader::deletedBeforeStartNeverLoads()
{
    Gate gate;
    pool.start(&gate);
    gate.started.acquire();
    auto* request = new ResourceLoadRequest(handle(4));
    bool finished = false;
    connect(request, &ResourceLoadRequest::finished, this, [&] { finished = true; });
    loader->requestResource(request, false);
    delete request;
    gate.open.release();
    pool.waitForDone();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(provider->loads(), 0);
    QVERIFY(!finished);
}

void TestResourceLoader::resultKeepsEntryLoadedUntilRequestGoes()
{
    auto* request = new ResourceLoadRequest(handle(5));
    QSignalSpy finished(request, &ResourceLoadRequest::finished);
    loader->requestResource(request, false);
    QTRY_COMPARE(finished.count(), 1);
    // The spy keeps copies of the handles it was sent; dropping them leaves the request as the one
    // that holds the value.
    finished.clear();
    ResourceHandle other = handle(5);
    QCOMPARE(other.data(DecodeContext()).toLongLong(), 5);
    other.unload();
    // The handle gave its reference back just before, so getting the value without a new load
    // shows that the request still holds one.
    QCOMPARE(other.data(DecodeContext()).toLongLong(), 5);
    QCOMPARE(provider->loads(), 1);
    other.unload();
    delete request;
    // With the request gone and this handle unloaded, nobody kept the value, and the provider is
    // asked a second time.
    other.data(DecodeContext());
    QCOMPARE(provider->loads(), 2);
}

// Blocking has to take the waiting requests back before it waits for the pool. The gate opens only
// when the third one is released, so waiting first would never end.
void TestResourceLoader::blockingCancelsPendingAndDrainsPool()
{
    Gate gate;
    pool.start(&gate);
    gate.started.acquire();
    QList<ResourceLoadRequest*> requests;
    QList<std::shared_ptr<QSignalSpy>> spies;
    int released = 0;
    for (int i = 0; i < 3; ++i) {
        requests.append(new ResourceLoadRequest(handle(10 + i)));
        spies.append(std::make_shared<QSignalSpy>(requests.last(), &ResourceLoadRequest::finished));
        loader->requestResource(requests.last(), false);
        // After the loader's own handler: the pool is freed once every request was taken back.
        connect(requests.last(), &ResourceLoadRequest::releasing, this, [&] {
            // Called directly at the signal, because this thread is inside setBlocked() and runs
            // no event loop that could deliver a queued call.
            if (++released == 3)
                gate.open.release();
        }, Qt::DirectConnection);
    }
    loader->setBlocked(true);
    // By the time setBlocked() returns, no worker is busy, not even with the gate.
    QCOMPARE(pool.activeThreadCount(), 0);
    QCoreApplication::sendPostedEvents();
    for (const auto& spy : spies) {
        QCOMPARE(spy->count(), 1);
        QVERIFY(spy->first().first().value<ResourceHandle>().error().isCancelled());
    }
    QCOMPARE(provider->loads(), 0);
    // The blocking thread may drop requests while it holds the loader blocked.
    qDeleteAll(requests);
    loader->setBlocked(false);
}

void TestResourceLoader::highPriorityFirst()
{
    Gate gate;
    pool.start(&gate);
    gate.started.acquire();
    QList<ResourceLoadRequest*> requests;
    for (int i = 0; i < 3; ++i) {
        requests.append(new ResourceLoadRequest(handle(20 + i)));
        // Only the last request, id 22, has high priority. It overtakes the two queued before it,
        // which keep their own order: 22, 20, 21.
        loader->requestResource(requests.last(), i == 2);
    }
    gate.open.release();
    pool.waitForDone();
    // Read without the mutex, as the pool has finished.
    QCOMPARE(provider->order, (QList<qint64> { 22, 20, 21 }));
    QCoreApplication::sendPostedEvents();
    qDeleteAll(requests);
}

void TestResourceLoader::lowPriorityLoadsLeaveAWorker()
{
    pool.setMaxThreadCount(3);
    HoldingProvider holding;
    ResourceCache holdingCache(&holding);
    auto handleOf = [&](qint64 id) {
        ResourceHandle::Id key;
        key.resourceId = id;
        return holdingCache.createHandle(key, {}, 0);
    };
    // Pictures out of sight ask for more loads than there are workers.
    QList<ResourceLoadRequest*> offScreen;
    int offScreenDone = 0;
    for (int i = 0; i < 6; ++i) {
        offScreen.append(new ResourceLoadRequest(handleOf(100 + i)));
        connect(offScreen.last(), &ResourceLoadRequest::finished, this, [&] { ++offScreenDone; });
        loader->requestResource(offScreen.last(), false);
    }
    // Six loads are asked for and three workers exist, but two are all that low priority may take;
    // the other four wait in the loader.
    QTRY_COMPARE(holding.holding.loadAcquire(), 2);

    // The picture in view still finds a worker while they all hold theirs.
    ResourceLoadRequest visible(handleOf(1));
    bool visibleDone = false;
    connect(&visible, &ResourceLoadRequest::finished, this, [&] { visibleDone = true; });
    loader->requestResource(&visible, true);
    QTRY_VERIFY(visibleDone);
    QCOMPARE(offScreenDone, 0);

    // One that waited in the loader and was dropped never loads; the others follow in turn.
    delete offScreen.takeLast();
    // One permit for each of the five requests left.
    holding.open.release(5);
    QTRY_COMPARE(offScreenDone, 5);
    pool.waitForDone();
    // Five from out of sight and the one in view; the dropped request never reached the provider.
    QCOMPARE(holding.loads.loadAcquire(), 6);
    QCOMPARE(holding.mostHolding.loadAcquire(), 2);
    qDeleteAll(offScreen);
}

void TestResourceLoader::heldLowPriorityLoadsWaitForOneInView()
{
    // While a board's items come in, the pictures out of sight wait for one in view: they would
    // otherwise take every worker first. Its end lets them go; so does lifting the hold.
    QFETCH(bool, releasedByHold);
    pool.setMaxThreadCount(4);
    // One of the rows never lifts the hold. It does not carry over, since init() makes a new
    // loader for each row.
    loader->holdLowPriority(true);
    QList<ResourceLoadRequest*> requests;
    int done = 0;
    for (int i = 0; i < 3; ++i) {
        requests.append(new ResourceLoadRequest(handle(30 + i)));
        connect(requests.last(), &ResourceLoadRequest::finished, this, [&] { ++done; });
        loader->requestResource(requests.last(), false);
    }
    // Gives a loader that ignored the hold time to start something; four idle workers would take
    // the three loads at once.
    QTest::qWait(50);
    QCOMPARE(provider->loads(), 0);
    if (releasedByHold) {
        loader->holdLowPriority(false);
    } else {
        requests.append(new ResourceLoadRequest(handle(40)));
        connect(requests.last(), &ResourceLoadRequest::finished, this, [&] { ++done; });
        loader->requestResource(requests.last(), true);
    }
    // Three requests when the hold is lifted, four when a load in view was added.
    QTRY_COMPARE(done, int(requests.size()));
    pool.waitForDone();
    // The load in view has to come first, as its end is what lets the others start.
    if (!releasedByHold)
        QCOMPARE(provider->order.first(), 40);
    QCoreApplication::sendPostedEvents();
    qDeleteAll(requests);
}

void TestResourceLoader::heldLowPriorityLoadsWaitForOneInView_data()
{
    QTest::addColumn<bool>("releasedByHold");
    QTest::newRow("a load in view ends") << false;
    QTest::newRow("the hold is lifted") << true;
}

// A load's decode steps aside while the window paints a frame, at the checks between its rows, and
// goes on once the frame has ended.
void TestResourceLoader::loadStepsAsideForAFrame()
{
    CheckingProvider checking;
    ResourceCache checkingCache(&checking);
    ResourceHandle::Id key;
    key.resourceId = 5;
    ResourceLoadRequest request(checkingCache.createHandle(key, {}, 0));
    ResourceHandle result;
    connect(&request, &ResourceLoadRequest::finished, this, [&](const ResourceHandle& h) { result = h; });
    // The count runs on over the whole process, so only its growth says anything.
    const quint64 before = FramePriority::stepsAside();
    {
        // The frame lasts as long as this object, that is, to the end of the block.
        const FramePriority::Frame frame;
        loader->requestResource(&request, false);
        const QDeadlineTimer deadline(10000);
        // Watches the count without running the event loop. The deadline turns a load that never
        // steps aside into a failed comparison instead of a hang.
        while (FramePriority::stepsAside() == before && !deadline.hasExpired())
            QThread::yieldCurrentThread();
        // One step for three checks: the load stays at its first check until the frame ends.
        QCOMPARE(FramePriority::stepsAside(), before + 1);
    }
    QTRY_VERIFY(result.isValid());
    QCOMPARE(result.data(DecodeContext()).toLongLong(), 5);
    // Stepping aside delays a load and must not look like cancelling to its decoder.
    QCOMPARE(checking.cancelled.loadRelaxed(), 0);
    QCOMPARE(FramePriority::stepsAside(), before + 1);
}

void TestResourceLoader::importReadersGiveWayToALevelInView_data()
{
    QTest::addColumn<bool>("inView");
    QTest::newRow("a level a view waits for") << true;
    QTest::newRow("a level out of sight") << false;
}

// While a worker makes a level that a view waits for, the readers of an import wait between their
// files until it is made; a level out of sight holds nobody.
void TestResourceLoader::importReadersGiveWayToALevelInView()
{
    QFETCH(bool, inView);
    HoldingProvider holding;
    ResourceCache holdingCache(&holding);
    // From 100 on the provider holds its worker, so the level stays in the making until the test
    // opens it.
    ResourceHandle::Id key;
    key.resourceId = 100;
    ResourceLoadRequest request(holdingCache.createHandle(key, {}, 0));
    bool done = false;
    connect(&request, &ResourceLoadRequest::finished, this, [&] { done = true; });
    loader->requestResource(&request, inView);
    QTRY_COMPARE(holding.holding.loadAcquire(), 1);
    // Only loads asked for with high priority count as running for a view.
    QCOMPARE(ViewLoadPriority::running(), inView ? 1 : 0);

    const quint64 before = ViewLoadPriority::waysGiven();
    std::atomic<bool> levelMade { false };
    std::atomic<bool> readerWentOn { false };
    std::atomic<bool> wentOnBeforeTheLevel { false };
    std::thread reader([&] {
        // Far longer than the test takes: only the level's end lets it go on in time.
        ViewLoadPriority::giveWay(60000);
        // Taken at the moment the reader goes on, so it shows which came first whenever the test
        // thread gets to look.
        wentOnBeforeTheLevel = !levelMade;
        readerWentOn = true;
    });
    if (inView) {
        // The count grows when the reader starts to wait, which tells the test that it is waiting
        // now.
        QTRY_COMPARE_WITH_TIMEOUT(ViewLoadPriority::waysGiven(), before + 1, 10000);
        QVERIFY(!readerWentOn);
    } else {
        // With no load in view the reader returns at once, and a call that did not wait leaves the
        // count alone.
        QTRY_VERIFY_WITH_TIMEOUT(readerWentOn, 10000);
        QCOMPARE(ViewLoadPriority::waysGiven(), before);
    }
    // Set before the load is let go. The other way round, a reader freed by the level's end could
    // still read false and seem to have gone on too early.
    levelMade = true;
    holding.open.release();
    reader.join();
    QCOMPARE(bool(wentOnBeforeTheLevel), !inView);
    QTRY_VERIFY(done);
    QCOMPARE(ViewLoadPriority::running(), 0);
}

// A view that keeps asking slows the readers and never stops them: each give-way ends by its bound.
void TestResourceLoader::givingWayIsBounded()
{
    // Stands for a load in view without any loader. The optional lets the test end it by reset()
    // before its scope does.
    std::optional<ViewLoadPriority::Load> load(std::in_place);
    QElapsedTimer waited;
    waited.start();
    ViewLoadPriority::giveWay(50);
    // Nobody ends the load, so the wait runs to its bound of 50 ms; one less is accepted.
    QVERIFY2(waited.elapsed() >= 49, qPrintable(QString::number(waited.elapsed())));
    // A hang is the fault here, not a slow machine: ten times an idle run.
    QVERIFY2(waited.elapsed() < 60000, qPrintable(QString::number(waited.elapsed())));
    // Once no level is made, nothing waits.
    load.reset();
    const quint64 given = ViewLoadPriority::waysGiven();
    // Returns at once despite the long bound, and the unchanged count shows that it never began to
    // wait.
    ViewLoadPriority::giveWay(60000);
    QCOMPARE(ViewLoadPriority::waysGiven(), given);
}

QTEST_GUILESS_MAIN(TestResourceLoader)
#include "tst_resourceloader.moc"
