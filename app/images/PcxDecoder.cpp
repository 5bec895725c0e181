/*
 * Turns the bytes of a one-bit, single-plane PCX picture into a monochrome QImage. The three
 * public methods each parse the header afresh through one helper and share no state, so they can
 * be called in any order. A width of 0 from that helper means the bytes are refused. Decoding then
 * moves one read position forward through the data after the header, unpacking runs row by row,
 * and gives a null image if the bytes run out.
 */
#include "images/PcxDecoder.h"

#include "core/ErrorCodes.h"

#include <QtEndian>

namespace {

constexpr qsizetype pcxHeaderSize = 128;

struct PcxHeader
{
    int width = 0;
    int height = 0;
    int bytesPerLine = 0;
    bool runLength = false;
};

// The header of a picture of one bit in one plane; width 0 for other bytes.
PcxHeader monochromeHeaderOf(const QByteArray& bytes)
{
    PcxHeader header;
    if (bytes.size() < pcxHeaderSize)
        return header;
    const uchar* data = reinterpret_cast<const uchar*>(bytes.constData());
    const int version = data[1];
    const int encoding = data[2];
    if (data[0] != 0x0a || (version != 0 && version != 2 && version != 3 && version != 4 && version != 5)
        || encoding > 1 || data[3] != 1 || data[65] != 1)
        return header;
    const int xMin = qFromLittleEndian<quint16>(data + 4);
    const int yMin = qFromLittleEndian<quint16>(data + 6);
    const int xMax = qFromLittleEndian<quint16>(data + 8);
    const int yMax = qFromLittleEndian<quint16>(data + 10);
    const int bytesPerLine = qFromLittleEndian<quint16>(data + 66);
    // The corners are inclusive, hence the added 1: columns 0 to 9 make a width of 10, which one
    // byte a line (8 bits) cannot hold and two can. This check also keeps usedBytes within
    // bytesPerLine, so decode fills every visible byte of a row.
    if (xMax < xMin || yMax < yMin || bytesPerLine * 8 < xMax - xMin + 1)
        return header;
    header.width = xMax - xMin + 1;
    header.height = yMax - yMin + 1;
    header.bytesPerLine = bytesPerLine;
    header.runLength = encoding == 1;
    return header;
}

} // namespace

bool PcxDecoder::takes(const QByteArray& bytes)
{
    return monochromeHeaderOf(bytes).width > 0;
}

QSize PcxDecoder::size(const QByteArray& bytes)
{
    const PcxHeader header = monochromeHeaderOf(bytes);
    return header.width > 0 ? QSize(header.width, header.height) : QSize();
}

QImage PcxDecoder::decode(const QByteArray& bytes, Error* error)
{
    const PcxHeader header = monochromeHeaderOf(bytes);
    if (header.width <= 0) {
        if (error)
            *error = Error(ErrorCodes::imgbadheadererr);
        return QImage();
    }
    QImage image(header.width, header.height, QImage::Format_Mono);
    if (image.isNull()) {
        if (error)
            *error = Error(ErrorCodes::imgdataerr, { QStringLiteral("Memory allocation failed") });
        return image;
    }
    const uchar* data = reinterpret_cast<const uchar*>(bytes.constData());
    const QRgb first = qRgb(data[16], data[17], data[18]);
    const QRgb second = qRgb(data[19], data[20], data[21]);
    image.setColorTable(first == second ? QList<QRgb> { qRgb(0, 0, 0), qRgb(255, 255, 255) } : QList<QRgb> { first, second });

    const qsizetype end = bytes.size();
    qsizetype at = pcxHeaderSize;
    // A run may go on into the next row; the bytes of a row past the picture's width are padding.
    int runLeft = 0;
    uchar runByte = 0;
    // Rounded up to whole bytes: a width of 10 gives 17 / 8 = 2.
    const int usedBytes = (header.width + 7) / 8;
    for (int y = 0; y < header.height; ++y) {
        uchar* out = image.scanLine(y);
        for (int i = 0; i < header.bytesPerLine; ++i) {
            uchar value;
            if (runLeft > 0) {
                value = runByte;
                --runLeft;
            } else {
                if (at >= end) {
                    if (error)
                        *error = Error(ErrorCodes::imgcutshorterr);
                    return QImage();
                }
                value = data[at++];
                // Both top bits set mark a run, with its length in the low six: 0xc3 0xff gives
                // three bytes of 0xff. Without run-length encoding such a byte is plain pixels.
                if (header.runLength && (value & 0xc0) == 0xc0) {
                    const int count = value & 0x3f;
                    if (at >= end) {
                        if (error)
                            *error = Error(ErrorCodes::imgcutshorterr);
                        return QImage();
                    }
                    runByte = data[at++];
                    value = runByte;
                    if (count == 0) {
                        // A run of none gives no byte: take the next one afresh.
                        --i;
                        // The loop's increment cancels the step back, so the same position is
                        // filled next; the read position has still advanced, so the loop ends.
                        continue;
                    }
                    // This pass uses the first byte itself: a count of 3 leaves 2.
                    runLeft = count - 1;
                }
            }
            // Padding is still decoded to keep the read position right, but storing it could pass
            // the end of the image's row, as bytesPerLine comes from the file.
            if (i < usedBytes)
                out[i] = value;
        }
    }
    return image;
}
