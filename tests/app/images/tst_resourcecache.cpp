/*
 * Exercises ResourceCache and the reference counting of its handles against a provider that does
 * no real work and counts what it is asked. Two things are counted apart: the handles to an entry,
 * the last of which destroys it, and the loaded references to its value, the last of which drops
 * the value. Each test builds its own provider and cache on the stack or heap, provider first,
 * because the cache works through a pointer to it. Soft asserts are collected through a hook set
 * before each test, so tests about stale handles can also require that none was raised.
 */
#include "core/ErrorCodes.h"
#include "core/SoftAssert.h"
#include "images/ResourceCache.h"
#include "images/ResourceProvider.h"

#include <QSemaphore>
#include <QElapsedTimer>
#include <QThread>
#include <QtTest>
#include <thread>

namespace {

// Loads the resource id as its value; counts every call and can be told to fail.
class CountingProvider : public ResourceProvider
{
public:
    // Atomic because shareLoadedNeitherLoadsNorWaits() loads on a second thread while the test
    // thread reads the count.
    QAtomicInt loads;
    QAtomicInt destroys;
    QAtomicInt clears;
    // How many of the coming loads fail; each failure takes one off, and loads after that succeed.
    QAtomicInt failuresLeft;
    // When set, a load tells it started and waits to be let go on.
    QSemaphore* started = nullptr;
    // A load waits only if both semaphores are set; with either one null it runs straight through.
    QSemaphore* proceed = nullptr;
    ResourceValue doLoad(const ResourceHandle& handle, const DecodeContext&) override
    {
        // Counted before the wait and before the failure, so a load under way or a failed one
        // counts too.
        loads.ref();
        if (started && proceed) {
            started->release();
            proceed->acquire();
        }
        if (failuresLeft.loadRelaxed() > 0) {
            failuresLeft.deref();
            return ResourceValue { QVariant(), Error(ErrorCodes::imgdataerr) };
        }
        // Ten times the id plus the sub key keeps the values of different entries apart: id 3
        // gives 30, id 7 with sub key 1 gives 71.
        return ResourceValue { QVariant(handle.resourceId() * 10 + handle.id().subKey), Error() };
    }
    void doDestroy(const ResourceHandle&) override { destroys.ref(); }
    void doClear() override { clears.ref(); }
};

// Leaves generation and owner as they are by default, since createHandle() fills them into the id
// it is passed.
ResourceHandle::Id idOf(qint64 resourceId, qint32 subKey = 0)
{
    ResourceHandle::Id id;
    id.resourceId = resourceId;
    id.subKey = subKey;
    return id;
}

} // namespace

class TestResourceCache : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void emptyHandle();
    void entriesAreSharedPerId();
    void copiesLoadOnTheirOwnAndShareTheValue();
    void shareLoadedNeitherLoadsNorWaits();
    void lastHandleDestroysEntry();
    void failedLoadIsRetried();
    void clearTurnsHandlesStale();
    void staleLoadTakesNoReference();
    void selfAssignmentKeepsHandle();
    void secondRequestWaitsForInitialiser();
    void cacheDestroyedBeforeItsHandles();

private:
    QStringList asserts;
};

void TestResourceCache::init()
{
    asserts.clear();
    // The hook captures this object, so cleanup() has to take it away again.
    setAssertHook([this](const QString& text) { asserts.append(text); });
}

void TestResourceCache::cleanup()
{
    setAssertHook({});
}

void TestResourceCache::emptyHandle()
{
    ResourceHandle handle;
    QVERIFY(!handle.isValid());
    QVERIFY(!handle.isLoaded());
    QCOMPARE(handle.error().kind(), 0);
    QVERIFY(!handle.data(DecodeContext()).isValid());
    QCOMPARE(handle.resourceId(), qint64(-1));
    ResourceHandle copy = handle;
    QVERIFY(!copy.isValid());
}

