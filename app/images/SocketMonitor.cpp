#include "images/SocketMonitor.h"

#include "images/FrameBufferSupply.h"
#include "images/LocalMessageUtils.h"

#include <QDebug>
#include <QLocalSocket>
#include <QtEndian>

#include <atomic>
#include <cerrno>
#include <iterator>

#include <sys/socket.h>
#include <sys/uio.h>

namespace {

std::atomic<int> inactivityTimeout { 30000 };

// Frames from this size on are read into buffers prepared beforehand: requests stay as they are.
constexpr quint32 suppliedFrameMinimum = 256 * 1024;

// What the socket takes in itself while a frame is read straight from the connection: its buffer
// is then taken again from memory already in use rather than made anew for every read.
constexpr qint64 frameReadBufferBytes = 16 * 1024;

// What goes through the socket's own buffer, copied, when the system takes no more of a frame:
// enough for the socket to watch for room, little enough to be copied into memory already in use.
constexpr qsizetype handedOverPiece = 16 * 1024;

// The system's send buffer of a connection that carries records: a picture's frame goes to the
// peer in one call instead of a piece per buffer's worth, each of which waits for both threads'
// event loops. The system may cap it lower.
constexpr int recordSendBufferBytes = 2 * 1024 * 1024;

const QString failurePrefix = QStringLiteral("Communication with another Brimlow instance failed: ");

} // namespace

SocketMonitor::SocketMonitor(QObject* parent, QLocalSocket* socket)
    : QObject(parent)
    , socket(socket)
    , frameLimit(localRequestFrameLimit)
{
    // The socket ends with its monitor: it never reports its own destruction to a monitor that
    // would then work on it.
    socket->setParent(this);
    // Qt stops taking bytes from the system once a frame's worth waits unread: a peer cannot make
    // this process buffer without bound.
    socket->setReadBufferSize(readBufferBetweenFrames());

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
    // A frame being read whole keeps room for all of it.
    if (socket && frame.isNull())
        socket->setReadBufferSize(size > 0 ? qint64(frameLimit) + 4 : readBufferBetweenFrames());
    // Opened up for records: their memory is prepared while the first of them is on its way.
    if (openedForRecords() && !buffers)
        buffers = std::make_unique<FrameBufferSupply>();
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
            size = announced;
            timer.start();
            // A frame taken whole once it is in needs room for all of it in the socket's buffer.
            if (!suppliedFrame() && qint64(size) > socket->readBufferSize())
                socket->setReadBufferSize(qint64(frameLimit) + 4);
        }
        QByteArray data;
        if (suppliedFrame()) {
            if (frame.isNull()) {
                if (!buffers)
                    buffers = std::make_unique<FrameBufferSupply>();
                frame = buffers->take(size, frameData);
                frameRead = 0;
            }
            if (!readIntoFrame()) {
                close();
                return;
            }
            if (frameRead < size)
                return;
            data = std::exchange(frame, QByteArray());
            frameData = nullptr;
        } else {
            if (socket->bytesAvailable() < qint64(size))
                return;
            data = socket->read(size);
        }
        if (socket->readBufferSize() != readBufferBetweenFrames())
            socket->setReadBufferSize(readBufferBetweenFrames());
        size = 0;
        readFinished = true;
        timer.stop();
        Q_EMIT finishedReading(data, true);
    }
}

bool SocketMonitor::openedForRecords() const
{
    return frameLimit > localRequestFrameLimit;
}

bool SocketMonitor::suppliedFrame() const
{
    // Only a connection that was opened up for records beyond a request's size gets a supply: a
    // large request alone is not worth a block prepared for it. Larger frames are taken whole once
    // they are in, so that a peer announcing one cannot make this process set memory aside for
    // bytes it never sends.
    return size >= suppliedFrameMinimum && size <= FrameBufferSupply::largestSupplied
        && openedForRecords();
}

qint64 SocketMonitor::readBufferBetweenFrames() const
{
    // A connection opened up for records takes in little by itself: every byte the socket takes
    // in goes into memory of its own first, faulted in anew for each frame, and is copied again
    // into the frame, where the rest of a record comes straight from the connection.
    return openedForRecords() ? frameReadBufferBytes : qint64(frameLimit) + 4;
}

