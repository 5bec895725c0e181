/*
 * Ties one exchange to its socket monitor through signals: requests to write, close or change the
 * frame limit go out, finished reads and writes come back. The exchange ends either by finish() or
 * by the monitor's disconnection, and the pending flag lets whichever comes first emit done.
 */
#include "transfer/LocalCommandHandler.h"

#include "transfer/SocketMonitor.h"

#include <QMutexLocker>

LocalCommandHandler::LocalCommandHandler(QObject* parent, Function function, SocketMonitor* monitor)
    : QObject(parent)
    , callback(std::move(function))
{
    // Without a monitor there is nothing to end: finish() then emits no done but still deletes the
    // handler.
    if (!monitor) {
        pending = false;
        return;
    }
    connect(this, &LocalCommandHandler::writeRequested, monitor, &SocketMonitor::write);
    connect(this, &LocalCommandHandler::cancelRequested, monitor, &SocketMonitor::close);
    connect(this, &LocalCommandHandler::finishExpected, monitor, &SocketMonitor::setFinishExpected);
    connect(this, &LocalCommandHandler::frameLimitRequested, monitor, &SocketMonitor::setFrameLimit);
    connect(monitor, &SocketMonitor::finishedWriting, this, &LocalCommandHandler::writeDone);
    // The frame keeps its share of the budget until its receivers have it.
    connect(monitor, &SocketMonitor::finishedReading, this,
            [this](const QByteArray& data, bool, const LocalFrameBudget::Hold&) { Q_EMIT readDone(data); });
    // Ending the exchange also closes the connection; the disconnection that follows finds pending
    // already false.
    connect(this, &LocalCommandHandler::done, monitor, &SocketMonitor::close);
    connect(monitor, &SocketMonitor::disconnected, this, [this]() {
        QMutexLocker locker(&mutex);
        if (pending) {
            pending = false;
            Q_EMIT done();
        }
    });
}

LocalCommandHandler::~LocalCommandHandler() = default;

void LocalCommandHandler::write(const QByteArray& data)
{
    Q_EMIT writeRequested(data);
}

void LocalCommandHandler::setFrameLimit(quint32 bytes)
{
    Q_EMIT frameLimitRequested(bytes);
}

void LocalCommandHandler::finish()
{
    // The mutex is recursive because done is emitted under it, and a directly connected slot may
    // call finish() again.
    QMutexLocker locker(&mutex);
    if (pending) {
        pending = false;
        Q_EMIT done();
    }
    if (!deleteScheduled) {
        deleteScheduled = true;
        deleteLater();
    }
}

#include "moc_LocalCommandHandler.cpp"
