// OpenEXR bytes along the road a decode takes them: the bound and header checks every file passes
// first, the decoder choice, and the read through the format libraries' module (CodecAdapter), in
// which the reader checks that the header's attributes lie within the bytes, sizes the picture and
// its working rows against the bound and reserves them in the shared decode budget before
// OpenEXR allocates anything, and checks the table of chunk offsets against the bytes left. Run
// as the program runs: Qt's allocation cap off, the bound and the budget those of this machine.
// What it must hold: a file with OpenEXR's magic goes to OpenEXR as it is, with no rewrite; a
// picture comes out within the bound, in one of the two forms the module gives, and only after
// room for it was reserved, or an error does; the budget is whole again once the decode ends.
//
// Seeds from the test suite's OpenEXR files: BRIMLOW_FUZZ_WRITE_SEEDS=corpus ./fuzz_exrdecode,
// then ./fuzz_exrdecode corpus -timeout=10 -rss_limit_mb=4096

#include "helper_FuzzSupport.h"
#include "helper_SamplePictures.h"

#include "images/CodecAdapter.h"
#include "images/DecoderChoice.h"
#include "reading/DecodeBudget.h"
#include "reading/ImageSizeBound.h"

#include <cstdlib>

namespace {

QList<QByteArray> seeds()
{
    return pictureSeeds({ QStringLiteral("exr") }, { QStringLiteral("*.exr") });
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
    {
        DecodeBudget::Reservation reservation;
        if (ImageSizeBound::checkData(bytes, reservation, DecodeContext()).isSet())
            return 0;
        const DecoderChoice choice = DecoderChoice::of(bytes, QStringLiteral("exr"));
        const bool magic = bytes.startsWith(QByteArray("\x76\x2f\x31\x01", 4));
        if (magic != (choice.decoder == DecoderChoice::Exr))
            std::abort();
        if (!magic)
            return 0;
        if (!choice.reading.bytes.isNull() || choice.format != QStringLiteral("EXR"))
            std::abort();
        const Result<QImage> decoded = CodecAdapter::decode(CodecLibrary::Codec::Exr, bytes, choice.format, reservation, DecodeContext());
        if (decoded.isOk()) {
            const QImage& image = decoded.value();
            if (image.isNull() || ImageSizeBound::checkSize(image.size()).isSet()
                || (image.format() != QImage::Format_ARGB32 && image.format() != QImage::Format_ARGB32_Premultiplied)
                || !reservation.covers(image.width(), image.height()))
                std::abort();
        } else if (!decoded.error().isSet()) {
            std::abort();
        }
    }
    if (DecodeBudget::shared().used() != 0)
        std::abort();
    return 0;
}
