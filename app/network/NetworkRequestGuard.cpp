#include "network/NetworkRequestGuard.h"

#include "platform/NetworkConnections.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDebug>
#include <QHash>
#include <QHostInfo>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSet>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace {

// The property a reply carries when its deadline ended it.
constexpr char deadlineProperty[] = "brimlowDeadlinePassed";
// The property that numbers a network manager's connections among the program's.
constexpr char poolProperty[] = "brimlowConnectionPool";

// Qt sends a request again on a new connection when its connection ends before the headers, and
// the abort of the reply reaches its network thread only once that thread stops reading: the new
// connection then reads the server's endless header for the rest of the run, with no reply left
// to end it, and its manager waits seconds for it when it goes. The connections that the manager
// opens to the server this long after a cut are cut as well.
constexpr int followUpMs = 1000;
constexpr int followUpStepMs = 20;

// Where a request's connection leads; no addresses while the name is being looked up.
struct Target
{
    quint16 port = 0;
    QList<QHostAddress> peers;

    bool matches(const NetworkConnections::Connection& connection) const
    {
        return connection.peerPort == port
            && (peers.isEmpty() || std::any_of(peers.cbegin(), peers.cend(), [&connection](const QHostAddress& peer) {
                    return peer.isEqual(connection.peer, QHostAddress::TolerantConversion);
                }));
    }
};

quint16 portOf(const QUrl& url)
{
    return quint16(url.port(url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80));
}

Target literalTarget(const QUrl& url)
{
    Target target;
    target.port = portOf(url);
    const QHostAddress literal(url.host());
    if (!literal.isNull())
        target.peers = {literal};
    return target;
}

// Which network manager, among those of the program's requests, opened each connection of the
// process: those whose requests were under way towards its server when it was first seen, each
// looked at before and after every change of what is under way. Only the manager knows which of
// its connections carries which request, so a connection is ended only when none of its possible
// owners has a request running on it any more.
class ConnectionOwners
{
public:
    static ConnectionOwners& instance()
    {
        static ConnectionOwners owners;
        return owners;
    }

    quint64 begin(quint64 pool, const Target& target)
    {
        QMutexLocker lock(&mutex);
        scan();
        const quint64 id = nextRequest++;
        requests.insert(id, Request {pool, target, false});
        return id;
    }

    // A redirect, or the addresses a name was looked up to.
    void retarget(quint64 id, const Target& target, bool headers)
    {
        QMutexLocker lock(&mutex);
        scan();
        if (auto it = requests.find(id); it != requests.end()) {
            it->target = target;
            it->headers = headers;
        }
    }

    void headersArrived(quint64 id)
    {
        QMutexLocker lock(&mutex);
        scan();
        if (auto it = requests.find(id); it != requests.end())
            it->headers = true;
    }

    // The request has ended. With cut set its headers never came: the connections that its
    // manager opened towards its server are ended once no other request may be on them, and so
    // are the ones the manager opens there during the follow-up. Returns how many ended now, also
    // of earlier cuts that waited for this request to end.
    int end(quint64 id, bool cut, QList<quint64>* toFollow)
    {
        QMutexLocker lock(&mutex);
        scan();
        const Request ended = requests.take(id);
        if (cut) {
            Cutting& cutting = pools[ended.pool];
            cutting.targets.append(ended.target);
            cutting.followUntil = QDeadlineTimer(followUpMs);
        }
        const int count = cutDue();
        *toFollow = unfollowed();
        return count;
    }

    // Ends what is due, and tells whether the pool's connections opened again may still come;
    // `toFollow` gets the pools whose waiting cut came now.
    int settle(quint64 pool, bool* following, QList<quint64>* toFollow)
    {
        QMutexLocker lock(&mutex);
        scan();
        const int count = cutDue();
        const auto it = pools.constFind(pool);
        *following = it != pools.cend() && !it->followUntil.hasExpired() && !gone.contains(pool);
        if (!*following)
            followed.remove(pool);
        *toFollow = unfollowed();
        return count;
    }

    // Its manager went, and with it every connection it had.
    void poolGone(quint64 pool)
    {
        QMutexLocker lock(&mutex);
        gone.insert(pool);
        pools.remove(pool);
    }

private:
    struct Request
    {
        quint64 pool = 0;
        Target target;
        bool headers = false;
    };
    struct Cutting
    {
        QList<Target> targets;
        QDeadlineTimer followUntil;
    };

