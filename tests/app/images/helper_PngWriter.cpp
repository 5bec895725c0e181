/*
 * Builds PNG files out of single chunks, using zlib for both checksums and compression.
 * bandedPng() feeds its rows to deflate one by one, so only compressed data piles up, and then
 * wraps that with pngChunk(). withPngChunks() splices extra chunks into a finished file.
 */
#include "helper_PngWriter.h"

#include <QtEndian>

#include <zlib.h>

namespace Fixtures {

QByteArray pngChunk(const QByteArray& type, const QByteArray& payload)
{
    QByteArray chunk(4, Qt::Uninitialized);
    qToBigEndian<quint32>(quint32(payload.size()), chunk.data());
    chunk += type + payload;
    // The checksum covers type and payload but not the length before them.
    const QByteArray checked = type + payload;
    const quint32 crc = quint32(::crc32(0, reinterpret_cast<const Bytef*>(checked.constData()), uInt(checked.size())));
    QByteArray tail(4, Qt::Uninitialized);
    qToBigEndian<quint32>(crc, tail.data());
    return chunk + tail;
}

QByteArray withPngChunks(const QByteArray& png, const QByteArray& chunks)
{
    // Signature (8 bytes) and the header chunk (25 bytes).
    return png.left(33) + chunks + png.mid(33);
}

QByteArray bandedPng(int width, int height, bool alpha)
{
    const int channels = alpha ? 4 : 3;
    // One stretch of 256 pixels along each row, shifted every 64 rows: deflate finds it again at once.
    QByteArray stretch;
    for (int x = 0; x < 256; ++x) {
        stretch.append(char(x));
        stretch.append(char(255 - x));
        // The third channel wraps: x = 100 gives (100, 155, 44).
        stretch.append(char((3 * x) & 255));
        if (alpha)
            stretch.append(char(x < 192 ? 255 : 128));
    }
    const int period = 256 * channels;
    // One extra period covers the division's remainder and one the shift, which stays below a
    // period. At width 300 without alpha, 900 bytes are read from at most offset 767, within 2304.
    const QByteArray line = stretch.repeated(qsizetype(width) * channels / period + 2);
    z_stream stream {};
    deflateInit(&stream, 1);
    QByteArray data;
    QByteArray out(1 << 16, Qt::Uninitialized);
    const auto pump = [&](const char* in, qsizetype size, int flush) {
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in));
        stream.avail_in = uInt(size);
        // A full output buffer means deflate may hold more, so it is called again until some space
        // is left; this also drains the end of the stream.
        do {
            stream.next_out = reinterpret_cast<Bytef*>(out.data());
            stream.avail_out = uInt(out.size());
            deflate(&stream, flush);
            data.append(out.constData(), out.size() - qsizetype(stream.avail_out));
        } while (stream.avail_out == 0);
    };
    // Each row starts with a filter byte, zero for unfiltered.
    const char filter = 0;
    for (int y = 0; y < height; ++y) {
        // Moves by 7 whole pixels every 64 rows: row 128 without alpha starts 42 bytes in.
        const int shift = ((y / 64) * channels * 7) % period;
        pump(&filter, 1, Z_NO_FLUSH);
        pump(line.constData() + shift, qsizetype(width) * channels, Z_NO_FLUSH);
    }
    pump(nullptr, 0, Z_FINISH);
    deflateEnd(&stream);

    QByteArray header(13, 0);
    qToBigEndian<quint32>(quint32(width), header.data());
    qToBigEndian<quint32>(quint32(height), header.data() + 4);
    header[8] = 8;
    // Colour type 6 is RGB with alpha, 2 plain RGB. The last three bytes stay zero: standard
    // compression and filtering, no interlacing.
    header[9] = char(alpha ? 6 : 2);
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    png += pngChunk("IHDR", header);
    // Chunks of 1 MiB, as writers commonly split a picture's data.
    for (qsizetype start = 0; start < data.size(); start += qsizetype(1) << 20)
        png += pngChunk("IDAT", data.mid(start, qsizetype(1) << 20));
    png += pngChunk("IEND", QByteArray());
    return png;
}

} // namespace Fixtures
