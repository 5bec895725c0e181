#include "storage/DbFlushScheduler.h"

#include "storage/SceneSerializerSqlite.h"

#include <QMetaObject>
#include <QThread>
#include <QTimer>

DbFlushScheduler::DbFlushScheduler(SceneSerializerSqlite& serializer)
    : serializer(serializer)
{
    timer = new QTimer(&serializer);
    timer->setSingleShot(true);
    timer->setInterval(flushDelayMs);
    // The scheduler is the context, so the timeout is queued onto the flush thread.
    QObject::connect(timer, &QTimer::timeout, this, [this]() { flushNow(); });

    thread = new QThread();
    thread->setObjectName(QStringLiteral("SceneFlush"));
    moveToThread(thread);
    thread->start(QThread::InheritPriority);
}

DbFlushScheduler::~DbFlushScheduler()
{
    stop();
    delete thread;
}

void DbFlushScheduler::stop()
{
    thread->quit();
    thread->wait();
}

void DbFlushScheduler::scheduleFlush(bool immediate)
{
    pending = true;
    QMetaObject::invokeMethod(
        &serializer,
        [this, immediate]() {
            if (immediate) {
                // The flush takes what the countdown waits for; left running, it would wake the
                // process for nothing.
                timer->stop();
                QMetaObject::invokeMethod(this, [this]() { flushNow(); }, Qt::QueuedConnection);
            } else {
                timer->start();
            }
        },
        Qt::AutoConnection);
}

void DbFlushScheduler::flushNow()
{
    if (!pending)
        return;
    const Result<EmptyResultType> result = serializer.sync(false);
    if (result.hasError())
        Q_EMIT serializer.syncFailed(result.error());
    else
        Q_EMIT serializer.syncFinished();
}
