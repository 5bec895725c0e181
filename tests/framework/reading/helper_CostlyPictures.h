#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QtEndian>

#include <csetjmp>
#include <cstdlib>
#include <malloc.h>
#include <vector>

#include <zlib.h>

extern "C" {
#include <jpeglib.h>
}

// Small, legal pictures that cost a decoder far more than their size.
namespace CostlyPictures {

// A progressive gray JPEG of a flat picture written by libjpeg, whose last scan (all the AC
// coefficients at full precision) is repeated until the file holds that many scans: each repeat
// is a few bytes that libjpeg decodes without a warning, yet walks over every block of the picture.
// With restartRows, each scan's data has a restart marker after that many rows of blocks. Null
// when libjpeg refuses the sides.
inline QByteArray progressiveJpeg(int width, int height, int scans, int restartRows = 0)
{
    struct Errors
    {
        jpeg_error_mgr manager;
        jmp_buf jump;
    } errors;
    jpeg_compress_struct info;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = [](j_common_ptr common) { longjmp(reinterpret_cast<Errors*>(common->err)->jump, 1); };
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&info);
        std::free(out);
        return QByteArray();
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &out, &outSize);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 1;
    info.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&info);
    // The DC coefficients, then all AC coefficients, neither by successive approximation, so
    // that a repeat of a scan is as legal to libjpeg as its first appearance.
    static jpeg_scan_info script[2];
    script[0] = { 1, { 0, 0, 0, 0 }, 0, 0, 0, 0 };
    script[1] = { 1, { 0, 0, 0, 0 }, 1, 63, 0, 0 };
    info.scan_info = script;
    info.num_scans = 2;
    info.optimize_coding = TRUE;
    info.restart_in_rows = restartRows;
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(static_cast<size_t>(width), static_cast<JSAMPLE>(128));
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[1] = { row.data() };
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    QByteArray bytes(reinterpret_cast<const char*>(out), qsizetype(outSize));
    std::free(out);
    jpeg_destroy_compress(&info);

    // The last scan runs from its start-of-scan marker to the end-of-image marker.
    const qsizetype last = bytes.lastIndexOf(QByteArray("\xff\xda", 2));
    if (last < 0 || !bytes.endsWith(QByteArray("\xff\xd9", 2)) || scans < 2)
        return scans == 2 ? bytes : QByteArray();
    const QByteArray scan = bytes.mid(last, bytes.size() - 2 - last);
    QByteArray repeated = bytes.left(bytes.size() - 2);
    repeated.reserve(repeated.size() + scan.size() * (scans - 2) + 2);
    for (int i = 2; i < scans; ++i)
        repeated.append(scan);
    repeated.append("\xff\xd9", 2);
    return repeated;
}

// The JPEG with an empty comment segment after each of count stray bytes, behind its start marker
// or its first segment: libjpeg warns once for each, and Qt's reader kept every comment.
inline QByteArray jpegWithStrayBytes(const QByteArray& jpeg, int count, bool afterFirstSegment = true)
{
    QByteArray strays;
    strays.reserve(qsizetype(count) * 5);
    for (int i = 0; i < count; ++i)
        strays.append("\x00\xFF\xFE\x00\x02", 5);
    const qsizetype at = afterFirstSegment ? 4 + qFromBigEndian<quint16>(jpeg.constData() + 4) : 2;
    return jpeg.left(at) + strays + jpeg.mid(at);
}

inline QByteArray pngChunk(const QByteArray& type, const QByteArray& data)
{
    QByteArray chunk(4, '\0');
    qToBigEndian<quint32>(quint32(data.size()), chunk.data());
    const QByteArray checked = type + data;
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(quint32(::crc32(0, reinterpret_cast<const Bytef*>(checked.constData()), uInt(checked.size()))),
                          crc.data());
    return chunk + checked + crc;
}