    // Owners for the connections that came up since the last look.
    void scan()
    {
        QSet<quint64> present;
        for (const NetworkConnections::Connection& connection : NetworkConnections::list()) {
            present.insert(connection.id);
            if (owners.contains(connection.id))
                continue;
            QSet<quint64> possible;
            for (const Request& request : std::as_const(requests)) {
                if (!request.headers && request.target.matches(connection))
                    possible.insert(request.pool);
            }
            for (auto it = pools.cbegin(); it != pools.cend(); ++it) {
                if (!it->followUntil.hasExpired()
                    && std::any_of(it->targets.cbegin(), it->targets.cend(),
                                   [&connection](const Target& target) { return target.matches(connection); }))
                    possible.insert(it.key());
            }
            // Kept also without owners: a connection first seen before a request never becomes its.
            owners.insert(connection.id, possible);
        }
        for (auto it = owners.begin(); it != owners.end();) {
            if (present.contains(it.key()))
                ++it;
            else
                it = owners.erase(it);
        }
    }

    // The pools being cut that no follow-up watches yet, now watched.
    QList<quint64> unfollowed()
    {
        QList<quint64> found;
        for (auto it = pools.cbegin(); it != pools.cend(); ++it) {
            if (!it->followUntil.hasExpired() && !followed.contains(it.key())) {
                followed.insert(it.key());
                found.append(it.key());
            }
        }
        return found;
    }

    int cutDue()
    {
        QSet<quint64> busy;
        for (const Request& request : std::as_const(requests))
            busy.insert(request.pool);
        QList<quint64> due;
        QSet<quint64> waiting;
        for (auto it = owners.cbegin(); it != owners.cend(); ++it) {
            if (std::none_of(it->cbegin(), it->cend(), [this](quint64 pool) { return pools.contains(pool); }))
                continue;
            if (it->intersects(busy)) {
                // Another request may be on it: it ends once they have.
                for (quint64 pool : *it)
                    waiting.insert(pool);
            } else {
                due.append(it.key());
            }
        }
        const int count = NetworkConnections::shutDown(due);
        for (quint64 id : std::as_const(due)) {
            // A cut that waited is followed from now on.
            for (quint64 pool : owners.take(id)) {
                if (auto cutting = pools.find(pool); cutting != pools.end() && cutting->followUntil.hasExpired())
                    cutting->followUntil = QDeadlineTimer(followUpMs);
            }
        }
        for (auto it = pools.begin(); it != pools.end();) {
            if (it->followUntil.hasExpired() && !waiting.contains(it.key()))
                it = pools.erase(it);
            else
                ++it;
        }
        return count;
    }

    QMutex mutex;
    quint64 nextRequest = 1;
    // The requests under way, by number.
    QHash<quint64, Request> requests;
    // The managers whose connections are being ended, by number.
    QHash<quint64, Cutting> pools;
    // The possible owners of each connection seen, by the connection's number.
    QHash<quint64, QSet<quint64>> owners;
    // The pools that a follow-up watches, and those whose manager went.
    QSet<quint64> followed;
    QSet<quint64> gone;
};

quint64 poolOf(QNetworkAccessManager* manager)
{
    static QAtomicInteger<quint64> next(1);
    QVariant number = manager->property(poolProperty);
    if (!number.isValid()) {
        const quint64 pool = next.fetchAndAddRelaxed(1);
        number = pool;
        manager->setProperty(poolProperty, number);
        // Emitted once the manager has stopped its network thread and closed its connections.
        QObject::connect(manager, &QObject::destroyed, [pool] { ConnectionOwners::instance().poolGone(pool); });
    }
    return number.toULongLong();
}

// Watches the connections that the managers open again after a cut, on a thread of its own that
// wakes every step while a cut is followed: the threads of the requests and of the managers may be
// ending, as at the program's end, when a manager waits for its network thread as it goes, and
// their timers no longer run; a thread of a shared pool would sleep there in place of the
// animation frames and pictures it runs.
class FollowUps
{
public:
    void add(quint64 pool, const QString& address)
    {
        std::unique_lock lock(mutex);
        followed.insert(pool, address);
        if (running)
            return;
        if (thread)
            thread->wait();
        running = true;
        thread.reset(QThread::create([this] { run(); }));
        thread->setObjectName(QStringLiteral("Network follow-up"));
        thread->start();
    }

    ~FollowUps()
    {
        {
            std::unique_lock lock(mutex);
            stopping = true;
        }
        woken.notify_all();
        if (thread)
            thread->wait();
    }

private:
    // Settles each followed pool every step, under the lock, so that a pool whose follow-up ends
    // here and one that a later cut follows again are never taken for each other.
    void run()
    {
        std::unique_lock lock(mutex);
        while (!followed.isEmpty()) {
            woken.wait_for(lock, std::chrono::milliseconds(followUpStepMs));
            if (stopping)
                break;
            const QHash<quint64, QString> watched = followed;
            for (auto it = watched.cbegin(); it != watched.cend(); ++it) {
                bool following = true;
                QList<quint64> others;
                const int count = ConnectionOwners::instance().settle(it.key(), &following, &others);
                if (count > 0)
                    qDebug().noquote() << "Ended" << count << "connection(s) opened again for an ended request to"
                                       << it.value();
                if (!following)
                    followed.remove(it.key());
                for (quint64 other : std::as_const(others))
                    followed.insert(other, it.value());
            }
        }
        running = false;
    }

