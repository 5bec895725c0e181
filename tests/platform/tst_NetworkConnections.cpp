// The process's own connections to one server are shut down by address and port, or one by one,
// each once, while its other connections go on.
#include "platform/NetworkConnections.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <memory>
#include <vector>

class TestNetworkConnections : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shutsDownOnlyTheServersConnectionsOnce()
    {
        QTcpServer server;
        QTcpServer other;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        QVERIFY(other.listen(QHostAddress::LocalHost));
        std::vector<std::unique_ptr<QTcpSocket>> clients;
        const auto connectTo = [&clients](const QTcpServer& to) {
            clients.push_back(std::make_unique<QTcpSocket>());
            clients.back()->connectToHost(QHostAddress::LocalHost, to.serverPort());
            return clients.back()->waitForConnected(5000);
        };
        QVERIFY(connectTo(server));
        QVERIFY(connectTo(server));
        QVERIFY(connectTo(other));
        QTRY_VERIFY(server.hasPendingConnections() && other.hasPendingConnections());

        QCOMPARE(NetworkConnections::shutDownTo({QHostAddress(QStringLiteral("::ffff:127.0.0.1"))}, server.serverPort()), 2);
        // Shut down already: not counted again while their owner still holds them.
        QCOMPARE(NetworkConnections::shutDownTo({QHostAddress::LocalHost}, server.serverPort()), 0);
        QCOMPARE(NetworkConnections::shutDownTo({QHostAddress::LocalHost}, 0), 0);
        QCOMPARE(NetworkConnections::shutDownTo({}, other.serverPort()), 0);

        for (int i = 0; i < 2; ++i)
            QTRY_COMPARE(clients[i]->state(), QAbstractSocket::UnconnectedState);
        QCOMPARE(clients[2]->state(), QAbstractSocket::ConnectedState);
        QTcpSocket* served = other.nextPendingConnection();
        QVERIFY(served);
        served->write("still here");
        QVERIFY(served->waitForBytesWritten(5000));
        QVERIFY(clients[2]->bytesAvailable() > 0 || clients[2]->waitForReadyRead(5000));
        QCOMPARE(clients[2]->readAll(), QByteArray("still here"));
    }

    // A connection is found again by its number and ended alone, also beside one to the same
    // server and port.
    void shutsDownOneConnectionByItsNumber()
    {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        QTcpSocket first;
        QTcpSocket second;
        for (QTcpSocket* client : {&first, &second}) {
            client->connectToHost(QHostAddress::LocalHost, server.serverPort());
            QVERIFY(client->waitForConnected(5000));
        }
        QList<quint64> toServer;
        for (const NetworkConnections::Connection& connection : NetworkConnections::list()) {
            if (connection.peerPort == server.serverPort()) {
                QVERIFY(connection.peer.isEqual(QHostAddress::LocalHost, QHostAddress::TolerantConversion));
                toServer.append(connection.id);
            }
        }
        QCOMPARE(toServer.size(), 2);
        QVERIFY(toServer.first() != toServer.last());

        QCOMPARE(NetworkConnections::shutDown({toServer.first(), quint64(0)}), 1);
        QCOMPARE(NetworkConnections::shutDown({toServer.first()}), 0);
        QTRY_VERIFY(first.state() == QAbstractSocket::UnconnectedState || second.state() == QAbstractSocket::UnconnectedState);
        QTest::qWait(100);
        QCOMPARE(int(first.state() == QAbstractSocket::ConnectedState) + int(second.state() == QAbstractSocket::ConnectedState), 1);
        int left = 0;
        for (const NetworkConnections::Connection& connection : NetworkConnections::list())
            left += connection.peerPort == server.serverPort() ? 1 : 0;
        QCOMPARE(left, 1);
    }
};

QTEST_GUILESS_MAIN(TestNetworkConnections)
#include "tst_NetworkConnections.moc"