void TestResourceCache::entriesAreSharedPerId()
{
    CountingProvider provider;
    ResourceCache cache(&provider);
    int initialised = 0;
    const auto init = [&](ResourceHandle& h) {
        ++initialised;
        h.setMetadata(QStringLiteral("meta"));
    };
    // The same must hold for either mode. The handles end with each round, so the second round
    // starts with an empty cache; an entry left over would keep its initialiser from running and
    // the count below would be 1 or 0.
    for (int mode : { 0, 1 }) {
        initialised = 0;
        ResourceHandle::Id a = idOf(7), b = idOf(7), level = idOf(7, 1);
        ResourceHandle first = cache.createHandle(a, init, mode);
        ResourceHandle second = cache.createHandle(b, init, mode);
        ResourceHandle third = cache.createHandle(level, init, mode);
        // Three requests but two distinct ids: a and b are equal, while level differs in its sub
        // key alone, which is enough for an entry of its own.
        QCOMPARE(initialised, 2);
        QCOMPARE(cache.entryCount(), 2);
        QVERIFY(first.id() == second.id());
        // createHandle() wrote the cache's current generation and its provider into the caller's
        // id.
        QCOMPARE(a.generation, cache.generation());
        QCOMPARE(a.owner, &provider);
        QCOMPARE(second.metadata().toString(), QStringLiteral("meta"));
        QVERIFY(first.isValid());
    }
    QCOMPARE(cache.entryCount(), 0);
}

// Loading is a state of each handle, while the value belongs to the entry. A copy starts unloaded,
// and its first data() takes a reference to the value already there instead of asking the
// provider.
void TestResourceCache::copiesLoadOnTheirOwnAndShareTheValue()
{
    CountingProvider provider;
    ResourceCache cache(&provider);
    ResourceHandle::Id id = idOf(3);
    ResourceHandle first = cache.createHandle(id, {}, 0);
    first.options = 42;
    QCOMPARE(first.data(DecodeContext()).toLongLong(), 30);
    QVERIFY(first.isLoaded());

    ResourceHandle second = first;
    QVERIFY(!second.isLoaded());
    QCOMPARE(second.options.toInt(), 42);
    QCOMPARE(second.data(DecodeContext()).toLongLong(), 30);
    QCOMPARE(provider.loads.loadRelaxed(), 1);

    first.unload();
    QVERIFY(!first.isLoaded());
    // The second handle's reference keeps the value in the cache: loading again asks nobody.
    QCOMPARE(first.data(DecodeContext()).toLongLong(), 30);
    QCOMPARE(provider.loads.loadRelaxed(), 1);
    first.unload();
    second.unload();
    // Both references are gone by now, so the value was dropped and this load reaches the provider
    // a second time.
    QCOMPARE(first.data(DecodeContext()).toLongLong(), 30);
    QCOMPARE(provider.loads.loadRelaxed(), 2);
}

void TestResourceCache::shareLoadedNeitherLoadsNorWaits()
{
    CountingProvider provider;
    QSemaphore started;
    QSemaphore proceed;
    provider.started = &started;
    provider.proceed = &proceed;
    ResourceCache cache(&provider);
    ResourceHandle::Id id = idOf(3);
    ResourceHandle loading = cache.createHandle(id, {}, 0);
    ResourceHandle asking = loading;
    // With no value in the entry, shareLoaded() says no and leaves the provider alone.
    QVERIFY(!asking.shareLoaded());
    QCOMPARE(provider.loads.loadRelaxed(), 0);

    QThread* loader = QThread::create([&] { loading.data(DecodeContext()); });
    loader->start();
    // Returns once the loader thread is inside doLoad(), so the question below surely falls in the
    // middle of a load.
    started.acquire();
    // A load under way is not waited for: the asker is the window's thread, in a paint. Should it
    // wait after all, the load is let go on after a while, and the time shows it.
    QSemaphore answered;
    // Lets the load go on as soon as the asker has its answer, or after 5000 ms if it has none. An
    // asker that waited would thus measure about 5000 ms, well over the 2500 allowed, instead of
    // hanging the test.
    std::thread watchdog([&] {
        answered.tryAcquire(1, 5000);
        proceed.release();
    });
    QElapsedTimer asked;
    asked.start();
    const bool sharedDuringLoad = asking.shareLoaded();
    const qint64 askedMs = asked.elapsed();
    // Wakes the watchdog at once; without it the join would last the full five seconds.
    answered.release();
    watchdog.join();
    loader->wait();
    delete loader;
    // Checked after both threads have ended, because a failing QVERIFY returns at once and would
    // leave them running on locals that are gone.
    QVERIFY(!sharedDuringLoad);
    QVERIFY2(askedMs < 2500, qPrintable(QString::number(askedMs)));

    QVERIFY(asking.shareLoaded());
    QCOMPARE(asking.heldData().toLongLong(), 30);
    QCOMPARE(provider.loads.loadRelaxed(), 1);
    // The value stays while either handle keeps it.
    loading.unload();
    ResourceHandle third = asking;
    QVERIFY(third.shareLoaded());
    asking.unload();
    third.unload();
    // All three earlier references were given back, so a new copy finds no value to share, and
    // asking starts no load either.
    ResourceHandle fourth = loading;
    QVERIFY(!fourth.shareLoaded());
    QCOMPARE(provider.loads.loadRelaxed(), 1);
}

