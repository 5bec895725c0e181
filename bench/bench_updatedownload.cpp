// Installing an update as the updater process's user waits for it, against a responder on
// 127.0.0.1 that streams generated files from a thread of its own:
// - 20 files of 50 MB downloaded at once, checked and installed: throughput beside the floor (the
//   same 20 files fetched by Qt and thrown away), and the peak resident memory above the idle
//   process (goal: under 64 MB);
// - 100 and 1,000 small files replacing those of an installation: time per installed file (goal:
//   flat, the same per file for both).
#include "BenchTempRoot.h"

#include "actions/ActionHandler.h"
#include "core/LoggingHandler.h"
#include "online/AutoUpdater.h"
#include "transfer/LocalServer.h"
#include "widgets/ProgressEntry.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <QUrlQuery>

#include <cstdio>
#include <sys/resource.h>

namespace {

constexpr qint64 block = 64 * 1024;

// The bytes of a file of the given size: a 64 KiB pattern repeated.
QByteArray patternBlock()
{
    QByteArray bytes(block, Qt::Uninitialized);
    for (qint64 i = 0; i < block; ++i)
        bytes[i] = char((i * 131 + i / 7) & 0xff);
    return bytes;
}

QString patternSum(qint64 size)
{
    const QByteArray pattern = patternBlock();
    QCryptographicHash hash(QCryptographicHash::Md5);
    for (qint64 done = 0; done < size; done += block)
        hash.addData(QByteArrayView(pattern).first(qMin(block, size - done)));
    return QString::fromLatin1(hash.result().toHex());
}

// Serves "/version.php" with the reply it is given and any other path as a generated file of
// fileSize bytes, written as fast as the socket takes it, never more than 1 MiB ahead.
class StreamingResponder : public QObject
{
public:
    StreamingResponder(QByteArray versionReply, qint64 fileSize)
        : reply(std::move(versionReply))
        , size(fileSize)
        , pattern(patternBlock())
    {
        connect(server, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket* socket = server->nextPendingConnection())
                serve(socket);
        });
    }
    quint16 listen()
    {
        server->listen(QHostAddress::LocalHost);
        return server->serverPort();
    }

private:
    void serve(QTcpSocket* socket)
    {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        auto* request = new QByteArray;
        connect(socket, &QObject::destroyed, [request] { delete request; });
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
            request->append(socket->readAll());
            if (!request->contains("\r\n\r\n"))
                return;
            const QByteArray path = request->split(' ').value(1).split('?').value(0);
            request->clear();
            if (path == "/version.php") {
                socket->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(reply.size()) + "\r\n\r\n" + reply);
                return;
            }
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(size) + "\r\n\r\n");
            auto sent = std::make_shared<qint64>(0);
            const auto fill = [this, socket, sent] {
                while (*sent < size && socket->bytesToWrite() < (1 << 20)) {
                    const qint64 n = qMin(block, size - *sent);
                    socket->write(pattern.constData(), n);
                    *sent += n;
                }
            };
            connect(socket, &QTcpSocket::bytesWritten, socket, fill);
            fill();
        });
    }

    // A child, so that it moves to the responder's thread with it.
    QTcpServer* server = new QTcpServer(this);
    QByteArray reply;
    qint64 size;
    QByteArray pattern;
};

// The responder on its own thread, so that serving costs the updater's thread nothing.
class ResponderThread
{
public:
    ResponderThread(const QByteArray& reply, qint64 fileSize)
    {
        thread.start();
        responder = new StreamingResponder(reply, fileSize);
        responder->moveToThread(&thread);
        QMetaObject::invokeMethod(responder, [this] { port = responder->listen(); }, Qt::BlockingQueuedConnection);
    }
    ~ResponderThread()
    {
        QMetaObject::invokeMethod(responder, [this] { delete responder; }, Qt::BlockingQueuedConnection);
        thread.quit();
        thread.wait();
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(port); }

private:
    QThread thread;
    StreamingResponder* responder = nullptr;
    quint16 port = 0;
};

QByteArray offer(const QString& base, int files, qint64 size)
{
    const QString sum = patternSum(size);
    QJsonArray entries;
    for (int i = 0; i < files; ++i)
        entries.append(QJsonArray{QStringLiteral("data/file%1.bin").arg(i), sum});
    QJsonObject reply{{QStringLiteral("version"), QStringLiteral("2.2.0")},
                      {QStringLiteral("message"), QStringLiteral("<p>New</p>")},
                      {QStringLiteral("messagebuttons"), QJsonArray()},
                      {QStringLiteral("skipplatformadjust"), true},
                      {QStringLiteral("filesurl"), QString(base + QStringLiteral("/files"))},
                      {QStringLiteral("updatefiles"), entries}};
    return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}

