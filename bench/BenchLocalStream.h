#pragma once

// The floor of moving bytes between two instances: 100 frames of 1 MiB from another process over
// the local server, each further one asked for with "next", the receiving side keeping none. The
// other process is bench_localserver started with "--peer"; benchmarks of what travels between
// instances measure it in their own run, beside their own figures.

#include "transfer/LocalCommandHandler.h"
#include "transfer/LocalServer.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <QProcess>
#include <QTimer>

namespace BenchLocalStream {

constexpr int frameSize = 1024 * 1024;
constexpr int frameCount = 100;

// The bench_localserver beside the running benchmark, serving under the temporary folder given:
// the one whose local server the receiving side uses too.
class Peer
{
public:
    explicit Peer(const QString& temporaryFolder)
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/bench_localserver"),
                        { QStringLiteral("--peer"), temporaryFolder });
        QByteArray line;
        while (!line.contains('\n') && m_process.waitForReadyRead(10000))
            line += m_process.readAllStandardOutput();
        if (line.startsWith("key "))
            m_key = QString::fromLatin1(line.mid(4).trimmed());
    }

    ~Peer()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
    }

    // Empty when the peer did not start.
    QString key() const { return m_key; }

private:
    QProcess m_process;
    QString m_key;
};

// The seconds until every frame was in; negative when the exchange did not finish.
inline double streamSeconds(LocalServer& server, const QString& key, qint64* receivedBytes = nullptr)
{
    QObject context;
    QEventLoop loop;
    qint64 received = 0;
    bool finished = false;
    QElapsedTimer timer;
    timer.start();
    server.sendCommandAsync(key, QStringLiteral("stream"), "go", &context,
                            [&](QByteArray first, LocalCommandHandler* handler) {
                                if (!handler)
                                    return;
                                auto take = [&received, handler](const QByteArray& frame) {
                                    received += frame.size();
                                    if (received < qint64(frameSize) * frameCount)
                                        handler->write("next");
                                    else
                                        handler->finish();
                                };
                                QObject::connect(handler, &LocalCommandHandler::readDone, handler, take);
                                QObject::connect(handler, &LocalCommandHandler::done, &context,
                                                 [&finished, &loop]() {
                                                     finished = true;
                                                     loop.quit();
                                                 });
                                take(first);
                            });
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    if (!finished)
        loop.exec();
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    if (receivedBytes)
        *receivedBytes = received;
    return finished ? seconds : -1.0;
}

} // namespace BenchLocalStream
