// TGA bytes through the decoder of gray with a second byte: whether it takes them under a TGA
// name, their size, and the pixels, raw or run-length encoded, in any corner order. What it must
// hold: a picture of the header's size, or a null one with the error.
//
// Seeds from the sample TGAs and the test suite's TGAs: BRIMLOW_FUZZ_WRITE_SEEDS=corpus
// ./fuzz_graytga, then ./fuzz_graytga corpus -timeout=10

#include "helper_FuzzSupport.h"
#include "helper_SamplePictures.h"

#include "images/GrayTgaDecoder.h"

#include <cstdlib>

namespace {

QList<QByteArray> seeds()
{
    return pictureSeeds({ QStringLiteral("tga") }, { QStringLiteral("*.tga") });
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
    // Bytes that are not named TGA are never taken: the format has no signature.
    if (GrayTgaDecoder::takes(bytes, QString()) || GrayTgaDecoder::takes(bytes, QStringLiteral("png")))
        std::abort();
    const bool taken = GrayTgaDecoder::takes(bytes, QStringLiteral("tga"));
    const QSize header = GrayTgaDecoder::size(bytes);
    if (taken != header.isValid())
        std::abort();
    // Headers of up to 65535 x 65535 are valid; those past 16 million pixels are only sized, as
    // filling them under the sanitizers would only slow the search down.
    if (!taken || qint64(header.width()) * header.height() > (qint64(1) << 24))
        return 0;
    Error error;
    const QImage image = GrayTgaDecoder::decode(bytes, &error);
    if (image.isNull() != error.isSet() || (!image.isNull() && image.size() != header))
        std::abort();
    if (!image.isNull() && image.format() != QImage::Format_ARGB32 && image.format() != QImage::Format_RGB32)
        std::abort();
    return 0;
}
