#include "images/ImageUtils.h"

#include "reading/CancellableBuffer.h"
#include "reading/DrawingPictures.h"
#include "core/ErrorCodes.h"
#include "core/FileUtils.h"
#include "reading/ImageParts.h"
#include "reading/ImageSizeBound.h"
#include "reading/JpegDecoder.h"
#include "core/SaveFile.h"
#include "images/BmpDecoder.h"
#include "images/ConvertibleImage.h"
#include "images/DecoderChoice.h"
#include "images/GifDecoder.h"
#include "images/GifFrameState.h"
#include "images/GrayTgaDecoder.h"
#include "images/IconDecoder.h"
#include "images/ImageData.h"
#include "images/MagickAdapter.h"
#include "images/PngDecoder.h"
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
#include <optional>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

QReadWriteLock targetColorSpaceLock(QReadWriteLock::NonRecursive);
QColorSpace targetColorSpace(QColorSpace::SRgb);
// Defined after targetColorSpace in this unit, so it is initialised from it.
QByteArray targetIccProfile = targetColorSpace.iccProfile();

namespace {

std::atomic<bool> convertColorProfilesFlag { true };

bool listContains(std::initializer_list<const char*> list, const QString& format)
{
    for (const char* entry : list) {
        if (format.compare(QLatin1String(entry), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Document, vector, video and animated formats that are never loaded as images.
bool isRefusedFormat(const QString& format)
{
    return listContains({ "EPI", "EPS", "EPSF", "EPSI", "PS", "AI", "EPDF", "PDF", "PDFA", "WMV", "WEBM", "MOV", "M4V",
                          "M2V", "MP4", "MPG", "MPEG", "MKV", "AVI", "APNG", "3G2", "3GP", "XPS", "PCL", "SVGZ", "SVG",
                          "RSVG", "MSVG" },
                        format);
}

// Formats whose first bytes name them for certain, with the suffixes they are saved under.
struct Signature
{
    const char* format;
    QByteArrayView magic;
    // A second mark 8 bytes in, for container formats; empty when there is none.
    QByteArrayView tag;
    const char* suffixes[4];
};

// True when the file's first bytes are the signature of the very format its suffix names and the
// image library may read that format: the library's look at the header would only say the same.
// Any doubt (another suffix, a foreign signature) leaves the decision to the library.
bool namedBySignature(const QString& path, const QString& suffix)
{
    static const Signature signatures[] = {
        { "JPEG", QByteArrayView("\xFF\xD8\xFF", 3), {}, { "JPG", "JPEG", "JPE", "JFIF" } },
        { "TIFF", QByteArrayView("II*\0", 4), {}, { "TIF", "TIFF" } },
        { "TIFF", QByteArrayView("MM\0*", 4), {}, { "TIF", "TIFF" } },
        { "BMP", QByteArrayView("BM", 2), {}, { "BMP" } },
        { "WEBP", QByteArrayView("RIFF", 4), QByteArrayView("WEBP", 4), { "WEBP" } },
    };
    std::optional<QByteArray> head;
    for (const Signature& signature : signatures) {
        const auto named = std::find_if(std::begin(signature.suffixes), std::end(signature.suffixes), [&](const char* name) {
            return name && suffix.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
        });
        if (named == std::end(signature.suffixes))
            continue;
        if (!head) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                return false;
            head = file.read(16);
        }
        if (head->startsWith(signature.magic) && head->mid(8).startsWith(signature.tag))
            return MagickAdapter::canRead(QLatin1String(signature.format));
    }
    return false;
}

// Whether the file starts with a PNG's signature or an icon's or cursor's header, whatever its
// name, or holds a JPEG under that name (JpegDecoder::isJpeg).
bool hasPngIconOrJpegSignature(const QString& path, const QString& suffix)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(8);
    return PngDecoder::isPng(head) || head.startsWith(QByteArray("\0\0\1\0", 4))
        || head.startsWith(QByteArray("\0\0\2\0", 4)) || JpegDecoder::isJpeg(head, suffix);
}

// Whether the file starts with a bitmap header that the decode reads itself, whatever its name.
bool hasBitmapHeader(const QString& path)
{
    QFile file(path);
    // The longest header the decoder takes, with the file header before it.
    return file.open(QIODevice::ReadOnly) && BmpDecoder::takes(file.read(14 + 4096));
}

// Whether the file starts as one that a decoder of the program's own or a format's library reads,
// not the image library.
bool readByOwnDecoder(const QString& path)
{
    QFile file(path);
    // Enough for the boxes that tell a HEIF file's kind.
    return file.open(QIODevice::ReadOnly) && DecoderChoice::readsItself(file.read(4096));
}

// Pictures larger than the image library's resource limits (the system's policy caps them,
// whatever the program asks) are written by Qt's own writer for the format, which streams the rows
// of the picture as it is; the library would copy it into a pixel cache of twice its size first.
const Error::Code imgsidetoolargeerr = Error::_registerErrorMessage(
    "imgsidetoolargeerr", TrString("ErrorMessage", "%0 files hold at most %1 pixels a side."));
const Error::Code imgpastlimitserr = Error::_registerErrorMessage(
    "imgpastlimitserr",
    TrString("ErrorMessage", "An image of %0 x %1 pixels is past the image library's limits for %2 files."));

// The longest side each format's own encoder takes, whoever drives it.
int maximumSide(const QString& format)
{
    if (listContains({ "JPEG", "JPG", "JPE", "PJPEG" }, format))
        return 65500;
    if (listContains({ "WEBP" }, format))
        return 16383;
    if (listContains({ "GIF", "GIF87" }, format))
        return 65535;
    if (listContains({ "ICO", "ICON", "CUR" }, format))
        return 256;
    return std::numeric_limits<int>::max();
}

Result<QByteArray> encodeWithQt(const QImage& image, const QByteArray& format, const ImageUtils::EncodeProgress& progress,
                                int quality)
{
    // Qt's writers report no progress: the start and the end are what a cancel can act on.
    const int total = std::max(1, image.height());
    if (progress && !progress(0, total))
        return Error(Error::Cancelled, ErrorCodes::imgdataerr);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (quality >= 0)
        writer.setQuality(quality);
    else if (format == "jpeg" || format == "jpg")
        writer.setQuality(92); // the image library's own default for a picture without one
    if (!writer.write(image))
        return Error(ErrorCodes::imgdataerr, { writer.errorString() });
    buffer.close();
    if (progress && !progress(total, total))
        return Error(Error::Cancelled, ErrorCodes::imgdataerr);
    return bytes;
}

// The library's encode where the picture is within its limits, else Qt's writer for the format;
// one the library failed on for want of room is written by Qt's writer too, when there is one.
Result<QByteArray> encodeWithin(const QImage& image, const QString& format, const ImageUtils::EncodeProgress& progress,
                                int quality)
{
    const Error refusal = ImageUtils::checkEncodable(image.size(), format);
    if (refusal.isSet())
        return refusal;
    const QByteArray qtFormat = ImageUtils::qtWriterFormat(format);
    if (!qtFormat.isEmpty() && !MagickAdapter::withinPixelLimits(image.size()))
        return encodeWithQt(image, qtFormat, progress, quality);
    Result<QByteArray> encoded = MagickAdapter::encode(image, format, progress, quality);
    if (!encoded && !encoded.error().isCancelled() && !qtFormat.isEmpty()) {
        qDebug().noquote() << "The image library could not write the image, Qt's writer does:"
                           << encoded.error().toUntranslatedString();
        return encodeWithQt(image, qtFormat, progress, quality);
    }
    return encoded;
}

inline QRgb grayPixel(QRgb pixel)
{
    const uint gray = (11 * qRed(pixel) + 16 * qGreen(pixel) + 5 * qBlue(pixel)) / 32;
    return (pixel & 0xff000000u) | (gray << 16) | (gray << 8) | gray;
}

} // namespace

namespace ImageUtils {

void setTargetColorSpace(const QColorSpace& colorSpace)
{
    QWriteLocker locker(&targetColorSpaceLock);
    ::targetIccProfile = colorSpace.iccProfile();
    ::targetColorSpace = colorSpace;
}

QColorSpace targetColorSpace()
{
    return ::targetColorSpace;
}

void setConvertColorProfiles(bool convert)
{
    convertColorProfilesFlag.store(convert);
}

bool convertColorProfiles()
{
    return convertColorProfilesFlag.load();
}

bool isQtFormat(const QString& format)
{
    return listContains({ "SVG", "SVGZ", "PNG" }, format);
}

bool isConvertTarget(const QString& format)
{
    return listContains({ "JPG", "JPEG", "PNG" }, format);
}

bool formatsEqual(const QString& a, const QString& b)
{
    if (a.compare(b, Qt::CaseInsensitive) == 0)
        return true;
    return listContains({ "JPG", "JPEG" }, a) && listContains({ "JPG", "JPEG" }, b);
}

QString formatDisplayName(const QString& format)
{
    return listContains({ "JPG", "JPEG" }, format) ? QStringLiteral("JPG") : format.toUpper();
}

QString splitCamelCase(const QString& text)
{
    static const QRegularExpression splitter(
        QStringLiteral("[\\s]|(?<![0-9]|[A-Z])(?=[0-9]|[A-Z])|(?<=[0-9]|[A-Z])(?=[0-9]|[A-Z][a-z])"));
    QStringList words = text.split(splitter, Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < words.size(); ++i) {
        QString& word = words[i];
        word[0] = i == 0 ? word.at(0).toUpper() : word.at(0).toLower();
    }
    return words.join(QLatin1Char(' '));
}

bool isFullyOpaque(const QImage& image)
{
    if (!image.hasAlphaChannel())
        return true;
    if (image.format() != QImage::Format_ARGB32_Premultiplied && image.format() != QImage::Format_ARGB32)
        return false;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        if (!std::all_of(line, line + image.width(), [](QRgb pixel) { return qAlpha(pixel) == 255; }))
            return false;
    }
    return true;
}

Result<QByteArray> encodeImage(const QImage& image, const QString& format, const EncodeProgress& progress, int quality)
{
    Result<QByteArray> encoded = encodeWithin(image, format, progress, quality);
    if (!encoded && !encoded.error().isCancelled()) {
        Error error = encoded.error();
        qDebug().noquote() << error.toUntranslatedString();
        error.wrap(ErrorCodes::imgwriteerr, { format });
        return error;
    }
    return encoded;
}

Result<EmptyResultType> writeImageFile(const QImage& image, const QString& path, const EncodeProgress& progress,
                                       int quality)
{
    // Encoded in memory and saved in one step, so that a cancelled or failed encode leaves no
    // file behind and an existing file keeps its content.
    const QString absolutePath = QFileInfo(path).absoluteFilePath();
    QString format = MagickAdapter::formatForPath(absolutePath);
    if (format.isEmpty())
        format = QFileInfo(path).suffix();
    Result<QByteArray> encoded = encodeWithin(image, format, progress, quality);
    Error error = encoded.error();
    bool fileFailed = false;
    if (encoded) {
        SaveFile file(absolutePath);
        // An exported file can be written again from the scene; waiting for the disk after each of
        // hundreds of them made an export many times slower than the copy itself.
        file.setDurable(false);
        // The name comes from the scene: a link planted under it is replaced, never written through.
        file.setReplacesLinks(true);
        if (!file.open(QIODevice::WriteOnly) || file.write(encoded.value()) != encoded.value().size() || !file.commit()) {
            fileFailed = true;
            error = fileError(file, absolutePath);
            if (!error.isSet())
                error = Error(ErrorCodes::filerr, QList<QVariant> { file.errorString(), absolutePath });
        }
    }
    if (error.isSet() && !error.isCancelled()) {
        qDebug().noquote() << error.toUntranslatedString();
        // A target that could not be opened or written is one the caller may try under another
        // name; an image that could not be encoded is not.
        Error saveError(fileFailed ? int(Error::Recoverable) : error.kind(), ErrorCodes::imgsaveerr,
                        QList<QVariant> { path });
        saveError.addDetail(error);
        error = saveError;
    }
    if (error.isSet())
        return error;
    return EmptyResultType();
}

QByteArray qtWriterFormat(const QString& format)
{
    // The library's names for these differ from the suffixes Qt's writers are registered under.
    QByteArray name = format.toLower().toLatin1();
    if (name == "jpe" || name == "pjpeg")
        name = "jpeg";
    else if (name == "tif")
        name = "tiff";
    return QImageWriter::supportedImageFormats().contains(name) ? name : QByteArray();
}

Error checkEncodable(const QSize& size, const QString& format)
{
    const int side = maximumSide(format);
    if (size.width() > side || size.height() > side)
        return Error(imgsidetoolargeerr, { format.toUpper(), side });
    if (size.isEmpty() || !qtWriterFormat(format).isEmpty() || MagickAdapter::withinPixelLimits(size))
        return Error();
    return Error(imgpastlimitserr, { size.width(), size.height(), format.toUpper() });
}

Result<EmptyResultType> checkImageFile(const QString& path, const QString& format)
{
    if (isQtFormat(format))
        return EmptyResultType();
    if (format.compare(QLatin1String("GIF"), Qt::CaseInsensitive) == 0) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly) && GifDecoder::isGif(&file))
            return EmptyResultType();
    }
    Error error;
    if (isRefusedFormat(format))
        error = Error(ErrorCodes::imgloadunsupportederr, { format });
    // A PNG, an icon (which may hold PNGs), a bitmap, a JPEG or a picture of our own decoders under
    // any name is the decode's to read: the library's look at a PNG's header would unpack all its
    // text chunks first, which the decode leaves out, and the library never reads a JPEG.
    else if (!hasPngIconOrJpegSignature(path, format) && !namedBySignature(path, format) && !hasBitmapHeader(path)
             && !readByOwnDecoder(path))
        error = MagickAdapter::ping(QFileInfo(path).absoluteFilePath());
    if (error.isSet()) {
        error.wrap(ErrorCodes::imgdataloaderr, { path });
        return error;
    }
    return EmptyResultType();
}

