#pragma once

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QTimer>
#include <QUrl>

#include <functional>

class QByteArray;
class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

// Bounds one network request in time and ends its connection with it. A server decides how long
// it takes: one that sends a header line without end keeps Qt's network thread reading it byte by
// byte for as long as it sends, past an abort of the reply and past the end of the program, whose
// network managers then wait for that thread. The guard aborts the reply at its deadline and when
// the program quits, and shuts down the connections of a reply that ends or goes before its headers
// have arrived, so that the thread stops; and, for a moment after, the connections that Qt opens
// to send the request again. It ends only connections that its manager opened while such a
// request of it was under way, and none that another running request may use: the program's
// other requests to the same server, through this manager or another, go on.
class NetworkRequestGuard : public QObject
{
    Q_OBJECT

public:
    // How long the program's requests may take, unless they say otherwise.
    static constexpr int defaultDeadlineMs = 30000;

    enum Scope {
        // The whole reply, for those read into memory once they have ended.
        WholeReply,
        // Until the headers have arrived, for downloads that show their own progress and can be
        // canceled.
        UntilHeaders,
    };

    // Sends the request through the manager and guards its reply from then on; the guard is the
    // reply's child.
    static QNetworkReply* get(QNetworkAccessManager* manager, const QNetworkRequest& request,
                              int milliseconds = defaultDeadlineMs, Scope scope = WholeReply);
    static QNetworkReply* post(QNetworkAccessManager* manager, const QNetworkRequest& request, const QByteArray& body,
                               int milliseconds = defaultDeadlineMs, Scope scope = WholeReply);
    // Whether the reply was aborted because its deadline passed.
    static bool deadlinePassed(const QNetworkReply* reply);

    ~NetworkRequestGuard() override;

private:
    NetworkRequestGuard(QNetworkReply* reply, quint64 pool, quint64 request, int milliseconds, Scope scope);
    static QNetworkReply* send(QNetworkAccessManager* manager, const QUrl& url,
                               const std::function<QNetworkReply*()>& sendRequest, int milliseconds, Scope scope);
    void follow(const QUrl& url);
    void end();

    QNetworkReply* reply;
    // The manager's connections, and this request among the program's, as the connections' owners
    // know them.
    quint64 pool = 0;
    quint64 request = 0;
    Scope scope;
    QTimer deadline;
    // The address for the log, kept for a reply that is going.
    QString address;
    QList<QHostAddress> peers;
    quint16 port = 0;
    int lookup = -1;
    bool headers = false;
    bool ended = false;
};
