#pragma once

#include <QByteArray>
#include <QObject>
#include <QTimer>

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
    quint32 frameLimit;
};
