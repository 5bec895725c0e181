#include "images/codecs/AvifReader.h"

#include <QTransform>

#include <avif/avif.h>

#include <memory>

namespace {

using Outcome = CodecLibrary::Outcome;
using Problem = CodecLibrary::Problem;

struct DecoderFree
{
    void operator()(avifDecoder* decoder) const { avifDecoderDestroy(decoder); }
};

QImage failed(Outcome& outcome, avifResult result)
{
    outcome.problem = Problem::Failed;
    outcome.text = QString::fromUtf8(avifResultToString(result));
    return QImage();
}

} // namespace

QImage AvifReader::read(const QByteArray& bytes, const CodecLibrary::SizeCheck& sizeCheck,
                        const CodecLibrary::CancelCheck& cancelled, CodecLibrary::Outcome& outcome)
{
    const std::unique_ptr<avifDecoder, DecoderFree> decoder(avifDecoderCreate());
    if (!decoder) {
        outcome.problem = Problem::Failed;
        outcome.text = QStringLiteral("Memory allocation failed");
        return QImage();
    }
    // One thread a decode: pictures are decoded many at a time already.
    decoder->maxThreads = 1;
    // As lenient as libheif is with every other AVIF picture.
    decoder->strictFlags = AVIF_STRICT_DISABLED;
    avifResult result = avifDecoderSetIOMemory(decoder.get(), reinterpret_cast<const uint8_t*>(bytes.constData()),
                                               size_t(bytes.size()));
    if (result == AVIF_RESULT_OK)
        result = avifDecoderParse(decoder.get());
    if (result != AVIF_RESULT_OK)
        return failed(outcome, result);
    const avifImage* header = decoder->image;
    // The coded planes at 16 bits a sample, alpha's beside, the pixels made of them and the
    // picture made here.
    if (sizeCheck && !sizeCheck(header->width, header->height, 20)) {
        outcome.problem = Problem::Refused;
        return QImage();
    }
    if (cancelled && cancelled()) {
        outcome.problem = Problem::Cancelled;
        return QImage();
    }
    result = avifDecoderNextImage(decoder.get());
    if (result != AVIF_RESULT_OK)
        return failed(outcome, result);
    if (cancelled && cancelled()) {
        outcome.problem = Problem::Cancelled;
        return QImage();
    }
    avifImage* decoded = decoder->image;
    const bool alpha = decoded->alphaPlane != nullptr;
    QImage image(int(decoded->width), int(decoded->height), alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull()) {
        outcome.problem = Problem::Failed;
        outcome.text = QStringLiteral("Memory allocation failed");
        return image;
    }
    // Straight into the picture's rows, in the order of QImage's 32-bit pixels in memory.
    avifRGBImage rgb;
    avifRGBImageSetDefaults(&rgb, decoded);
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    rgb.format = AVIF_RGB_FORMAT_BGRA;
#else
    rgb.format = AVIF_RGB_FORMAT_ARGB;
#endif
    rgb.depth = 8;
    rgb.pixels = image.bits();
    rgb.rowBytes = uint32_t(image.bytesPerLine());
    result = avifImageYUVToRGB(decoded, &rgb);
    if (result != AVIF_RESULT_OK)
        return failed(outcome, result);
    if (!alpha)
        image.reinterpretAsFormat(QImage::Format_RGB32);
    // As libheif applies them to every other picture: turned (anticlockwise), then mirrored, top
    // and bottom exchanged for a mirror of mode 0, left and right for mode 1.
    if (decoded->transformFlags & AVIF_TRANSFORM_IROT) {
        const int quarters = decoded->irot.angle & 3;
        if (quarters != 0)
            image = image.transformed(QTransform().rotate(-90.0 * quarters));
    }
    if (decoded->transformFlags & AVIF_TRANSFORM_IMIR)
        image.mirror(decoded->imir.mode != 0, decoded->imir.mode == 0);
    return image;
}
