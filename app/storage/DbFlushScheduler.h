#pragma once

#include <QObject>
#include <atomic>

class QThread;
class QTimer;
class SceneSerializerSqlite;

// Debounces the flushes of the working copy: every committed write restarts a countdown on the
// GUI thread, and when it runs out the merge runs on the scheduler's own thread.
class DbFlushScheduler : public QObject
{
public:
    static constexpr int flushDelayMs = 2000;

    explicit DbFlushScheduler(SceneSerializerSqlite& serializer);
    ~DbFlushScheduler() override;

    void scheduleFlush(bool immediate);
    void flushNow();
    // Ends the flush thread once a flush it is running is done; no flush runs there afterwards.
    void stop();

    bool isPending() const { return pending.load(); }
    QTimer* flushTimer() const { return timer; }
    QThread* flushThread() const { return thread; }

    std::atomic<bool> pending { false };

private:
    SceneSerializerSqlite& serializer;
    QTimer* timer = nullptr;
    QThread* thread = nullptr;
};