// The resident memory now, and the most since the last reset, in MiB.
double residentMiB(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

void resetPeakMemory()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

struct UpdateRun
{
    double totalMs = 0;
    double installMs = 0;
    bool finished = false;
};

// One updater process's update of an installation with the files (existing ones replaced).
UpdateRun update(LocalServer& server, LoggingHandler& logging, const QString& base, int files)
{
    QTemporaryDir installation;
    QDir(installation.path()).mkpath(QStringLiteral("data"));
    for (int i = 0; i < files; ++i) {
        QFile old(installation.filePath(QStringLiteral("data/file%1.bin").arg(i)));
        old.open(QIODevice::WriteOnly);
        old.write("old");
    }
    QFile program(installation.filePath(QStringLiteral("brimlow")));
    program.open(QIODevice::WriteOnly);
    program.close();

    AutoUpdater updater(server, logging, nullptr);
    QElapsedTimer clock;
    QElapsedTimer install;
    clock.start();
    updater.checkForUpdates(program.fileName(), base + QStringLiteral("/version.php"), QString(), AutoUpdater::ShowDialog);
    QObject::connect(updater.currentProgress(), &ProgressEntry::infoTextChanged, [&install](const QString& text) {
        if (text.startsWith(QLatin1String("Updating files")))
            install.start();
    });
    UpdateRun run;
    run.finished = QTest::qWaitFor([&] { return updater.isFinished() || updater.currentProgress()->isCanceled(); }, 600000)
        && updater.isFinished();
    run.totalMs = clock.nsecsElapsed() / 1e6;
    run.installMs = install.isValid() ? install.nsecsElapsed() / 1e6 : 0;
    if (!run.finished)
        std::printf("  (the update failed: %s)\n", qPrintable(updater.lastFailure().toString()));
    updater.hide();
    return run;
}

// The floor: the same files fetched at once by Qt and thrown away.
double fetchAndDiscard(const QString& base, int files)
{
    QNetworkAccessManager manager;
    int open = files;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < files; ++i) {
        QNetworkReply* reply = manager.get(QNetworkRequest(QUrl(base + QStringLiteral("/files?file=%1").arg(i))));
        reply->setReadBufferSize(1 << 20);
        QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply] { reply->readAll(); });
        QObject::connect(reply, &QNetworkReply::finished, reply, [reply, &open] {
            reply->deleteLater();
            --open;
        });
    }
    if (!QTest::qWaitFor([&open] { return open == 0; }, 600000))
        std::printf("  (the floor's fetches did not end)\n");
    return clock.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    BenchTempRoot root;
    ActionHandler::setInstance(new ActionHandler(&app));
    QThreadPool pool;
    LocalServer server(pool);
    LoggingHandler logging;
    // The figures, not three log lines per installed file.
    QLoggingCategory::setFilterRules(QStringLiteral("default.info=false"));

    {
        constexpr int files = 20;
        constexpr qint64 size = 50LL * 1024 * 1024;
        ResponderThread responder(QByteArray(), size);
        ResponderThread offering(offer(responder.base(), files, size), size);
        const double floorMs = fetchAndDiscard(responder.base(), files);
        const double idle = residentMiB("VmRSS:");
        resetPeakMemory();
        const UpdateRun run = update(server, logging, offering.base(), files);
        const double peak = residentMiB("VmHWM:");
        const double megabytes = files * size / (1024.0 * 1024.0);
        std::printf("20 files of 50 MB at once: %.0f MB/s to the finished installation (%.0f ms); floor (Qt fetching "
                    "and discarding them) %.0f MB/s (%.0f ms)\n",
                    megabytes / (run.totalMs / 1000.0), run.totalMs, megabytes / (floorMs / 1000.0), floorMs);
        std::printf("  peak resident memory %.1f MiB over the idle %.1f MiB: %.1f MiB (goal under 64)\n", peak, idle,
                    peak - idle);
    }

    for (int files : {100, 1000}) {
        ResponderThread responder(QByteArray(), 4096);
        ResponderThread offering(offer(responder.base(), files, 4096), 4096);
        const UpdateRun run = update(server, logging, offering.base(), files);
        std::printf("%d files of 4 KiB replacing the installation's: installing %.1f ms, %.1f us per file "
                    "(goal: flat); the whole update %.0f ms\n",
                    files, run.installMs, run.installMs * 1000.0 / files, run.totalMs);
    }
    return 0;
}
