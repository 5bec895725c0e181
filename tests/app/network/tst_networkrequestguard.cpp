// A request whose server never ends its headers, or never says anything: it ends at its deadline,
// when it is canceled, or when its manager goes with the program, and each time its connection
// ends with it, so that the manager's network thread stops and the manager goes without waiting.
#include "helper_EndlessHeaderServer.h"

#include "network/NetworkRequestGuard.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QThreadPool>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// The network threads of the process's managers as the system lists them (Qt names each after its
// manager, cut to the system's 15 bytes): how many run, and their processor time so far.
struct NetworkThreads
{
    int count = 0;
    qint64 cpuNs = 0;
};

NetworkThreads runningNetworkThreads()
{
    NetworkThreads threads;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(tasks.filePath(task + QStringLiteral("/comm")));
        if (!name.open(QIODevice::ReadOnly) || !name.readAll().startsWith("QNetworkAccessM"))
            continue;
        ++threads.count;
        QFile stats(tasks.filePath(task + QStringLiteral("/schedstat")));
        if (stats.open(QIODevice::ReadOnly))
            threads.cpuNs += stats.readLine().split(' ').value(0).toLongLong();
    }
    return threads;
}

// Whether the managers' network threads, running the event loop meanwhile, spend a tenth of a
// second without taking a millisecond of processor time, within timeoutMs.
bool networkThreadsComeToRest(int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    qint64 ranNs = 0;
    do {
        const qint64 before = runningNetworkThreads().cpuNs;
        QTest::qWait(100);
        ranNs = runningNetworkThreads().cpuNs - before;
        if (ranNs < 1000000)
            return true;
    } while (clock.elapsed() < timeoutMs);
    qWarning("The network threads still ran %.1f ms in a tenth of a second.", double(ranNs) / 1e6);
    return false;
}

// A web server of the test on 127.0.0.1 with two kinds of answer by path: "/endless" answers with
// a header line without end (as EndlessHeaderServer does), any other path with 400 bytes, the
// first 140 at once and the rest when the test says so.
class TwoKindServer
{
public:
    static constexpr int bodySize = 400;
    static constexpr int firstPart = 140;

    TwoKindServer()
    {
        QObject::connect(&server, &QTcpServer::pendingConnectionAvailable, &server, [this] {
            while (QTcpSocket* socket = server.nextPendingConnection())
                serve(socket);
        });
        server.listen(QHostAddress::LocalHost);
    }
    ~TwoKindServer()
    {
        for (QTcpSocket* socket : server.findChildren<QTcpSocket*>())
            socket->disconnect();
    }

    QString url(const QString& path, const QString& host = QStringLiteral("127.0.0.1")) const
    {
        return QStringLiteral("http://%1:%2%3").arg(host).arg(server.serverPort()).arg(path);
    }
    // Sends the rest of every download begun.
    void finishDownloads()
    {
        finishing = true;
        for (QTcpSocket* socket : std::as_const(downloads))
            if (socket)
                socket->write(QByteArray(bodySize - firstPart, 'b'));
    }

    int endlessConnections = 0;
    int endlessClosedByClient = 0;
    int downloadsBegun = 0;

private:
    void serve(QTcpSocket* socket)
    {
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            QByteArray& request = requests[socket];
            request += socket->readAll();
            if (!request.contains("\r\n\r\n") || socket->property("answered").toBool())
                return;
            socket->setProperty("answered", true);
            if (request.startsWith("GET /endless")) {
                ++endlessConnections;
                QObject::connect(socket, &QTcpSocket::disconnected, socket, [this] { ++endlessClosedByClient; });
                const auto more = [socket] {
                    static const QByteArray block(16 * 1024, 'a');
                    while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < 4 * block.size())
                        socket->write(block);
                };
                socket->write("HTTP/1.1 200 OK\r\nX-Endless: ");
                QObject::connect(socket, &QTcpSocket::bytesWritten, socket, more);
                more();
                return;
            }
            ++downloadsBegun;
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: "
                          + QByteArray::number(bodySize) + "\r\n\r\n" + QByteArray(firstPart, 'a'));
            if (finishing)
                socket->write(QByteArray(bodySize - firstPart, 'b'));
            else
                downloads.append(socket);
        });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

    QTcpServer server;
    QHash<QTcpSocket*, QByteArray> requests;
    QList<QPointer<QTcpSocket>> downloads;
    bool finishing = false;
};

} // namespace

