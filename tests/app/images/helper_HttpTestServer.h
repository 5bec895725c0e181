/*
 * Answers HTTP requests of tests from a route table filled by add(). The constructor picks a plain
 * or TLS listener and passes each new connection to serve(), which gathers the request head,
 * records it in requests, runs onRequest and then writes the matching route or a 404. Routes are
 * looked up only when a request arrives, so url() and add() may be called in either order before
 * that. The callbacks share the members without a lock, which holds as long as they are used on
 * the one thread.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>
#include <memory>

// A web server of the tests on 127.0.0.1 only, plain or over TLS with the committed self-signed
// loopback certificate. It answers each GET from a table of paths and closes the connection;
// paths without an entry get 404. A path marked held is never answered, so that a test can act
// while the download is under way. Lives on the thread that made it, whose event loop must run.
class HttpTestServer
{
public:
    struct Response
    {
        QByteArray contentType;
        QByteArray body;
        bool held = false;
    };
    struct Request
    {
        QString path;
        QByteArray referer;
    };

    explicit HttpTestServer(bool tls = false)
    {
        if (tls) {
            auto* server = new QSslServer();
            QSslConfiguration config = QSslConfiguration::defaultConfiguration();
            config.setLocalCertificate(readCertificate());
            config.setPrivateKey(readKey());
            server->setSslConfiguration(config);
            m_server.reset(server);
        } else {
            m_server = std::make_unique<QTcpServer>();
        }
        // One signal may stand for several waiting connections, so the queue is drained until it
        // gives null.
        QObject::connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, m_server.get(), [this] {
            while (QTcpSocket* socket = m_server->nextPendingConnection())
                serve(socket);
        });
        // No port is given, so the system picks a free one, which base() reads back through
        // serverPort().
        m_server->listen(QHostAddress::LocalHost);
    }

    QString base() const
    {
        return QStringLiteral("%1://127.0.0.1:%2").arg(m_tls() ? "https" : "http").arg(m_server->serverPort());
    }
    QString url(const QString& path) const { return base() + path; }

    void add(const QString& path, const QByteArray& contentType, const QByteArray& body, bool held = false)
    {
        m_routes.insert(path, Response { contentType, body, held });
    }

    QList<Request> requests;
    // Connections of held requests that the client has closed.
    int heldClosed = 0;
    // Runs after the request is recorded but before its route is looked up, so a callback can
    // still add or replace the entry that answers it.
    std::function<void(const Request&)> onRequest;

    static QString dataPath(const char* name) { return QStringLiteral(BRIMLOW_TEST_DATA "/images/") + QLatin1String(name); }

private:
    bool m_tls() const { return qobject_cast<QSslServer*>(m_server.get()) != nullptr; }

    static QSslCertificate readCertificate()
    {
        QFile file(dataPath("loopback-cert.pem"));
        file.open(QIODevice::ReadOnly);
        return QSslCertificate(file.readAll(), QSsl::Pem);
    }
    static QSslKey readKey()
    {
        QFile file(dataPath("loopback-key.pem"));
        file.open(QIODevice::ReadOnly);
        // The key is read as an elliptic-curve one; a key file of another algorithm needs this
        // argument changed too.
        return QSslKey(file.readAll(), QSsl::Ec, QSsl::Pem);
    }

    void serve(QTcpSocket* socket)
    {
        // A request head may arrive in several pieces, so the buffer is shared with the lambda,
        // which outlives this call.
        auto buffer = std::make_shared<QByteArray>();
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
            buffer->append(socket->readAll());
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const QList<QByteArray> lines = buffer->left(end).split('\n');
            buffer->clear();
            Request request;
            // "GET /a.png HTTP/1.1" splits into three parts, of which the second is the path. A
            // query string stays part of it and so must be in the route's key. A malformed line
            // gives an empty path.
            request.path = QString::fromLatin1(lines.value(0).split(' ').value(1));
            for (const QByteArray& line : lines) {
                if (line.toLower().startsWith("referer:"))
                    request.referer = line.mid(8).trimmed();
            }
            requests.append(request);
            if (onRequest)
                onRequest(request);
            const auto it = m_routes.constFind(request.path);
            if (it != m_routes.constEnd() && it->held) {
                QObject::connect(socket, &QTcpSocket::disconnected, [this] { ++heldClosed; });
                return;
            }
            QByteArray reply;
            if (it == m_routes.constEnd()) {
                reply = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
            } else {
                reply = "HTTP/1.1 200 OK\r\nContent-Type: " + it->contentType
                    + "\r\nContent-Length: " + QByteArray::number(it->body.size()) + "\r\nConnection: close\r\n\r\n"
                    + it->body;
            }
            socket->write(reply);
            // Closes only once the pending reply is written; the disconnected signal then deletes
            // the socket.
            socket->disconnectFromHost();
        });
    }

    std::unique_ptr<QTcpServer> m_server;
    QHash<QString, Response> m_routes;
};
