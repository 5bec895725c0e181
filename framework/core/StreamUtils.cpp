#include "core/StreamUtils.h"

#include "core/GeometryUtils.h"

#include <QByteArray>
#include <QColor>
#include <QDataStream>
#include <QIODevice>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>
#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace {

// A QString or QByteArray length that stands for a null value.
constexpr quint32 nullLength = 0xFFFFFFFF;
// The subpath start and the fill rule that follow a painter path's elements.
constexpr qint64 pathTrailerSize = 8;

// An unusable coordinate refuses the path as a whole: QPainterPath's own reader drops a non-finite
// element silently, and dropping one element of a curve would leave the element list malformed.
bool isWellFormedPath(QDataStream& elements, qint32 count)
{
    int curveDataExpected = 0;
    for (qint32 i = 0; i < count; ++i) {
        qint32 type = -1;
        double x = 0.0;
        double y = 0.0;
        elements >> type >> x >> y;
        if (!isUsableCoordinate(x) || !isUsableCoordinate(y))
            return false;
        if (curveDataExpected > 0) {
            if (type != QPainterPath::CurveToDataElement)
                return false;
            --curveDataExpected;
            continue;
        }
        switch (type) {
        case QPainterPath::MoveToElement:
            break;
        case QPainterPath::LineToElement:
            if (i == 0)
                return false;
            break;
        case QPainterPath::CurveToElement:
            if (i == 0)
                return false;
            curveDataExpected = 2;
            break;
        default:
            return false;
        }
    }
    qint32 subpathStart = -1;
    qint32 fillRule = -1;
    elements >> subpathStart >> fillRule;
    return curveDataExpected == 0 && subpathStart >= 0 && subpathStart < count
        && (fillRule == Qt::OddEvenFill || fillRule == Qt::WindingFill) && elements.status() == QDataStream::Ok;
}

} // namespace

bool isUsableCoordinate(double value)
{
    return std::isfinite(value) && std::fabs(value) < MaximumCoordinate;
}

qint64 streamBytesLeft(const QDataStream& stream)
{
    QIODevice* device = stream.device();
    if (!device)
        return 0;
    if (device->isSequential())
        return device->bytesAvailable();
    return std::max<qint64>(0, device->size() - device->pos());
}

bool streamCanHold(QDataStream& stream, qint64 count, qint64 bytesEach)
{
    if (stream.status() != QDataStream::Ok)
        return false;
    if (count < 0) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    if (bytesEach > 0 && count > streamBytesLeft(stream) / bytesEach) {
        stream.setStatus(QDataStream::ReadPastEnd);
        return false;
    }
    return true;
}

int streamDoubleSize(const QDataStream& stream)
{
    return stream.floatingPointPrecision() == QDataStream::SinglePrecision ? 4 : 8;
}

void readBoundedString(QDataStream& stream, QString& text)
{
    text.clear();
    quint32 length = 0;
    stream >> length;
    if (stream.status() != QDataStream::Ok)
        return;
    if (length == nullLength) {
        text = QString();
        return;
    }
    if (length & 1) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return;
    }
    if (!streamCanHold(stream, length, 1))
        return;
    // Read straight into the text and turned in place.
    text = QString(qsizetype(length / 2), Qt::Uninitialized);
    if (stream.readRawData(reinterpret_cast<char*>(text.data()), int(length)) != int(length)) {
        text.clear();
        stream.setStatus(QDataStream::ReadPastEnd);
        return;
    }
    if (stream.byteOrder() == QDataStream::BigEndian)
        qFromBigEndian<char16_t>(text.constData(), length / 2, text.data());
    else
        qFromLittleEndian<char16_t>(text.constData(), length / 2, text.data());
}

void readBoundedPainterPath(QDataStream& stream, QPainterPath& path)
{
    path = QPainterPath();
    qint32 count = 0;
    stream >> count;
    if (stream.status() != QDataStream::Ok || count == 0)
        return;
    const qint64 elementSize = 4 + 2 * qint64(streamDoubleSize(stream));
    if (!streamCanHold(stream, count, elementSize))
        return;
    const qint64 bodySize = count * elementSize + pathTrailerSize;
    if (bodySize > streamBytesLeft(stream)) {
        stream.setStatus(QDataStream::ReadPastEnd);
        return;
    }
    // The checked bytes are handed to QPainterPath's own reader, so a valid path comes back
    // exactly as it was written.
    QByteArray block;
    {
        QDataStream header(&block, QIODevice::WriteOnly);
        header << count;
    }
    const qsizetype headerSize = block.size();
    block.resize(headerSize + qsizetype(bodySize));
    if (stream.readRawData(block.data() + headerSize, int(bodySize)) != int(bodySize)) {
        stream.setStatus(QDataStream::ReadPastEnd);
        return;
    }
    auto configured = [&stream](QDataStream& other) {
        other.setVersion(stream.version());
        other.setByteOrder(stream.byteOrder());
        other.setFloatingPointPrecision(stream.floatingPointPrecision());
    };
    QDataStream check(block);
    configured(check);
    check.skipRawData(int(headerSize));
    if (!isWellFormedPath(check, count)) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return;
    }
    QDataStream in(block);
    configured(in);
    in >> path;
    if (in.status() != QDataStream::Ok) {
        path = QPainterPath();
        stream.setStatus(QDataStream::ReadCorruptData);
    }
}

void readBoundedPolygon(QDataStream& stream, QPolygonF& polygon)
{
    polygon.clear();
    quint32 count = 0;
    stream >> count;
    if (!streamCanHold(stream, count, 2 * qint64(streamDoubleSize(stream))))
        return;
    polygon.reserve(qsizetype(count));
    for (quint32 i = 0; i < count; ++i) {
        QPointF point;
        stream >> point;
        polygon.append(point);
    }
    if (stream.status() != QDataStream::Ok)
        polygon.clear();
}

void readCheckedColor(QDataStream& stream, QColor& color)
{
    color = QColor();
    if (stream.version() < QDataStream::Qt_4_0) {
        // The oldest form is a plain RGB value, with no spec to check.
        stream >> color;
        return;
    }
    // The spec, the alpha, the three components and a padding value. The spec is checked before
    // QColor takes it: QColor keeps whatever number it reads as its spec enum.
    char raw[11];
    if (stream.readRawData(raw, int(sizeof(raw))) != int(sizeof(raw))) {
        stream.setStatus(QDataStream::ReadPastEnd);
        return;
    }
    const qint8 spec = qint8(raw[0]);
    if (spec < qint8(QColor::Invalid) || spec > qint8(QColor::ExtendedRgb)) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return;
    }
    QDataStream in(QByteArray::fromRawData(raw, int(sizeof(raw))));
    in.setVersion(stream.version());
    in.setByteOrder(stream.byteOrder());
    in >> color;
}
