#include "platform/NetworkConnections.h"

#include <QDir>

#include <algorithm>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace NetworkConnections {

int shutDownTo(const QList<QHostAddress>& peers, quint16 port)
{
    if (peers.isEmpty() || port == 0)
        return 0;
    int found = 0;
    // The system lists the open descriptors; a socket's peer says where it leads.
    const QStringList entries = QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool number = false;
        const int descriptor = entry.toInt(&number);
        if (!number)
            continue;
        int type = 0;
        socklen_t typeLength = sizeof(type);
        if (getsockopt(descriptor, SOL_SOCKET, SO_TYPE, &type, &typeLength) != 0 || type != SOCK_STREAM)
            continue;
        // Only connections still open both ways: one shut down before stays so until its owner
        // closes it, and is not counted again.
        tcp_info info {};
        socklen_t infoLength = sizeof(info);
        if (getsockopt(descriptor, IPPROTO_TCP, TCP_INFO, &info, &infoLength) != 0 || info.tcpi_state != TCP_ESTABLISHED)
            continue;
        sockaddr_storage address {};
        socklen_t length = sizeof(address);
        if (getpeername(descriptor, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            continue;
        quint16 peerPort = 0;
        if (address.ss_family == AF_INET)
            peerPort = ntohs(reinterpret_cast<const sockaddr_in*>(&address)->sin_port);
        else if (address.ss_family == AF_INET6)
            peerPort = ntohs(reinterpret_cast<const sockaddr_in6*>(&address)->sin6_port);
        else
            continue;
        if (peerPort != port)
            continue;
        const QHostAddress peer(reinterpret_cast<const sockaddr*>(&address));
        const bool wanted = std::any_of(peers.cbegin(), peers.cend(), [&peer](const QHostAddress& candidate) {
            return candidate.isEqual(peer, QHostAddress::TolerantConversion);
        });
        if (wanted && shutdown(descriptor, SHUT_RDWR) == 0)
            ++found;
    }
    return found;
}

} // namespace NetworkConnections
