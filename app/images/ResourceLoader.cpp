/*
 * Runs requested loads on pool threads and hands each result back by a queued call that emits
 * finished. requestResource lists the request in runnerResults and makes a runner, whose run()
 * loads the handle and calls finishRunner; releaseRequest undoes this when the request is
 * destroyed or the loader is blocked. The mutex guards the table, the waiting list and the
 * low-priority state. The read-write lock is held for reading while requests come and go, and for
 * writing while the loader is blocked. A loader must outlive the requests handed to it.
 */
#include "images/ResourceLoader.h"

#include "reading/DecodeBudget.h"
#include "core/SoftAssert.h"
#include "images/ImageCache.h"
#include "images/ResourceLoadJobRunner.h"
#include "images/ResourceLoadRequest.h"
#include "images/ViewLoadPriority.h"

#include <QMetaObject>
#include <QMutexLocker>
#include <QPointer>

#include <optional>
#include <QThread>
#include <QThreadPool>

#include <utility>

ResourceLoader::ResourceLoader(QThreadPool* pool, QObject* parent)
    : QObject(parent)
    , pool(pool)
{
    qRegisterMetaType<ResourceHandle>("ResourceHandle");
}

ResourceLoader::~ResourceLoader()
{
    SOFT_ASSERT(runnerResults.empty(),
                "ResourceLoader should not be deleted before all load requests have been deleted.");
    // The list is emptied first because each deleted runner calls finishRunner, which may go on to
    // read it.
    qDeleteAll(std::exchange(waitingLow, {}));
}

Error ResourceLoader::cancellationError()
{
    return Error(Error::Cancelled, Error::Code());
}

void ResourceLoader::postCancellation(ResourceLoadRequest* request)
{
    // Queued in the request's thread; Qt drops the call when the request is destroyed first.
    QMetaObject::invokeMethod(
        request,
        [request]() {
            ResourceHandle handle = request->m_handle;
            handle.setError(cancellationError());
            emit request->finished(handle);
        },
        Qt::QueuedConnection);
}

void ResourceLoader::requestResource(ResourceLoadRequest* request, bool highPriority)
{
    if (!lock.tryLockForRead()) {
        postCancellation(request);
        return;
    }
    {
        QMutexLocker locker(&mutex);
        if (runnerResults.contains(request)) {
            SOFT_ASSERT(runnerResults.find(request) == runnerResults.end(),
                        "Trying to load a resource with a request that is already loading, this is not supported.");
        } else {
            request->released = false;
            auto* runner = new ResourceLoadJobRunner(request, this, request->m_handle);
            request->runner = runner;
            request->loader = this;
            // Direct, because the request's destructor emits releasing and a queued call would
            // come after the request is gone.
            connect(request, &ResourceLoadRequest::releasing, this, [this, request]() { releaseRequest(request); },
                    Qt::DirectConnection);
            // Listed before the runner starts, as finishRunner drops the result of an unlisted
            // request. The entry stays after the load ends, so a request cannot be asked for again
            // until it is released.
            runnerResults.insert(request, ResourceHandle());
            if (highPriority) {
                locker.unlock();
                pool->start(runner, 1);
            } else {
                waitingLow.append(runner);
                startWaitingLow();
            }
        }
    }
    lock.unlock();
}

void ResourceLoader::finishRunner(ResourceLoadJobRunner* runner, ResourceHandle& handle)
{
    QMutexLocker locker(&mutex);
    ResourceLoadRequest* request = runner->request;
    if (!request || !runnerResults.contains(request))
        return;
    if (handle.isLoaded()) {
        ResourceHandle& kept = runnerResults[request];
        // The copy arrives without data, so the call below must take a load reference of its own;
        // that keeps the value once the runner and its handle are gone.
        kept = handle;
        // Loaded already: the copy shares the value and loads nothing.
        kept.data(DecodeContext());
    } else if (!handle.error().isSet()) {
        handle.setError(cancellationError());
    }
    // Both links are cut so that releaseRequest leaves alone a runner the pool is about to delete.
    request->runner = nullptr;
    runner->request = nullptr;
    const ResourceHandle result = handle;
    QMetaObject::invokeMethod(
        request, [request, result]() { emit request->finished(result); }, Qt::QueuedConnection);
    if (lowHeld && !runner->countedLow) {
        lowHeld = false;
        startWaitingLow();
    }
}

void ResourceLoader::holdLowPriority(bool hold)
{
    QMutexLocker locker(&mutex);
    lowHeld = hold;
    if (!hold)
        startWaitingLow();
}

int ResourceLoader::concurrentLoads() const
{
    return pool->maxThreadCount();
}