QString nameFromSource(const QString& source)
{
    const QString decoded = QUrl::fromPercentEncoding(source.toUtf8());
    const QString last = decoded.split(QLatin1Char('/'), Qt::KeepEmptyParts).last();
    QStringList parts = last.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    QString name = last;
    if (parts.size() >= 2) {
        parts.removeLast();
        name = parts.join(QLatin1Char('.'));
    }
    const QUrl url(source);
    if (url.isValid() && url.scheme().startsWith(QLatin1String("http"))
        && (name.contains(QLatin1Char('?')) || name.contains(QLatin1Char('&'))))
        return QString();
    return name;
}

void grayscalePixels(const QRgb* src, QRgb* dst, qsizetype count, bool allowVector)
{
    qsizetype i = 0;
#if defined(__SSE2__)
    // Vector lanes read ahead of what they write: only exact aliasing or disjoint buffers are safe.
    const bool overlapping = src != dst && src < dst + count && dst < src + count;
    if (allowVector && !overlapping) {
        const __m128i byteMask = _mm_set1_epi32(0xff);
        const __m128i alphaMask = _mm_set1_epi32(int(0xff000000u));
        auto grayOf = [&](__m128i p) {
            const __m128i b = _mm_and_si128(p, byteMask);
            const __m128i g = _mm_and_si128(_mm_srli_epi32(p, 8), byteMask);
            const __m128i r = _mm_and_si128(_mm_srli_epi32(p, 16), byteMask);
            // 11 r + 16 g + 5 b with shifts and adds: SSE2 has no 32-bit multiply.
            __m128i sum = _mm_add_epi32(_mm_add_epi32(_mm_slli_epi32(r, 3), _mm_slli_epi32(r, 1)), r);
            sum = _mm_add_epi32(sum, _mm_slli_epi32(g, 4));
            sum = _mm_add_epi32(sum, _mm_add_epi32(_mm_slli_epi32(b, 2), b));
            const __m128i gray = _mm_srli_epi32(sum, 5);
            const __m128i rgb = _mm_or_si128(_mm_or_si128(gray, _mm_slli_epi32(gray, 8)), _mm_slli_epi32(gray, 16));
            return _mm_or_si128(_mm_and_si128(p, alphaMask), rgb);
        };
        for (; i + 8 <= count; i += 8) {
            const __m128i p0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
            const __m128i p1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i + 4));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), grayOf(p0));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i + 4), grayOf(p1));
        }
    }
