#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// The wire format between instances: every message is a frame of a big-endian 32-bit payload
// length and the payload. The first payload of a connection is the request: the command name as a
// stream-format text, then the command's raw data. Everything read here comes from another
// process and is checked before it is trusted.

// Largest payload accepted unless a command raises the limit for the data it exchanges. Room for
// a request carrying the longest command line the system allows.
constexpr quint32 localRequestFrameLimit = 8 * 1024 * 1024;
// Largest payload any command may raise the limit to.
constexpr quint32 localMaxFrameLimit = 1024 * 1024 * 1024;
// The bytes of frames that all connections to this instance together may hold before they are
// handled: room for several requests of the largest size, far below what a flood of them takes.
constexpr qint64 localPendingFramesBudget = 64 * 1024 * 1024;
// Connections to this instance open at once; others are refused, so that a flood of them never
// takes the file handles the program needs.
constexpr int localMaxConnections = 64;
// What a connection takes in from the system ahead of the frame being read.
constexpr qint64 localSocketReadAhead = 256 * 1024;
// Longest command name, in UTF-16 code units.
constexpr int localMaxCommandNameLength = 128;

// The frame of a payload: its length, then the payload.
QByteArray frameLocalMessage(const QByteArray& payload);
// The length that opens the frame of a payload of that size.
QByteArray localFrameHeader(qsizetype payloadSize);

// The request payload of a command with its data.
QByteArray localRequestPayload(const QString& command, const QByteArray& data);

// Splits a request payload into its command name and data. False when the name is missing, empty,
// longer than the limit or not whole UTF-16 text.
bool readLocalRequest(const QByteArray& payload, QString* command, QByteArray* data);

// Reads a stream-format list of texts (count, then each text). False when the data ends early or
// announces more than it holds; nothing is allocated for what the data cannot hold.
bool readLocalStringList(const QByteArray& data, QStringList* list);
