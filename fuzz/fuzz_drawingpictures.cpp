// Drawings (SVG, plain or compressed) through the rewrite that carries each picture they hold anew
// as a bounded plain PNG. What must hold: what the rewrite gives passes the check that every
// drawing passes before Qt's reader sees it, the pixels it counts stay within the drawing's bound,
// and a drawing that passes the check comes back from the rewrite as it is.
//
// Seeds from the sample drawing and drawings carrying the sample pictures: BRIMLOW_FUZZ_WRITE_SEEDS=corpus
// ./fuzz_drawingpictures, then ./fuzz_drawingpictures corpus -timeout=25 -rss_limit_mb=4096
// with ASAN_OPTIONS=detect_leaks=0:allocator_may_return_null=1:max_allocation_size_mb=512

#include "helper_FuzzSupport.h"
#include "helper_SamplePictures.h"

#include "reading/DrawingPictures.h"


#include <cstdlib>

namespace {

QByteArray carrying(const QList<QPair<QByteArray, QByteArray>>& pictures)
{
    QByteArray drawing("<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                       "width=\"40\" height=\"30\">");
    int x = 0;
    for (const auto& [type, bytes] : pictures) {
        drawing += "<image x=\"" + QByteArray::number(x) + "\" y=\"0\" width=\"16\" height=\"16\" xlink:href=\"data:"
            + type + ";base64," + bytes.toBase64() + "\"/>";
        x += 8;
    }
    return drawing + "<rect width=\"4\" height=\"4\"/></svg>";
}

QList<QByteArray> seeds()
{
    QList<QByteArray> seeds = pictureSeeds({ QStringLiteral("svg") });
    const QList<QByteArray> png = pictureSeeds({ QStringLiteral("png") });
    const QList<QByteArray> jpeg = pictureSeeds({ QStringLiteral("jpeg") });
    const QList<QByteArray> icon = pictureSeeds({ QStringLiteral("ico"), QStringLiteral("cur") });
    if (png.isEmpty() || jpeg.isEmpty() || icon.isEmpty() || seeds.isEmpty())
        return seeds;
    const QByteArray two = carrying({ { "image/png", png.first() }, { "image/jpeg", jpeg.first() } });
    seeds << two << carrying({ { "image/x-icon", icon.first() } })
          << carrying({ { "image/svg+xml", two }, { "image/png", png.last() } });
    // A drawing in the form the rewrite gives, which must come back as it is.
    Error error;
    const QByteArray made = DrawingPictures::bounded(two, DecodeContext(), &error);
    if (!made.isEmpty())
        seeds << made;
    seeds << QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\">"
                        "<image xlink:href=\"other.png\" width=\"1\" height=\"1\"/><use xlink:href=\"#a\"/></svg>");
    return seeds;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    startFuzzTarget(argc, argv, seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray drawing(reinterpret_cast<const char*>(data), qsizetype(size));
    DrawingPictures::isDrawing(drawing);
    Error plainError;
    DrawingPictures::withoutPictures(drawing, &plainError);
    qint64 pixels = -1;
    const bool fit = !DrawingPictures::check(drawing, &pixels).isSet();
    Error error;
    const QByteArray bounded = DrawingPictures::bounded(drawing, DecodeContext(), &error);
    if (fit && (error.isSet() || bounded != drawing))
        std::abort();
    if (error.isSet())
        return 0;
    qint64 boundedPixels = -1;
    if (DrawingPictures::check(bounded, &boundedPixels).isSet() || boundedPixels < 0
        || boundedPixels > DrawingPictures::maxPicturePixels)
        std::abort();
    return 0;
}
