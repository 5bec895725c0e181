// Icon and cursor bytes through the choice of the entry they are shown from and the decode of a
// bitmap entry. What it must hold: an icon is taken only when it has an entry to show; that entry
// lies within the bytes, as its directory places it, is a PNG or a bitmap of the size found for
// it, and decodes to that size or to a null picture with the error.
//
// Seeds from the sample icons and cursors and the test suite's icons:
// BRIMLOW_FUZZ_WRITE_SEEDS=corpus ./fuzz_icondecoder, then ./fuzz_icondecoder corpus -timeout=10

#include "helper_FuzzSupport.h"
#include "helper_SamplePictures.h"

#include "images/BmpDecoder.h"
#include "images/IconDecoder.h"
#include "images/PngDecoder.h"

#include <cstdlib>

namespace {

QList<QByteArray> seeds()
{
    return pictureSeeds({ QStringLiteral("ico"), QStringLiteral("cur") }, { QStringLiteral("*.ico"), QStringLiteral("*.cur") });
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
    const IconDecoder::Entry entry = IconDecoder::bestEntry(bytes, DecodeContext());
    if (IconDecoder::takes(bytes) == entry.bytes.isEmpty())
        std::abort();
    if (entry.bytes.isEmpty())
        return 0;
    if (!entry.size.isValid() || bytes.indexOf(entry.bytes, 6) < 6 || entry.png != PngDecoder::isPng(entry.bytes))
        std::abort();
    // Entries past 16 million pixels are only sized, as filling them under the sanitizers would
    // only slow the search down; a PNG entry is decoded as any PNG is.
    if (entry.png || qint64(entry.size.width()) * entry.size.height() > (qint64(1) << 24))
        return 0;
    Error error;
    const QImage image = BmpDecoder::decodeIconEntry(entry.bytes, DecodeContext(), &error);
    if (image.isNull() != error.isSet() || (!image.isNull() && image.size() != entry.size))
        std::abort();
    return 0;
}
