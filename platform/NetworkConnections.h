#pragma once

#include <QHostAddress>
#include <QList>

// The process's own TCP connections, as the system holds them.
namespace NetworkConnections {

// One connection of this process that is being made or is open both ways.
struct Connection
{
    // The system's number of the socket: unique among the sockets that exist at one time.
    quint64 id = 0;
    QHostAddress peer;
    quint16 peerPort = 0;
};

// Every TCP connection of this process that is being made or open both ways.
QList<Connection> list();

// Shuts down, both ways, those of the connections named that are still being made or open, and
// returns how many. The descriptors stay open for whoever owns them: their next read sees the
// connection's end, so that a thread that reads from it for as long as data comes stops.
int shutDown(const QList<quint64>& ids);

// Shuts down, both ways, every established TCP connection of this process to one of the
// addresses at the port, and returns how many it found. Other connections, also to other ports of
// the same host, are left alone.
int shutDownTo(const QList<QHostAddress>& peers, quint16 port);

} // namespace NetworkConnections