void TestResourceCache::lastHandleDestroysEntry()
{
    CountingProvider provider;
    ResourceCache cache(&provider);
    int initialised = 0;
    {
        // The inner scope ends the last handle before the counts below are read.
        ResourceHandle::Id id = idOf(5);
        ResourceHandle a = cache.createHandle(id, [&](ResourceHandle&) { ++initialised; }, 1);
        ResourceHandle b = a;
        // Emptying one of two handles must leave the entry alone, as b still refers to it.
        a = ResourceHandle();
        QCOMPARE(provider.destroys.loadRelaxed(), 0);
        QCOMPARE(cache.entryCount(), 1);
    }
    QCOMPARE(provider.destroys.loadRelaxed(), 1);
    QCOMPARE(cache.entryCount(), 0);
    ResourceHandle::Id id = idOf(5);
    // The entry was destroyed, so the same id starts afresh and its initialiser runs a second
    // time.
    ResourceHandle again = cache.createHandle(id, [&](ResourceHandle&) { ++initialised; }, 1);
    QCOMPARE(initialised, 2);
}

// A failure leaves its error on the handle without marking it loaded, so the next data() asks the
// provider again: the first call fails, the second gives 2 * 10 = 20.
void TestResourceCache::failedLoadIsRetried()
{
    CountingProvider provider;
    provider.failuresLeft = 1;
    ResourceCache cache(&provider);
    ResourceHandle::Id id = idOf(2);
    ResourceHandle handle = cache.createHandle(id, {}, 0);
    QVERIFY(!handle.data(DecodeContext()).isValid());
    QVERIFY(!handle.isLoaded());
    QVERIFY(handle.error().code() == ErrorCodes::imgdataerr);
    QCOMPARE(handle.data(DecodeContext()).toLongLong(), 20);
    QVERIFY(handle.isLoaded());
    QCOMPARE(provider.loads.loadRelaxed(), 2);
}

void TestResourceCache::clearTurnsHandlesStale()
{
    CountingProvider provider;
    ResourceCache cache(&provider);
    ResourceHandle::Id id = idOf(4);
    // Held by pointer so that the original can be destroyed while its copy lives on.
    auto handle = std::make_unique<ResourceHandle>(cache.createHandle(id, {}, 0));
    handle->data(DecodeContext());
    const int generation = cache.generation();
    cache.clear();
    // Clearing raises the generation, by which older handles are known as stale. The provider
    // hears of it through one doClear().
    QCOMPARE(cache.generation(), generation + 1);
    QCOMPARE(cache.entryCount(), 0);
    QCOMPARE(provider.clears.loadRelaxed(), 1);
    QVERIFY(!handle->isValid());
    QVERIFY(!handle->isLoaded());
    QCOMPARE(handle->error().kind(), 2);
    QVERIFY(handle->error().code() == ErrorCodes::invalidreserr);
    QCOMPARE(handle->error().toUntranslatedString(), QStringLiteral("Invalid resource."));
    // Copying and dropping stale handles must not reach doDestroy() for entries the clear has
    // already removed, nor raise an assert.
    ResourceHandle copy = *handle;
    handle.reset();
    copy = ResourceHandle();
    QCOMPARE(provider.destroys.loadRelaxed(), 0);
    QVERIFY(asserts.isEmpty());
}

