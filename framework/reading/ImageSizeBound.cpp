#include "reading/ImageSizeBound.h"

#include "reading/CancellableBuffer.h"
#include "reading/DrawingPictures.h"
#include "core/ErrorCodes.h"
#include "reading/JpegDecoder.h"
#include "reading/JpegPicture.h"
#include "reading/JpegScans.h"
#include "reading/TiffHeader.h"

#include <QBuffer>
#include <QByteArrayList>
#include <QImageReader>
#include <QList>
#include <QSet>
#include <QtEndian>

#include <zlib.h>

#include <algorithm>
#include <cstring>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

namespace {

const QByteArray pngSignature("\x89PNG\r\n\x1a\n", 8);

qint64 physicalMemory()
{
#if defined(Q_OS_UNIX) && defined(_SC_PHYS_PAGES) && defined(_SC_PAGESIZE)
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0 && qint64(pages) <= std::numeric_limits<qint64>::max() / qint64(pageSize))
        return qint64(pages) * qint64(pageSize);
#endif
    return -1;
}

// Formats whose header Qt reads on its own, with no state shared with the image library. Qt's
// TIFF reader goes through the same libtiff as the library, whose error handlers are global and
// expect the library's own read to be running; the library sizes such formats itself.
bool isProbedFormat(const QByteArray& format)
{
    static const QByteArrayList probed { "png", "jpeg", "jpg", "gif", "bmp", "webp", "ppm", "pgm", "pbm", "svg", "svgz",
                                         "xpm", "xbm" };
    return probed.contains(format.toLower());
}

bool isQtJpeg(const QByteArray& format)
{
    const QByteArray lower = format.toLower();
    return lower == "jpeg" || lower == "jpg";
}

bool isVectorFormat(const QByteArray& format)
{
    const QByteArray lower = format.toLower();
    return lower == "svg" || lower == "svgz";
}

// The sides reserved for a picture of this size and those a drawing carries, which Qt's drawing
// reader keeps decoded beside its own pixels while it draws: counted as rows of its width.
QSize withCarried(const QSize& size, qint64 carriedPixels)
{
    if (carriedPixels <= 0 || size.isEmpty())
        return size;
    const qint64 rows = (carriedPixels + size.width() - 1) / size.width();
    return QSize(size.width(), int(std::min<qint64>(size.height() + rows, std::numeric_limits<int>::max())));
}

bool isPngText(const char* type)
{
    return std::memcmp(type, "tEXt", 4) == 0 || std::memcmp(type, "zTXt", 4) == 0 || std::memcmp(type, "iTXt", 4) == 0;
}

} // namespace

qint64 ImageSizeBound::physicalMemoryBytes()
{
    static const qint64 bytes = physicalMemory();
    return bytes;
}

qint64 ImageSizeBound::maxPixelsForMemory(qint64 physicalMemoryBytes)
{
    if (physicalMemoryBytes <= 0)
        return pixelCeiling;
    return std::min(pixelCeiling, physicalMemoryBytes / 2 / 4);
}

qint64 ImageSizeBound::maxPixels()
{
    static const qint64 bound = maxPixelsForMemory(physicalMemory());
    return bound;
}

Error ImageSizeBound::checkSize(const QSize& size, qint64 limit)
{
    return checkSize(qint64(size.width()), qint64(size.height()), limit);
}

Error ImageSizeBound::checkSize(qint64 width, qint64 height, qint64 limit)
{
    if (width <= 0 || height <= 0)
        return Error();
    // Divided rather than multiplied: a header may claim sides whose product overflows.
    if (width > limit || height > limit / width)
        return Error(ErrorCodes::imgtoolargeerr, { width, height });
    return Error();
}

Error ImageSizeBound::checkPngChunks(const QByteArray& data)
{
    if (!data.startsWith(pngSignature))
        return Error();
    qint64 position = pngSignature.size();
    const qint64 total = data.size();
    // A file cut inside a chunk header is left to the decoder, which reports it as cut.
    while (total - position >= 8) {
        const quint32 length = qFromBigEndian<quint32>(data.constData() + position);
        const qint64 remaining = total - position - 12;
        if (qint64(length) > remaining || length > 0x7fffffffu)
            return Error(ErrorCodes::imgdataerr, { QStringLiteral("Damaged PNG data: a chunk claims more bytes than follow it.") });
        const QByteArray type = data.mid(position + 4, 4);
        position += 12 + qint64(length);
        if (type == "IEND")
            break;
    }
    return Error();
}

