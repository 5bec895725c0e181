#include "images/ImageDecoding.h"

#include "images/ImageUtils.h"

#include "reading/CancellableBuffer.h"
#include "reading/DrawingPictures.h"
#include "core/ErrorCodes.h"
#include "core/FileUtils.h"
#include "reading/ImageParts.h"
#include "reading/ImageSizeBound.h"
#include "reading/JpegDecoder.h"
#include "reading/JpegPicture.h"
#include "core/SaveFile.h"
#include "images/BmpDecoder.h"
#include "images/CodecAdapter.h"
#include "images/ConvertibleImage.h"
#include "images/DdsDecoder.h"
#include "images/DecoderChoice.h"
#include "images/GifDecoder.h"
#include "images/GifFrameState.h"
#include "images/GrayTgaDecoder.h"
#include "images/IconDecoder.h"
#include "images/ImageData.h"
#include "images/MagickAdapter.h"
#include "images/PcxDecoder.h"
#include "images/PngDecoder.h"
#include "images/RadianceDecoder.h"
#include "images/SceneSerializer.h"

#include <QBuffer>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QUrl>

#include <algorithm>
#include <limits>
#include <atomic>
#include <functional>
#include <optional>
#include <utility>

using ImageUtils::ImageConvertOptions;
using ImageUtils::ImageConvertRule;

namespace {

// "SVG" or "SVGZ" when Qt recognises the bytes as a drawing, whatever their name; else empty.
QString vectorFormatOf(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const QString detected = QString::fromLatin1(QImageReader::imageFormat(&buffer)).toUpper();
    return detected == QLatin1String("SVG") || detected == QLatin1String("SVGZ") ? detected : QString();
}

class ConvertibleQImage : public ConvertibleImage
{
public:
    ConvertibleQImage(QImage& image, const DecodeContext& context)
        : m_image(image)
        , m_context(context)
    {
    }
    QSize size() const override { return m_image.size(); }
    bool hasAlpha() const override { return m_image.hasAlphaChannel(); }
    void scaleTo(const QSize& size) override
    {
        m_image = ImageParts::smoothScaled(m_image, size, m_context);
    }
    Result<QByteArray> encode(const QString& format) override
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, format.toLatin1());
        if (!writer.write(m_image))
            return Error(ErrorCodes::imgdataerr, { writer.errorString() });
        return bytes;
    }

private:
    QImage& m_image;
    const DecodeContext& m_context;
};

// The size that fits a downscale stored in the record into the decoded size.
QSize fittedSize(const QSize& target, const QSize& decoded)
{
    if (target.width() < decoded.width() && decoded.width() >= decoded.height())
        return QSize(target.width(), int(double(target.width()) / decoded.width() * decoded.height()));
    if (target.height() < decoded.height())
        return QSize(int(double(target.height()) / decoded.height() * decoded.width()), target.height());
    return decoded;
}

// The most pixels of the copy that the convert rules scale a picture of this header's size to,
// either way round (a turn by its orientation) and with or without transparency; 0 when they
// scale none. A rule asks about a picture as applyConvertRules does once it is decoded.
qint64 ruleCopyPixels(const ImageData& data, const ImageUtils::ImageConvertOptions& options, const QSize& header)
{
    qint64 most = 0;
    const auto count = [&most](const QSize& copy, const QSize& from) {
        if (copy != from && !copy.isEmpty())
            most = std::max(most, qint64(copy.width()) * copy.height());
    };
    for (const QSize size : { header, header.transposed() }) {
        if (options.rules.isEmpty()) {
            if (data.size.isValid() && !data.size.isEmpty() && data.size != size)
                count(fittedSize(data.size, size), size);
            continue;
        }
        for (const bool hasAlpha : { false, true }) {
            ImageUtils::ImageConvertRule::ImageConvertMetrics metrics { size, data.data.size(), data.format, hasAlpha,
                                                                       true };
            for (const std::shared_ptr<ImageUtils::ImageConvertRule>& rule : options.rules) {
                if (rule)
                    rule->check(metrics);
            }
            count(metrics.size, size);
        }
    }
    return most;
}

// The program's colour management of a JPEG's samples: the user's switch and the canvas's target
// kept by ImageUtils, the conversion done by the image library, as it manages the colours of an
// image it reads.
class LibraryColours : public JpegPicture::ColourManagement
{
public:
    bool canvasTarget(QColorSpace* target, QByteArray* targetProfile) const override
    {
        if (!ImageUtils::convertColorProfiles())
            return false;
        QReadLocker locker(&targetColorSpaceLock);
        *target = ::targetColorSpace;
        *targetProfile = ::targetIccProfile;
        return true;
    }
    Result<QImage> convert(const QImage& samples, bool cmyk, const QByteArray& profile, const QColorSpace& target,
                           const QByteArray& targetProfile, const DecodeContext& context) const override
    {
        return MagickAdapter::manageColor(samples, cmyk, profile, target, targetProfile, context);
    }
};

