#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <QUrlQuery>
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

// A small web responder of the tests on 127.0.0.1 only, standing in for the maker's statistics
// and feedback services. Each request (GET or POST with a Content-Length body) is recorded with
// its headers and body and answered from a table of paths, the query left out; paths without an
// entry get 404. An entry may answer late, or never (a stalled service), with any status.
// Lives on the thread that made it, whose event loop must run.
class StatsServer
{
public:
    struct Response
    {
        int status = 200;
        QByteArray body;
        // Milliseconds before the answer; -1 holds it until releaseHeld.
        int delay = 0;
        // Further header lines, each ending in CRLF (a redirect's Location).
        QByteArray headers;
        // Bytes of spaces sent after the body, piece by piece as the client takes them, and no
        // Content-Length unless announced: a reply that goes on and on, then closes.
        qint64 streamed = 0;
        bool announced = false;
        // The status line's text after the code.
        QByteArray reason = "Status";
    };
    struct Request
    {
        QByteArray method;
        QString path;
        QString query;
        QHash<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;
        bool answered = false;
        // Of a streamed answer: the bytes handed to the connection, and whether the client
        // closed it before the last.
        qint64 streamedBytes = 0;
        bool cut = false;
    };

    // On a port of the system's choice, or on the given one.
    explicit StatsServer(quint16 port = 0)
    {
        QObject::connect(&server, &QTcpServer::pendingConnectionAvailable, &server, [this] {
            while (QTcpSocket* socket = server.nextPendingConnection())
                serve(socket);
        });
        server.listen(QHostAddress::LocalHost, port);
    }

    bool isListening() const { return server.isListening(); }
    quint16 serverPort() const { return server.serverPort(); }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort()); }

    void add(const QString& path, const QByteArray& body, int status = 200, int delay = 0,
             const QByteArray& headers = QByteArray())
    {
        routes.insert(path, Response{status, body, delay, headers});
    }

    // The text after the status code of a route added before.
    void setReason(const QString& path, const QByteArray& reason) { routes[path].reason = reason; }

    // Answers every held request now, in arrival order; false when none was held.
    bool releaseHeld()
    {
        const QList<std::function<void()>> answers = std::exchange(held, {});
        for (const auto& answer : answers)
            answer();
        return !answers.isEmpty();
    }
    qsizetype heldCount() const { return held.size(); }

    // The recorded requests to one path, in arrival order.
    QList<Request> requestsTo(const QString& path) const
    {
        QList<Request> found;
        for (const auto& request : requests) {
            if (request->path == path)
                found.append(*request);
        }
        return found;
    }
    qsizetype requestCount() const { return requests.size(); }

    // A port on 127.0.0.1 where nobody listens: connections are refused at once.
    static quint16 refusedPort()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        const quint16 free = probe.serverPort();
        probe.close();
        return free;
    }

    std::function<void(const Request&)> onRequest;
    // Answers a request before the table is asked; false leaves it to the table.
    std::function<bool(const Request&, Response*)> responder;
    // Chooses the delay of each answer from the request and the route's delay.
    std::function<int(const Request&, int)> delayOf;
    QList<std::shared_ptr<Request>> requests;

