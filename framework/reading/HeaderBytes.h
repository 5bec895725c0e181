#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <optional>

// An unsigned value of 1 to 8 bytes at a position of a file's header, in either byte order; empty
// where the value would reach past the bytes (also for positions a hostile header puts anywhere).
inline std::optional<quint64> unsignedAt(const QByteArray& bytes, qint64 position, int size, bool bigEndian)
{
    if (position < 0 || size > bytes.size() || position > bytes.size() - size)
        return std::nullopt;
    quint64 value = 0;
    for (int i = 0; i < size; ++i) {
        const quint64 byte = uchar(bytes.at(position + (bigEndian ? i : size - 1 - i)));
        value = (value << 8) | byte;
    }
    return value;
}
