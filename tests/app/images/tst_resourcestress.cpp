/*
 * Three worker threads and the test's own thread use one image cache at once, and the outcome is
 * judged only at the end. Each worker counts its failures in a shared atomic and lowers a running
 * counter when its rounds are over; the test's thread keeps disturbing the cache until that
 * counter reaches zero. It then joins the workers, deletes its load requests and drains the pool
 * before it expects the cache's resources to hold no entry.
 */
#include "helper_CacheFixture.h"

#include "images/ImageCache.h"
#include "images/ResourceLoadRequest.h"
#include "images/ResourceLoader.h"

#include <QRandomGenerator>
#include <QThread>
#include <QtTest>

// Threads cache, load, unload, copy and drop handles while the GUI thread clears the cache,
// switches its store and blocks the loader. Meant for the thread-sanitiser build; here it checks
// that everything ends consistent.
class TestResourceStress : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void concurrentUse();
};

void TestResourceStress::concurrentUse()
{
    CacheFixture fixture;
    ImageCache& cache = *fixture.images;
    cache.setCacheMode(ImageCache::OnDisk);
    QThreadPool workers;
    workers.setMaxThreadCount(2);
    ResourceLoader loader(&workers);

    QList<QByteArray> pngs;
    for (int i = 0; i < 6; ++i)
        pngs.append(Fixtures::gradientPng(40 + 13 * i, 50 + 7 * i));

    constexpr int threadCount = 3;
    constexpr int rounds = 120;
    QAtomicInt running = threadCount;
    QList<QThread*> threads;
    QAtomicInt failures;
    for (int t = 0; t < threadCount; ++t) {
        // t is captured by value because the loop changes it; the rest is captured by reference
        // and stays valid because the threads are joined before this method returns.
        threads.append(QThread::create([&, t] {
            QRandomGenerator random(quint32(t + 1));
            QList<ResourceHandle> kept;
            for (int round = 0; round < rounds; ++round) {
                ImageData data;
                data.format = QStringLiteral("PNG");
                data.data = pngs.at(random.bounded(pngs.size()));
                Result<ResourceHandle> cached = cache.cacheImage(data, {}, DecodeContext());
                if (cached.hasError()) {
                    failures.ref();
                    continue;
                }
                ResourceHandle image = cached.value();
                const int level = random.bounded(cache.mipCount(image));
                ResourceHandle mip = cache.getMipHandle(image, level, random.bounded(2) ? ImageCache::Grayscale
                                                                                        : ImageCache::ImageOptions());
                const QImage pixels = mip.data(DecodeContext()).value<QImage>();
                // A null picture is a failure only if the handle says it is loaded, as the test's
                // thread may clear the cache at any point.
                if (mip.isLoaded() && pixels.isNull())
                    failures.ref();
                ResourceHandle copy = mip;
                copy.data(DecodeContext());
                mip.unload();
                kept.append(copy);
                // At most five handles outlive a round: a sixth makes a random one go.
                if (kept.size() > 5)
                    kept.removeAt(random.bounded(kept.size()));
                if (random.bounded(4) == 0)
                    kept.clear();
            }
            // The handles in kept are destroyed after this, when the lambda returns, so a count of
            // zero does not mean they are gone; the wait() below makes sure of that.
            running.deref();
        }));
        threads.last()->start();
    }

    QList<ResourceLoadRequest*> requests;
    int cycle = 0;
    while (running.loadAcquire() > 0) {
        ++cycle;
        ImageData data;
        data.format = QStringLiteral("PNG");
        data.data = pngs.at(cycle % pngs.size());
        Result<ResourceHandle> cached = cache.cacheImage(data, {}, DecodeContext());
        if (cached.isOk()) {
            auto* request = new ResourceLoadRequest(cache.getMipHandle(cached.value(), 1, {}));
            loader.requestResource(request, cycle % 3 == 0);
            requests.append(request);
        }
        if (cycle % 7 == 0) {
            loader.setBlocked(true);
            cache.clear();
            loader.setBlocked(false);
        }
        if (cycle % 11 == 0)
            cache.setCacheMode(cache.cacheMode() == ImageCache::OnDisk ? ImageCache::InMemory : ImageCache::OnDisk);
        // Up to eight requests stay; a ninth has the oldest deleted, whether or not it has
        // finished.
        if (requests.size() > 8)
            delete requests.takeFirst();
        QCoreApplication::processEvents();
    }
    for (QThread* thread : threads) {
        thread->wait();
        delete thread;
    }
    qDeleteAll(requests);
    workers.waitForDone();
    // Delivers events still posted to this thread's objects before the entries are counted.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(failures.loadRelaxed(), 0);
    QCOMPARE(cache.resources().entryCount(), 0);
}

QTEST_MAIN(TestResourceStress)
#include "tst_resourcestress.moc"
