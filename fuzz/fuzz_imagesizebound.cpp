// Pictures of any format through the bounded read every outside picture takes (ImageSizeBound::read):
// the chunk and scan checks, PNG text stripped from plain PNGs and turned into skipped chunks inside
// icon and cursor containers, the drawing's carried pictures, then Qt's readers. Also the stripping
// alone: it must keep every other byte where it was, so that an icon's directory still points at
// its pictures.
//
// Seeds from the sample pictures and the test suite's pictures: BRIMLOW_FUZZ_WRITE_SEEDS=corpus
// ./fuzz_imagesizebound, then ./fuzz_imagesizebound corpus -timeout=25 -rss_limit_mb=4096
// with ASAN_OPTIONS=detect_leaks=0:allocator_may_return_null=1:max_allocation_size_mb=512
// (Qt's readers reserve what a header claims and cope when that fails).

#include "helper_FuzzSupport.h"
#include "helper_SamplePictures.h"

#include "reading/ImageSizeBound.h"
#include "reading/JpegDecoder.h"
#include "images/PngDecoder.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

#include <cstdlib>

namespace {

// A PNG chunk of the type and data, with its check sum, whose length field claims the given length.
QByteArray pngChunk(const char* type, const QByteArray& data, quint32 claimed)
{
    QByteArray chunk(4, '\0');
    qToBigEndian<quint32>(claimed, chunk.data());
    chunk += QByteArray(type, 4) + data;
    quint32 crc = 0xffffffffu;
    for (qsizetype i = 4; i < chunk.size(); ++i) {
        crc ^= uchar(chunk.at(i));
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    chunk += QByteArray(4, '\0');
    qToBigEndian<quint32>(~crc, chunk.data() + chunk.size() - 4);
    return chunk;
}

// An icon (type 1) or cursor (type 2) whose one picture is the PNG.
QByteArray iconHolding(const QByteArray& png, quint16 type)
{
    QByteArray icon(6 + 16, '\0');
    qToLittleEndian<quint16>(type, icon.data() + 2);
    qToLittleEndian<quint16>(1, icon.data() + 4);
    icon[6] = 16;
    icon[7] = 16;
    qToLittleEndian<quint16>(1, icon.data() + 10);
    qToLittleEndian<quint16>(32, icon.data() + 12);
    qToLittleEndian<quint32>(quint32(png.size()), icon.data() + 14);
    qToLittleEndian<quint32>(22, icon.data() + 18);
    return icon + png;
}

QList<QByteArray> seeds()
{
    QList<QByteArray> seeds = pictureSeeds({ QStringLiteral("png"), QStringLiteral("jpeg"), QStringLiteral("ico"),
                                             QStringLiteral("cur"), QStringLiteral("icns"), QStringLiteral("svg"),
                                             QStringLiteral("bmp"), QStringLiteral("gif"), QStringLiteral("webp") },
                                           { QStringLiteral("*.png"), QStringLiteral("*.gif") });
    // The header read of a JPEG that fails at once.
    seeds << QByteArray("\xFF\xD8\x32\x42", 4);
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(1, header.data());
    qToBigEndian<quint32>(1, header.data() + 4);
    header[8] = 8;
    const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    seeds << signature + pngChunk("IHDR", header, 13) + pngChunk("tEXt", "k", 0x7fffffff);
    // The sample PNG with text, alone and in an icon and a cursor.
    const QList<QByteArray> png = pictureSeeds({ QStringLiteral("png") });
    if (!png.isEmpty() && png.first().size() > 33) {
        QByteArray withText = png.first();
        withText.insert(33, pngChunk("tEXt", QByteArray("Software\0Brimlow", 16), 16)
                                + pngChunk("zTXt", QByteArray("Comment\0\0x\x9c\x03\0\0\0\0\x01", 17), 17));
        seeds << withText << iconHolding(withText, 1) << iconHolding(withText, 2);
    }
    return seeds;
}

bool isDrawing(const QByteArray& bytes)
{
    return bytes.contains("<svg") || bytes.startsWith("\x1f\x8b");
}

// The pixels the header claims, read as the bounded read reads it; -1 when it tells none.
qint64 claimedPixels(const QByteArray& bytes)
{
    QSize size;
    if (JpegDecoder::isJpeg(bytes)) {
        size = JpegDecoder::headerSize(bytes);
    } else {
        const QByteArray stripped = ImageSizeBound::withoutPngText(bytes);
        QBuffer buffer;
        buffer.setData(stripped);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        if (ImageSizeBound::prepareReader(reader, stripped, &size).isSet())
            return 0;
        if (!size.isValid())
            size = reader.size();
    }
    return size.isValid() ? qint64(size.width()) * size.height() : -1;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    startFuzzTarget(argc, argv, seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QByteArray stripped = ImageSizeBound::withoutPngText(bytes);
    // The stripping never moves a byte: in a container the text chunks become chunks of the same
    // length, and a plain PNG only loses chunks.
    if (!PngDecoder::isPng(bytes) && stripped.size() != bytes.size())
        std::abort();
    if (PngDecoder::isPng(bytes) && stripped.size() > bytes.size())
        std::abort();
    // Stripping what is stripped already changes nothing.
    if (ImageSizeBound::withoutPngText(stripped) != stripped)
        std::abort();

    // Pictures of up to 16 million pixels are decoded at full size, larger ones and drawings fitted
    // into a small size: filling gigabytes under the sanitizers would only slow the search down.
    const qint64 pixels = isDrawing(bytes) ? -1 : claimedPixels(bytes);
    const QSize fit = pixels >= 0 && pixels <= (qint64(1) << 24) && size % 2 == 0 ? QSize() : QSize(97, 61);
    Error error;
    const QImage image = ImageSizeBound::read(bytes, DecodeContext(), &error, fit);
    // A picture that is not shown says why; only a drawing may draw nothing, at an empty size.
    if (image.isNull() && !error.isSet() && !isDrawing(bytes))
        std::abort();
    if (!image.isNull() && fit.isValid() && (image.width() > fit.width() || image.height() > fit.height()))
        std::abort();
    return 0;
}
