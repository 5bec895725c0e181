/*
 * Packs and unpacks the messages that instances exchange: a frame is a 4-byte length and a
 * payload, and a request payload is a command name followed by raw data. Writing uses a data
 * stream of a fixed version, while reading checks the bytes by hand and sets its outputs only on
 * success.
 */
#include "transfer/LocalMessageUtils.h"

#include <QDataStream>
#include <QIODevice>
#include <QtEndian>

namespace {

constexpr QDataStream::Version streamVersion = QDataStream::Qt_5_15;
constexpr quint32 nullTextMarker = 0xffffffffu;

// Reads one stream-format text at the offset and moves past it; a null text reads as empty.
bool readText(const QByteArray& data, qsizetype& offset, qsizetype maxUnits, QString* text)
{
    if (data.size() - offset < 4)
        return false;
    const quint32 bytes = qFromBigEndian<quint32>(data.constData() + offset);
    offset += 4;
    // Tested before the length checks, which would refuse this odd number.
    if (bytes == nullTextMarker) {
        *text = QString();
        return true;
    }
    // The length counts bytes, two for each UTF-16 unit: "ab" is stored as 4 and then 4 bytes.
    if (bytes % 2 != 0 || bytes > quint64(data.size() - offset) || qsizetype(bytes / 2) > maxUnits)
        return false;
    const qsizetype units = qsizetype(bytes / 2);
    QString result(units, Qt::Uninitialized);
    qFromBigEndian<char16_t>(data.constData() + offset, units, result.data());
    offset += qsizetype(bytes);
    *text = result;
    return true;
}

} // namespace

QByteArray localFrameHeader(qsizetype payloadSize)
{
    QByteArray header;
    QDataStream stream(&header, QIODevice::WriteOnly);
    stream.setVersion(streamVersion);
    // Four big-endian bytes: a size of 300 gives 00 00 01 2c.
    stream << qint32(payloadSize);
    return header;
}

QByteArray frameLocalMessage(const QByteArray& payload)
{
    return localFrameHeader(payload.size()) + payload;
}

QByteArray localRequestPayload(const QString& command, const QByteArray& data)
{
    QByteArray payload;
    {
        QDataStream stream(&payload, QIODevice::WriteOnly);
        stream.setVersion(streamVersion);
        stream << command;
    }
    // Appended without a length of its own, so the data runs to the payload's end.
    payload.append(data);
    return payload;
}

bool readLocalRequest(const QByteArray& payload, QString* command, QByteArray* data)
{
    qsizetype offset = 0;
    QString name;
    if (!readText(payload, offset, localMaxCommandNameLength, &name) || name.isEmpty())
        return false;
    *command = name;
    *data = payload.mid(offset);
    return true;
}

bool readLocalStringList(const QByteArray& data, QStringList* list)
{
    if (data.size() < 4)
        return false;
    const quint32 count = qFromBigEndian<quint32>(data.constData());
    qsizetype offset = 4;
    // Every text takes at least its 4-byte length: a count beyond that is a lie.
    if (count > quint64(data.size() - offset) / 4)
        return false;
    QStringList result;
    result.reserve(qsizetype(count));
    for (quint32 i = 0; i < count; ++i) {
        QString text;
        // The data's own size as the limit adds no restriction beyond the bytes present.
        if (!readText(data, offset, data.size(), &text))
            return false;
        result.append(text);
    }
    *list = result;
    return true;
}