const LibraryColours libraryColours;

// A whole-picture step that came back without its picture: stopped by the decode's cancel, or
// left without memory.
Error stoppedOrEmpty(const DecodeContext& context)
{
    if (context.cancelled())
        return Error(Error::Cancelled, Error::Code());
    return Error(ErrorCodes::imgdataemptyimgerr);
}

// Every JPEG's decode, whatever name it came with, with the record updated as the library branch
// would update it: the library never decodes a JPEG, so that each decode can be stopped.
Result<QImage> decodeJpeg(ImageData& data, const ImageUtils::ImageConvertOptions& options,
                          DecodeBudget::Reservation& reservation, const DecodeContext& context)
{
    // Bytes that Qt's reader takes for no JPEG (stray bytes after the start) were not sized by the
    // bound's check: their header's size is held here, turned as the check sizes a JPEG.
    JpegDecoder::Header header;
    const QSize size = JpegDecoder::readHeader(data.data, &header) ? header.orientedSize() : QSize();
    const qint64 rows = ImageDecoding::rowsWithRuleCopy(size.width(), size.height(), DecodeBudget::bytesPerPixel, context);
    if (size.isValid() && !reservation.covers(size.width(), rows)) {
        Error refused = ImageSizeBound::checkSize(size);
        if (!refused.isSet()) {
            reservation.release();
            reservation = DecodeBudget::shared().reserve(size.width(), rows, context, &refused);
        }
        if (refused.isSet())
            return refused;
    }
    Result<QImage> decoded = JpegPicture::decode(data.data, JpegPicture::Shown::OnCanvas, &libraryColours, context);
    if (!decoded)
        return decoded.error();
    QImage image = decoded.value();
    decoded = QImage();
    data.format = JpegDecoder::formatName(data.format);
    ConvertibleQImage convertible(image, context);
    const Error ruleError = ImageDecoding::applyConvertRules(convertible, data, options, context);
    if (ruleError.isSet())
        return ruleError;
    // Opaque pixels keep their values; only the format is the one every decode hands out. The
    // decoder's fourth byte is already the opaque alpha, so its pixels are taken as they are
    // rather than rewritten, which would cost a pass over a photo's whole memory.
    if (image.format() == QImage::Format_RGB32)
        image.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
    else if (!ImageParts::convert(image, QImage::Format_ARGB32_Premultiplied, context))
        return stoppedOrEmpty(context);
    if (image.isNull())
        return Error(ErrorCodes::imgdataemptyimgerr);
    return image;
}

// Brings a picture decoded by Qt's reader or read reduced into the target colour space while
// colour management is on; a picture that names no colour space is taken to be sRGB. False when
// the decode's cancel stopped it.
bool toTargetColorSpace(QImage& image, const DecodeContext& context)
{
    if (!ImageUtils::convertColorProfiles())
        return true;
    if (!image.colorSpace().isValid())
        image.setColorSpace(QColorSpace(QColorSpace::SRgb));
    QReadLocker locker(&targetColorSpaceLock);
    if (::targetColorSpace == image.colorSpace())
        return true;
    // Indexed and gray pixels cannot hold the converted colours.
    if ((image.format() == QImage::Format_Indexed8 || image.format() == QImage::Format_Mono
         || image.format() == QImage::Format_MonoLSB || image.format() == QImage::Format_Grayscale8
         || image.format() == QImage::Format_Grayscale16)
        && !ImageParts::convert(image, image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32, context))
        return false;
    return ImageParts::convertToColorSpace(image, ::targetColorSpace, context);
}