bool SocketMonitor::readIntoFrame()
{
    // What the socket took in already comes first.
    const qint64 buffered = qMin(socket->bytesAvailable(), qint64(size - frameRead));
    if (buffered > 0) {
        if (socket->read(frameData + frameRead, buffered) != buffered)
            return false;
        frameRead += quint32(buffered);
    }
    // The rest goes from the system straight into the frame: through the socket's buffer it would
    // be copied once more, into memory taken for it and given back each time, whose pages cost
    // more to fault in than the copy itself.
    const int descriptor = int(socket->socketDescriptor());
    while (frameRead < size && descriptor >= 0 && socket->bytesAvailable() == 0) {
        const ssize_t read = ::recv(descriptor, frameData + frameRead, size - frameRead, MSG_DONTWAIT);
        if (read > 0) {
            frameRead += quint32(read);
            continue;
        }
        if (read < 0 && errno == EINTR)
            continue;
        // Nothing more now; an end or a failure of the connection the socket reports itself.
        break;
    }
    return true;
}

void SocketMonitor::onBytesWritten(qint64 bytes)
{
    unwritten -= bytes;
    sendWaiting();
}

void SocketMonitor::sendFrame(const QByteArray& header, const QByteArray& payload)
{
    if (!sendBufferRaised && payload.size() >= qsizetype(suppliedFrameMinimum) && socket
        && socket->socketDescriptor() >= 0) {
        sendBufferRaised = true;
        const int bytes = recordSendBufferBytes;
        // Where the system refuses, frames go in smaller calls as before.
        ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_SNDBUF, &bytes, sizeof bytes);
    }
    unwritten += header.size() + payload.size();
    timer.start();
    for (const QByteArray& part : { header, payload }) {
        if (!part.isEmpty())
            waiting.append(part);
    }
    // Sent now rather than when the thread's event loop runs next: a thread that goes on working
    // (a paste caching the picture it just received) would hold back its request for the next one
    // until it is done, and the peer would wait instead of reading in the meantime.
    sendWaiting();
}

void SocketMonitor::sendWaiting()
{
    const int descriptor = socket ? int(socket->socketDescriptor()) : -1;
    if (socket && descriptor < 0) {
        handOverWaiting();
        socket->flush();
    }
    // Only while the socket's buffer is empty: its bytes go first.
    while (socket && !waiting.isEmpty() && socket->bytesToWrite() == 0) {
        ssize_t sent = -1;
        if (descriptor >= 0) {
            iovec parts[8];
            msghdr message {};
            message.msg_iov = parts;
            for (const QByteArray& part : std::as_const(waiting)) {
                if (message.msg_iovlen == std::size(parts))
                    break;
                parts[message.msg_iovlen].iov_base = const_cast<char*>(part.constData());
                parts[message.msg_iovlen].iov_len = size_t(part.size());
                ++message.msg_iovlen;
            }
            do {
                sent = ::sendmsg(descriptor, &message, MSG_DONTWAIT | MSG_NOSIGNAL);
            } while (sent < 0 && errno == EINTR);
        }
        if (sent > 0) {
            unwritten -= sent;
            while (sent > 0) {
                QByteArray& first = waiting.first();
                if (sent >= first.size()) {
                    sent -= first.size();
                    waiting.removeFirst();
                } else {
                    first = sharedLocalPart(first, sent, first.size() - sent);
                    sent = 0;
                }
            }
            continue;
        }
        // The system takes no more for now, or failed: a small piece through the socket's buffer
        // makes the socket tell when it can take more, or report the failure.
        QByteArray& first = waiting.first();
        const qsizetype piece = qMin(first.size(), handedOverPiece);
        const QByteArray handed = piece == first.size() ? first : sharedLocalPart(first, 0, piece);
        if (piece == first.size())
            waiting.removeFirst();
        else
            first = sharedLocalPart(first, piece, first.size() - piece);
        if (socket->write(handed) < 0) {
            close();
            return;
        }
        break;
    }
    if (!socket)
        return;
    if (unwritten > 0) {
        timer.start();
        return;
    }
    unwritten = 0;
    timer.stop();
    Q_EMIT finishedWriting();
}

void SocketMonitor::handOverWaiting()
{
    for (const QByteArray& part : std::as_const(waiting))
        socket->write(part);
    waiting.clear();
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
    handOverWaiting();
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
    if (!readFinished)
        Q_EMIT finishedReading(QByteArray(), false);
    Q_EMIT disconnected();
    deleteLater();
}

#include "moc_SocketMonitor.cpp"
