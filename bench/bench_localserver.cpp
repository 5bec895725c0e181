// Costs of the protocol between instances: a one-frame round trip to another process, 100 MB
// carried over many frames of an asynchronous exchange, and the clean-up of 50 dead instances'
// leftovers. The other instance is this program started again with "--peer".

#include "BenchLocalStream.h"
#include "BenchTempRoot.h"
#include "transfer/LocalCommandHandler.h"
#include "transfer/LocalServer.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSocketNotifier>
#include <QThreadPool>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace {

using BenchLocalStream::frameCount;
using BenchLocalStream::frameSize;

// The same executable plays both sides. Started with "--peer" it becomes runPeer, which registers
// two commands, prints its key on stdout and answers from its event loop until its standard input
// ends. Started plainly, main builds its own server and pool, holds a peer for the first two
// measurements and drops it before the third, which needs only the local server and files made for
// it.
int runPeer(QCoreApplication& app, const QString& folder)
{
    BenchTempRoot settings;
    // Written before the server is constructed, so that the temporary directory it finds in the
    // settings is the folder handed over by the parent.
    Setting(QStringLiteral("TemporaryDirectory"), QString(), 2, 1, QStringLiteral("General Settings")).setValue(folder);
    QThreadPool pool;
    LocalServer server(pool);
    server.registerCommand(QStringLiteral("echo"), &app, [](QByteArray data, LocalCommandHandler* handler) {
        handler->write(data);
        Q_EMIT handler->finishExpected();
    });
    // Frames of 1 MiB, each further one asked for with "next".
    server.registerCommand(QStringLiteral("stream"), &app, [](QByteArray, LocalCommandHandler* handler) {
        // Counts the frames written and starts at 1 for the unasked one below. With a frameCount
        // of 3, two requests follow, and the second raises the count to 3 and ends the exchange.
        // It is shared because the lambda outlives this call.
        auto sent = std::make_shared<int>(1);
        const QByteArray frame(frameSize, 'f');
        // With the handler as context object, the connection goes away together with it, and so do
        // the captured counter and frame.
        QObject::connect(handler, &LocalCommandHandler::readDone, handler, [handler, sent, frame](const QByteArray&) {
            handler->write(frame);
            if (++*sent == frameCount)
                Q_EMIT handler->finishExpected();
        });
        QObject::connect(handler, &LocalCommandHandler::done, handler, &LocalCommandHandler::finish);
        // Written only after both connections stand, so that no answer to it can be missed.
        handler->write(frame);
    });
    auto* input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, &app);
    QObject::connect(input, &QSocketNotifier::activated, &app, [&app, input]() {
        char buffer[16];
        // Zero means that the other end of the pipe is closed, which also happens when the parent
        // dies, so no peer is left running. Bytes that do arrive are read and dropped.
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
            // An input at its end stays readable, and the notifier would keep firing until the
            // loop has ended.
            input->setEnabled(false);
            app.quit();
        }
    });
    std::printf("key %s\n", qPrintable(server.serverKey()));
    // Output to a pipe is buffered in blocks; without the flush the key would stay in the buffer
    // while the event loop runs.
    std::fflush(stdout);
    return app.exec();
}

// Relies on sendCommandTo to wait for the answer: the flag is a local captured by reference and is
// read right after the call. Unanswered rounds are left out of the percentiles, which is why the
// number of answered ones is printed beside them.
void benchRoundTrip(const QString& key)
{
    QList<qint64> samples;
    QElapsedTimer timer;
    for (int i = 0; i < 2000; ++i) {
        bool answered = false;
        timer.start();
        LocalServer::sendCommandTo(key, QStringLiteral("echo"), "ping", 5000, [&answered](QByteArray) { answered = true; });
        const qint64 ns = timer.nsecsElapsed();
        if (answered)
            samples.append(ns);
    }
    if (samples.isEmpty())
        return;
    std::sort(samples.begin(), samples.end());
    // With all 2000 answered, the median is element 1000 and the p99 element 1980 of the sorted
    // list. Both indices stay below the size for every non-empty list.
    std::printf("one-frame round trip: median %6.3f ms, p99 %6.3f ms (%lld answered of 2000)\n",
                double(samples[samples.size() / 2]) / 1e6, double(samples[samples.size() * 99 / 100]) / 1e6,
                static_cast<long long>(samples.size()));
}