void TestResourceCache::staleLoadTakesNoReference()
{
    CountingProvider provider;
    ResourceCache cache(&provider);
    ResourceHandle::Id id = idOf(9);
    ResourceHandle loaded = cache.createHandle(id, {}, 0);
    QCOMPARE(loaded.data(DecodeContext()).toLongLong(), 90);
    cache.clear();

    // A stale copy serves the value the resource still holds, and giving it back must not take
    // the reference that the first handle still owns.
    ResourceHandle stale = loaded;
    QCOMPARE(stale.data(DecodeContext()).toLongLong(), 90);
    stale.unload();
    QCOMPARE(stale.data(DecodeContext()).toLongLong(), 90);
    stale.unload();
    loaded.unload();
    // The first handle's reference was the last one. A stale handle then gets no value and does
    // not load it anew, so the count stays at 1.
    QVERIFY(!stale.data(DecodeContext()).isValid());
    QCOMPARE(provider.loads.loadRelaxed(), 1);
}

void TestResourceCache::selfAssignmentKeepsHandle()
{
    CountingProvider provider;
    ResourceCache cache(&provider);
    ResourceHandle::Id id = idOf(1);
    ResourceHandle handle = cache.createHandle(id, {}, 0);
    handle.data(DecodeContext());
    // This is the entry's only handle: an assignment that let go of its own entry before taking
    // the other's would destroy the very entry it is about to keep.
    ResourceHandle& alias = handle;
    handle = alias;
    QVERIFY(handle.isValid());
    QVERIFY(handle.isLoaded());
    QCOMPARE(handle.data(DecodeContext()).toLongLong(), 10);
    QCOMPARE(cache.entryCount(), 1);
    QCOMPARE(provider.destroys.loadRelaxed(), 0);
}

void TestResourceCache::secondRequestWaitsForInitialiser()
{
    CountingProvider provider;
    ResourceCache cache(&provider);
    QSemaphore started, proceed;
    // Outlives the thread that fills it, so the entry still exists however late the waiter asks
    // for it.
    ResourceHandle first;
    QThread* initialiser = QThread::create([&] {
        ResourceHandle::Id id = idOf(11);
        first = cache.createHandle(
            id,
            [&](ResourceHandle& h) {
                // Stops in the middle of the initialiser, when the entry is known to the cache but
                // its metadata is not yet set.
                started.release();
                proceed.acquire();
                h.setMetadata(QStringLiteral("ready"));
            },
            1);
    });
    initialiser->start();
    started.acquire();
    QString seen;
    QThread* waiter = QThread::create([&] {
        ResourceHandle::Id id = idOf(11);
        ResourceHandle second = cache.createHandle(id, [](ResourceHandle& h) { h.setMetadata(QStringLiteral("again")); }, 1);
        seen = second.metadata().toString();
    });
    waiter->start();
    // The waiter may ask before or after this release. Either way it must see the first
    // initialiser's "ready", never an empty text or its own "again".
    proceed.release();
    initialiser->wait();
    waiter->wait();
    delete initialiser;
    delete waiter;
    // Read after both waits, so the waiter has finished writing it.
    QCOMPARE(seen, QStringLiteral("ready"));
    first = ResourceHandle();
}

void TestResourceCache::cacheDestroyedBeforeItsHandles()
{
    CountingProvider provider;
    auto cache = std::make_unique<ResourceCache>(&provider);
    ResourceHandle::Id id = idOf(6);
    ResourceHandle handle = cache->createHandle(id, {}, 0);
    handle.data(DecodeContext());
    // The clear comes first and turns the handle stale; from then on the handle must manage
    // without the cache. It still serves the value it loaded, 60, and can be dropped after the
    // cache is gone.
    cache->clear();
    cache.reset();
    QVERIFY(!handle.isValid());
    QVERIFY(handle.error().code() == ErrorCodes::invalidreserr);
    QCOMPARE(handle.data(DecodeContext()).toLongLong(), 60);
    handle = ResourceHandle();
    QVERIFY(asserts.isEmpty());
}

QTEST_GUILESS_MAIN(TestResourceCache)
#include "tst_resourcecache.moc"
