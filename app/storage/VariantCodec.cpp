#include "storage/VariantCodec.h"

#include "scene/BigRational.h"
#include "scene/GraphicsDrawItem.h"
#include "core/StreamUtils.h"

#include <QBuffer>
#include <QColor>
#include <QDataStream>
#include <QHash>
#include <QReadWriteLock>
#include <QPainterPath>
#include <QPoint>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QTransform>
#include <cstring>

namespace {

constexpr int codecStreamVersion = 19; // the Qt 5.13 stream format

using StrokeList = QList<GraphicsDrawItem::Stroke>;

QDataStream& prepare(QDataStream& stream)
{
    stream.setVersion(codecStreamVersion);
    stream.setByteOrder(QDataStream::BigEndian);
    stream.setFloatingPointPrecision(QDataStream::DoublePrecision);
    return stream;
}

struct TypeForm
{
    QByteArray header;   // type number, null flag and, for our own types, the registered name
    qsizetype valueSize; // size of the default value's stream form
};

TypeForm computeTypeForm(QMetaType type)
{
    QByteArray whole;
    {
        QDataStream stream(&whole, QIODevice::WriteOnly);
        prepare(stream) << QVariant(type);
    }
    QByteArray value;
    {
        QDataStream stream(&value, QIODevice::WriteOnly);
        prepare(stream);
        QVariant probe(type);
        type.save(stream, probe.constData());
    }
    return { whole.left(whole.size() - value.size()), value.size() };
}

TypeForm typeForm(QMetaType type)
{
    static QReadWriteLock lock;
    static QHash<int, TypeForm> forms;
    {
        QReadLocker locker(&lock);
        const auto found = forms.constFind(type.id());
        if (found != forms.constEnd())
            return found.value();
    }
    const TypeForm form = computeTypeForm(type);
    QWriteLocker locker(&lock);
    forms.insert(type.id(), form);
    return form;
}

// Walks a value's stream form without building it, so that no count can ask for more than the
// bytes hold.
class Scanner
{
public:
    Scanner(const char* data, qsizetype size)
        : m_data(data)
        , m_left(size)
    {
    }

    bool skip(qsizetype bytes)
    {
        if (bytes < 0 || bytes > m_left)
            return false;
        m_data += bytes;
        m_left -= bytes;
        return true;
    }

