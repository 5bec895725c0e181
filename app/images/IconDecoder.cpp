#include "images/IconDecoder.h"

#include "images/BmpDecoder.h"
#include "images/PngDecoder.h"
#include "reading/DecodeBudget.h"

#include <QtEndian>

#include <algorithm>

// Named: the folder's files are compiled together, so names at file scope must differ.
namespace iconDecoding {

constexpr qint64 directoryStart = 6;
constexpr qint64 directoryEntrySize = 16;

// The size and bits a pixel of a PNG entry, from its header; invalid size when it has none.
QSize pngEntrySize(const QByteArray& png, int* depth)
{
    if (png.size() < 29 || png.mid(12, 4) != "IHDR")
        return QSize();
    const uchar* header = reinterpret_cast<const uchar*>(png.constData()) + 16;
    const qint64 width = qFromBigEndian<quint32>(header);
    const qint64 height = qFromBigEndian<quint32>(header + 4);
    const int bits = header[8];
    // Channels of each colour type: gray, -, RGB, palette, gray and alpha, -, RGBA.
    static const int channels[] = { 1, 0, 3, 1, 2, 0, 4 };
    const int type = header[9];
    if (width <= 0 || height <= 0 || width > 0x7fffffff || height > 0x7fffffff || type > 6 || channels[type] == 0)
        return QSize();
    *depth = bits * channels[type];
    return QSize(int(width), int(height));
}

} // namespace iconDecoding

bool IconDecoder::takes(const QByteArray& bytes)
{
    // A look at the format, which no decode's cancel stops.
    return !bestEntry(bytes, DecodeContext()).bytes.isEmpty();
}

IconDecoder::Entry IconDecoder::bestEntry(const QByteArray& bytes, const DecodeContext& context)
{
    using namespace iconDecoding;
    Entry best;
    if (bytes.size() < directoryStart || (!bytes.startsWith(QByteArray("\0\0\1\0", 4)) && !bytes.startsWith(QByteArray("\0\0\2\0", 4))))
        return best;
    const uchar* data = reinterpret_cast<const uchar*>(bytes.constData());
    const int count = qFromLittleEndian<quint16>(data + 4);
    // Entries are judged where they lie, from their headers alone: a directory of tens of thousands
    // of entries that each claim the rest of the file would otherwise copy it once for each.
    qint64 bestOffset = -1;
    qint64 bestSize = 0;
    for (int i = 0; i < count && directoryStart + (i + 1) * directoryEntrySize <= bytes.size(); ++i) {
        if (i % 1024 == 1023 && context.cancelled())
            return Entry();
        const uchar* entry = data + directoryStart + i * directoryEntrySize;
        const qint64 offset = qFromLittleEndian<quint32>(entry + 12);
        if (offset < directoryStart || offset >= bytes.size())
            continue;
        // An entry that claims more than the file holds is read as far as it goes.
        const qint64 size = std::min<qint64>(qFromLittleEndian<quint32>(entry + 8), bytes.size() - offset);
        const QByteArray inPlace = QByteArray::fromRawData(bytes.constData() + offset, size);
        Entry candidate;
        candidate.png = PngDecoder::isPng(inPlace);
        candidate.size = candidate.png ? pngEntrySize(inPlace, &candidate.depth)
                                       : BmpDecoder::iconEntrySize(inPlace, &candidate.depth);
        if (!candidate.size.isValid())
            continue;
        const qint64 area = qint64(candidate.size.width()) * candidate.size.height();
        const qint64 bestArea = bestOffset < 0 ? -1 : qint64(best.size.width()) * best.size.height();
        if (area > bestArea || (area == bestArea && candidate.depth > best.depth)) {
            best = candidate;
            bestOffset = offset;
            bestSize = size;
        }
    }
    // Only the entry shown is copied.
    if (bestOffset >= 0)
        best.bytes = bytes.mid(bestOffset, bestSize);
    return best;
}
