#pragma once

#include <QHostAddress>
#include <QList>

// The process's own TCP connections, as the system holds them.
namespace NetworkConnections {

// Shuts down, both ways, every established TCP connection of this process to one of the
// addresses at the port, and returns how many it found. The descriptors stay open for whoever owns them: their
// next read sees the connection's end, so that a thread that reads from it for as long as data
// comes stops. Other connections, also to other ports of the same host, are left alone.
int shutDownTo(const QList<QHostAddress>& peers, quint16 port);

} // namespace NetworkConnections