private:
    struct Pending
    {
        QByteArray buffer;
        qsizetype headerEnd = -1;
        qsizetype contentLength = 0;
    };

    void serve(QTcpSocket* socket)
    {
        auto pending = std::make_shared<Pending>();
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, pending] {
            pending->buffer.append(socket->readAll());
            if (pending->headerEnd < 0) {
                pending->headerEnd = pending->buffer.indexOf("\r\n\r\n");
                if (pending->headerEnd < 0)
                    return;
                for (const QByteArray& line : pending->buffer.left(pending->headerEnd).split('\n')) {
                    if (line.toLower().startsWith("content-length:"))
                        pending->contentLength = line.mid(15).trimmed().toLongLong();
                }
            }
            if (pending->buffer.size() < pending->headerEnd + 4 + pending->contentLength)
                return;
            auto request = std::make_shared<Request>();
            const QList<QByteArray> lines = pending->buffer.left(pending->headerEnd).split('\n');
            const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
            request->method = first.value(0);
            const QString target = QString::fromLatin1(first.value(1));
            request->path = target.section(QLatin1Char('?'), 0, 0);
            request->query = target.section(QLatin1Char('?'), 1);
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const qsizetype colon = lines.at(i).indexOf(':');
                if (colon > 0)
                    request->headers.insert(lines.at(i).left(colon).trimmed().toLower(),
                                            lines.at(i).mid(colon + 1).trimmed());
            }
            request->body = pending->buffer.mid(pending->headerEnd + 4, pending->contentLength);
            pending->buffer.clear();
            pending->headerEnd = -1;
            pending->contentLength = 0;
            requests.append(request);
            if (onRequest)
                onRequest(*request);

            const auto route = routes.constFind(request->path);
            Response response = route == routes.constEnd() ? Response{404, QByteArray(), 0, QByteArray()} : *route;
            if (responder) {
                Response answered;
                if (responder(*request, &answered))
                    response = answered;
            }
            if (delayOf)
                response.delay = delayOf(*request, response.delay);
            QPointer<QTcpSocket> guard(socket);
            auto answer = [guard, request, response] {
                if (!guard)
                    return;
                const bool streams = response.streamed > 0;
                QByteArray length;
                if (!streams || response.announced)
                    length = "Content-Length: " + QByteArray::number(response.body.size() + response.streamed) + "\r\n";
                guard->write("HTTP/1.1 " + QByteArray::number(response.status) + " " + response.reason + "\r\n"
                             "Content-Type: application/json\r\n" + length + response.headers
                             + "Connection: close\r\n\r\n" + response.body);
                guard->flush();
                request->answered = true;
                if (!streams) {
                    guard->disconnectFromHost();
                    return;
                }
                QTcpSocket* socket = guard.data();
                const auto more = [socket, request, total = response.streamed] {
                    constexpr qint64 piece = 64 * 1024;
                    while (request->streamedBytes < total && socket->bytesToWrite() < 4 * piece) {
                        const qint64 size = std::min(piece, total - request->streamedBytes);
                        socket->write(QByteArray(size, ' '));
                        request->streamedBytes += size;
                    }
                    if (request->streamedBytes == total && socket->bytesToWrite() == 0)
                        socket->disconnectFromHost();
                };
                QObject::connect(socket, &QTcpSocket::bytesWritten, socket, more);
                QObject::connect(socket, &QTcpSocket::disconnected, socket, [socket, request, total = response.streamed] {
                    request->cut = request->streamedBytes < total || socket->bytesToWrite() > 0;
                });
                more();
            };
            if (response.delay < 0)
                held.append(answer);
            else if (response.delay == 0)
                answer();
            else
                QTimer::singleShot(response.delay, socket, answer);
        });
    }

    QTcpServer server;
    QHash<QString, Response> routes;
    QList<std::function<void()>> held;
};

// The events of a bulk request body, in order, without their leading "?".
inline QList<QUrlQuery> bulkEvents(const QByteArray& body)
{
    QList<QUrlQuery> events;
    const QJsonArray requests = QJsonDocument::fromJson(body).object().value(QStringLiteral("requests")).toArray();
    for (const QJsonValue& request : requests)
        events.append(QUrlQuery(request.toString().mid(1)));
    return events;
}

// A statistics configuration whose tracker is "/track" on the server.
inline QByteArray statsConfig(const QString& base, bool enabled, int siteId, int batchSize)
{
    QJsonObject config;
    config.insert(QStringLiteral("statistics_enabled"), enabled);
    config.insert(QStringLiteral("site_id"), siteId);
    config.insert(QStringLiteral("site_url"), QStringLiteral("https://example.org"));
    config.insert(QStringLiteral("tracker_url"), QString(base + QStringLiteral("/track")));
    config.insert(QStringLiteral("batch_size"), batchSize);
    return QJsonDocument(config).toJson(QJsonDocument::Compact);
}
