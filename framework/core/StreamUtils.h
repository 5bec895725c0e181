#pragma once

#include <QtGlobal>

class QColor;
class QDataStream;
class QPainterPath;
class QPolygonF;
class QString;

// Readers for data-stream values whose stored counts decide what is allocated. Their bytes come
// from files and from other processes (the clipboard), so every count is checked against what the
// device still holds before anything is reserved. A value that cannot be whole sets the stream's
// status to ReadPastEnd, a malformed one to ReadCorruptData; either way the value read is empty.

// Bytes between the device's position and its end; what is available for a sequential device.
qint64 streamBytesLeft(const QDataStream& stream);
// Whether count values of at least bytesEach bytes can still follow; a negative count is corrupt
// data, one that cannot fit a read past the end, and both set the stream's status.
bool streamCanHold(QDataStream& stream, qint64 count, qint64 bytesEach);
// The bytes a double takes at the stream's floating-point precision.
int streamDoubleSize(const QDataStream& stream);

// Whether a stored coordinate lies where painting and transforms still work: finite and far
// below the magnitudes at which products of coordinates overflow.
bool isUsableCoordinate(double value);

void readBoundedString(QDataStream& stream, QString& text);
// Also refuses what the painter path would trust later: an element type outside the four, a curve
// without its two data points, a subpath start outside the elements and an unknown fill rule.
void readBoundedPainterPath(QDataStream& stream, QPainterPath& path);
void readBoundedPolygon(QDataStream& stream, QPolygonF& polygon);
// Refuses a colour spec that QColor does not know.
void readCheckedColor(QDataStream& stream, QColor& color);
