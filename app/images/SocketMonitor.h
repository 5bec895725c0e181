#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QTimer>

#include <memory>

class FrameBufferSupply;
class QLocalSocket;

// Watches one connection between instances: cuts the incoming bytes into frames, frames what is
// written, and closes the connection on errors, on an early disconnect, on a frame beyond the
// limit and when a frame in transfer makes no progress for the inactivity time-out.
class SocketMonitor : public QObject
{
    Q_OBJECT

public:
    SocketMonitor(QObject* parent, QLocalSocket* socket);
    ~SocketMonitor() override;

    // Sends the payload as one frame (kept until the socket connects); an empty payload closes the
    // connection instead.
    void write(const QByteArray& payload);
    // Closes the connection once; the monitor and its socket delete themselves.
    void close();
    // The peer will close the connection next; its closing is then no failure.
    void setFinishExpected();
    // The largest payload accepted from now on (at most localMaxFrameLimit).
    void setFrameLimit(quint32 bytes);

    // For tests: the inactivity time-out of monitors created afterwards (default 30000 ms).
    static void setInactivityTimeout(int milliseconds);

Q_SIGNALS:
    void disconnected();
    void finishedReading(const QByteArray& readData, bool success);
    void finishedWriting();

private:
    void readFrames();
    void onBytesWritten(qint64 bytes);
    void sendFrame(const QByteArray& header, const QByteArray& payload);
    // Sends what waits in waiting, in order, as far as the system takes it now.
    void sendWaiting();
    // Hands what still waits to the socket's own buffer, which sends it once the connection is
    // closed.
    void handOverWaiting();
    // Bytes of the frame in progress read straight from the connection into the frame; false on a
    // failed read.
    bool readIntoFrame();
    // Whether the frame limit was raised beyond a request's for records.
    bool openedForRecords() const;
    // Whether the frame being read comes into memory prepared for frames, straight from the
    // connection.
    bool suppliedFrame() const;
    // What the socket takes in by itself while no frame is taken whole.
    qint64 readBufferBetweenFrames() const;

    QLocalSocket* socket = nullptr;
    // The announced payload length of the frame being read; 0 while none is.
    quint32 size = 0;
    bool readFinished = false;
    QByteArray pendingFrame;
    QTimer timer;
    bool finishExpected = false;
    // Bytes written but not yet confirmed sent. Kept apart from the read length, so that a peer
    // that sends while we write cannot confuse either.
    qint64 unwritten = 0;
    // The system's send buffer was raised for frames of records.
    bool sendBufferRaised = false;
    quint32 frameLimit;
    // Made with the first large frame once the frame limit was raised for records.
    std::unique_ptr<FrameBufferSupply> buffers;
    // The large frame being read, where it is written and how much of it has come.
    QByteArray frame;
    char* frameData = nullptr;
    quint32 frameRead = 0;
    // Frames, or what is left of them, not yet taken by the system nor by the socket's buffer:
    // they are sent from their own memory while the socket's buffer is empty.
    QList<QByteArray> waiting;
};
