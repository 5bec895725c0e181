#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

// A hostile web server of the tests on 127.0.0.1 only: it answers every request with
// "HTTP/1.1 200 OK" and then one header line that never ends, as fast as the client takes it, so
// that the client's network thread reads that line for as long as it comes. Each connection stops
// by itself after `limit` bytes (and closes then), so that nothing runs past the test even when the
// client never lets go. With silent set it accepts connections and sends nothing at all. Lives on
// the thread that made it, whose event loop must run.
class EndlessHeaderServer
{
public:
    explicit EndlessHeaderServer(bool silent = false, qint64 limit = qint64(64) << 20)
        : silent(silent)
        , limit(limit)
    {
        QObject::connect(&server, &QTcpServer::pendingConnectionAvailable, &server, [this] {
            while (QTcpSocket* socket = server.nextPendingConnection())
                serve(socket);
        });
        server.listen(QHostAddress::LocalHost);
    }

    ~EndlessHeaderServer()
    {
        // The connections go with the server, without reporting to it on the way.
        for (QTcpSocket* socket : server.findChildren<QTcpSocket*>())
            socket->disconnect();
    }

    bool isListening() const { return server.isListening(); }
    QString url(const QString& path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server.serverPort()).arg(path);
    }
    // Connections accepted, and those the client has closed since.
    int connections = 0;
    int closedByClient = 0;

private:
    void serve(QTcpSocket* socket)
    {
        ++connections;
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] { socket->readAll(); });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
            if (sent(socket) < limit)
                ++closedByClient;
            socket->deleteLater();
        });
        if (silent)
            return;
        const auto more = [this, socket] {
            static const QByteArray block(64 * 1024, 'a');
            while (sent(socket) < limit && socket->state() == QAbstractSocket::ConnectedState
                   && socket->bytesToWrite() < 4 * block.size()) {
                socket->write(block);
                socket->setProperty("sent", sent(socket) + block.size());
            }
            if (sent(socket) >= limit && socket->bytesToWrite() == 0)
                socket->disconnectFromHost();
        };
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nX-Endless: ");
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, more);
        more();
    }

    static qint64 sent(const QTcpSocket* socket) { return socket->property("sent").toLongLong(); }

    QTcpServer server;
    bool silent = false;
    qint64 limit = 0;
};
