#pragma once

#include "images/ResourceHandle.h"

#include <QAtomicInteger>
#include <QHash>
#include <QList>
#include <QObject>
#include <QReadWriteLock>
#include <QRecursiveMutex>

class QThread;
class QThreadPool;
class ResourceLoadJobRunner;
class ResourceLoadRequest;

// Loads handles on a worker pool, delivering each result through its request's finished signal
// in the request's thread, and keeps a loaded result referenced until its request goes. While
// blocked no work runs and new requests end at once as cancelled. Low-priority loads (pictures
// out of sight) never hold every worker of the pool: one stays free for the pictures in view,
// and the rest wait in the loader, in the order they came.
class ResourceLoader : public QObject
{
    Q_OBJECT

public:
    explicit ResourceLoader(QThreadPool* pool, QObject* parent = nullptr);
    ~ResourceLoader() override;

    void requestResource(ResourceLoadRequest* request, bool highPriority);
    void setBlocked(bool blocked);
    // While held, loads asked for without priority (pictures out of sight) wait to start; the
    // first load with priority to end releases them, as does holding false.
    void holdLowPriority(bool hold);
    bool isBlocked() const { return blocked.loadAcquire(); }
    // How many loads run at once at most.
    int concurrentLoads() const;

    static Error cancellationError();

private:
    friend class ResourceLoadJobRunner;
    friend class ResourceLoadRequest;
    void finishRunner(ResourceLoadJobRunner* runner, ResourceHandle& handle);
    void releaseRequest(ResourceLoadRequest* request);
    // How many low-priority loads may run at once: all workers but one, and at least one.
    int lowPriorityLimit() const;
    // A counted low-priority runner has ended or was taken back: the next waiting one starts.
    void lowPriorityRunnerEnded();
    // Under the mutex: starts waiting low-priority runners while the limit allows.
    void startWaitingLow();
    static void postCancellation(ResourceLoadRequest* request);

    QRecursiveMutex mutex;
    QReadWriteLock lock { QReadWriteLock::Recursive };
    QHash<ResourceLoadRequest*, ResourceHandle> runnerResults;
    // Low-priority runners not yet handed to the pool, and how many handed ones have not ended.
    QList<ResourceLoadJobRunner*> waitingLow;
    int runningLow = 0;
    bool lowHeld = false;
    QThreadPool* pool;
    QAtomicInteger<bool> blocked { false };
    // The thread that holds the loader blocked; a request it deletes meanwhile needs no lock.
    QAtomicPointer<QThread> blockingThread;
};
