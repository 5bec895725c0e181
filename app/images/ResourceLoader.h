#pragma once

#include "images/ResourceHandle.h"

#include <QAtomicInteger>
#include <QHash>
#include <QObject>
#include <QReadWriteLock>
#include <QRecursiveMutex>

class QThread;
class QThreadPool;
class ResourceLoadJobRunner;
class ResourceLoadRequest;

// Loads handles on a worker pool, delivering each result through its request's finished signal
// in the request's thread, and keeps a loaded result referenced until its request goes. While
// blocked no work runs and new requests end at once as cancelled.
class ResourceLoader : public QObject
{
    Q_OBJECT

public:
    explicit ResourceLoader(QThreadPool* pool, QObject* parent = nullptr);
    ~ResourceLoader() override;

    void requestResource(ResourceLoadRequest* request, bool highPriority);
    void setBlocked(bool blocked);
    bool isBlocked() const { return blocked.loadAcquire(); }

    static Error cancellationError();

private:
    friend class ResourceLoadJobRunner;
    friend class ResourceLoadRequest;
    void finishRunner(ResourceLoadJobRunner* runner, ResourceHandle& handle);
    void releaseRequest(ResourceLoadRequest* request);
    static void postCancellation(ResourceLoadRequest* request);

    QRecursiveMutex mutex;
    QReadWriteLock lock { QReadWriteLock::Recursive };
    QHash<ResourceLoadRequest*, ResourceHandle> runnerResults;
    QThreadPool* pool;
    QAtomicInteger<bool> blocked { false };
    // The thread that holds the loader blocked; a request it deletes meanwhile needs no lock.
    QAtomicPointer<QThread> blockingThread;
};