// The picture as a PNG with text chunks right after its header chunk and right before its end
// chunk: each compressed one (zTXt) a few kilobytes that unpack to 7 MiB, each plain one (tEXt) a
// short title.
inline QByteArray pngWithText(const QImage& image, int compressedFirst, int plainFirst, int compressedLast = 0,
                              int plainLast = 0)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "png");
    const QByteArray text(7 << 20, 'a');
    QByteArray zipped(qsizetype(compressBound(uLong(text.size()))), '\0');
    uLongf zippedSize = uLongf(zipped.size());
    compress2(reinterpret_cast<Bytef*>(zipped.data()), &zippedSize, reinterpret_cast<const Bytef*>(text.constData()),
              uLong(text.size()), 9);
    zipped.truncate(qsizetype(zippedSize));
    const auto chunks = [&zipped](int compressed, int plain) {
        QByteArray bytes;
        for (int i = 0; i < compressed; ++i)
            bytes += pngChunk("zTXt", QByteArray("Comment\0\0", 9) + zipped);
        for (int i = 0; i < plain; ++i)
            bytes += pngChunk("tEXt", QByteArray("Title\0a title", 13));
        return bytes;
    };
    // The signature and the header chunk take 33 bytes, the end chunk the last 12.
    return png.left(33) + chunks(compressedFirst, plainFirst) + png.mid(33, png.size() - 45)
        + chunks(compressedLast, plainLast) + png.right(12);
}

// The text in gzip framing, as a compressed drawing comes.
inline QByteArray gzipped(const QByteArray& text)
{
    QByteArray out(qsizetype(compressBound(uLong(text.size()))) + 64, '\0');
    z_stream stream {};
    deflateInit2(&stream, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.constData()));
    stream.avail_in = uInt(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.truncate(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out;
}

// An icon file (ICO, or CUR for a cursor) whose images are the PNGs, each entry's sides taken
// from its header chunk.
inline QByteArray iconHolding(const QList<QByteArray>& pngs, bool cursor = false)
{
    QByteArray icon(6, '\0');
    qToLittleEndian<quint16>(cursor ? 2 : 1, icon.data() + 2);
    qToLittleEndian<quint16>(quint16(pngs.size()), icon.data() + 4);
    quint32 offset = quint32(6 + 16 * pngs.size());
    for (const QByteArray& png : pngs) {
        QByteArray entry(16, '\0');
        const quint32 width = qFromBigEndian<quint32>(png.constData() + 16);
        const quint32 height = qFromBigEndian<quint32>(png.constData() + 20);
        entry[0] = char(width >= 256 ? 0 : width);
        entry[1] = char(height >= 256 ? 0 : height);
        qToLittleEndian<quint16>(1, entry.data() + 4);
        qToLittleEndian<quint16>(32, entry.data() + 6);
        qToLittleEndian<quint32>(quint32(png.size()), entry.data() + 8);
        qToLittleEndian<quint32>(offset, entry.data() + 12);
        offset += quint32(png.size());
        icon += entry;
    }
    for (const QByteArray& png : pngs)
        icon += png;
    return icon;
}

// An Apple icon file whose elements are the PNGs, as icons of 128 pixels and more.
inline QByteArray icnsHolding(const QList<QByteArray>& pngs)
{
    static const char* types[] = { "ic07", "ic08", "ic09", "ic10" };
    QByteArray elements;
    for (qsizetype i = 0; i < pngs.size(); ++i) {
        QByteArray header(types[i % 4], 4);
        header.resize(8);
        qToBigEndian<quint32>(quint32(8 + pngs.at(i).size()), header.data() + 4);
        elements += header + pngs.at(i);
    }
    QByteArray icns("icns\0\0\0\0", 8);
    qToBigEndian<quint32>(quint32(8 + elements.size()), icns.data() + 4);
    return icns + elements;
}

// A MNG animation whose one frame is the PNG's chunks, text among them.
inline QByteArray mngHolding(const QByteArray& png)
{
    QByteArray header(28, '\0');
    qToBigEndian<quint32>(qFromBigEndian<quint32>(png.constData() + 16), header.data());
    qToBigEndian<quint32>(qFromBigEndian<quint32>(png.constData() + 20), header.data() + 4);
    qToBigEndian<quint32>(1, header.data() + 8);
    qToBigEndian<quint32>(1, header.data() + 24);
    return QByteArray("\x8aMNG\r\n\x1a\n", 8) + pngChunk("MHDR", header) + png.mid(8) + pngChunk("MEND", QByteArray());
}

// How far the process's peak resident memory rose since this was made. Memory freed before is
// given back to the system and the peak reset first (Linux's /proc/self/clear_refs), so that
// what the process reached earlier hides nothing.
class PeakMemory
{
public:
    PeakMemory()
    {
        malloc_trim(0);
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (clear.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            clear.write("5");
        clear.close();
        m_start = current();
    }
    qint64 grownMegabytes() const { return (current() - m_start) / 1024; }

private:
    // VmHWM in KiB.
    static qint64 current()
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return 0;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').first().toLongLong();
        }
        return 0;
    }
    qint64 m_start = 0;
};

} // namespace CostlyPictures
