/*
 * Reads the picture's size and pixel fields from a TIFF's first directory without decoding a
 * pixel. read() settles the byte order, then the version, which fixes the width of offsets, counts
 * and entries, then walks the directory's entries and keeps the first value of each tag it knows.
 * size() narrows the 64-bit sides to a QSize.
 */
#include "reading/TiffHeader.h"

#include "reading/HeaderBytes.h"

#include <limits>

bool TiffHeader::isTiff(const QByteArray& bytes)
{
    // The explicit length keeps the zero byte in the signature, where a plain C string would end.
    return bytes.startsWith(QByteArray("II*\0", 4)) || bytes.startsWith(QByteArray("MM\0*", 4))
        || bytes.startsWith(QByteArray("II+\0", 4)) || bytes.startsWith(QByteArray("MM\0+", 4));
}

std::optional<TiffHeader> TiffHeader::read(const QByteArray& bytes)
{
    TiffHeader header;
    if (bytes.startsWith(QByteArray("MM", 2)))
        header.bigEndian = true;
    else if (!bytes.startsWith(QByteArray("II", 2)))
        return std::nullopt;
    const bool big = header.bigEndian;
    const std::optional<quint64> version = unsignedAt(bytes, 2, 2, big);
    // Classic TIFF (42) with 4-byte offsets, or BigTIFF (43) with 8-byte ones.
    const bool bigTiff = version == 43u;
    if (version != 42u && !bigTiff)
        return std::nullopt;
    const int offsetSize = bigTiff ? 8 : 4;
    const std::optional<quint64> directory = unsignedAt(bytes, bigTiff ? 8 : 4, offsetSize, big);
    if (!directory || *directory >= quint64(bytes.size()))
        return std::nullopt;
    const std::optional<quint64> entries = unsignedAt(bytes, qint64(*directory), bigTiff ? 8 : 2, big);
    if (!entries)
        return std::nullopt;
    const qint64 entrySize = bigTiff ? 20 : 12;
    const qint64 first = qint64(*directory) + (bigTiff ? 8 : 2);
    // The entries that lie within the bytes, however many the directory claims.
    const quint64 present = quint64(std::max<qint64>(0, (bytes.size() - first) / entrySize));
    // With 100 bytes and a classic directory at 8, first is 10 and 90 / 12 leaves 7 entries,
    // whatever the directory claims. The unchecked reads of tag, type and count rely on this
    // bound.
    for (quint64 i = 0; i < std::min(*entries, present); ++i) {
        const qint64 entry = first + qint64(i) * entrySize;
        const quint64 tag = *unsignedAt(bytes, entry, 2, big);
        const quint64 type = *unsignedAt(bytes, entry + 2, 2, big);
        const quint64 count = *unsignedAt(bytes, entry + 4, bigTiff ? 8 : 4, big);
        // Types 3 (short), 4 (long) and 16 (BigTIFF's 8-byte long) hold the values that matter here.
        const int size = type == 3 ? 2 : type == 4 ? 4 : type == 16 ? 8 : 0;
        if (size == 0 || count == 0)
            continue;
        qint64 position = entry + (bigTiff ? 12 : 8);
        // Values too large for the entry's own field lie elsewhere, and the field holds their
        // offset. Three shorts in a classic file: 4 / 2 is 2, 3 is more, so the pointer is
        // followed; two shorts are read in place.
        if (count > quint64(offsetSize / size)) {
            const std::optional<quint64> pointer = unsignedAt(bytes, position, offsetSize, big);
            if (!pointer || *pointer > quint64(bytes.size()))
                continue;
            position = qint64(*pointer);
        }
        const std::optional<quint64> value = unsignedAt(bytes, position, size, big);
        if (!value)
            continue;
        switch (tag) {
        case 256:
            header.width = *value;
            break;
        case 257:
            header.height = *value;
            break;
        case 258:
            header.bitsPerSample = *value;
            break;
        case 259:
            header.compression = *value;
            break;
        case 262:
            header.photometric = *value;
            // By now position is that of the value itself, with any pointer followed.
            header.photometricPosition = position;
            header.photometricSize = size;
            break;
        case 277:
            header.samplesPerPixel = *value;
            break;
        default:
            break;
        }
    }
    return header;
}

QSize TiffHeader::size() const
{
    constexpr quint64 largest = quint64(std::numeric_limits<int>::max());
    // A side beyond the range of int would turn negative or wrap in the cast, so it gives an
    // invalid size too.
    if (width == 0 || height == 0 || width > largest || height > largest)
        return QSize();
    return QSize(int(width), int(height));
}
