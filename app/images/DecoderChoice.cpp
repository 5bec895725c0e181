#include "images/DecoderChoice.h"

#include "images/GrayTgaDecoder.h"

#include <QtEndian>

#include <optional>

namespace {

const Error::Code imgkindunsupportederr = Error::_registerErrorMessage(
    "imgkindunsupportederr", TrString("ErrorMessage", "This kind of %0 image cannot be shown: %1."));

// An unsigned value of 1, 2, 4 or 8 bytes at the position; empty past the end of the bytes.
std::optional<quint64> unsignedAt(const QByteArray& bytes, qint64 position, int size, bool bigEndian)
{
    if (position < 0 || position + size > bytes.size())
        return std::nullopt;
    quint64 value = 0;
    for (int i = 0; i < size; ++i) {
        const quint64 byte = uchar(bytes.at(position + (bigEndian ? i : size - 1 - i)));
        value = (value << 8) | byte;
    }
    return value;
}

// Whether a 16-bit gray or RGB PNG carries a transparent colour: Qt's reader shows such RGB files in
// stripes with the wrong pixels transparent, while the image library reads both right.
bool isSixteenBitPngWithTransparentColour(const QByteArray& bytes)
{
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    if (!bytes.startsWith(signature) || bytes.mid(12, 4) != "IHDR")
        return false;
    const std::optional<quint64> depth = unsignedAt(bytes, 24, 1, true);
    const std::optional<quint64> colourType = unsignedAt(bytes, 25, 1, true);
    if (depth != 16u || (colourType != 0u && colourType != 2u))
        return false;
    // The transparent colour comes before the pixel data.
    for (qint64 chunk = 8; chunk + 8 <= bytes.size();) {
        const std::optional<quint64> length = unsignedAt(bytes, chunk, 4, true);
        const QByteArray type = bytes.mid(chunk + 4, 4);
        if (type == "tRNS")
            return true;
        if (!length || type == "IDAT" || type == "IEND")
            return false;
        chunk += 12 + qint64(*length);
    }
    return false;
}

// The fields of a TIFF's first directory that decide how its pixels are read.
struct TiffHeader
{
    quint64 compression = 1;
    quint64 photometric = ~quint64(0);
    quint64 samplesPerPixel = 1;
    quint64 bitsPerSample = 1;
    // Where the photometric value lies in the file, and its size in bytes.
    qint64 photometricPosition = -1;
    int photometricSize = 0;
    bool bigEndian = false;
};

std::optional<TiffHeader> tiffHeaderOf(const QByteArray& bytes)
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
    for (quint64 i = 0; i < *entries && first + qint64(i + 1) * entrySize <= bytes.size(); ++i) {
        const qint64 entry = first + qint64(i) * entrySize;
        const quint64 tag = *unsignedAt(bytes, entry, 2, big);
        const quint64 type = *unsignedAt(bytes, entry + 2, 2, big);
        const quint64 count = *unsignedAt(bytes, entry + 4, bigTiff ? 8 : 4, big);
        // Types 3 (short) and 4 (long) hold the values that matter here.
        const int size = type == 3 ? 2 : type == 4 ? 4 : 0;
        if (size == 0 || count == 0)
            continue;
        qint64 position = entry + (bigTiff ? 12 : 8);
        if (count * quint64(size) > quint64(offsetSize)) {
            const std::optional<quint64> pointer = unsignedAt(bytes, position, offsetSize, big);
            if (!pointer || *pointer > quint64(bytes.size()))
                continue;
            position = qint64(*pointer);
        }
        const std::optional<quint64> value = unsignedAt(bytes, position, size, big);
        if (!value)
            continue;
        switch (tag) {
        case 258:
            header.bitsPerSample = *value;
            break;
        case 259:
            header.compression = *value;
            break;
        case 262:
            header.photometric = *value;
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

DecoderChoice tiffChoice(const QByteArray& bytes)
{
    DecoderChoice choice;
    const std::optional<TiffHeader> header = tiffHeaderOf(bytes);
    if (!header)
        return choice;
    // Old-style JPEG: the library has the pixels turned into RGB but takes them for YCbCr, which
    // would turn them green and magenta. Put right, they stay with the reader of every other TIFF.
    if (header->compression == 6) {
        choice.decoder = DecoderChoice::Library;
        choice.reading.rgbTakenForYcbcr = true;
        return choice;
    }
    // The library mixes up one-bit gray and alpha, whichever of white and black is zero, and Qt's
    // reader has none of it.
    if ((header->photometric == 0 || header->photometric == 1) && header->bitsPerSample == 1
        && header->samplesPerPixel > 1) {
        choice.decoder = DecoderChoice::Refused;
        const TrString reason = TrString("ErrorMessage", "1-bit gray with alpha");
        choice.refusal = Error(imgkindunsupportederr, { QStringLiteral("TIFF"), QVariant::fromValue(reason) });
        return choice;
    }
    // White as zero: the library reads some depths as the negative (2 and 4 bits, and gray with
    // alpha at any depth). It reads black as zero right at every depth, and inverting that gray
    // is what white as zero means: so it reads the file told it is black as zero, and inverts.
    if (header->photometric != 0)
        return choice;
    choice.decoder = DecoderChoice::Library;
    choice.reading.bytes = bytes;
    char* value = choice.reading.bytes.data() + header->photometricPosition;
    if (header->photometricSize == 2)
        header->bigEndian ? qToBigEndian<quint16>(1, value) : qToLittleEndian<quint16>(1, value);
    else
        header->bigEndian ? qToBigEndian<quint32>(1, value) : qToLittleEndian<quint32>(1, value);
    choice.reading.inverted = true;
    return choice;
}

// OS/2's second bitmap header (16 to 64 bytes; Windows' own are 12, 40, 52, 56, 108 and 124) has
// four bytes to a palette colour where the library reads three, and the library does not read its
// short forms at all. Its first 40 bytes are laid out as Windows' 40-byte header, and the rest
// changes no pixel, so the file with that header in its place reads right.
DecoderChoice bmpChoice(const QByteArray& bytes)
{
    DecoderChoice choice;
    constexpr qint64 fileHeader = 14;
    constexpr quint64 windowsHeader = 40;
    if (!bytes.startsWith("BM"))
        return choice;
    const std::optional<quint64> headerSize = unsignedAt(bytes, fileHeader, 4, false);
    const std::optional<quint64> pixelOffset = unsignedAt(bytes, 10, 4, false);
    if (!headerSize || !pixelOffset || *headerSize < 16 || *headerSize > 64 || *headerSize == 40 || *headerSize == 52
        || *headerSize == 56 || qint64(fileHeader + *headerSize) > bytes.size()
        || *pixelOffset < fileHeader + *headerSize)
        return choice;
    const quint64 compression = *headerSize >= 20 ? *unsignedAt(bytes, fileHeader + 16, 4, false) : 0;
    // Huffman 1D and RLE24 mean bit fields and JPEG in Windows' header; no reader here has them.
    if (compression == 3 || compression == 4) {
        choice.decoder = DecoderChoice::Refused;
        const TrString reason = compression == 3 ? TrString("ErrorMessage", "OS/2 Huffman 1D compression")
                                                 : TrString("ErrorMessage", "OS/2 RLE24 compression");
        choice.refusal = Error(imgkindunsupportederr, { QStringLiteral("BMP"), QVariant::fromValue(reason) });
        return choice;
    }
    if (compression > 2)
        return choice;
    const qint64 shift = qint64(windowsHeader) - qint64(*headerSize);
    QByteArray header = bytes.mid(fileHeader, qMin(qint64(*headerSize), qint64(windowsHeader)));
    header.append(QByteArray(qsizetype(windowsHeader) - header.size(), '\0'));
    qToLittleEndian<quint32>(quint32(windowsHeader), header.data());
    QByteArray converted = bytes.left(fileHeader);
    qToLittleEndian<quint32>(quint32(qint64(bytes.size()) + shift), converted.data() + 2);
    qToLittleEndian<quint32>(quint32(qint64(*pixelOffset) + shift), converted.data() + 10);
    converted += header;
    converted += bytes.mid(fileHeader + qint64(*headerSize));
    choice.decoder = DecoderChoice::Library;
    choice.reading.bytes = converted;
    return choice;
}

} // namespace

DecoderChoice DecoderChoice::of(const QByteArray& bytes, const QString& formatHint)
{
    DecoderChoice choice;
    if (isSixteenBitPngWithTransparentColour(bytes)) {
        choice.decoder = Library;
        return choice;
    }
    if (GrayTgaDecoder::takes(bytes, formatHint)) {
        choice.decoder = GrayTga;
        return choice;
    }
    choice = tiffChoice(bytes);
    if (choice.decoder != Usual)
        return choice;
    return bmpChoice(bytes);
}