void benchStream(LocalServer& server, const QString& key)
{
    qint64 received = 0;
    const double seconds = BenchLocalStream::streamSeconds(server, key, &received);
    if (seconds < 0) {
        std::printf("stream did not finish\n");
        return;
    }
    // Frames are counted in MiB but the rate in millions of bytes: 104,857,600 bytes in 0.1 s
    // print as 1049 MB/s.
    std::printf("%d frames of 1 MiB: %lld bytes in %.3f s, %.0f MB/s\n", frameCount,
                static_cast<long long>(received), seconds, double(received) / 1e6 / seconds);
}

void benchCleanup(LocalServer& server, QThreadPool& pool)
{
    const QString root = server.tempDirectory() + QLatin1Char('/');
    const QDateTime old = QDateTime::currentDateTime().addSecs(-3600);
    for (int i = 0; i < 50; ++i) {
        // The number in hexadecimal, padded with 'd' to 32 characters: 10 gives 31 times 'd' and
        // then 'a'. The check at the end has to build the same keys.
        const QString key = QStringLiteral("%0").arg(i, 32, 16, QLatin1Char('d'));
        QFile lock(root + key + QStringLiteral(".lock"));
        lock.open(QIODevice::WriteOnly);
        lock.write("999999999\nbrimlow\nnowhere\n");
        // Flushed before the time is set back, since data written out on closing would make the
        // file look new again.
        lock.flush();
        lock.setFileTime(old, QFileDevice::FileModificationTime);
        lock.close();
        QDir().mkpath(root + key + QStringLiteral("_imagecache"));
        for (int f = 0; f < 20; ++f) {
            QFile file(root + key + QStringLiteral("_imagecache/%0.mip").arg(f));
            file.open(QIODevice::WriteOnly);
            file.write(QByteArray(4096, 'm'));
        }
        QFile journal(root + key + QStringLiteral("_AutoSave.brw-journal"));
        journal.open(QIODevice::WriteOnly);
        QFile kept(root + key + QStringLiteral("_AutoSave.brw"));
        kept.open(QIODevice::WriteOnly);
    }
    QElapsedTimer timer;
    timer.start();
    server.cleanupStaleData();
    const qint64 queued = timer.nsecsElapsed();
    // Waits without a limit until the pool is idle, so the second figure includes the work that
    // cleanupStaleData left to the pool.
    pool.waitForDone(-1);
    const qint64 total = timer.nsecsElapsed();
    int left = 0;
    for (int i = 0; i < 50; ++i)
        left += QFile::exists(root + QStringLiteral("%0_imagecache").arg(i, 32, 16, QLatin1Char('d'))) ? 1 : 0;
    std::printf("cleanupStaleData over 50 dead keys: %.3f ms on the calling thread, %.3f ms until all removed "
                "(%d of 50 left)\n",
                double(queued) / 1e6, double(total) / 1e6, left);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc >= 3 && qstrcmp(argv[1], "--peer") == 0)
        return runPeer(app, QString::fromLocal8Bit(argv[2]));

    BenchTempRoot root;
    QThreadPool pool;
    LocalServer server(pool);
    // The names match what benchCleanup puts after each key and its underscore.
    server.registerTempResource(QStringLiteral("imagecache"), 0);
    server.registerTempResource(QStringLiteral("AutoSave.brw"), 1);
    server.registerTempResource(QStringLiteral("AutoSave.brw-journal"), 0);

    {
        // The block ends the peer's life before the clean-up is timed.
        const BenchLocalStream::Peer peer(root.path());
        if (peer.key().isEmpty()) {
            std::printf("the peer did not start\n");
            return 1;
        }
        benchRoundTrip(peer.key());
        benchStream(server, peer.key());
    }

    benchCleanup(server, pool);
    return 0;
}