    bool readUInt32(quint32* value)
    {
        if (m_left < 4)
            return false;
        const auto* p = reinterpret_cast<const uchar*>(m_data);
        *value = (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
        return skip(4);
    }

    bool readInt64(qint64* value)
    {
        quint32 high = 0, low = 0;
        if (!readUInt32(&high) || !readUInt32(&low))
            return false;
        *value = qint64((quint64(high) << 32) | low);
        return true;
    }

    // A big-endian double; the caller checks that eight bytes are left.
    double readDouble()
    {
        qint64 bits = 0;
        readInt64(&bits);
        double value = 0.0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

    bool peekByte(uchar* value) const
    {
        if (m_left < 1)
            return false;
        *value = uchar(m_data[0]);
        return true;
    }

    qsizetype left() const { return m_left; }

    // A painter path as Qt writes one: a move first, every curve followed by exactly its two data
    // elements, a start index inside the path and a known fill rule. Anything else decodes into a
    // path that painting never finishes. With usableCoordinates, every coordinate must also be one
    // that painting can use: Qt's reader drops a non-finite element silently, which would leave a
    // curve without its data.
    bool path(bool usableCoordinates = false)
    {
        quint32 raw = 0;
        if (!readUInt32(&raw))
            return false;
        const qint32 count = qint32(raw);
        if (count == 0)
            return true;
        // Each element: type (4) and two doubles (16); then the start index and the fill rule.
        if (count < 0 || qint64(count) > (m_left - 8) / 20)
            return false;
        int curveData = 0;
        for (qint32 i = 0; i < count; ++i) {
            quint32 type = 0;
            if (!readUInt32(&type) || m_left < 16)
                return false;
            if (usableCoordinates && (!isUsableCoordinate(readDouble()) || !isUsableCoordinate(readDouble())))
                return false;
            if (!usableCoordinates && !skip(16))
                return false;
            if (curveData > 0) {
                if (type != QPainterPath::CurveToDataElement)
                    return false;
                --curveData;
                continue;
            }
            if (i == 0 && type != QPainterPath::MoveToElement)
                return false;
            if (type == QPainterPath::CurveToElement)
                curveData = 2;
            else if (type != QPainterPath::MoveToElement && type != QPainterPath::LineToElement)
                return false;
        }
        quint32 start = 0, fillRule = 0;
        if (curveData != 0 || !readUInt32(&start) || !readUInt32(&fillRule))
            return false;
        return start < quint32(count) && (fillRule == Qt::OddEvenFill || fillRule == Qt::WindingFill);
    }

    // A colour: its spec byte, then alpha, three components and padding as 16-bit words.
    bool color()
    {
        uchar spec = 0;
        if (!peekByte(&spec))
            return false;
        if (qint8(spec) < QColor::Invalid || qint8(spec) > QColor::ExtendedRgb)
            return false;
        return skip(colorSize);
    }

    bool bigInteger()
    {
        quint32 sign = 0;
        qint64 count = 0;
        if (!readUInt32(&sign) || !readInt64(&count))
            return false;
        if (count < 0 || count > m_left / 4)
            return false;
        return skip(count * 4);
    }

    bool stroke()
    {
        uchar first = 0;
        if (!peekByte(&first))
            return false;
        const bool versioned = qint8(first) >= 100;
        if (versioned && !skip(1))
            return false;
        if (!color() || !skip(8) || !path() || !skip(16))
            return false;
        if (!versioned)
            return true;
        quint32 penStyle = 0;
        return readUInt32(&penStyle) && penStyle <= quint32(Qt::CustomDashLine);
    }

    static constexpr qsizetype colorSize = 11;
    // The smallest stroke: colour, width, empty path and start point.
    static constexpr qsizetype smallestStroke = colorSize + 8 + 4 + 16;

private:
    const char* m_data;
    qsizetype m_left;
};

// Only the types walked here are read: a type the scanner does not know could announce a count
// that no check bounds by the bytes given.
bool valueFits(QMetaType type, const char* data, qsizetype size)
{
    Scanner scanner(data, size);
    if (type == QMetaType::fromType<QPainterPath>())
        return scanner.path(true);
    if (type == QMetaType::fromType<BigRational>())
        return scanner.bigInteger() && scanner.bigInteger();
    if (type == QMetaType::fromType<QColor>())
        return scanner.color();
    if (type == QMetaType::fromType<StrokeList>()) {
        quint32 count = 0;
        if (!scanner.readUInt32(&count))
            return false;
        if (qint64(count) > scanner.left() / Scanner::smallestStroke)
            return false;
        for (quint32 i = 0; i < count; ++i) {
            if (!scanner.stroke())
                return false;
        }
        return true;
    }
    if (type == QMetaType::fromType<QTransform>() || type == QMetaType::fromType<QRectF>()
        || type == QMetaType::fromType<QSizeF>())
        return size >= typeForm(type).valueSize;
    return false;
}

const QList<QMetaType>& storedTypes()
{
    static const QList<QMetaType> types = [] {
        registerSceneValueTypes();
        return QList<QMetaType> { QMetaType::fromType<QTransform>(), QMetaType::fromType<QPainterPath>(),
                                  QMetaType::fromType<QRectF>(),     QMetaType::fromType<QSizeF>(),
                                  QMetaType::fromType<BigRational>(),
                                  QMetaType::fromType<StrokeList>() };
    }();
    return types;
}

// The header matches except for the null flag that follows the four bytes of the type number.
bool headerMatches(const QByteArray& bytes, const QByteArray& header)
{
    if (bytes.size() < header.size() || header.size() < 5)
        return false;
    return std::memcmp(bytes.constData(), header.constData(), 4) == 0
        && std::memcmp(bytes.constData() + 5, header.constData() + 5, size_t(header.size() - 5)) == 0;
}

bool toLatin1Bytes(const QString& text, QByteArray* bytes)
{
    for (const QChar c : text) {
        if (c.unicode() > 0xFF)
            return false;
    }
    *bytes = text.toLatin1();
    return true;
}

} // namespace

void registerSceneValueTypes()
{
    qRegisterMetaType<QPainterPath>("QPainterPath");
    BigRational::registerMetaType();
    qRegisterMetaType<GraphicsDrawItem::Stroke>("GraphicsDrawItem::Stroke");
    qRegisterMetaType<StrokeList>(QMetaObject::normalizedType("QList<GraphicsDrawItem::Stroke>").constData());
}

QString variantToString(const QVariant& value)
{
    const QMetaType type = value.metaType();
    if (type == QMetaType::fromType<QSize>()) {
        const QSize size = value.toSize();
        return QStringLiteral("%1,%2").arg(size.width()).arg(size.height());
    }
    if (type == QMetaType::fromType<QPoint>()) {
        const QPoint point = value.toPoint();
        return QStringLiteral("%1,%2").arg(point.x()).arg(point.y());
    }
    if (type == QMetaType::fromType<QColor>()) {
        const QColor color = value.value<QColor>();
        return color.isValid() ? color.name(QColor::HexArgb) : QString();
    }
    if (value.canConvert<QString>())
        return value.toString();
    QByteArray bytes;
    {
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        prepare(stream) << value;
    }
    return QString::fromLatin1(bytes);
}

QVariant variantFromString(const QString& text, QMetaType expected)
{
    if (!expected.isValid())
        return QVariant();
    QByteArray bytes;
    if (!toLatin1Bytes(text, &bytes))
        return QVariant();
    const TypeForm form = typeForm(expected);
    if (!headerMatches(bytes, form.header))
        return QVariant();
    if (!valueFits(expected, bytes.constData() + form.header.size(), bytes.size() - form.header.size()))
        return QVariant();

    QDataStream stream(bytes);
    prepare(stream);
    QVariant value;
    stream >> value;
    if (stream.status() != QDataStream::Ok || value.metaType() != expected)
        return QVariant();
    return value;
}

QVariant variantFromString(const QString& text)
{
    QByteArray bytes;
    if (!toLatin1Bytes(text, &bytes))
        return QVariant();
    for (const QMetaType type : storedTypes()) {
        if (headerMatches(bytes, typeForm(type).header))
            return variantFromString(text, type);
    }
    return QVariant();
}