Error ImageSizeBound::checkJpegScans(const QByteArray& data)
{
    if (JpegScans::count(data, maxJpegScans) <= maxJpegScans)
        return Error();
    return Error(ErrorCodes::imgdataerr, { QStringLiteral("The JPEG image comes in more than %1 scans.").arg(maxJpegScans) });
}

QSize ImageSizeBound::pngHeaderSize(const QByteArray& data)
{
    // The signature, then the header chunk: its length (13), its type, the width and the height.
    if (!data.startsWith(pngSignature) || data.size() < 24 || data.mid(8, 8) != QByteArray("\0\0\0\x0dIHDR", 8))
        return QSize();
    const quint32 width = qFromBigEndian<quint32>(data.constData() + 16);
    const quint32 height = qFromBigEndian<quint32>(data.constData() + 20);
    // Sides of zero or past 31 bits are no picture's.
    if (width == 0 || height == 0 || width > 0x7fffffffu || height > 0x7fffffffu)
        return QSize();
    return QSize(int(width), int(height));
}

// Named, not anonymous: the library compiles its sources in batches, whose anonymous namespaces
// would meet.
namespace imageSizeBounding {

// The type a text chunk inside a container is given: ancillary, private and unknown to every
// decoder, which skips it unread.
const char hiddenTextType[] = "skIp";

// The text chunks of the chunk stream at [start, end) of the bytes, up to its end chunk, turned
// in place into chunks of hiddenTextType, with their checksums made anew: each keeps its length,
// so that nothing around it moves. The bytes are copied once, when the first is found. Given the
// chunks walked before, the walk ends at the first of them: from there on, a walk that reached as
// far has seen to the rest.
void hideText(QByteArray& bytes, qint64 start, qint64 end, const char* endType, QSet<qint64>* walked = nullptr)
{
    end = std::min<qint64>(end, bytes.size());
    qint64 position = start;
    while (end - position >= 12) {
        if (walked) {
            if (walked->contains(position))
                break;
            walked->insert(position);
        }
        const quint32 length = qFromBigEndian<quint32>(bytes.constData() + position);
        if (qint64(length) > end - position - 12)
            break;
        const char* type = bytes.constData() + position + 4;
        if (isPngText(type)) {
            char* chunk = bytes.data() + position;
            std::memcpy(chunk + 4, hiddenTextType, 4);
            const uLong crc = ::crc32(::crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(chunk + 4), uInt(length) + 4);
            qToBigEndian<quint32>(quint32(crc), chunk + 8 + length);
        } else if (std::memcmp(type, endType, 4) == 0) {
            break;
        }
        position += 12 + qint64(length);
    }
}

// The PNG images an icon or cursor file holds, each at the offset and of the size its directory
// entry gives.
void hideIconText(QByteArray& bytes)
{
    const qint64 count = qFromLittleEndian<quint16>(bytes.constData() + 4);
    if (6 + 16 * count > bytes.size())
        return;
    // Entries may point into the same chunks, tens of thousands of them: those that reach furthest
    // are walked first, so that each chunk is walked once, whatever the directory claims.
    QList<std::pair<qint64, qint64>> images;
    for (qint64 i = 0; i < count; ++i) {
        const char* entry = bytes.constData() + 6 + 16 * i;
        const qint64 size = qFromLittleEndian<quint32>(entry + 8);
        const qint64 offset = qFromLittleEndian<quint32>(entry + 12);
        if (offset + size <= bytes.size() && bytes.mid(offset, pngSignature.size()) == pngSignature)
            images.append({ offset + pngSignature.size(), offset + size });
    }
    std::stable_sort(images.begin(), images.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    QSet<qint64> walked;
    for (const auto& [start, end] : images)
        hideText(bytes, start, end, "IEND", &walked);
}

// The PNG images of an Apple icon file: elements of a type and a length, the eight bytes of
// both counted in.
void hideAppleIconText(QByteArray& bytes)
{
    const qint64 total = std::min<qint64>(qFromBigEndian<quint32>(bytes.constData() + 4), bytes.size());
    qint64 position = 8;
    while (total - position >= 8) {
        const qint64 length = qFromBigEndian<quint32>(bytes.constData() + position + 4);
        if (length < 8 || length > total - position)
            break;
        if (bytes.mid(position + 8, pngSignature.size()) == pngSignature)
            hideText(bytes, position + 8 + pngSignature.size(), position + length, "IEND");
        position += length;
    }
}

} // namespace imageSizeBounding

QByteArray ImageSizeBound::withoutPngText(const QByteArray& data)
{
    // Containers of PNG chunks or images: their text is hidden where it lies, as removing it would
    // move what their directories point at.
    QByteArray hidden = data;
    if (data.startsWith(QByteArray("\x8aMNG\r\n\x1a\n", 8)))
        imageSizeBounding::hideText(hidden, 8, data.size(), "MEND");
    else if (data.startsWith(QByteArray("\x8bJNG\r\n\x1a\n", 8)))
        imageSizeBounding::hideText(hidden, 8, data.size(), "IEND");
    else if (data.size() >= 6 && (data.startsWith(QByteArray("\0\0\1\0", 4)) || data.startsWith(QByteArray("\0\0\2\0", 4))))
        imageSizeBounding::hideIconText(hidden);
    else if (data.size() >= 8 && data.startsWith("icns"))
        imageSizeBounding::hideAppleIconText(hidden);
    if (!data.startsWith(pngSignature))
        return hidden;
    // Walks the chunks, calling chunk (position, end, whether it is text) on each whole one; a
    // chunk that claims more than follows is the decoder's to report, and ends the walk.
    const auto walk = [&data](auto chunk) {
        const qint64 total = data.size();
        qint64 position = pngSignature.size();
        while (total - position >= 12) {
            const quint32 length = qFromBigEndian<quint32>(data.constData() + position);
            if (qint64(length) > total - position - 12)
                break;
            const char* type = data.constData() + position + 4;
            const qint64 end = position + 12 + qint64(length);
            chunk(position, end, isPngText(type));
            position = end;
            if (std::memcmp(type, "IEND", 4) == 0)
                break;
        }
    };
    qint64 textBytes = 0;
    walk([&textBytes](qint64 position, qint64 end, bool text) {
        if (text)
            textBytes += end - position;
    });
    if (textBytes == 0)
        return data;
    QByteArray kept;
    kept.reserve(data.size() - textBytes);
    qint64 copiedUpTo = 0;
    walk([&](qint64 position, qint64 end, bool text) {
        if (!text)
            return;
        kept.append(data.constData() + copiedUpTo, position - copiedUpTo);
        copiedUpTo = end;
    });
    kept.append(data.constData() + copiedUpTo, data.size() - copiedUpTo);
    return kept;
}

// Named, not anonymous: the library compiles its sources in batches, whose anonymous namespaces
// would meet.
namespace imageSizeBounding {

// A JPEG decoded as every JPEG that is shown is (JpegPicture), turned and in the colours of a
// note or a drawing; a larger one at the smallest of libjpeg's reduced sizes that covers the size
// it fits into, then scaled down into it.
QImage readJpeg(const QByteArray& data, const DecodeContext& context, Error* error, const QSize& fitInto)
{
    const auto fail = [error](const Error& refusal) {
        if (error)
            *error = refusal;
        return QImage();
    };
    Error refused = ImageSizeBound::checkJpegScans(data);
    JpegDecoder::Header header;
    if (!refused.isSet() && !JpegDecoder::readHeader(data, &header))
        refused = Error(ErrorCodes::imgdataerr, { QStringLiteral("The image's size cannot be read from its header.") });
    if (!refused.isSet())
        refused = ImageSizeBound::checkSize(header.size);
    if (refused.isSet())
        return fail(refused);
    const QSize shown = header.orientedSize();
    QSize fitted;
    if (fitInto.isValid() && (shown.width() > fitInto.width() || shown.height() > fitInto.height()))
        fitted = shown.scaled(fitInto, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    // A progressive file's coefficients, which libjpeg keeps whole, take about what the full
    // picture's pixels would.
    const QSize stored = shown == header.size ? fitted : fitted.transposed();
    const QSize reserved = fitted.isEmpty() || header.progressive ? header.size : JpegDecoder::reducedSize(header.size, stored);
    const DecodeBudget::Reservation reservation = DecodeBudget::shared().reserve(reserved, context, &refused);
    if (refused.isSet())
        return fail(refused);
    const Result<QImage> decoded = JpegPicture::decode(data, JpegPicture::Shown::InDocument,
                                                       JpegPicture::colourManagement(), context, fitted);
    if (!decoded)
        return fail(decoded.error());
    QImage image = decoded.value();
    if (!fitted.isEmpty() && image.size() != fitted)
        image = image.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

} // namespace imageSizeBounding

Error ImageSizeBound::prepare(QImageReader& reader, const QByteArray& data, DecodeBudget::Reservation* reservation,
                              const DecodeContext* context, QSize* checkedSize, qint64* carriedPixels)
{
    Error error = checkPngChunks(data);
    if (!error.isSet())
        error = checkJpegScans(data);
    if (error.isSet())
        return error;
    QByteArray detected;
    if (QIODevice* device = reader.device())
        detected = QImageReader::imageFormat(device);
    const bool vector = isVectorFormat(detected) || (detected.isEmpty() && isVectorFormat(reader.format()));
    // A TIFF's size is read from its first directory here: both of its readers decode as soon as
    // they have opened it.
    const bool tiff = TiffHeader::isTiff(data);
    if (!vector && !tiff && !isProbedFormat(detected))
        return Error();
    // Qt's drawing reader decodes the pictures a drawing carries as it reads its size.
    qint64 carried = 0;
    if (vector) {
        error = DrawingPictures::check(data, &carried);
        if (error.isSet())
            return error;
    }
    // Qt's PNG reader unpacks every text chunk before it tells the size, and its JPEG reader joins
    // every comment segment to those before it, minutes for a megabyte of empty ones.
    // Qt's JPEG reader takes any bytes that begin as a JPEG's do, and after a header it could not
    // read reports a pixel format it never set: its header is read by libjpeg here, with the
    // orientation the picture is shown turned by.
    QSize size;
    JpegDecoder::Header jpegHeader;
    if (data.startsWith(pngSignature))
        size = pngHeaderSize(data);
    else if (tiff)
        size = TiffHeader::read(data).value_or(TiffHeader()).size();
    else if (JpegDecoder::isJpeg(data) || isQtJpeg(detected))
        size = JpegDecoder::readHeader(data, &jpegHeader) ? jpegHeader.orientedSize() : QSize();
    else
        size = reader.size();
    if (vector) {
        if (size.isValid() && std::max(size.width(), size.height()) > maxVectorSide) {
            size = size.scaled(maxVectorSide, maxVectorSide, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
            reader.setScaledSize(size);
        }
    }
    if (!size.isValid())
        return Error();
    if (checkedSize)
        *checkedSize = size;
    if (carriedPixels)
        *carriedPixels = carried;
    const QSize held = withCarried(size, carried);
    if (!reservation)
        return checkSize(held);
    *reservation = DecodeBudget::shared().reserve(held, *context, &error);
    return error;
}

Error ImageSizeBound::prepareReader(QImageReader& reader, const QByteArray& data, QSize* checkedSize,
                                    qint64* carriedPixels)
{
    return prepare(reader, data, nullptr, nullptr, checkedSize, carriedPixels);
}

Error ImageSizeBound::checkData(const QByteArray& data, QSize* checkedSize)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return prepare(reader, data, nullptr, nullptr, checkedSize, nullptr);
}

Error ImageSizeBound::checkData(const QByteArray& data, DecodeBudget::Reservation& reservation,
                                const DecodeContext& context, QSize* checkedSize)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return prepare(reader, data, &reservation, &context, checkedSize, nullptr);
}

qint64 ImageSizeBound::readerPixelBytes(QImageReader& reader, bool convertedAfter)
{
    // What a reader tells of its pixels is asked only once its header was read: after a header it
    // could not read, Qt's JPEG reader reports a format it never set.
    if (!reader.size().isValid())
        return DecodeBudget::bytesPerPixel;
    const QImage::Format format = reader.imageFormat();
    if (format <= QImage::Format_Invalid || format >= QImage::NImageFormats)
        return DecodeBudget::bytesPerPixel;
    const qint64 depth = QImage::toPixelFormat(format).bitsPerPixel();
    const bool wide = depth != 32;
    return std::max<qint64>(DecodeBudget::bytesPerPixel,
                            (depth + 7) / 8 + (wide && convertedAfter ? DecodeBudget::bytesPerPixel : 0));
}

QImage ImageSizeBound::read(const QByteArray& bytes, const DecodeContext& context, Error* error, const QSize& fitInto)
{
    // Before any of Qt's readers sees the bytes: a PNG reader would allocate what a chunk claims.
    Error refused = checkPngChunks(bytes);
    if (refused.isSet()) {
        if (error)
            *error = refused;
        return QImage();
    }
    // Whatever Qt's readers would take for a JPEG is read by libjpeg, under the scan bound.
    if (JpegDecoder::isJpeg(bytes) || bytes.startsWith("\xFF\xD8"))
        return imageSizeBounding::readJpeg(bytes, context, error, fitInto);
    // Qt's drawing reader decodes the pictures a drawing carries as it reads the drawing's size.
    const QByteArray data = DrawingPictures::isDrawing(bytes) ? DrawingPictures::bounded(bytes, context, &refused)
                                                              : withoutPngText(bytes);
    if (refused.isSet()) {
        if (error)
            *error = refused;
        return QImage();
    }
    QByteArray readable = data;
    CancellableBuffer buffer(&readable, context);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QSize size;
    qint64 carried = 0;
    refused = prepareReader(reader, data, &size, &carried);
    if (!refused.isSet() && !size.isValid()) {
        // A format the probe leaves alone is sized by the reader that decodes it below; one whose
        // header tells no size is not decoded, since nothing could be reserved for it.
        size = reader.size();
        refused = size.isValid() ? checkSize(size)
                                 : Error(ErrorCodes::imgdataerr, { QStringLiteral("The image's size cannot be read from its header.") });
    }
    QSize reserved = size;
    bool scaleAfter = false;
    if (!refused.isSet() && fitInto.isValid() && size.isValid()
        && (size.width() > fitInto.width() || size.height() > fitInto.height())) {
        const QSize fitted = size.scaled(fitInto, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
        // Only JPEG and drawings are decoded at a smaller size; other readers that take one
        // (PNG among them) decode all pixels first and scale them at four bytes a pixel.
        const QByteArray format = reader.format().toLower();
        if (format == "jpeg" || format == "jpg" || isVectorFormat(format)) {
            reader.setScaledSize(fitted);
            reserved = fitted;
        } else {
            scaleAfter = true;
        }
    }
    DecodeBudget::Reservation reservation;
    if (!refused.isSet()) {
        // A picture decoded at its size is held in the reader's own form, as wide as that is.
        const qint64 pixelBytes = reserved == size ? readerPixelBytes(reader, false) : DecodeBudget::bytesPerPixel;
        // A drawing's carried pictures are plain four-byte pixels, and so is a drawing's own form.
        const QSize held = withCarried(reserved, carried);
        reservation = DecodeBudget::shared().reserve(held.width(), held.height(), context, &refused, pixelBytes);
    }
    if (refused.isSet()) {
        if (error)
            *error = refused;
        return QImage();
    }
    QImage image;
    if (!reader.read(&image)) {
        if (error) {
            *error = context.cancelled() ? Error(Error::Cancelled, Error::Code())
                                         : Error(ErrorCodes::imgdataerr, { reader.errorString() });
        }
        // A reader may have allocated the picture before it failed, its pixels never written.
        return QImage();
    }
    if (scaleAfter || (fitInto.isValid() && (image.width() > fitInto.width() || image.height() > fitInto.height()))) {
        const QSize fitted = image.size().scaled(fitInto, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
        // Smooth scaling works on 32-bit pixels and would first convert the whole picture, four
        // bytes a pixel whatever the file's depth; sampled down to twice the size first, only
        // the small picture is converted.
        if (image.width() > 2 * fitted.width() && image.height() > 2 * fitted.height())
            image = image.scaled(fitted * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        image = image.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return image;
}
