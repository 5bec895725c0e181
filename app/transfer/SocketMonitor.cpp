#include "transfer/SocketMonitor.h"

#include "transfer/LocalMessageUtils.h"

#include <QDebug>
#include <QLocalSocket>
#include <QtEndian>

#include <atomic>

namespace {

std::atomic<int> inactivityTimeout { 30000 };

const QString failurePrefix = QStringLiteral("Communication with another Brimlow instance failed: ");

} // namespace

SocketMonitor::SocketMonitor(QObject* parent, QLocalSocket* socket, std::optional<LocalFrameBudget> budget)
    : QObject(parent)
    , socket(socket)
    , budget(std::move(budget))
    , frameLimit(localRequestFrameLimit)
{
    // The socket ends with its monitor: it never reports its own destruction to a monitor that
    // would then work on it.
    socket->setParent(this);
    // Qt stops taking bytes from the system once this much waits unread; frames are moved out of
    // it as they arrive. A peer makes this process hold no more than the frame it announced.
    socket->setReadBufferSize(localSocketReadAhead);

    connect(socket, &QLocalSocket::connected, this, [this]() {
        if (!pendingFrame.isEmpty())
            sendFrame(QByteArray(), std::exchange(pendingFrame, QByteArray()));
    });
    connect(socket, &QLocalSocket::readyRead, this, &SocketMonitor::readFrames);
    connect(socket, &QLocalSocket::bytesWritten, this, &SocketMonitor::onBytesWritten);
    connect(socket, &QLocalSocket::errorOccurred, this, [this](QLocalSocket::LocalSocketError error) {
        if (!(finishExpected && error == QLocalSocket::PeerClosedError))
            qWarning().noquote() << failurePrefix + (this->socket ? this->socket->errorString() : QString());
        close();
    });
    connect(socket, &QLocalSocket::disconnected, this, [this]() {
        if (!finishExpected)
            qWarning().noquote() << failurePrefix + QStringLiteral("Disconnected before complete data was exchanged.");
        close();
    });
    connect(&timer, &QTimer::timeout, this, [this]() {
        qWarning().noquote() << failurePrefix + QStringLiteral("No response within timeout limit.");
        close();
    });
    timer.setSingleShot(true);
    timer.setInterval(inactivityTimeout.load());
    timer.start();
}

SocketMonitor::~SocketMonitor() = default;

void SocketMonitor::setInactivityTimeout(int milliseconds)
{
    inactivityTimeout.store(milliseconds);
}

void SocketMonitor::setFinishExpected()
{
    finishExpected = true;
}

void SocketMonitor::setFrameLimit(quint32 bytes)
{
    frameLimit = qMin(bytes, localMaxFrameLimit);
}

void SocketMonitor::readFrames()
{
    if (!socket)
        return;
    timer.start();
    // A peer may send its next frame right behind this one; each is cut off at its length.
    while (socket) {
        if (size == 0) {
            if (socket->bytesAvailable() < 4)
                return;
            char header[4];
            if (socket->read(header, 4) != 4) {
                close();
                return;
            }
            const quint32 announced = qFromBigEndian<quint32>(header);
            if (announced == 0 || announced > frameLimit) {
                qWarning().noquote() << failurePrefix
                        + QStringLiteral("Refused a message of %0 bytes.").arg(announced);
                close();
                return;
            }
            if (budget) {
                frameHold = budget->reserve(announced);
                if (!frameHold) {
                    if (budget->takeRefusalReport())
                        qWarning().noquote() << failurePrefix
                                + QStringLiteral("Refused a message of %0 bytes: messages of other instances waiting "
                                                 "to be handled already take %1 of %2 bytes.")
                                      .arg(announced)
                                      .arg(budget->inUse())
                                      .arg(budget->limit());
                    close();
                    return;
                }
            }
            size = announced;
            // Only the pages the peer fills are ever touched.
            frame = QByteArray(qsizetype(size), Qt::Uninitialized);
            filled = 0;
            timer.start();
        }
        const qint64 got = socket->read(frame.data() + filled, frame.size() - filled);
        if (got < 0) {
            close();
            return;
        }
        filled += got;
        if (filled < frame.size())
            return;
        const QByteArray data = std::exchange(frame, QByteArray());
        const LocalFrameBudget::Hold hold = std::exchange(frameHold, LocalFrameBudget::Hold());
        size = 0;
        filled = 0;
        readFinished = true;
        timer.stop();
        Q_EMIT finishedReading(data, true, hold);
    }
}

void SocketMonitor::onBytesWritten(qint64 bytes)
{
    unwritten -= bytes;
    if (unwritten > 0) {
        timer.start();
        return;
    }
    unwritten = 0;
    timer.stop();
    Q_EMIT finishedWriting();
}

void SocketMonitor::sendFrame(const QByteArray& header, const QByteArray& payload)
{
    unwritten += header.size() + payload.size();
    timer.start();
    // Written apart, the socket keeps the payload as it is instead of copying it into a frame.
    if (socket->write(header) < 0 || socket->write(payload) < 0) {
        close();
        return;
    }
    // The socket sends only when its thread's event loop runs next; a thread that goes on working
    // (a paste caching the picture it just received) would hold back its request for the next one
    // until it is done, and the peer would wait instead of reading in the meantime. What the
    // system takes now goes out at once, without blocking.
    socket->flush();
}

void SocketMonitor::write(const QByteArray& payload)
{
    if (!socket)
        return;
    if (payload.isEmpty()) {
        close();
        return;
    }
    if (socket->state() == QLocalSocket::ConnectedState)
        sendFrame(localFrameHeader(payload.size()), payload);
    else
        pendingFrame += frameLocalMessage(payload);
}

void SocketMonitor::close()
{
    if (!socket)
        return;
    timer.stop();
    QLocalSocket* closing = socket;
    socket = nullptr;
    closing->disconnect(this);
    if (closing->bytesToWrite() > 0) {
        // A frame written just before the end still reaches the peer, within the time-out.
        closing->setParent(parent());
        connect(closing, &QLocalSocket::disconnected, closing, &QObject::deleteLater);
        QTimer::singleShot(inactivityTimeout.load(), closing, &QObject::deleteLater);
        closing->disconnectFromServer();
    } else {
        closing->disconnectFromServer();
        closing->close();
        closing->deleteLater();
    }
    // What was read of a frame cut off goes now, and its share of the budget with it.
    frame = QByteArray();
    frameHold.reset();
    size = 0;
    if (!readFinished)
        Q_EMIT finishedReading(QByteArray(), false, LocalFrameBudget::Hold());
    Q_EMIT disconnected();
    deleteLater();
}

#include "moc_SocketMonitor.cpp"