    std::mutex mutex;
    std::condition_variable woken;
    // The pools followed, with the address of the request whose cut they follow.
    QHash<quint64, QString> followed;
    std::unique_ptr<QThread> thread;
    bool running = false;
    bool stopping = false;
};

void followUp(quint64 pool, const QString& address)
{
    // Made by the first cut, after the owners it reads, and so gone before them at the exit.
    static FollowUps followUps;
    followUps.add(pool, address);
}

} // namespace

QNetworkReply* NetworkRequestGuard::get(QNetworkAccessManager* manager, const QNetworkRequest& request,
                                        int milliseconds, Scope scope)
{
    return send(manager, request.url(), [manager, &request] { return manager->get(request); }, milliseconds, scope);
}

QNetworkReply* NetworkRequestGuard::post(QNetworkAccessManager* manager, const QNetworkRequest& request,
                                         const QByteArray& body, int milliseconds, Scope scope)
{
    return send(manager, request.url(), [manager, &request, &body] { return manager->post(request, body); },
                milliseconds, scope);
}

QNetworkReply* NetworkRequestGuard::send(QNetworkAccessManager* manager, const QUrl& url,
                                         const std::function<QNetworkReply*()>& sendRequest, int milliseconds,
                                         Scope scope)
{
    // Counted before it is sent: its connection may come up before the call returns.
    const quint64 pool = poolOf(manager);
    const quint64 request = ConnectionOwners::instance().begin(pool, literalTarget(url));
    QNetworkReply* reply = sendRequest();
    new NetworkRequestGuard(reply, pool, request, milliseconds, scope);
    return reply;
}

bool NetworkRequestGuard::deadlinePassed(const QNetworkReply* reply)
{
    return reply->property(deadlineProperty).toBool();
}

NetworkRequestGuard::NetworkRequestGuard(QNetworkReply* reply, quint64 pool, quint64 request, int milliseconds,
                                         Scope scope)
    : QObject(reply)
    , reply(reply)
    , pool(pool)
    , request(request)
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
        ConnectionOwners::instance().retarget(this->request, literalTarget(url), false);
    });
    connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
        if (!headers)
            ConnectionOwners::instance().headersArrived(this->request);
        headers = true;
        if (this->scope == UntilHeaders)
            deadline.stop();
    });
    connect(reply, &QNetworkReply::finished, this, [this] {
        deadline.stop();
        end();
    });
    // The managers wait for their network threads when they go at the program's end, when every
    // request ends: the connections to the server are shut down whichever request they carry.
    if (QCoreApplication* application = QCoreApplication::instance()) {
        connect(application, &QCoreApplication::aboutToQuit, this, [this] {
            if (!ended)
                this->reply->abort();
            if (!headers)
                NetworkConnections::shutDownTo(peers, port);
        });
    }
    deadline.start(milliseconds);
}

NetworkRequestGuard::~NetworkRequestGuard()
{
    if (lookup >= 0)
        QHostInfo::abortHostLookup(lookup);
    end();
}

void NetworkRequestGuard::follow(const QUrl& url)
{
    if (lookup >= 0)
        QHostInfo::abortHostLookup(lookup);
    lookup = -1;
    address = url.toDisplayString(QUrl::RemoveQuery | QUrl::RemoveUserInfo);
    const Target target = literalTarget(url);
    port = target.port;
    peers = target.peers;
    const QString host = url.host();
    if (!peers.isEmpty() || host.isEmpty())
        return;
    // The manager resolves the name as well, through the same cache: the addresses are known by
    // the time a connection to them exists, or soon after. Until then the request may own any
    // connection to the port.
    lookup = QHostInfo::lookupHost(host, this, [this](const QHostInfo& info) {
        lookup = -1;
        peers = info.addresses();
        ConnectionOwners::instance().retarget(request, Target {port, peers}, headers);
    });
}

void NetworkRequestGuard::end()
{
    if (ended)
        return;
    ended = true;
    QList<quint64> toFollow;
    const int count = ConnectionOwners::instance().end(request, !headers, &toFollow);
    if (count > 0)
        qDebug().noquote() << "Ended" << count << "connection(s) of unfinished requests, at the end of one to" << address;
    for (quint64 each : std::as_const(toFollow))
        followUp(each, address);
}

#include "moc_NetworkRequestGuard.cpp"
