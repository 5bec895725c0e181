// File bytes through the choice of decoder for the kinds of file a usual reader misreads, under a
// format hint from the input's length, with the rewrites it makes: a white-is-zero TIFF told black
// is zero, a TGA without its unused colour map or its undefined alpha, a PSD whose merged picture
// keeps its transparency. What the choice must hold: a refusal says why and only a refusal does; a
// rewrite goes to the image library, or for a one-bit TIFF to Qt's reader with the library's
// rewrite kept for a file Qt fails on; a rewritten TIFF differs only in the photometric value; and a
// rewritten file needs no rewrite again.
//
// Seeds from the sample BMPs, TIFFs, TGAs and PNGs and the test suite's misread files:
// BRIMLOW_FUZZ_WRITE_SEEDS=corpus ./fuzz_decoderchoice, then ./fuzz_decoderchoice corpus -timeout=10

#include "helper_FuzzSupport.h"
#include "helper_SamplePictures.h"

#include "images/DecoderChoice.h"
#include "images/GrayTgaDecoder.h"
#include "reading/TiffHeader.h"

#include <cstdlib>

namespace {

QList<QByteArray> seeds()
{
    return pictureSeeds({ QStringLiteral("bmp"), QStringLiteral("tiff"), QStringLiteral("tga"), QStringLiteral("png-16bit") },
                        { QStringLiteral("*.bmp"), QStringLiteral("*.tif"), QStringLiteral("*.tga"),
                          QStringLiteral("png16-*.png") });
}

void checkTiff(const QByteArray& bytes, const QByteArray& rewritten)
{
    if (rewritten.size() != bytes.size())
        std::abort();
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes.at(i) != rewritten.at(i)) {
            first = first < 0 ? i : first;
            last = i;
        }
    }
    // The photometric value, of two, four or eight bytes: 0 becomes 1 in either byte order.
    if (first < 0 || last - first >= 4)
        std::abort();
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
    static const QStringList hints { QString(), QStringLiteral("tga"), QStringLiteral("bmp"), QStringLiteral("tif") };
    const QString& hint = hints.at(qsizetype(size % 4));
    const DecoderChoice choice = DecoderChoice::of(bytes, hint);
    if ((choice.decoder == DecoderChoice::Refused) != choice.refusal.isSet())
        std::abort();
    if ((choice.decoder == DecoderChoice::GrayTga) != GrayTgaDecoder::takes(bytes, hint))
        std::abort();
    const QByteArray& rewritten = choice.reading.bytes;
    if (rewritten.isNull()) {
        if (choice.reading.inverted)
            std::abort();
        return 0;
    }
    if (TiffHeader::isTiff(bytes)) {
        const bool qtFirst = choice.decoder == DecoderChoice::QtReader && choice.qtFormat == "tiff";
        if (!choice.reading.inverted || (choice.decoder != DecoderChoice::Library && !qtFirst))
            std::abort();
        checkTiff(bytes, rewritten);
    } else if (choice.decoder != DecoderChoice::Library || choice.reading.inverted || choice.reading.rgbTakenForYcbcr) {
        std::abort();
    }
    const DecoderChoice again = DecoderChoice::of(rewritten, hint);
    if (!again.reading.bytes.isNull())
        std::abort();
    return 0;
}
