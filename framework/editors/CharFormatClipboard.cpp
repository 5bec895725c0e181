#include "editors/CharFormatClipboard.h"

#include <QBuffer>
#include <QClipboard>
#include <QDataStream>
#include <QGuiApplication>
#include <QMimeData>

namespace {

const QString formatMimeType = QStringLiteral("brimlow/textformat");
// Qt 5.13 to 5.15: the encoding the character-format clipboard has always used.
constexpr int formatStreamVersion = QDataStream::Qt_5_13;

// Walks a payload before Qt reads it. Qt's stream readers trust the counts a stream claims (a
// polygon of two billion points in sixty bytes grinds through memory, lists nested some thousand
// deep overflow the stack), so only what a character format holds is let through: scalars,
// texts, byte arrays, text lists, colours, plain brushes and shallow lists of those, inside a
// QTextCharFormat or alone. Type ids and sizes are those of stream version 19.
class FormatPayloadCheck
{
public:
    explicit FormatPayloadCheck(const QByteArray& bytes)
        : stream(bytes)
        , left(bytes.size())
    {
        stream.setVersion(formatStreamVersion);
    }

    bool accepts()
    {
        quint32 type = 0;
        if (!header(&type))
            return false;
        if (type != userType)
            return value(type, 0);
        // A user type: only the character format, as its name, then its type and property map.
        quint32 nameLength = 0;
        if (!count(&nameLength) || nameLength != sizeof("QTextCharFormat") || !take(nameLength))
            return false;
        QByteArray name(int(nameLength), Qt::Uninitialized);
        stream.readRawData(name.data(), int(nameLength));
        quint32 properties = 0;
        if (name != QByteArray("QTextCharFormat", sizeof("QTextCharFormat")) || !skip(4) || !count(&properties))
            return false;
        for (quint32 i = 0; i < properties; ++i) {
            if (!skip(4) || !variant(1))
                return false;
        }
        return true;
    }

private:
    static constexpr quint32 userType = 1024;
    static constexpr int maximumDepth = 3;

    bool take(qint64 bytes)
    {
        if (bytes < 0 || bytes > left)
            return false;
        left -= bytes;
        return true;
    }
    bool skip(qint64 bytes) { return take(bytes) && stream.skipRawData(int(bytes)) == bytes; }
    // A count is believed only when that many of the smallest items still fit.
    bool count(quint32* value, qint64 itemSize = 1)
    {
        if (!take(4))
            return false;
        stream >> *value;
        return *value == 0xffffffff || qint64(*value) * itemSize <= left;
    }
    bool header(quint32* type)
    {
        if (!take(5))
            return false;
        qint8 isNull = 0;
        stream >> *type >> isNull;
        return true;
    }
    bool variant(int depth)
    {
        quint32 type = 0;
        return header(&type) && value(type, depth);
    }
    bool sized(qint64 itemSize)
    {
        quint32 length = 0;
        return count(&length, itemSize) && (length == 0xffffffff || skip(qint64(length) * itemSize));
    }
    bool value(quint32 type, int depth)
    {
        switch (type) {
        case 1: // bool
            return skip(1);
        case 2: // int
        case 3: // unsigned int
            return skip(4);
        case 4: // long long
        case 5: // unsigned long long
        case 6: // double
        case 38: // float, written in double precision
            return skip(8);
        case 10: // QString
        case 12: // QByteArray
            return sized(1);
        case 11: { // QStringList
            quint32 items = 0;
            if (!count(&items, 4))
                return false;
            for (quint32 i = 0; i < items; ++i) {
                if (!sized(1))
                    return false;
            }
            return true;
        }
        case 9: { // QVariantList
            quint32 items = 0;
            if (depth >= maximumDepth || !count(&items, 5))
                return false;
            for (quint32 i = 0; i < items; ++i) {
                if (!variant(depth + 1))
                    return false;
            }
            return true;
        }
        case 67: // QColor
            return skip(11);
        case 66: { // QBrush: style, colour, transform; no texture or gradient
            if (!take(1))
                return false;
            quint8 style = 0;
            stream >> style;
            return style != Qt::TexturePattern && style != Qt::LinearGradientPattern
                && style != Qt::RadialGradientPattern && style != Qt::ConicalGradientPattern && skip(11 + 72);
        }
        default:
            return false;
        }
    }

    QDataStream stream;
    qint64 left;
};

} // namespace

void CharFormatClipboard::copy(const QTextCharFormat& format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream stream(&buffer);
    stream.setVersion(formatStreamVersion);
    stream << QVariant::fromValue(format);
    auto* mimeData = new QMimeData;
    mimeData->setData(formatMimeType, bytes);
    QGuiApplication::clipboard()->setMimeData(mimeData, QClipboard::Clipboard);
}

std::optional<QTextCharFormat> CharFormatClipboard::paste()
{
    const QMimeData* mimeData = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (!mimeData || !mimeData->hasFormat(formatMimeType))
        return std::nullopt;
    const QByteArray bytes = mimeData->data(formatMimeType);
    if (!FormatPayloadCheck(bytes).accepts())
        return std::nullopt;
    QDataStream stream(bytes);
    stream.setVersion(formatStreamVersion);
    QVariant value;
    stream >> value;
    // A truncated or foreign payload may still leave a half-read value behind.
    if (stream.status() != QDataStream::Ok || !value.isValid())
        return std::nullopt;
    return qvariant_cast<QTextCharFormat>(value);
}