// A drawing drawn at size as Qt's reader draws it (on transparency, filling size), band by band
// with the cancel check asked between bands: the reader draws it in one call that nothing stops,
// half a minute for a plain rectangle 16,384 pixels a side on a busy machine. Null when stopped
// or when Qt cannot read the drawing.
QImage renderDrawing(const QByteArray& bytes, const QSize& size, const DecodeContext& context)
{
    QSvgRenderer renderer(bytes);
    if (!renderer.isValid() || size.isEmpty())
        return QImage();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    // Larger bands than a conversion's: each goes over the whole drawing again.
    const int rows = 8 * ImageParts::bandRows(size.width());
    for (int y = 0; y < size.height(); y += rows) {
        if (context.cancelled())
            return QImage();
        // The band shares the picture's rows; what falls outside it is never rasterised.
        QImage band(image.scanLine(y), size.width(), std::min(rows, size.height() - y), image.bytesPerLine(),
                    image.format());
        band.fill(Qt::transparent);
        QPainter painter(&band);
        painter.translate(0, -y);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    return image;
}

// Whether a record's full decode goes Qt's way for a PNG whose rows the reduced reader takes.
bool takesRowPng(const ImageData& data)
{
    return data.format.compare(QLatin1String("PNG"), Qt::CaseInsensitive) == 0 && PngDecoder::readsRows(data.data);
}

// The picture of a reader that decodes to a QImage, made what every decode hands out: in the
// target colour space, under the convert rules, premultiplied.
Result<QImage> finishDecoded(QImage image, const QString& format, ImageData& data,
                             const ImageUtils::ImageConvertOptions& options, const DecodeContext& context)
{
    if (!toTargetColorSpace(image, context))
        return stoppedOrEmpty(context);
    data.format = format;
    ConvertibleQImage convertible(image, context);
    const Error ruleError = ImageDecoding::applyConvertRules(convertible, data, options, context);
    if (ruleError.isSet())
        return ruleError;
    if (!ImageParts::convert(image, QImage::Format_ARGB32_Premultiplied, context))
        return stoppedOrEmpty(context);
    return image;
}

Error reserveSize(DecodeBudget::Reservation& reservation, const QSize& size, const DecodeContext& context,
                  qint64 pixelBytes = DecodeBudget::bytesPerPixel)
{
    return ImageDecoding::reserveFor(reservation, size.width(), size.height(), context, pixelBytes);
}

// A PNG of 16 bits a channel is read straight to eight: Qt's reader would hold it at eight bytes
// a pixel and then its copy at four, the image library at eight as well. Empty for other bytes,
// and for a file the row reader declines, which the usual readers then read.
std::optional<Result<QImage>> decodeWidePng(ImageData& data, const ImageUtils::ImageConvertOptions& options,
                                            DecodeBudget::Reservation& reservation, const DecodeContext& context)
{
    if (!PngDecoder::isWide(data.data))
        return std::nullopt;
    const Error error = reserveSize(reservation, PngDecoder::headerSize(data.data), context);
    if (error.isSet())
        return Result<QImage>(error);
    QImage image = PngDecoder::decode(data.data, context);
    if (context.cancelled())
        return Result<QImage>(Error(Error::Cancelled, Error::Code()));
    if (image.isNull())
        return std::nullopt;
    // Premultiplied in place now: a rule that scales would otherwise premultiply a copy.
    if (image.hasAlphaChannel() && !ImageParts::convert(image, QImage::Format_ARGB32_Premultiplied, context))
        return Result<QImage>(stoppedOrEmpty(context));
    return finishDecoded(std::move(image), QStringLiteral("PNG"), data, options, context);
}

// A picture one of our own decoders reads: the size its header gives held in the budget first.
Result<QImage> decodeOwn(ImageData& data, const ImageUtils::ImageConvertOptions& options,
                         DecodeBudget::Reservation& reservation, const DecodeContext& context, const QSize& size,
                         const std::function<QImage(const QByteArray&, Error*)>& decode, const QString& format)
{
    Error error = reserveSize(reservation, size, context);
    if (error.isSet())
        return error;
    QImage image = decode(data.data, &error);
    if (image.isNull())
        return error;
    return finishDecoded(std::move(image), format, data, options, context);
}

Result<QImage> decodeGrayTga(ImageData& data, const ImageUtils::ImageConvertOptions& options,
                             DecodeBudget::Reservation& reservation, const DecodeContext& context)
{
    return decodeOwn(data, options, reservation, context, GrayTgaDecoder::size(data.data), &GrayTgaDecoder::decode,
                     QStringLiteral("TGA"));
}

// A PNG or JPEG that a bitmap or an icon carries, decoded as such a file would be; the record
// keeps its own bytes and format unless a convert rule made it another file.
Result<QImage> decodeCarried(ImageData& data, const ImageUtils::ImageConvertOptions& options,
                             DecodeBudget::Reservation& reservation, const DecodeContext& context,
                             const QByteArray& carried, const QString& format)
{
    // Only these are taken: a bitmap inside a bitmap would nest the decode without end.
    if (!JpegDecoder::isJpeg(carried) && !PngDecoder::isPng(carried))
        return Error(ErrorCodes::imgbadheadererr);
    // The stream's own decode reserves its pixels.
    reservation.release();
    ImageData stream = data;
    stream.data = carried;
    stream.format = PngDecoder::isPng(carried) ? QStringLiteral("PNG") : QStringLiteral("JPEG");
    const Result<QImage> decoded = ImageDecoding::decodeImageData(stream, options, context);
    if (!decoded)
        return decoded;
    if (stream.data == carried) {
        stream.data = data.data;
        stream.format = format;
    }
    data = stream;
    return decoded;
}

// A bitmap read by the decoder of our own.
Result<QImage> decodeBmp(ImageData& data, const ImageUtils::ImageConvertOptions& options,
                         DecodeBudget::Reservation& reservation, const DecodeContext& context)
{
    const QByteArray embedded = BmpDecoder::embeddedStream(data.data);
    if (!embedded.isEmpty())
        return decodeCarried(data, options, reservation, context, embedded, QStringLiteral("BMP"));
    return decodeOwn(
        data, options, reservation, context, BmpDecoder::size(data.data),
        [&context](const QByteArray& bytes, Error* error) { return BmpDecoder::decode(bytes, context, error); },
        QStringLiteral("BMP"));
}

// A Radiance picture read by the decoder of our own.
Result<QImage> decodeRadiance(ImageData& data, const ImageUtils::ImageConvertOptions& options,
                              DecodeBudget::Reservation& reservation, const DecodeContext& context)
{
    const QSize size = RadianceDecoder::size(data.data);
    if (!size.isValid())
        return Error(ErrorCodes::imgbadheadererr);
    return decodeOwn(
        data, options, reservation, context, size,
        [&context](const QByteArray& bytes, Error* error) { return RadianceDecoder::decode(bytes, context, error); },
        QStringLiteral("HDR"));
}

// A picture read through the library made for its format.
Result<QImage> decodeThroughCodec(ImageData& data, const ImageUtils::ImageConvertOptions& options,
                                  DecodeBudget::Reservation& reservation, const DecodeContext& context,
                                  const DecoderChoice& choice)
{
    const CodecLibrary::Codec codec = choice.decoder == DecoderChoice::Heif ? CodecLibrary::Codec::Heif
        : choice.decoder == DecoderChoice::Exr                            ? CodecLibrary::Codec::Exr
                                                                          : CodecLibrary::Codec::Jpeg2000;
    const Result<QImage> decoded = CodecAdapter::decode(codec, data.data, choice.format, reservation, context);
    if (!decoded)
        return decoded.error();
    return finishDecoded(decoded.value(), choice.format, data, options, context);
}

// An icon or cursor shown from its best entry.
Result<QImage> decodeIcon(ImageData& data, const ImageUtils::ImageConvertOptions& options,
                          DecodeBudget::Reservation& reservation, const DecodeContext& context)
{
    const IconDecoder::Entry entry = IconDecoder::bestEntry(data.data, context);
    if (context.cancelled())
        return Error(Error::Cancelled, Error::Code());
    const QString format = data.data.startsWith(QByteArray("\0\0\2\0", 4)) ? QStringLiteral("CUR") : QStringLiteral("ICO");
    if (entry.png)
        return decodeCarried(data, options, reservation, context, entry.bytes, format);
    Error error = reserveSize(reservation, entry.size, context);
    if (error.isSet())
        return error;
    QImage image = BmpDecoder::decodeIconEntry(entry.bytes, context, &error);
    if (image.isNull())
        return error;
    return finishDecoded(std::move(image), format, data, options, context);
}

// Whether a size has the proportions of another, to within the pixel that a downscale rounds away.
bool hasProportionsOf(const QSize& size, const QSize& other)
{
    return qAbs(qint64(size.width()) * other.height() - qint64(size.height()) * other.width())
        < qint64(qMax(other.width(), other.height()));
}

// Whether a GIF's recorded size is one that scenes saved before still GIFs kept their screen gave
// it: the size of its first picture alone, as the library read it, or a downscale of that with the
// picture's proportions and not the screen's. The picture's own size counts as such even where
// the screen has its proportions.
bool recordedAsPictureAlone(const QSize& recorded, const QSize& picture, const QSize& screen)
{
    if (!recorded.isValid() || recorded.isEmpty() || picture == screen)
        return false;
    if (recorded == picture)
        return true;
    return recorded.width() <= picture.width() && recorded.height() <= picture.height()
        && hasProportionsOf(recorded, picture) && !hasProportionsOf(recorded, screen);
}

// A GIF that is no animation is shown as an animation's first frame would be: on its logical
// screen, which the decoder keeps unless it is ten times larger than the picture on it. Empty for
// other bytes, for a GIF the decoder cannot compose, and for a row that a scene saved before
// recorded at the size of the picture alone: the library then reads it as it did, the picture
// alone, so that a stored board keeps its look.
std::optional<Result<QImage>> decodeStillGif(ImageData& data, const ImageUtils::ImageConvertOptions& options,
                                             DecodeBudget::Reservation& reservation, const DecodeContext& context)
{
    QBuffer buffer(&data.data);
    if (!buffer.open(QIODevice::ReadOnly) || !GifDecoder::isGif(&buffer))
        return std::nullopt;
    GifDecoder decoder(&buffer);
    // The decoder composes no canvas of 2^28 pixels or more.
    const QSize screen = decoder.screenSize();
    if (decoder.frameCount() == 0 || screen.isEmpty()
        || qint64(screen.width()) * screen.height() >= (qint64(1) << 28))
        return std::nullopt;
    const GifFrameRecord& first = decoder.frames().first();
    if (recordedAsPictureAlone(data.size, QSize(first.width, first.height), screen))
        return std::nullopt;
    const Error error = reserveSize(reservation, screen, context);
    if (error.isSet())
        return Result<QImage>(error);
    // The canvas is made here, as the decoder would make it for the first frame, so that it is
    // held in the budget once: by this decode's room, not again by the decoder's own.
    GifFrameState frame;
    const bool transparent = decoder.frames().first().transparentIndex >= 0;
    frame.image = QImage(screen, transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (frame.image.isNull())
        return std::nullopt;
    frame.image.fill(0);
    if (!decoder.seek(frame, 0, context)) {
        if (decoder.refusal().isSet())
            return Result<QImage>(decoder.refusal());
        return std::nullopt;
    }
    return finishDecoded(std::move(frame.image), QStringLiteral("GIF"), data, options, context);
}


// Scales the decoded picture: its copy is made while the decoded picture is still held, so the
// copy's room is held in the budget beside the decode's until the copy has taken its place. A
// decode holds it from its start (the context's ruleCopyPixels); a picture scaled outside one
// reserves it here.
Error scaleWithinBudget(ConvertibleImage& image, const QSize& size, const DecodeContext& context)
{
    if (qint64(size.width()) * size.height() <= context.ruleCopyPixels) {
        image.scaleTo(size);
        return Error();
    }
    Error refused;
    const DecodeBudget::Reservation copy = DecodeBudget::shared().reserve(size, context, &refused);
    if (refused.isSet())
        return refused;
    image.scaleTo(size);
    return Error();
}

} // namespace

namespace ImageDecoding {

Error applyConvertRules(ConvertibleImage& image, ImageData& data, const ImageConvertOptions& options,
                        const DecodeContext& context)
{
    const QSize decoded = image.size();
    const bool hasAlpha = image.hasAlpha();
    data.storedSize = decoded;
    data.hasAlpha = hasAlpha;

    if (options.rules.isEmpty()) {
        // Replays a downscale that earlier rules stored as the record's size.
        if (data.size.isValid() && !data.size.isEmpty() && data.size != decoded) {
            const QSize newSize = fittedSize(data.size, decoded);
            if (newSize != decoded && !newSize.isEmpty()) {
                if (const Error refused = scaleWithinBudget(image, newSize, context); refused.isSet())
                    return refused;
                data.size = image.size();
            }
        }
        return Error();
    }

    data.size = decoded;
    const ImageConvertRule::ImageConvertMetrics oldMetrics { decoded, data.data.size(), data.format, hasAlpha };
    ImageConvertRule::ImageConvertMetrics newMetrics = oldMetrics;
    ImageConvertRule* chosen = nullptr;
    ImageConvertRule::ConvertAction action = ImageConvertRule::NoAction;
    for (const std::shared_ptr<ImageConvertRule>& rule : options.rules) {
        if (!rule)
            continue;
        const ImageConvertRule::ConvertAction ruleAction = rule->check(newMetrics);
        // A linked image keeps its file: it may only be shown smaller.
        if (data.linked != 0 && ruleAction != ImageConvertRule::Downscale)
            continue;
        if (ruleAction > action) {
            action = ruleAction;
            chosen = rule.get();
        }
    }

    if (newMetrics.size != oldMetrics.size && !newMetrics.size.isEmpty()) {
        if (const Error refused = scaleWithinBudget(image, newMetrics.size, context); refused.isSet())
            return refused;
        data.size = image.size();
    }

    ImageData question = data;
    question.data = QByteArray();
    if (newMetrics.size == oldMetrics.size && newMetrics.fileSize == oldMetrics.fileSize
        && newMetrics.format == oldMetrics.format && newMetrics.hasAlpha == oldMetrics.hasAlpha)
        return Error();

    bool convert = action == ImageConvertRule::Convert;
    if (action == ImageConvertRule::Ask && options.confirmConvert)
        convert = options.confirmConvert(question, chosen, oldMetrics, newMetrics);
    if (!convert)
        return Error();

    Result<QByteArray> encoded = image.encode(newMetrics.format);
    if (!encoded)
        return encoded.error();
    data.format = newMetrics.format;
    data.data = encoded.value();
    data.storedSize = data.size;
    return Error();
}

Result<QImage> decodeImageData(ImageData& data, ImageConvertOptions options, const DecodeContext& outer)
{
    if (data.data.isNull())
        return Error(ErrorCodes::imgdataemptyerr);
    // A drawing is read as DrawingPictures::bounded makes it, the pictures it carries decoded
    // under the same bounds first; what is stored stays as it came.
    const QString vectorFormat = vectorFormatOf(data.data);
    Error bound;
    const QByteArray drawing = vectorFormat.isEmpty() ? QByteArray() : DrawingPictures::bounded(data.data, outer, &bound);
    if (bound.isSet())
        return bound;
    const QByteArray& checked = vectorFormat.isEmpty() ? data.data : drawing;
    // Refused before any decoder allocates what the header claims; the pixels are reserved in
    // the budget that all decodes in flight share until they are decoded. A format whose size
    // only the image library reads is reserved there.
    DecodeBudget::Reservation reservation;
    QSize header;
    bound = ImageSizeBound::checkData(checked, reservation, outer, &header);
    if (bound.isSet())
        return bound;
    // The copy that the convert rules scale the picture to is made while the picture is held: its
    // room is held with the decode's from the start, so that a decode that starts always ends,
    // rather than be refused room midway while other decodes fill the budget. A drawing's room
    // also holds the pictures it carries, and its copy is reserved when it is made.
    // A decode inside this one (a picture a bitmap carries) holds its own.
    DecodeContext context = outer.inner();
    context.ruleCopyPixels = header.isValid() && vectorFormat.isEmpty() ? ruleCopyPixels(data, options, header) : 0;
    if (context.ruleCopyPixels > 0 && reservation.isHeld()) {
        bound = reserveSize(reservation, header, context);
        if (bound.isSet())
            return bound;
    }
    if (JpegDecoder::isJpeg(data.data, data.format))
        return decodeJpeg(data, options, reservation, context);
    // The library would only decode again what the load no longer wants.
    if (context.cancelled())
        return Error(Error::Cancelled, Error::Code());

    if (std::optional<Result<QImage>> wide = decodeWidePng(data, options, reservation, context))
        return *wide;

    const DecoderChoice choice = DecoderChoice::of(data.data, data.format);
    if (choice.decoder == DecoderChoice::Refused)
        return choice.refusal;
    if (choice.decoder == DecoderChoice::GrayTga)
        return decodeGrayTga(data, options, reservation, context);
    if (choice.decoder == DecoderChoice::Bmp)
        return decodeBmp(data, options, reservation, context);
    if (choice.decoder == DecoderChoice::Icon)
        return decodeIcon(data, options, reservation, context);
    if (choice.decoder == DecoderChoice::Radiance)
        return decodeRadiance(data, options, reservation, context);
    if (choice.decoder == DecoderChoice::Dds)
        return decodeOwn(data, options, reservation, context, DdsDecoder::size(data.data), &DdsDecoder::decode,
                         QStringLiteral("DDS"));
    if (choice.decoder == DecoderChoice::Pcx)
        return decodeOwn(data, options, reservation, context, PcxDecoder::size(data.data), &PcxDecoder::decode,
                         QStringLiteral("PCX"));
    if (choice.decoder == DecoderChoice::Heif || choice.decoder == DecoderChoice::Exr
        || choice.decoder == DecoderChoice::Jpeg2000)
        return decodeThroughCodec(data, options, reservation, context, choice);
    if (std::optional<Result<QImage>> gif = decodeStillGif(data, options, reservation, context))
        return *gif;

    Error qtError;
    // A drawing is drawn by Qt only, whatever name it came with: the library's drawing coders
    // are closed to outside input.
    QString qtFormat = !vectorFormat.isEmpty() ? vectorFormat : ImageUtils::isQtFormat(data.format) ? data.format : QString();
    if (choice.decoder == DecoderChoice::Library)
        qtFormat.clear();
    else if (choice.decoder == DecoderChoice::QtReader)
        qtFormat = QString::fromLatin1(choice.qtFormat);
    if (!qtFormat.isEmpty()) {
        // A decode of a load that is cancelled meanwhile stops reading.
        QByteArray decodable = ImageSizeBound::withoutPngText(checked);
        CancellableBuffer buffer(&decodable, context);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, qtFormat.toLatin1());
        reader.setAutoTransform(true);
        QImage image;
        QSize size;
        Error readerBound = ImageSizeBound::prepareReader(reader, decodable, &size);
        // A format whose header the bound does not read is sized by its reader before it decodes;
        // one whose header tells no size is not decoded by it, as nothing could be held for it.
        if (!readerBound.isSet() && !size.isValid() && vectorFormat.isEmpty())
            size = reader.size();
        // A reader that makes wider pixels than the four bytes held holds them beside their copy.
        if (!readerBound.isSet() && size.isValid())
            readerBound = reserveSize(reservation, size, context, ImageSizeBound::readerPixelBytes(reader, true));
        if (readerBound.isSet())
            return readerBound;
        // A drawing is drawn here rather than by the reader, which draws it whole in one call.
        const bool drawn = !vectorFormat.isEmpty() && size.isValid();
        if (drawn)
            image = renderDrawing(decodable, size, context);
        const bool sized = size.isValid() || !vectorFormat.isEmpty();
        const bool read = drawn ? !image.isNull() : sized && reader.read(&image);
        // A picture read whole just before its load was cancelled is not worked on further.
        if (context.cancelled())
            return Error(Error::Cancelled, Error::Code());
        const QString readerError = sized ? reader.errorString()
                                                   : QStringLiteral("The image's size cannot be read from its header.");
        if (!read) {
            // A format only Qt's readers read here has its reader's verdict: the library is not
            // let read it, and would call it an unknown kind.
            if (choice.decoder == DecoderChoice::QtReader && choice.reading.bytes.isNull())
                return Error(ErrorCodes::imgdataerr, { readerError });
            // Reported only for a format Qt was named for; bytes that merely looked like a
            // drawing get the library's verdict.
            if (ImageUtils::isQtFormat(data.format))
                qtError = Error(ErrorCodes::imgdataerr, { readerError });
        } else {
            return finishDecoded(std::move(image), QString::fromLatin1(reader.format()).toUpper(), data, options, context);
        }
    }

    Result<QImage> library = MagickAdapter::decode(data, options, context, &reservation, choice.reading);
    if (!library) {
        // Qt's message explains a format that Qt was meant to read.
        return qtError.isSet() ? qtError : library.error();
    }
    if (library.value().isNull())
        return Error(ErrorCodes::imgdataemptyimgerr);
    return library;
}

Error reserveFor(DecodeBudget::Reservation& reservation, qint64 width, qint64 height, const DecodeContext& context,
                 qint64 pixelBytes)
{
    Error error = ImageSizeBound::checkSize(width, height);
    const qint64 rows = rowsWithRuleCopy(width, height, pixelBytes, context);
    if (error.isSet() || reservation.covers(width, rows, pixelBytes))
        return error;
    // Given back first: held alongside, the picture would count twice.
    reservation.release();
    reservation = DecodeBudget::shared().reserve(width, rows, context, &error, pixelBytes);
    return error;
}

qint64 rowsWithRuleCopy(qint64 width, qint64 height, qint64 pixelBytes, const DecodeContext& context)
{
    if (context.ruleCopyPixels <= 0 || width <= 0 || height <= 0 || pixelBytes <= 0)
        return height;
    const qint64 rowBytes = width * pixelBytes;
    return height + (context.ruleCopyPixels * DecodeBudget::bytesPerPixel + rowBytes - 1) / rowBytes;
}

QImage decodeFittedPicture(const QByteArray& bytes, const DecodeContext& context, Error* error, const QSize& fitInto)
{
    // A PNG of 16 bits a channel takes the full decode's way, which reads it straight to eight.
    if (DecoderChoice::of(bytes, QString()).decoder == DecoderChoice::Usual && !PngDecoder::isWide(bytes))
        return ImageSizeBound::read(bytes, context, error, fitInto);
    ImageData data;
    data.data = bytes;
    const Result<QImage> decoded = decodeImageData(data, ImageConvertOptions(), context);
    if (!decoded) {
        if (error)
            *error = decoded.error();
        return QImage();
    }
    QImage image = decoded.value();
    if (fitInto.isValid() && (image.width() > fitInto.width() || image.height() > fitInto.height())) {
        const QSize fitted = image.size().scaled(fitInto, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
        image = image.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return image;
}

QImage decodeReducedJpeg(ImageData& data, const QSize& minimumSize, const DecodeContext& context)
{
    // A header past the bounds takes the full decode's way, which refuses it with its error, as
    // does a record that an earlier rule made smaller.
    JpegDecoder::Header header;
    if (!JpegDecoder::isJpeg(data.data, data.format) || ImageSizeBound::checkData(data.data).isSet()
        || !JpegDecoder::readHeader(data.data, &header)
        || (data.size.isValid() && !data.size.isEmpty() && data.size != header.orientedSize()))
        return QImage();
    // The reduced size libjpeg picks covers minimumSize by less than twice on each side; a
    // progressive file's coefficients, which libjpeg keeps whole, take about what the full
    // picture's pixels would.
    const QSize reserved = header.progressive ? header.size : minimumSize * 2;
    Error refused;
    const DecodeBudget::Reservation reservation = DecodeBudget::shared().reserve(reserved, context, &refused);
    if (refused.isSet())
        return QImage();
    QSize full;
    Result<QImage> decoded = JpegPicture::decode(data.data, JpegPicture::Shown::OnCanvas, &libraryColours, context,
                                                 minimumSize.isValid() ? minimumSize : QSize(1, 1), &full);
    if (!decoded)
        return QImage();
    QImage image = decoded.value();
    decoded = QImage();
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    data.format = JpegDecoder::formatName(data.format);
    data.storedSize = full;
    data.hasAlpha = false;
    if (!data.size.isValid() || data.size.isEmpty())
        data.size = full;
    return image;
}

bool rulesLeaveJpegAlone(const ImageData& data, const ImageConvertOptions& options)
{
    if (options.rules.isEmpty())
        return true;
    const QSize header = JpegDecoder::headerSize(data.data);
    if (!header.isValid())
        return false;
    for (const QSize size : { header, header.transposed() }) {
        ImageUtils::ImageConvertRule::ImageConvertMetrics metrics { size, data.data.size(),
                                                                   JpegDecoder::formatName(data.format), false };
        for (const std::shared_ptr<ImageUtils::ImageConvertRule>& rule : options.rules) {
            if (rule && rule->check(metrics) != ImageUtils::ImageConvertRule::NoAction)
                return false;
        }
    }
    return true;
}

bool rulesLeavePngAlone(const ImageData& data, const ImageConvertOptions& options)
{
    if (options.rules.isEmpty())
        return true;
    const QSize header = PngDecoder::headerSize(data.data);
    if (!header.isValid())
        return false;
    // As applyConvertRules decides on a decoded picture, with or without transparency: the rules
    // leave it as it is when they do not shrink it and either change nothing (a size limit on a
    // file already in a format they keep) or take no action that converts or asks.
    for (const bool hasAlpha : { false, true }) {
        const ImageConvertRule::ImageConvertMetrics before { header, data.data.size(), QStringLiteral("PNG"),
                                                             hasAlpha };
        ImageConvertRule::ImageConvertMetrics after = before;
        ImageConvertRule::ConvertAction action = ImageConvertRule::NoAction;
        for (const std::shared_ptr<ImageConvertRule>& rule : options.rules) {
            if (!rule)
                continue;
            const ImageConvertRule::ConvertAction ruleAction = rule->check(after);
            if (data.linked != 0 && ruleAction != ImageConvertRule::Downscale)
                continue;
            action = std::max(action, ruleAction);
        }
        if (after.size != before.size && !after.size.isEmpty())
            return false;
        const bool unchanged = after.fileSize == before.fileSize && after.format == before.format
            && after.hasAlpha == before.hasAlpha;
        if (!unchanged && action > ImageConvertRule::Downscale)
            return false;
    }
    return true;
}

QSize reducedPngSize(const ImageData& data)
{
    return takesRowPng(data) ? PngDecoder::headerSize(data.data) : QSize();
}

QImage decodeReducedPng(ImageData& data, const QSize& size, const DecodeContext& context)
{
    // A header past the bounds, or a picture that alone passes the budget, takes the full
    // decode's way, which refuses it with its error: a picture is shown whole or not at all.
    if (!takesRowPng(data) || ImageSizeBound::checkData(data.data).isSet())
        return QImage();
    const QSize full = PngDecoder::headerSize(data.data);
    if (qint64(full.width()) * full.height() * DecodeBudget::bytesPerPixel > DecodeBudget::shared().capacity())
        return QImage();
    const QSize reduced = size.boundedTo(full).expandedTo(QSize(1, 1));
    // The reduced picture, and what the reader keeps of the file's rows and of two rows of sums:
    // counted as rows of the reduced picture.
    const qint64 rowBytes = 28 * qint64(full.width()) + 96 * qint64(reduced.width() + 1);
    const qint64 extraRows = (rowBytes + 4 * qint64(reduced.width()) - 1) / (4 * qint64(reduced.width()));
    Error refused;
    const DecodeBudget::Reservation reservation = DecodeBudget::shared().reserve(
        reduced.width(), std::min<qint64>(reduced.height() + extraRows, std::numeric_limits<int>::max()), context,
        &refused);
    if (refused.isSet())
        return QImage();
    QImage image = PngDecoder::decodeReduced(data.data, reduced, context);
    if (image.isNull() || !toTargetColorSpace(image, context))
        return QImage();
    data.format = QStringLiteral("PNG");
    data.storedSize = full;
    data.hasAlpha = image.hasAlphaChannel();
    if (!data.size.isValid() || data.size.isEmpty())
        data.size = full;
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    return image;
}

bool decodesDirectly(const ImageData& data)
{
    JpegDecoder::Header header;
    return data.linked == 0 && JpegDecoder::isJpeg(data.data, data.format) && !ImageSizeBound::checkData(data.data).isSet()
        && JpegDecoder::readHeader(data.data, &header) && JpegPicture::keepsColours(header, JpegPicture::Shown::OnCanvas, &libraryColours)
        && (!data.size.isValid() || data.size.isEmpty() || data.size == header.orientedSize());
}

const JpegPicture::ColourManagement& colourManagement()
{
    return libraryColours;
}

Result<EmptyResultType> loadLinkedData(SceneSerializer& serializer, ImageData& data)
{
    const Result<QString> lastLoadPath = serializer.getLastLoadPath();
    if (!lastLoadPath)
        return lastLoadPath.error();
    const Result<QString> lastSavePath = serializer.getLastSavePath();
    if (!lastSavePath)
        return lastSavePath.error();
    const QString searchDir = lastLoadPath.value().isEmpty() ? QString() : QFileInfo(lastLoadPath.value()).absolutePath();
    return data.loadLinkedImage(searchDir, lastSavePath.value());
}

Result<QImage> decodeImage(SceneSerializer& serializer, ImageData& data, ImageConvertOptions options,
                           const DecodeContext& context)
{
    if (data.data.isNull()) {
        const Result<EmptyResultType> loaded = loadLinkedData(serializer, data);
        if (!loaded)
            return loaded.error();
    }
    Result<QImage> result = decodeImageData(data, options, context);
    if (!result) {
        Error error = result.error();
        error.wrap(ErrorCodes::imgdataloaderr, { data.source.isEmpty() ? QStringLiteral("data") : data.source });
        return error;
    }
    return result;
}

} // namespace ImageDecoding
