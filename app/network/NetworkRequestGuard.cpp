#include "network/NetworkRequestGuard.h"

#include "platform/NetworkConnections.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QHostInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <memory>

namespace {

// The property a reply carries when its deadline ended it.
constexpr char deadlineProperty[] = "brimlowDeadlinePassed";

// Qt sends a request again on a new connection when its connection ends before the headers, and
// the abort of the reply reaches its network thread only once that thread stops reading: the new
// connection then reads the server's endless header for the rest of the run, with no reply left
// to end it, and its manager waits seconds for it when it goes. The connections to the server
// that come up this long after a cut are cut as well.
constexpr int followUpMs = 1000;
constexpr int followUpStepMs = 20;

void followUp(QObject* context, const QList<QHostAddress>& peers, quint16 port, const QString& address)
{
    auto* timer = new QTimer(context);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(timer, &QTimer::timeout, timer, [timer, clock, peers, port, address] {
        const int count = NetworkConnections::shutDownTo(peers, port);
        if (count > 0)
            qDebug().noquote() << "Ended" << count << "connection(s) opened again for an ended request to" << address;
        if (clock->elapsed() >= followUpMs) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(followUpStepMs);
}

} // namespace

NetworkRequestGuard* NetworkRequestGuard::guard(QNetworkReply* reply, int milliseconds, Scope scope)
{
    return new NetworkRequestGuard(reply, milliseconds, scope);
}

bool NetworkRequestGuard::deadlinePassed(const QNetworkReply* reply)
{
    return reply->property(deadlineProperty).toBool();
}

NetworkRequestGuard::NetworkRequestGuard(QNetworkReply* reply, int milliseconds, Scope scope)
    : QObject(reply)
    , reply(reply)
    , manager(reply->manager())
    , scope(scope)
{
    follow(reply->url());
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, this, [this] {
        if (ended)
            return;
        qWarning().noquote() << "A network request passed its deadline and was stopped:" << address;
        this->reply->setProperty(deadlineProperty, true);
        this->reply->abort();
    });
    connect(reply, &QNetworkReply::redirected, this, [this](const QUrl& url) {
        // The next hop has a connection of its own, whose headers are still to come.
        headers = false;
        follow(url);
    });
    connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
        headers = true;
        if (this->scope == UntilHeaders)
            deadline.stop();
    });
    connect(reply, &QNetworkReply::finished, this, [this] {
        ended = true;
        deadline.stop();
        if (!headers)
            cut();
    });
    // The managers wait for their network threads when they go at the program's end.
    if (QCoreApplication* application = QCoreApplication::instance()) {
        connect(application, &QCoreApplication::aboutToQuit, this, [this] {
            if (!ended)
                this->reply->abort();
        });
    }
    deadline.start(milliseconds);
}

NetworkRequestGuard::~NetworkRequestGuard()
{
    if (lookup >= 0)
        QHostInfo::abortHostLookup(lookup);
    if (!ended && !headers)
        cut();
}

void NetworkRequestGuard::follow(const QUrl& url)
{
    if (lookup >= 0)
        QHostInfo::abortHostLookup(lookup);
    lookup = -1;
    peers.clear();
    address = url.toDisplayString(QUrl::RemoveQuery | QUrl::RemoveUserInfo);
    const QString scheme = url.scheme().toLower();
    port = quint16(url.port(scheme == QLatin1String("https") ? 443 : 80));
    const QString host = url.host();
    const QHostAddress literal(host);
    if (!literal.isNull()) {
        peers = {literal};
        return;
    }
    if (host.isEmpty())
        return;
    // The manager resolves the name as well, through the same cache: the addresses are known by
    // the time a connection to them exists.
    lookup = QHostInfo::lookupHost(host, this, [this](const QHostInfo& info) {
        lookup = -1;
        peers = info.addresses();
    });
}

void NetworkRequestGuard::cut()
{
    const int count = NetworkConnections::shutDownTo(peers, port);
    if (count == 0)
        return;
    qDebug().noquote() << "Ended" << count << "connection(s) of an unfinished request to" << address;
    // The manager outlives the reply and goes with its network thread, which it stops.
    if (manager)
        followUp(manager, peers, port, address);
}

#include "moc_NetworkRequestGuard.cpp"