class TestNetworkRequestGuard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void connectionEndsWithTheRequest_data()
    {
        QTest::addColumn<bool>("silent");
        QTest::addColumn<int>("scope");
        QTest::addColumn<QString>("ending");
        QTest::newRow("header without end, whole reply")
            << false << int(NetworkRequestGuard::WholeReply) << "deadline";
        QTest::newRow("header without end, until the headers")
            << false << int(NetworkRequestGuard::UntilHeaders) << "deadline";
        QTest::newRow("server says nothing") << true << int(NetworkRequestGuard::WholeReply) << "deadline";
        QTest::newRow("canceled during the header") << false << int(NetworkRequestGuard::UntilHeaders) << "cancel";
        QTest::newRow("manager goes during the header")
            << false << int(NetworkRequestGuard::WholeReply) << "manager goes";
    }

    void connectionEndsWithTheRequest()
    {
        QFETCH(bool, silent);
        QFETCH(int, scope);
        QFETCH(QString, ending);
        EndlessHeaderServer server(silent);
        QVERIFY(server.isListening());
        auto manager = std::make_unique<QNetworkAccessManager>();
        const bool deadline = ending == QLatin1String("deadline");
        QPointer<QNetworkReply> reply =
            NetworkRequestGuard::get(manager.get(), QNetworkRequest(QUrl(server.url(QStringLiteral("/version.php")))),
                                     deadline ? 300 : 60000, NetworkRequestGuard::Scope(scope));
        // The guard itself ends the connection, whatever ends the request.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral(
                                             "^Ended [0-9]+ connection\\(s\\) of unfinished requests, at the end of one to ")));
        QSignalSpy finished(reply.data(), &QNetworkReply::finished);
        QTRY_COMPARE(server.connections, 1);
        if (!deadline) {
            // Well into the header, or the silence.
            QTest::qWait(300);
            QCOMPARE(finished.size(), 0);
        }

        if (ending == QLatin1String("cancel"))
            reply->abort();
        if (ending != QLatin1String("manager goes")) {
            QVERIFY(finished.size() == 1 || finished.wait(10000));
            QCOMPARE(reply->error(), QNetworkReply::OperationCanceledError);
            QCOMPARE(NetworkRequestGuard::deadlinePassed(reply), ending == QLatin1String("deadline"));
            // Qt may send the request again on a new connection once the first one is cut; that
            // one is ended too.
            QTRY_VERIFY_WITH_TIMEOUT(server.closedByClient >= 1 && server.closedByClient == server.connections, 5000);
        }
        // The manager goes, and the reply with it; the guard has ended the connection (it reported
        // so), which stops the network thread that the manager would otherwise wait for while it
        // still reads.
        manager.reset();
        QVERIFY(!reply);
        QTRY_VERIFY_WITH_TIMEOUT(server.closedByClient >= 1 && server.closedByClient == server.connections, 5000);
    }

    // Qt sends a request whose connection ended before its headers again on a new connection,
    // even once the reply is aborted: that connection would read the endless header for the rest
    // of the run, with the network thread spinning and its manager waiting for it when it goes.
    // A connection to the server that comes up right after the cut is ended as well; one made
    // well after it is left alone.
    void connectionOpenedAgainIsEndedToo()
    {
        EndlessHeaderServer server;
        QVERIFY(server.isListening());
        auto manager = std::make_unique<QNetworkAccessManager>();
        QPointer<QNetworkReply> reply = NetworkRequestGuard::get(
            manager.get(), QNetworkRequest(QUrl(server.url(QStringLiteral("/a.png")))), 60000, NetworkRequestGuard::UntilHeaders);
        QTRY_COMPARE(server.connections, 1);
        QTest::qWait(200);
        // The cut runs within the abort, before the new connection below exists.
        reply->abort();
        // The follow-up's second runs on a thread of its own, not on a thread of the shared pool,
        // which animation frames and pictures need meanwhile.
        QCOMPARE(QThreadPool::globalInstance()->activeThreadCount(), 0);

        // As the resend does: a new connection to the same server, opened at once (a machine
        // busy elsewhere must not carry it past the follow-up's second).
        const QUrl url(server.url(QString()));
        QTcpSocket again;
        again.connectToHost(QHostAddress::LocalHost, quint16(url.port()));
        again.write("GET /a.png HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        QTRY_COMPARE_WITH_TIMEOUT(server.closedByClient, 2, 5000);

        // Long after the cut, the same server is reached as always.
        QTest::qWait(3000);
        QTcpSocket later;
        // Taking little, so that the server's own end after its limit stays far.
        later.setReadBufferSize(1024);
        later.connectToHost(QHostAddress::LocalHost, quint16(url.port()));
        QVERIFY(later.waitForConnected(5000));
        later.write("GET /b.png HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        QTRY_COMPARE(server.connections, 3);
        QTest::qWait(300);
        QCOMPARE(later.state(), QAbstractSocket::ConnectedState);
        QCOMPARE(server.closedByClient, 2);
        later.abort();
    }

    void otherRequestsToTheServerGoOn_data()
    {
        QTest::addColumn<bool>("sameManager");
        QTest::addColumn<bool>("startedAfter");
        QTest::addColumn<QString>("host");
        // A download under way through the manager that reads the endless header gets nothing
        // before the cut: the manager's one network thread reads that header all the while.
        QTest::newRow("download under way, another manager") << false << false << "127.0.0.1";
        QTest::newRow("download begun after the cut, another manager") << false << true << "127.0.0.1";
        QTest::newRow("download begun after the cut, the same manager") << true << true << "127.0.0.1";
        QTest::newRow("another name of the same address") << false << false << "localhost";
    }

    // Cancelling a request whose header never ends ends its own connection only: a download from
    // the same server, begun before or just after, gets all of its bytes, and the cancelled
    // request's connection is ended all the same, at the latest once that download has ended.
    void otherRequestsToTheServerGoOn()
    {
        QFETCH(bool, sameManager);
        QFETCH(bool, startedAfter);
        QFETCH(QString, host);
        TwoKindServer server;
        auto manager = std::make_unique<QNetworkAccessManager>();
        auto other = std::make_unique<QNetworkAccessManager>();
        QNetworkAccessManager* downloading = sameManager ? manager.get() : other.get();
        const auto download = [&] {
            return QPointer<QNetworkReply>(NetworkRequestGuard::get(
                downloading, QNetworkRequest(QUrl(server.url(QStringLiteral("/file.bin"), host))), 60000,
                NetworkRequestGuard::UntilHeaders));
        };

        QPointer<QNetworkReply> endless = NetworkRequestGuard::get(
            manager.get(), QNetworkRequest(QUrl(server.url(QStringLiteral("/endless")))), 60000,
            NetworkRequestGuard::UntilHeaders);
        QTRY_COMPARE(server.endlessConnections, 1);
        QPointer<QNetworkReply> healthy;
        if (!startedAfter) {
            healthy = download();
            QTRY_VERIFY(healthy->bytesAvailable() >= TwoKindServer::firstPart);
        }
        // Well into the header.
        QTest::qWait(200);
        endless->abort();
        QCOMPARE(endless->error(), QNetworkReply::OperationCanceledError);
        if (startedAfter) {
            // Within the second in which the connections opened again to the server are ended.
            QTest::qWait(300);
            healthy = download();
            QTRY_COMPARE(server.downloadsBegun, 1);
        }
        QTest::qWait(300);
        QSignalSpy finished(healthy.data(), &QNetworkReply::finished);
        server.finishDownloads();
        QVERIFY(finished.size() == 1 || finished.wait(10000));
        QVERIFY2(healthy->error() == QNetworkReply::NoError, qPrintable(healthy->errorString()));
        QCOMPARE(healthy->readAll().size(), TwoKindServer::bodySize);
        delete healthy.data();

        // The cancelled request's connection ended, and any Qt opened again for it.
        QTRY_VERIFY_WITH_TIMEOUT(server.endlessClosedByClient >= 1
                                     && server.endlessClosedByClient == server.endlessConnections,
                                 5000);
        // No network thread is left reading when the managers go: Qt waits up to five seconds for
        // one that is, at a manager's deletion. Once they have done with what was cut they come to
        // rest, running no processor time at all in a tenth of a second, while one reading a header
        // without end runs all the time the server feeds it. Idle, the first tenth is at rest; with
        // 32 busy loops on 8 cores they were at rest within 1.3 s.
        QVERIFY(runningNetworkThreads().count >= 1);
        QVERIFY(networkThreadsComeToRest(5000));
        manager.reset();
        other.reset();
    }

    // A reply whose headers came in time keeps its connection, whatever its body takes.
    void headersInTimeKeepTheDownload()
    {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        QPointer<QTcpSocket> served;
        connect(&server, &QTcpServer::newConnection, &server, [&] {
            served = server.nextPendingConnection();
            served->write("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nhalf ");
        });
        QNetworkAccessManager manager;
        // Time for the headers on a busy machine (they take some milliseconds); the body's rest comes
        // after the deadline has passed.
        constexpr int deadlineMs = 2000;
        QNetworkReply* reply = NetworkRequestGuard::get(
            &manager, QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/file").arg(server.serverPort()))),
            deadlineMs, NetworkRequestGuard::UntilHeaders);
        QSignalSpy finished(reply, &QNetworkReply::finished);
        QTRY_VERIFY(served && reply->bytesAvailable() == 5);
        QTest::qWait(deadlineMs + 500);
        QCOMPARE(finished.size(), 0);
        served->write("done.");
        QVERIFY(finished.wait(10000));
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        QVERIFY(!NetworkRequestGuard::deadlinePassed(reply));
        QCOMPARE(reply->readAll(), QByteArray("half done."));
        delete reply;
    }
};

QTEST_GUILESS_MAIN(TestNetworkRequestGuard)
#include "tst_networkrequestguard.moc"
