/*
 * Finds this process's TCP connections by walking its open descriptors and asking the kernel about
 * each one. A single scan does the filtering and hands matches to a callback, which either
 * collects them or shuts them down. Nothing is cached between calls, so an id from an earlier
 * listing is looked up afresh and simply matches nothing once its socket is gone. No descriptor is
 * closed here; ownership stays with whoever opened it.
 */
#include "platform/NetworkConnections.h"

#include <QDir>

#include <algorithm>
#include <functional>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/stat.h>

namespace NetworkConnections {

namespace {

// Calls back with each TCP socket of the process whose connection is in one of the states; the
// system lists the open descriptors, and a socket's peer says where it leads.
void forEachConnection(std::initializer_list<int> states,
                       const std::function<void(int descriptor, const Connection& connection)>& visit)
{
    const QStringList entries =
        QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool number = false;
        const int descriptor = entry.toInt(&number);
        if (!number)
            continue;
        int type = 0;
        socklen_t typeLength = sizeof(type);
        // Files and pipes fail this call because they are not sockets; datagram sockets fail the
        // type test. Unix stream sockets pass, and drop out at the TCP_INFO query below.
        if (getsockopt(descriptor, SOL_SOCKET, SO_TYPE, &type, &typeLength) != 0 || type != SOCK_STREAM)
            continue;
        // One shut down before stays so until its owner closes it, and is not met again.
        tcp_info info {};
        socklen_t infoLength = sizeof(info);
        if (getsockopt(descriptor, IPPROTO_TCP, TCP_INFO, &info, &infoLength) != 0
            || std::find(states.begin(), states.end(), int(info.tcpi_state)) == states.end())
            continue;
        sockaddr_storage address {};
        socklen_t length = sizeof(address);
        if (getpeername(descriptor, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            continue;
        Connection connection;
        // Ports arrive in network byte order: 443 is stored as bytes 01 BB, which a little-endian
        // machine would read as 47873 without ntohs.
        if (address.ss_family == AF_INET)
            connection.peerPort = ntohs(reinterpret_cast<const sockaddr_in*>(&address)->sin_port);
        else if (address.ss_family == AF_INET6)
            connection.peerPort = ntohs(reinterpret_cast<const sockaddr_in6*>(&address)->sin6_port);
        else
            continue;
        struct stat status {};
        if (fstat(descriptor, &status) != 0)
            continue;
        // The inode belongs to the socket, not to the descriptor, so duplicated descriptors of one
        // socket share an id.
        connection.id = quint64(status.st_ino);
        connection.peer = QHostAddress(reinterpret_cast<const sockaddr*>(&address));
        visit(descriptor, connection);
    }
}

} // namespace

QList<Connection> list()
{
    QList<Connection> found;
    forEachConnection({TCP_SYN_SENT, TCP_ESTABLISHED},
                      [&found](int, const Connection& connection) { found.append(connection); });
    return found;
}

int shutDown(const QList<quint64>& ids)
{
    if (ids.isEmpty())
        return 0;
    int count = 0;
    forEachConnection({TCP_SYN_SENT, TCP_ESTABLISHED}, [&](int descriptor, const Connection& connection) {
        // A duplicate descriptor met later in the scan no longer has a matching state, so one
        // connection is counted once.
        if (ids.contains(connection.id) && shutdown(descriptor, SHUT_RDWR) == 0)
            ++count;
    });
    return count;
}

int shutDownTo(const QList<QHostAddress>& peers, quint16 port)
{
    if (peers.isEmpty() || port == 0)
        return 0;
    int count = 0;
    forEachConnection({TCP_ESTABLISHED}, [&](int descriptor, const Connection& connection) {
        const bool wanted = connection.peerPort == port
            && std::any_of(peers.cbegin(), peers.cend(), [&connection](const QHostAddress& candidate) {
                   // Tolerant comparison lets an IPv4 candidate match a peer that a dual-stack
                   // socket reports as an IPv4-mapped IPv6 address; a strict one would miss it.
                   return candidate.isEqual(connection.peer, QHostAddress::TolerantConversion);
               });
        if (wanted && shutdown(descriptor, SHUT_RDWR) == 0)
            ++count;
    });
    return count;
}

} // namespace NetworkConnections