#else
    Q_UNUSED(allowVector);
#endif
    for (; i < count; ++i)
        dst[i] = grayPixel(src[i]);
}

QImage quarteredByMeans(const QImage& image, const DecodeContext& context, bool allowVector)
{
    QImage out(image.width() / 4, image.height() / 4, image.format());
    if (out.isNull())
        return out;
    const int width = out.width();
    const int band = ImageParts::bandRows(image.width());
    for (int y = 0; y < out.height(); ++y) {
        if (y % band == 0 && context.cancelled())
            return QImage();
        const uchar* rows[4];
        for (int i = 0; i < 4; ++i)
            rows[i] = image.constScanLine(4 * y + i);
        uchar* line = out.scanLine(y);
        int x = 0;
#ifdef __SSE2__
        if (allowVector) {
            const __m128i zero = _mm_setzero_si128();
            const __m128i half = _mm_set1_epi16(8);
            // The channel sums of one square (four pixels of four rows), in the low four 16-bit
            // lanes: at most 16 x 255, so no lane overflows.
            const auto squareSums = [&](int offset) {
                __m128i left = zero;
                __m128i right = zero;
                for (const uchar* row : rows) {
                    const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + offset));
                    left = _mm_add_epi16(left, _mm_unpacklo_epi8(pixels, zero));
                    right = _mm_add_epi16(right, _mm_unpackhi_epi8(pixels, zero));
                }
                const __m128i columns = _mm_add_epi16(left, right);
                return _mm_add_epi16(columns, _mm_srli_si128(columns, 8));
            };
            for (; x + 2 <= width; x += 2) {
                const int offset = 16 * x;
                const __m128i sums = _mm_unpacklo_epi64(squareSums(offset), squareSums(offset + 16));
                const __m128i means = _mm_srli_epi16(_mm_add_epi16(sums, half), 4);
                _mm_storel_epi64(reinterpret_cast<__m128i*>(line + 4 * x), _mm_packus_epi16(means, means));
            }
        }
