#pragma once

#include <QByteArray>
#include <QMutex>
#include <QObject>

#include <functional>

class SocketMonitor;

// The handle of one exchange with another instance: what a registered command's function (on the
// receiving side) and an asynchronous reply function (on the sending side) use to answer, to get
// the further frames and to end the exchange.
class LocalCommandHandler : public QObject
{
    Q_OBJECT

public:
    using Function = std::function<void(QByteArray, LocalCommandHandler*)>;

    LocalCommandHandler(QObject* parent, Function function, SocketMonitor* monitor);
    ~LocalCommandHandler() override;

    // Sends the data as one frame; an empty array closes the connection.
    void write(const QByteArray& data);
    // Ends the exchange and deletes the handler; safe to call more than once.
    void finish();
    // Accepts frames of up to this many bytes from the peer from now on, for commands whose data
    // is larger than a request.
    void setFrameLimit(quint32 bytes);

    Function callback;

Q_SIGNALS:
    void done();
    void writeDone();
    void readDone(QByteArray readData);
    void writeRequested(QByteArray writeData);
    void cancelRequested();
    void finishExpected();
    void frameLimitRequested(quint32 bytes);

private:
    bool pending = true;
    bool deleteScheduled = false;
    QRecursiveMutex mutex;
};