int ResourceLoader::lowPriorityLimit() const
{
    // With 4 threads 3 low-priority loads may run; with 1 thread the result is 1, not 0, so they
    // still get a turn.
    return qMax(1, concurrentLoads() - 1);
}

void ResourceLoader::startWaitingLow()
{
    QMutexLocker locker(&mutex);
    while (!lowHeld && !waitingLow.isEmpty() && runningLow < lowPriorityLimit()) {
        ResourceLoadJobRunner* runner = waitingLow.takeFirst();
        // Set before the start, as run() may read it on a worker at once.
        runner->countedLow = true;
        ++runningLow;
        pool->start(runner, 0);
    }
}

void ResourceLoader::lowPriorityRunnerEnded()
{
    QMutexLocker locker(&mutex);
    // Reached once per counted runner: from run() at its end, or from releaseRequest when the pool
    // gave the runner back before it ran.
    --runningLow;
    startWaitingLow();
}

void ResourceLoader::releaseRequest(ResourceLoadRequest* request)
{
    QMutexLocker locker(&mutex);
    if (ResourceLoadJobRunner* runner = request->runner) {
        postCancellation(request);
        runner->abandoned.storeRelease(true);
        // With no request left, finishRunner returns at once for this runner, whether it is
        // deleted below or still running.
        runner->request = nullptr;
        request->runner = nullptr;
        if (waitingLow.removeOne(runner)) {
            delete runner;
        } else if (pool->tryTake(runner)) {
            const bool counted = runner->countedLow;
            delete runner;
            if (counted)
                lowPriorityRunnerEnded();
        }
    }
    // Dropping the kept handle gives back its load reference.
    runnerResults.remove(request);
    // requestResource connects anew each time, so a reused request would otherwise release twice.
    disconnect(request, &ResourceLoadRequest::releasing, this, nullptr);
}

void ResourceLoader::setBlocked(bool block)
{
    if (block) {
        // Set before waiting for the lock, so running decodes already see it and give up.
        blocked.storeRelease(true);
        lock.lockForWrite();
        blockingThread.storeRelease(QThread::currentThread());
        {
            QMutexLocker locker(&mutex);
            while (!runnerResults.isEmpty()) {
                ResourceLoadRequest* request = runnerResults.begin().key();
                request->released = true;
                emit request->releasing();
                // A request that lost its connection is dropped here all the same.
                runnerResults.remove(request);
            }
            // Runners of requests dropped that way never start either.
            qDeleteAll(waitingLow);
            waitingLow.clear();
        }
        // Outside the mutex, which ending runners need in finishRunner.
        pool->waitForDone();
    } else {
        // Cleared while the lock is still held, so it cannot wipe out the mark of a thread that
        // blocks next.
        blockingThread.storeRelease(nullptr);
        lock.unlock();
        blocked.storeRelease(false);
    }
}

ResourceLoadRequest::ResourceLoadRequest(const ResourceHandle& handle)
    : m_handle(handle)
{
}

ResourceLoadRequest::~ResourceLoadRequest()
{
    if (loader) {
        // The blocking thread already holds the loader exclusively; waiting for it would hang.
        const bool ownsLoader = loader->blockingThread.loadAcquire() == QThread::currentThread();
        if (!ownsLoader)
            loader->lock.lockForRead();
        // Read once the lock is held, since setBlocked may have released the request during the
        // wait.
        if (!released) {
            released = true;
            emit releasing();
        }
        if (!ownsLoader)
            loader->lock.unlock();
    }
}

ResourceLoadJobRunner::ResourceLoadJobRunner(ResourceLoadRequest* request, ResourceLoader* loader,
                                             const ResourceHandle& handle)
    : request(request)
    , loader(loader)
    , handle(handle)
{
}

void ResourceLoadJobRunner::run()
{
    {
        // A blocked loader (a save, the close) waits for its runners: none may wait for room. The
        // check comes between a decode's rows, where the decode also steps aside for a frame.
        DecodeContext context([this] { return abandoned.loadAcquire() || loader->isBlocked(); });
        context.stepsAside = true;
        context.viewLoad = true;
        // An urgent request is a level a view waits for: the import's readers give way to it.
        std::optional<ViewLoadPriority::Load> urgent;
        if (!countedLow)
            urgent.emplace();
        handle.data(context);
    }
    // Keeps the destructor from reporting a second time.
    ran = true;
    loader->finishRunner(this, handle);
    if (countedLow)
        loader->lowPriorityRunnerEnded();
}

ResourceLoadJobRunner::~ResourceLoadJobRunner()
{
    // A runner deleted before its turn still answers a request attached to it, with a cancellation
    // unless the handle already carries an error.
    if (!ran)
        loader->finishRunner(this, handle);
}

#include "moc_ResourceLoader.cpp"
