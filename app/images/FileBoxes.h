#pragma once

#include <QByteArray>

#include <algorithm>
#include <optional>

// The boxes that HEIF, AVIF and JPEG 2000 files are made of (ISO base media file format): a
// length, a four-letter type, the payload, where a box may hold further boxes. Every read is
// bounded by the bytes and by the box that holds it. Kept in a header, as both the program and the
// module of the format libraries (CodecLibrary) walk them.
class FileBoxes
{
public:
    // A big-endian value of 1 to 8 bytes at the position; empty past the end of the bytes.
    static std::optional<quint64> bigEndianAt(const QByteArray& bytes, qint64 at, int size)
    {
        if (at < 0 || size < 1 || size > 8 || at > bytes.size() - size)
            return std::nullopt;
        quint64 value = 0;
        for (int i = 0; i < size; ++i)
            value = (value << 8) | uchar(bytes.at(at + i));
        return value;
    }

    // Calls visit(type, payload, end) for each box in [start, end) of the bytes, in order, with the
    // position of its payload and its end, until visit returns false. False when a box claims
    // more than what holds it, or less than its own header.
    template <typename Visit>
    static bool walk(const QByteArray& bytes, qint64 start, qint64 end, Visit visit)
    {
        end = std::min<qint64>(end, bytes.size());
        qint64 at = start;
        while (end - at >= 8) {
            const quint64 length = *bigEndianAt(bytes, at, 4);
            const QByteArray type = bytes.mid(at + 4, 4);
            qint64 payload = at + 8;
            qint64 boxEnd = end;
            if (length == 1) {
                const std::optional<quint64> large = bigEndianAt(bytes, at + 8, 8);
                if (!large || *large < 16 || *large > quint64(end - at))
                    return false;
                payload = at + 16;
                boxEnd = at + qint64(*large);
            } else if (length != 0) {
                // Zero: the box runs to the end of what holds it.
                if (length < 8 || length > quint64(end - at))
                    return false;
                boxEnd = at + qint64(length);
            }
            if (!visit(type, payload, boxEnd))
                return true;
            at = boxEnd;
        }
        return true;
    }
};
