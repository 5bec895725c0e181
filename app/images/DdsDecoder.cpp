/*
 * Turns a DDS header into channel masks and unpacks each pixel through them. header() reads the
 * fields and brings the DX10 formats it knows into the same flags and masks as a legacy header, so
 * the rest of the code has one case to handle. takes(), size() and decode() each parse the header
 * afresh and apply the same test, readsPixels(), so they agree on which files are read. No state
 * is kept between calls.
 */
#include "images/DdsDecoder.h"

#include "core/ErrorCodes.h"

#include <QtEndian>

#include <algorithm>
#include <bit>
#include <limits>

namespace {

// The four letters "DDS " and the 124 bytes of the header.
constexpr qsizetype ddsHeaderEnd = 128;
constexpr qsizetype dx10HeaderSize = 20;

// Does not check bounds: the caller makes sure that four bytes are there.
quint32 littleEndianAt(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

// The uncompressed formats of the DX10 header, as the masks of a legacy header would give them.
bool dxgiMasks(qint64 format, DdsDecoder::Header& header)
{
    struct Layout
    {
        qint64 format;
        int bits;
        quint32 red, green, blue, alpha;
    };
    // Masks apply to the pixel read as a little-endian number, so a channel stored in the first
    // byte has the lowest bits: red is 0xff in 28 but 0xff0000 in 87. Formats 29, 91 and 93 repeat
    // the masks of the line before them.
    static constexpr Layout layouts[] = {
        { 24, 32, 0x3ff, 0xffc00, 0x3ff00000, 0xc0000000 }, // R10G10B10A2
        { 28, 32, 0xff, 0xff00, 0xff0000, 0xff000000 }, // R8G8B8A8
        { 29, 32, 0xff, 0xff00, 0xff0000, 0xff000000 },
        { 85, 16, 0xf800, 0x7e0, 0x1f, 0 }, // B5G6R5
        { 86, 16, 0x7c00, 0x3e0, 0x1f, 0x8000 }, // B5G5R5A1
        { 87, 32, 0xff0000, 0xff00, 0xff, 0xff000000 }, // B8G8R8A8
        { 91, 32, 0xff0000, 0xff00, 0xff, 0xff000000 },
        { 88, 32, 0xff0000, 0xff00, 0xff, 0 }, // B8G8R8X8
        { 93, 32, 0xff0000, 0xff00, 0xff, 0 },
        { 115, 16, 0xf00, 0xf0, 0xf, 0xf000 }, // B4G4R4A4
    };
    for (const Layout& layout : layouts) {
        if (layout.format != format)
            continue;
        header.bitsPerPixel = layout.bits;
        header.masks[0] = layout.red;
        header.masks[1] = layout.green;
        header.masks[2] = layout.blue;
        header.masks[3] = layout.alpha;
        // Replaces the file's own flags, four-character code included, so that readsPixels()
        // judges the pixels by these masks.
        header.pixelFlags = DdsDecoder::rgb | (layout.alpha ? DdsDecoder::alphaPixels : 0);
        return true;
    }
    return false;
}

// Whether the header describes pixels this decoder reads: whole bytes a pixel, and channels it
// knows from their masks.
bool readsPixels(const DdsDecoder::Header& header)
{
    // Refusing a zero width also keeps decode() from dividing by a row of zero bytes.
    if (!header.valid || header.width <= 0 || header.height <= 0)
        return false;
    if (header.bitsPerPixel != 8 && header.bitsPerPixel != 16 && header.bitsPerPixel != 24 && header.bitsPerPixel != 32)
        return false;
    const quint32 flags = header.pixelFlags;
    if (flags & (DdsDecoder::paletteIndexed | DdsDecoder::yuv))
        return false;
    if (flags & (DdsDecoder::rgb | DdsDecoder::luminance))
        return (header.masks[0] | header.masks[1] | header.masks[2]) != 0;
    // Headers that header() reduced to hasFourCc alone end here and are refused.
    return (flags & DdsDecoder::alphaOnly) && header.masks[3] != 0;
}

// A channel's value under its mask, scaled to eight bits.
uint maskedChannel(quint32 word, quint32 mask)
{
    // Without this, an absent channel would have a maximum of 0 and the division below would be by
    // zero.
    if (mask == 0)
        return 0;
    const int shift = std::countr_zero(mask);
    const quint64 maximum = quint64(mask) >> shift;
    const quint64 value = (quint64(word) & mask) >> shift;
    // Half the maximum is added to round to the nearest. With mask 0xf800 and word 0x8000 the
    // value is 16 of 31: (4080 + 15) / 31 gives 132. The 64-bit types keep the product from
    // overflowing under wide masks.
    return uint((value * 255 + maximum / 2) / maximum);
}

} // namespace

DdsDecoder::Header DdsDecoder::header(const QByteArray& bytes)
{
    Header header;
    // The length is tested first, as the reads below go up to byte 108 unchecked.
    if (bytes.size() < ddsHeaderEnd || !bytes.startsWith("DDS ") || littleEndianAt(bytes, 4) != 124)
        return header;
    // Capped, as a larger field would turn negative as an int.
    header.height = int(std::min<quint32>(littleEndianAt(bytes, 12), quint32(std::numeric_limits<int>::max())));
    header.width = int(std::min<quint32>(littleEndianAt(bytes, 16), quint32(std::numeric_limits<int>::max())));
    header.pixelFlags = littleEndianAt(bytes, 80);
    header.fourCc = littleEndianAt(bytes, 84);
    header.bitsPerPixel = int(std::min<quint32>(littleEndianAt(bytes, 88), 1024));
    for (int i = 0; i < 4; ++i)
        header.masks[i] = littleEndianAt(bytes, 92 + 4 * i);
    header.pixelOffset = ddsHeaderEnd;
    header.valid = true;
    if ((header.pixelFlags & hasFourCc) && header.fourCc == qFromLittleEndian<quint32>("DX10")) {
        if (bytes.size() < ddsHeaderEnd + dx10HeaderSize) {
            // Fields read so far stay filled in, but valid is what callers go by.
            header.valid = false;
            return header;
        }
        header.dxgiFormat = littleEndianAt(bytes, ddsHeaderEnd);
        header.pixelOffset = ddsHeaderEnd + dx10HeaderSize;
        // An unknown format leaves the header valid but its pixels refused, so that DecoderChoice
        // can still name the format from dxgiFormat.
        if (!dxgiMasks(header.dxgiFormat, header))
            header.pixelFlags = hasFourCc;
    } else if (header.pixelFlags & hasFourCc) {
        // A four-character code names compressed or other pixels, whatever masks follow.
        header.pixelFlags = hasFourCc;
    }
    return header;
}

bool DdsDecoder::takes(const QByteArray& bytes)
{
    return readsPixels(header(bytes));
}

QSize DdsDecoder::size(const QByteArray& bytes)
{
    const Header h = header(bytes);
    return readsPixels(h) ? QSize(h.width, h.height) : QSize();
}

QImage DdsDecoder::decode(const QByteArray& bytes, Error* error)
{
    const Header h = header(bytes);
    if (!readsPixels(h)) {
        if (error)
            *error = Error(ErrorCodes::imgbadheadererr);
        return QImage();
    }
    const int pixelBytes = h.bitsPerPixel / 8;
    const qint64 rowBytes = qint64(h.width) * pixelBytes;
    // Divides rather than multiplies, as row bytes times height could overflow 64 bits. Rows have
    // no padding: 100 by 50 pixels of 24 bits take 300 bytes a row, and 14999 bytes hold only 49
    // whole rows, so the file counts as cut short. Bytes beyond the first picture do no harm.
    if ((bytes.size() - h.pixelOffset) / rowBytes < h.height) {
        if (error)
            *error = Error(ErrorCodes::imgcutshorterr);
        return QImage();
    }
    // A header that sets both flags is read as RGB.
    const bool gray = (h.pixelFlags & luminance) && !(h.pixelFlags & rgb);
    const bool alphaAlone = !(h.pixelFlags & (rgb | luminance));
    // An alpha flag with an empty mask counts as opaque; otherwise every pixel would come out with
    // alpha 0.
    const bool alpha = alphaAlone || ((h.pixelFlags & alphaPixels) && h.masks[3] != 0);
    QImage image(h.width, h.height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull()) {
        if (error)
            *error = Error(ErrorCodes::imgdataerr, { QStringLiteral("Memory allocation failed") });
        return image;
    }
    const uchar* in = reinterpret_cast<const uchar*>(bytes.constData()) + h.pixelOffset;
    for (int y = 0; y < h.height; ++y) {
        QRgb* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        const uchar* row = in + rowBytes * y;
        for (int x = 0; x < h.width; ++x) {
            quint32 word = 0;
            // From the last byte to the first, so that the first ends up lowest: the bytes 34 12
            // give 0x1234. Narrower pixels leave the upper bits zero.
            for (int b = pixelBytes - 1; b >= 0; --b)
                word = (word << 8) | row[x * pixelBytes + b];
            const uint a = alpha ? maskedChannel(word, h.masks[3]) : 255u;
            if (alphaAlone) {
                // With no colour in the file, the picture is black under its alpha.
                out[x] = qRgba(0, 0, 0, int(a));
            } else if (gray) {
                // Luminance lies under the first mask, the one RGB uses for red.
                const uint level = maskedChannel(word, h.masks[0]);
                out[x] = qRgba(int(level), int(level), int(level), int(a));
            } else {
                out[x] = qRgba(int(maskedChannel(word, h.masks[0])), int(maskedChannel(word, h.masks[1])),
                               int(maskedChannel(word, h.masks[2])), int(a));
            }
        }
    }
    return image;
}
