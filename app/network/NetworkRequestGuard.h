#pragma once

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// Bounds one network request in time and ends its connection with it. A server decides how long
// it takes: one that sends a header line without end keeps Qt's network thread reading it byte by
// byte for as long as it sends, past an abort of the reply and past the end of the program, whose
// network managers then wait for that thread. The guard aborts the reply at its deadline and when
// the program quits, and shuts down the connection of a reply that ends or goes before its headers
// have arrived, so that the thread stops; and, for a moment after, the connections that Qt opens
// to the same server to send the request again.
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

    // Guards the reply from now on; the guard is the reply's child.
    static NetworkRequestGuard* guard(QNetworkReply* reply, int milliseconds = defaultDeadlineMs,
                                      Scope scope = WholeReply);
    // Whether the reply was aborted because its deadline passed.
    static bool deadlinePassed(const QNetworkReply* reply);

    ~NetworkRequestGuard() override;

private:
    NetworkRequestGuard(QNetworkReply* reply, int milliseconds, Scope scope);
    void follow(const QUrl& url);
    void cut();

    QNetworkReply* reply;
    // Null once it is going, with its network thread.
    QPointer<QNetworkAccessManager> manager;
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
