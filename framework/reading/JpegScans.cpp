#include "reading/JpegScans.h"

#include <cstring>

namespace {

// Where the entropy-coded data that starts at position ends: at the first marker, since inside
// the data a 0xFF byte is followed by a stuffed zero or a restart marker, or is a fill byte.
qsizetype endOfEntropyData(const QByteArray& data, qsizetype position)
{
    const char* bytes = data.constData();
    const qsizetype size = data.size();
    while (position < size) {
        const void* found = std::memchr(bytes + position, 0xff, size_t(size - position));
        if (!found)
            return size;
        const qsizetype at = static_cast<const char*>(found) - bytes;
        if (at + 1 >= size)
            return size;
        const uchar next = uchar(bytes[at + 1]);
        if (next == 0x00 || (next >= 0xd0 && next <= 0xd7))
            position = at + 2;
        else if (next == 0xff)
            position = at + 1;
        else
            return at;
    }
    return size;
}

} // namespace

int JpegScans::count(const QByteArray& data, int limit)
{
    if (data.size() < 4 || uchar(data.at(0)) != 0xff || uchar(data.at(1)) != 0xd8)
        return 0;
    // Segments with a length, standalone markers, and after each start of scan its entropy-coded
    // data; the first end of image ends the picture.
    const uchar* bytes = reinterpret_cast<const uchar*>(data.constData());
    const qsizetype size = data.size();
    qsizetype position = 2;
    int scans = 0;
    while (position + 1 < size && scans <= limit) {
        if (bytes[position] != 0xff) {
            // Stray bytes between segments, which decoders skip to the next marker.
            position = endOfEntropyData(data, position);
            continue;
        }
        const uchar marker = bytes[position + 1];
        if (marker == 0xff) {
            ++position;
            continue;
        }
        if (marker == 0xd9)
            break;
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {
            position += 2;
            continue;
        }
        if (position + 3 >= size)
            break;
        const qsizetype length = (qsizetype(bytes[position + 2]) << 8) | bytes[position + 3];
        if (length < 2)
            break;
        position += 2 + length;
        if (marker == 0xda) {
            ++scans;
            position = endOfEntropyData(data, position);
        }
    }
    return scans;
}
