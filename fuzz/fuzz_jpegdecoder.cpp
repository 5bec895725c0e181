// JPEG bytes through the program's own libjpeg decoder: the header and its metadata, full and
// reduced decodes, a stop check that says stop after a number of calls, the decode of stored
// thumbnails, and the turn of the orientation. What the decode must hold: the samples come at the
// size asked for or not at all, a stop ends the decode without samples, and no decode gets past a
// file of more scans than the scan limit lets through.
//
// Seeds from the sample JPEGs and the fixtures: BRIMLOW_FUZZ_WRITE_SEEDS=corpus ./fuzz_jpegdecoder,
// then ./fuzz_jpegdecoder corpus -timeout=25 -rss_limit_mb=4096
// with ASAN_OPTIONS=detect_leaks=0:allocator_may_return_null=1:max_allocation_size_mb=512

#include "helper_FuzzSupport.h"
#include "helper_SamplePictures.h"

#include "reading/ImageSizeBound.h"
#include "reading/JpegDecoder.h"
#include "reading/JpegScans.h"

#include <cstdlib>

namespace {

QList<QByteArray> seeds()
{
    QList<QByteArray> seeds = pictureSeeds({ QStringLiteral("jpeg") });
    // A start-of-image marker, then bytes that make no segment.
    seeds << QByteArray("\xFF\xD8\x32\x42", 4);
    // The progressive sample's last scan repeated: a file of many scans.
    const QList<QByteArray> progressive = pictureSeeds({ QStringLiteral("jpeg-progressive") });
    if (!progressive.isEmpty()) {
        const QByteArray& file = progressive.first();
        const qsizetype lastScan = file.lastIndexOf(QByteArray("\xFF\xDA", 2));
        const qsizetype end = file.lastIndexOf(QByteArray("\xFF\xD9", 2));
        if (lastScan > 0 && end > lastScan)
            seeds << file.left(end) + file.mid(lastScan, end - lastScan).repeated(20) + file.mid(end);
    }
    return seeds;
}

bool samplesOfSize(const JpegDecoder::Picture& picture, const QSize& size)
{
    return picture.samples.isNull() || picture.samples.size() == size;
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
    JpegDecoder::isJpeg(bytes, QStringLiteral("jpg"));
    JpegDecoder::Header header;
    if (!JpegDecoder::readHeader(bytes, &header))
        return 0;
    if (header.size != JpegDecoder::headerSize(bytes))
        std::abort();
    // Pictures past 16 million pixels are only read as far as their header: decoding them under
    // the sanitizers would only slow the search down.
    if (qint64(header.size.width()) * header.size.height() > (qint64(1) << 24))
        return 0;
    const bool tooManyScans = JpegScans::count(bytes, ImageSizeBound::maxJpegScans) > ImageSizeBound::maxJpegScans;

    const JpegDecoder::Picture full = JpegDecoder::decodePicture(bytes);
    if (!samplesOfSize(full, header.size) || full.samples.isNull() == full.error.isEmpty() || full.stopped)
        std::abort();
    if (tooManyScans && !full.samples.isNull())
        std::abort();

    // A reduced decode at a size from the input's length, with a stop check that says stop after
    // a number of calls also from it.
    const QSize minimum(int(size % 61) + 1, int(size % 37) + 1);
    const QSize turned = header.orientation >= 5 ? minimum.transposed() : minimum;
    const int stopAfter = int(size % 5) * 3;
    int calls = 0;
    bool said = false;
    const JpegDecoder::Picture reduced = JpegDecoder::decodePicture(bytes, minimum, [&]() {
        said = stopAfter > 0 && ++calls >= stopAfter;
        return said;
    });
    if (!samplesOfSize(reduced, JpegDecoder::reducedSize(header.size, turned)))
        std::abort();
    if (said != reduced.stopped || (reduced.stopped && !reduced.samples.isNull()))
        std::abort();
    if (tooManyScans && !reduced.samples.isNull())
        std::abort();

    const QImage rgb = JpegDecoder::toRgb(full.samples, full.header.colours);
    const QImage oriented = JpegDecoder::oriented(rgb, full.header.orientation);
    if (!rgb.isNull() && oriented.size() != (full.header.orientation >= 5 ? rgb.size().transposed() : rgb.size()))
        std::abort();
    JpegDecoder::decodeStored(bytes);
    return 0;
}
