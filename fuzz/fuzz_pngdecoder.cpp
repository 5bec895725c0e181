// PNG bytes through the program's own libpng row reader: the header questions, the reduced decode
// at a size from the input, and the whole decode at eight bits a channel. What they must hold: the
// pictures come at the size asked for in the formats promised, or not at all.
//
// Seeds from the sample PNGs and the test suite's PNGs: BRIMLOW_FUZZ_WRITE_SEEDS=corpus
// ./fuzz_pngdecoder, then ./fuzz_pngdecoder corpus -timeout=25 -rss_limit_mb=4096
// with ASAN_OPTIONS=detect_leaks=0:allocator_may_return_null=1:max_allocation_size_mb=512

#include "helper_FuzzSupport.h"
#include "helper_SamplePictures.h"

#include "images/PngDecoder.h"

#include <cstdlib>

namespace {

QList<QByteArray> seeds()
{
    return pictureSeeds({ QStringLiteral("png") }, { QStringLiteral("*.png") });
}

bool ofFormat(const QImage& image)
{
    return image.isNull() || image.format() == QImage::Format_ARGB32 || image.format() == QImage::Format_RGB32;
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
    const QSize header = PngDecoder::headerSize(bytes);
    PngDecoder::isWide(bytes);
    const bool rows = PngDecoder::readsRows(bytes);
    if (!header.isValid())
        return 0;
    // Rows past 16 million pixels are only reduced: whole pictures of that size under the
    // sanitizers would only slow the search down.
    const qint64 pixels = qint64(header.width()) * header.height();
    if (pixels <= (qint64(1) << 24)) {
        const QImage whole = PngDecoder::decode(bytes, DecodeContext());
        if (!ofFormat(whole) || (!whole.isNull() && whole.size() != header))
            std::abort();
    }
    if (!rows || header.width() > (1 << 20))
        return 0;
    const QSize asked(qMin(header.width(), int(size % 53) + 1), qMin(header.height(), int(size % 31) + 1));
    const QImage reduced = PngDecoder::decodeReduced(bytes, asked, DecodeContext());
    if (!ofFormat(reduced) || (!reduced.isNull() && reduced.size() != asked))
        std::abort();
    return 0;
}
