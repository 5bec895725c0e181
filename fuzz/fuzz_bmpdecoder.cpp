// Bitmap bytes through the decoder of our own: whether it takes them, their size, the JPEG or PNG
// they may carry, and the pixels of every header version, depth, bit field and run-length kind;
// the same bytes without their file header as an icon's entry. What it must hold: a picture of
// the header's size (an entry's of half its height), or a null one with the error; a carried
// stream lies within the bytes.
//
// Seeds from the sample bitmaps and icons and the test suite's bitmaps:
// BRIMLOW_FUZZ_WRITE_SEEDS=corpus ./fuzz_bmpdecoder, then ./fuzz_bmpdecoder corpus -timeout=10

#include "helper_FuzzSupport.h"
#include "helper_SamplePictures.h"

#include "images/BmpDecoder.h"

#include <cstdlib>

namespace {

QList<QByteArray> seeds()
{
    return pictureSeeds({ QStringLiteral("bmp") }, { QStringLiteral("*.bmp") });
}

// Headers of up to 2^31 pixels are valid; those past 16 million pixels are only sized, as filling
// them under the sanitizers would only slow the search down.
bool small(const QSize& size)
{
    return qint64(size.width()) * size.height() <= (qint64(1) << 24);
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
    const bool taken = BmpDecoder::takes(bytes);
    const QSize header = BmpDecoder::size(bytes);
    if (taken != header.isValid())
        std::abort();
    const QByteArray carried = BmpDecoder::embeddedStream(bytes);
    if (!carried.isNull() && (!taken || !bytes.endsWith(carried)))
        std::abort();
    if (taken && carried.isNull() && small(header)) {
        Error error;
        const QImage image = BmpDecoder::decode(bytes, DecodeContext(), &error);
        if (image.isNull() != error.isSet() || (!image.isNull() && image.size() != header))
            std::abort();
    }
    // An icon's entry is a bitmap's header and pixels without the file header.
    const QByteArray entry = bytes.mid(14);
    int depth = 0;
    const QSize entrySize = BmpDecoder::iconEntrySize(entry, &depth);
    if (entrySize.isValid() && small(entrySize)) {
        Error error;
        const QImage image = BmpDecoder::decodeIconEntry(entry, DecodeContext(), &error);
        if (image.isNull() != error.isSet() || (!image.isNull() && image.size() != entrySize))
            std::abort();
    }
    return 0;
}