#else
        Q_UNUSED(allowVector);
#endif
        for (; x < width; ++x) {
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (const uchar* row : rows) {
                    for (int i = 0; i < 4; ++i)
                        sum += row[16 * x + 4 * i + c];
                }
                line[4 * x + c] = uchar((sum + 8) >> 4);
            }
        }
    }
    return out;
}

void toGrayscale(const QImage& src, QImage& dst, QRect rect)
{
    if (src.isNull() || dst.isNull() || src.depth() != 32 || dst.depth() != 32)
        return;
    const QRect whole = src.rect();
    if (rect.isNull())
        rect = whole;
    const bool sameImage = src.constBits() == dst.constBits();
    if (src.size() == dst.size() && rect == whole && src.bytesPerLine() == dst.bytesPerLine()) {
        const QRgb* from = reinterpret_cast<const QRgb*>(src.constBits());
        // Writing may detach dst; read from src after that, which stays valid either way.
        QRgb* to = reinterpret_cast<QRgb*>(dst.bits());
        if (sameImage)
            from = to;
        grayscalePixels(from, to, qsizetype(src.bytesPerLine() / 4) * src.height());
        return;
    }
    const QRect source = rect.intersected(whole);
    const QPoint offset = sameImage ? QPoint(0, 0) : -rect.topLeft();
    const QRect target = source.translated(offset).intersected(dst.rect());
    for (int y = target.top(); y <= target.bottom(); ++y) {
        const QRgb* from = reinterpret_cast<const QRgb*>(src.constScanLine(y - offset.y()));
        QRgb* to = reinterpret_cast<QRgb*>(dst.scanLine(y));
        if (sameImage)
            from = to;
        for (int x = target.left(); x <= target.right(); ++x)
            to[x] = grayPixel(from[x - offset.x()]);
    }
}

} // namespace ImageUtils
