// Another instance for the local server tests: a process of its own that runs a LocalServer with
// a few commands, or a misbehaving stand-in under a key. It prints "key <key>" once it listens
// and ends when its standard input closes.
//
//   localserver_peer instance <temporary folder setting> [inactivity time-out in ms]
//   localserver_peer raw <temporary root> <key> short|huge|mute

#include "BrimlowVersion.h"
#include "core/Setting.h"
#include "core/SettingsHandler.h"
#include "transfer/LocalCommandHandler.h"
#include "transfer/LocalServer.h"
#include "transfer/SocketMonitor.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

void announce(const QString& key)
{
    std::printf("key %s\n", qPrintable(key));
    std::fflush(stdout);
}

void quitWhenInputCloses(QCoreApplication& app)
{
    auto* notifier = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [notifier, &app]() {
        char buffer[64];
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
            notifier->setEnabled(false);
            app.quit();
        }
    });
}

// Frames of the requested count and size, each asked for with "next"; the bytes of frame i are
// all 'a' + i % 26, so that the receiver can tell them apart.
void streamFrames(const QByteArray& request, LocalCommandHandler* handler)
{
    QDataStream in(request);
    in.setVersion(QDataStream::Qt_5_15);
    qint32 count = 0;
    qint32 frameSize = 0;
    in >> count >> frameSize;
    if (count <= 0 || frameSize <= 0) {
        handler->finish();
        return;
    }
    auto sent = std::make_shared<int>(0);
    auto sendNext = [handler, sent, count, frameSize]() {
        const int index = (*sent)++;
        handler->write(QByteArray(frameSize, char('a' + index % 26)));
        if (*sent == count)
            Q_EMIT handler->finishExpected();
    };
    QObject::connect(handler, &LocalCommandHandler::readDone, handler, [sendNext, sent, count](const QByteArray& data) {
        if (data == "next" && *sent < count)
            sendNext();
    });
    QObject::connect(handler, &LocalCommandHandler::done, handler, &LocalCommandHandler::finish);
    sendNext();
}

int runInstance(QCoreApplication& app, const QString& temporaryFolder, int inactivityTimeout)
{
    if (inactivityTimeout > 0)
        SocketMonitor::setInactivityTimeout(inactivityTimeout);
    QTemporaryDir settingsFolder;
    SettingsHandler::setSettingsFilePath(settingsFolder.filePath(QStringLiteral("peer.ini")));
    SettingsHandler settings(QString::fromLatin1(brimlowVersion));
    settingsHandler = &settings;
    Setting(QStringLiteral("TemporaryDirectory"), QString(), 2, 1, QStringLiteral("General Settings"))
        .setValue(temporaryFolder);

    QThreadPool pool;
    LocalServer server(pool);
    server.registerCommand(QStringLiteral("echo"), &app, [](QByteArray data, LocalCommandHandler* handler) {
        handler->write(data);
        Q_EMIT handler->finishExpected();
    });
    server.registerCommand(QStringLiteral("quiet"), &app,
                           [](QByteArray, LocalCommandHandler* handler) { handler->finish(); });
    // Takes its time with each request, as a busy window would.
    server.registerCommand(QStringLiteral("slow"), &app, [](QByteArray, LocalCommandHandler* handler) {
        QThread::msleep(100);
        handler->finish();
    });
    server.registerCommand(QStringLiteral("stream"), &app, streamFrames);
    // Takes one frame of data, larger than a request when asked with "raise", and answers its size.
    server.registerCommand(QStringLiteral("sink"), &app, [](QByteArray data, LocalCommandHandler* handler) {
        if (data == "raise")
            handler->setFrameLimit(32 * 1024 * 1024);
        QObject::connect(handler, &LocalCommandHandler::readDone, handler, [handler](const QByteArray& frame) {
            handler->write(QByteArray::number(frame.size()));
            Q_EMIT handler->finishExpected();
        });
        QObject::connect(handler, &LocalCommandHandler::done, handler, &LocalCommandHandler::finish);
        handler->write("ready");
    });
    // How long the event loop went without a turn at worst, in ms, since the last ask: a tick every
    // 10 ms that comes late tells.
    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, &app, [&sinceTick, &longestGap]() {
        longestGap = qMax(longestGap, sinceTick.restart());
    });
    ticker.start(10);
    sinceTick.start();
    server.registerCommand(QStringLiteral("stall"), &app, [&longestGap](QByteArray, LocalCommandHandler* handler) {
        handler->write(QByteArray::number(std::exchange(longestGap, 0)));
        Q_EMIT handler->finishExpected();
    });
    announce(server.serverKey());
    return app.exec();
}

int runRaw(QCoreApplication& app, const QString& root, const QString& key, const QString& behaviour)
{
    QLockFile lock(root + QLatin1Char('/') + key + QStringLiteral(".lock"));
    if (!lock.tryLock(0))
        return 2;
    QLocalServer server;
    if (behaviour == QLatin1String("short") || behaviour == QLatin1String("huge")) {
        QLocalServer::removeServer(LocalServer::socketPath(key));
        if (!server.listen(LocalServer::socketPath(key)))
            return 3;
        // Once the whole request is in, announces 12 bytes of answer (or 2 GiB) and sends 10.
        const QByteArray answer = QByteArray::fromHex(behaviour == QLatin1String("short") ? "0000000c" : "7fffffff")
            + QByteArray(10, 'x');
        QObject::connect(&server, &QLocalServer::newConnection, &server, [&server, answer]() {
            QLocalSocket* socket = server.nextPendingConnection();
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, answer]() {
                if (socket->property("answered").toBool() || socket->bytesAvailable() < 4)
                    return;
                const QByteArray header = socket->peek(4);
                const quint32 length = (quint32(quint8(header[0])) << 24) | (quint32(quint8(header[1])) << 16)
                    | (quint32(quint8(header[2])) << 8) | quint32(quint8(header[3]));
                if (socket->bytesAvailable() < qint64(length) + 4)
                    return;
                socket->readAll();
                socket->setProperty("answered", true);
                socket->write(answer);
            });
        });
    }
    announce(key);
    return app.exec();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    quitWhenInputCloses(app);
    const QStringList args = app.arguments();
    if (args.size() >= 3 && args[1] == QLatin1String("instance"))
        return runInstance(app, args[2], args.size() >= 4 ? args[3].toInt() : 0);
    if (args.size() >= 5 && args[1] == QLatin1String("raw"))
        return runRaw(app, args[2], args[3], args[4]);
    std::fprintf(stderr, "usage: localserver_peer instance <folder> [timeout] | raw <root> <key> short|huge|mute\n");
    return 1;
}
