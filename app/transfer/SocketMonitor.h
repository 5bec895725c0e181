#pragma once

#include "transfer/LocalFrameBudget.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

#include <optional>

class QLocalSocket;

// Watches one connection between instances: cuts the incoming bytes into frames, frames what is
// written, and closes the connection on errors, on an early disconnect, on a frame beyond the
// limit or beyond the budget it shares with other connections, and when a frame in transfer makes
// no progress for the inactivity time-out.
class SocketMonitor : public QObject
{
    Q_OBJECT

public:
    // With a budget, every frame read takes its share of it from its length on until the hold
    // passed with it goes; a frame that finds too little left closes the connection.
    SocketMonitor(QObject* parent, QLocalSocket* socket, std::optional<LocalFrameBudget> budget = std::nullopt);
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
    void finishedReading(const QByteArray& readData, bool success, const LocalFrameBudget::Hold& hold);
    void finishedWriting();

private:
    void readFrames();
    void onBytesWritten(qint64 bytes);
    void sendFrame(const QByteArray& header, const QByteArray& payload);

    QLocalSocket* socket = nullptr;
    // The announced payload length of the frame being read; 0 while none is.
    quint32 size = 0;
    // The frame being read, as long as announced, and how much of it has arrived.
    QByteArray frame;
    qint64 filled = 0;
    std::optional<LocalFrameBudget> budget;
    LocalFrameBudget::Hold frameHold;
    bool readFinished = false;
    QByteArray pendingFrame;
    QTimer timer;
    bool finishExpected = false;
    // Bytes written but not yet confirmed sent. Kept apart from the read length, so that a peer
    // that sends while we write cannot confuse either.
    qint64 unwritten = 0;
    quint32 frameLimit;
};
