/*
 * Reads 16-bit gray TGA data into a 32-bit QImage. The fixed header is parsed into a struct, and
 * one check on that struct decides for all three public methods whether the bytes fit. The decoder
 * then walks the pixels in file order, expanding run-length packets as it goes, and places each by
 * the corner order the header names. Only takes() looks at the format hint; size() and decode() go
 * by the header alone.
 */
#include "images/GrayTgaDecoder.h"

#include "core/ErrorCodes.h"

#include <QtEndian>

namespace {

constexpr int tgaHeaderSize = 18;

struct GrayTgaHeader
{
    int idLength = 0;
    int colourMapType = 0;
    int imageType = 0;
    int colourMapLength = 0;
    int colourMapEntryBits = 0;
    int width = 0;
    int height = 0;
    int pixelBits = 0;
    int descriptor = 0;

    bool runLength() const { return imageType == 11; }
    // The low four bits give the number of alpha bits; with 0 the second byte of each pixel is
    // skipped and the pixel made opaque.
    bool hasAlpha() const { return (descriptor & 0x0f) != 0; }
    bool rightToLeft() const { return descriptor & 0x10; }
    bool topDown() const { return descriptor & 0x20; }
    // Where the pixels start: after the identification field and an (unused) colour map.
    qsizetype pixelOffset() const
    {
        // Entry bits are rounded up to whole bytes, so 15 bits take 2. A map of 256 entries of 24
        // bits with no identification field puts the pixels at 18 + 768 = 786.
        return tgaHeaderSize + idLength + (colourMapType == 1 ? colourMapLength * ((colourMapEntryBits + 7) / 8) : 0);
    }
};

GrayTgaHeader grayTgaHeaderOf(const QByteArray& bytes)
{
    GrayTgaHeader header;
    // Too few bytes leave the defaults, whose image type 0 isGrayWithSecondByte() refuses.
    if (bytes.size() < tgaHeaderSize)
        return header;
    const uchar* data = reinterpret_cast<const uchar*>(bytes.constData());
    header.idLength = data[0];
    header.colourMapType = data[1];
    header.imageType = data[2];
    header.colourMapLength = qFromLittleEndian<quint16>(data + 5);
    header.colourMapEntryBits = data[7];
    header.width = qFromLittleEndian<quint16>(data + 12);
    header.height = qFromLittleEndian<quint16>(data + 14);
    header.pixelBits = data[16];
    header.descriptor = data[17];
    return header;
}

bool isGrayWithSecondByte(const GrayTgaHeader& header)
{
    // Types 3 and 11: gray, raw and run-length encoded. The two top bits of the descriptor, an
    // interleaving no writer of this century uses, must be clear.
    return header.colourMapType <= 1 && (header.imageType == 3 || header.imageType == 11) && header.pixelBits == 16
        && header.width > 0 && header.height > 0 && (header.descriptor & 0xc0) == 0;
}

} // namespace

bool GrayTgaDecoder::takes(const QByteArray& bytes, const QString& formatHint)
{
    bool named = false;
    for (const char* name : { "TGA", "ICB", "VDA", "VST" })
        named = named || formatHint.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    return named && isGrayWithSecondByte(grayTgaHeaderOf(bytes));
}

QSize GrayTgaDecoder::size(const QByteArray& bytes)
{
    const GrayTgaHeader header = grayTgaHeaderOf(bytes);
    return isGrayWithSecondByte(header) ? QSize(header.width, header.height) : QSize();
}

QImage GrayTgaDecoder::decode(const QByteArray& bytes, Error* error)
{
    const GrayTgaHeader header = grayTgaHeaderOf(bytes);
    const auto fail = [error](const QString& message) {
        if (error)
            *error = Error(ErrorCodes::imgdataerr, { message });
        return QImage();
    };
    if (!isGrayWithSecondByte(header))
        return fail(QStringLiteral("Not a gray TGA file"));
    QImage image(header.width, header.height, header.hasAlpha() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull())
        return fail(QStringLiteral("Memory allocation failed"));

    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const uchar* in = reinterpret_cast<const uchar*>(bytes.constData());
    const qsizetype end = bytes.size();
    qsizetype at = header.pixelOffset();
    // Both sides can reach 65535, whose product does not fit 32 bits.
    const qint64 total = qint64(header.width) * header.height;
    // The pixels come in file order; a run may go on into the next row.
    quint32 runPixel = 0;
    int runLeft = 0;
    int rawLeft = 0;
    for (qint64 n = 0; n < total; ++n) {
        // A new packet begins only when the last one is used up. Its low seven bits hold the count
        // less one: 0x83 repeats the next pixel 4 times, 0x03 is followed by 4 separate pixels.
        if (header.runLength() && runLeft == 0 && rawLeft == 0) {
            if (at >= end)
                return fail(QStringLiteral("Unexpected end of file"));
            const uchar packet = in[at++];
            if (packet & 0x80) {
                if (at + 2 > end)
                    return fail(QStringLiteral("Unexpected end of file"));
                runLeft = (packet & 0x7f) + 1;
                const uint gray = in[at];
                const uint alpha = header.hasAlpha() ? in[at + 1] : 0xffu;
                // Gray goes into all three colour channels: gray 0x40 with alpha 0xff gives
                // 0xff404040.
                runPixel = (alpha << 24) | (gray << 16) | (gray << 8) | gray;
                at += 2;
            } else {
                rawLeft = packet + 1;
            }
        }
        quint32 pixel;
        if (runLeft > 0) {
            pixel = runPixel;
            --runLeft;
        } else {
            // Raw files come here for every pixel, with rawLeft staying 0. The check also catches
            // a pixel offset that lies past the end of the bytes.
            if (at + 2 > end)
                return fail(QStringLiteral("Unexpected end of file"));
            const uint gray = in[at];
            const uint alpha = header.hasAlpha() ? in[at + 1] : 0xffu;
            pixel = (alpha << 24) | (gray << 16) | (gray << 8) | gray;
            at += 2;
            if (rawLeft > 0)
                --rawLeft;
        }
        const int row = int(n / header.width);
        const int column = int(n % header.width);
        // Without the top-down bit the first row in the file is the lowest. In a 4 by 3 picture,
        // pixel n = 1 is row 0, column 1, and lands at y = 2; right to left it has x = 2.
        const int y = header.topDown() ? row : header.height - 1 - row;
        const int x = header.rightToLeft() ? header.width - 1 - column : column;
        reinterpret_cast<quint32*>(bits + y * stride)[x] = pixel;
    }
    return image;
}
