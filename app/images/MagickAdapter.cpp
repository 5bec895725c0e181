#include "images/MagickAdapter.h"

#include "core/ErrorCodes.h"
#include "core/ImageSizeBound.h"
#include "images/ConvertibleImage.h"
#include "images/ImageData.h"

#include <QDebug>
#include <QFile>
#include <QRegularExpression>

#include <Magick++.h>

#include <memory>
#include <vector>

#if defined(Q_OS_LINUX)
#include <sys/mman.h>
#endif

namespace {

using ExceptionInfoPtr = std::unique_ptr<MagickCore::ExceptionInfo, decltype(&MagickCore::DestroyExceptionInfo)>;
using ImageInfoPtr = std::unique_ptr<MagickCore::ImageInfo, decltype(&MagickCore::DestroyImageInfo)>;

ExceptionInfoPtr newExceptionInfo()
{
    return ExceptionInfoPtr(MagickCore::AcquireExceptionInfo(), &MagickCore::DestroyExceptionInfo);
}

// Raises what the library recorded, warnings included. Magick++ destroys the record when it
// throws, so ownership passes to it.
void raise(ExceptionInfoPtr& exception)
{
    if (exception->severity == MagickCore::UndefinedException)
        return;
    MagickCore::ExceptionInfo* raw = exception.release();
    Magick::throwException(raw, false);
    MagickCore::DestroyExceptionInfo(raw);
}

ImageInfoPtr newImageInfo()
{
    return ImageInfoPtr(MagickCore::AcquireImageInfo(), &MagickCore::DestroyImageInfo);
}

QString exceptionText(const Magick::Exception& exception)
{
    return QString::fromLocal8Bit(exception.what());
}

QString libraryErrorMessage(const Magick::Exception& exception)
{
    // The library words its policy refusals in its own locale; the class says it for sure.
    if (dynamic_cast<const Magick::ErrorPolicy*>(&exception) || dynamic_cast<const Magick::WarningPolicy*>(&exception))
        return QStringLiteral("Unrecognized image format.");
    return MagickAdapter::libraryErrorMessage(exceptionText(exception));
}

Error gatherErrorsRecursive(const Magick::Exception& exception)
{
    if (dynamic_cast<const Magick::Warning*>(&exception)) {
        qDebug().nospace().noquote() << Q_FUNC_INFO << ": ";
        qWarning().noquote() << exceptionText(exception);
        return Error();
    }
    const bool recoverable = dynamic_cast<const Magick::ErrorFileOpen*>(&exception)
        || dynamic_cast<const Magick::ErrorBlob*>(&exception);
    Error error(recoverable ? Error::Recoverable : Error::Failure, ErrorCodes::imgdataerr,
                QList<QVariant> { libraryErrorMessage(exception) });
    if (const Magick::Exception* nested = exception.nested()) {
        const Error detail = gatherErrorsRecursive(*nested);
        if (detail.isSet())
            error.addDetail(detail);
    }
    return error;
}

Error caught(const Magick::Exception& exception)
{
    const Error error = gatherErrorsRecursive(exception);
    if (error.isSet())
        qDebug().noquote() << error.toUntranslatedString();
    return error;
}

// A format hint comes from a file suffix or a download address; only a plain name may choose a
// coder, so that no hint can smuggle a path, a second prefix or a pattern into the file name.
bool isPlainFormatName(const QString& format)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9]{1,16}$"));
    return plain.match(format).hasMatch();
}

// Thrown past the library's own exceptions when the header claims more pixels than may be had.
struct TooLargeImage
{
    Error error;
};

// Reads the headers only, so a claimed size is refused before the pixels are allocated. A header
// the library cannot read is left to the decode, which reports it.
void checkLibrarySize(const MagickCore::ImageInfo* info, const QByteArray& bytes)
{
    ImageInfoPtr pingInfo(MagickCore::CloneImageInfo(info), &MagickCore::DestroyImageInfo);
    ExceptionInfoPtr exception = newExceptionInfo();
    MagickCore::Image* list = MagickCore::PingBlob(pingInfo.get(), bytes.constData(), size_t(bytes.size()), exception.get());
    Error refused;
    for (const MagickCore::Image* image = list; image && !refused.isSet(); image = image->next)
        refused = ImageSizeBound::checkSize(qint64(image->columns), qint64(image->rows));
    if (list)
        MagickCore::DestroyImageList(list);
    if (refused.isSet())
        throw TooLargeImage { refused };
}

void readLibraryImages(std::vector<Magick::Image>& images, const QByteArray& bytes, QString& format)
{
    ImageInfoPtr info = newImageInfo();
    ExceptionInfoPtr exception = newExceptionInfo();
    // Only the first frame or page; an icon's sizes are all read to find the largest.
    if (format.compare(QLatin1String("ICO"), Qt::CaseInsensitive) != 0) {
        info->scene = 0;
        info->number_scenes = 1;
    }
    if (!format.isEmpty()) {
        const QByteArray name = format.toLatin1().left(1024);
        const MagickCore::MagickInfo* magickInfo = nullptr;
        if (isPlainFormatName(format)) {
            MagickCore::FormatLocaleString(info->filename, MagickPathExtent, "%.1024s:", name.constData());
            MagickCore::SetImageInfo(info.get(), 0, exception.get());
            magickInfo = MagickCore::GetMagickInfo(info->magick, exception.get());
        }
        if (!magickInfo || info->magick[0] == '\0') {
            MagickCore::ClearMagickException(exception.get());
            throw Magick::ErrorOption("Brimlow: UnrecognizedImageFormat `" + name.toStdString() + "'");
        }
        format = QString::fromLatin1(info->magick);
    }
    checkLibrarySize(info.get(), bytes);
    MagickCore::Image* list = MagickCore::BlobToImage(info.get(), bytes.constData(), size_t(bytes.size()), exception.get());
    while (list) {
        MagickCore::Image* image = MagickCore::RemoveFirstImageFromList(&list);
        if (format.isEmpty())
            format = QString::fromLatin1(image->magick);
        // Some coders answer bytes they do not understand with an empty image and no error.
        if (image->columns == 0 || image->rows == 0)
            MagickCore::DestroyImage(image);
        else
            images.emplace_back(image);
    }
    raise(exception);
}

class ConvertibleMagickImage : public ConvertibleImage
{
public:
    explicit ConvertibleMagickImage(Magick::Image& image)
        : m_image(image)
    {
    }
    QSize size() const override { return QSize(int(m_image.columns()), int(m_image.rows())); }
    bool hasAlpha() const override { return m_image.matte(); }
    void scaleTo(const QSize& size) override
    {
        try {
            m_image.sample(Magick::Geometry(size_t(size.width()), size_t(size.height())));
        } catch (const Magick::Warning&) {
        }
    }
    Result<QByteArray> encode(const QString& format) override
    {
        Magick::Blob blob;
        try {
            m_image.write(&blob, format.toStdString());
        } catch (const Magick::Exception& exception) {
            const Error error = caught(exception);
            if (error.isSet())
                return error;
        }
        return QByteArray(static_cast<const char*>(blob.data()), qsizetype(blob.length()));
    }

private:
    Magick::Image& m_image;
};

bool isRgbColorspace(MagickCore::ColorspaceType colorspace)
{
    return colorspace == MagickCore::sRGBColorspace || colorspace == MagickCore::RGBColorspace
        || colorspace == MagickCore::scRGBColorspace || colorspace == MagickCore::TransparentColorspace;
}

#if defined(Q_OS_LINUX)
struct MappedBuffer
{
    void* memory;
    size_t bytes;
};

void unmapBuffer(void* info)
{
    MappedBuffer* buffer = static_cast<MappedBuffer*>(info);
    munmap(buffer->memory, buffer->bytes);
    delete buffer;
}
#endif

// A new image for the decoded pixels. Large ones are backed by huge pages where the system
// offers them: touching the fresh memory page by page costs as much as the conversion itself.
QImage newDecodedImage(int width, int height)
{
#if defined(Q_OS_LINUX)
    const qsizetype bytesPerLine = qsizetype(width) * 4;
    const size_t bytes = size_t(bytesPerLine) * size_t(height);
    if (width > 0 && height > 0 && bytes >= (size_t(32) << 20) && bytes / size_t(bytesPerLine) == size_t(height)) {
        void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (memory != MAP_FAILED) {
            madvise(memory, bytes, MADV_HUGEPAGE);
            return QImage(static_cast<uchar*>(memory), width, height, bytesPerLine, QImage::Format_ARGB32_Premultiplied,
                          &unmapBuffer, new MappedBuffer { memory, bytes });
        }
    }
#endif
    return QImage(width, height, QImage::Format_ARGB32_Premultiplied);
}

inline uint channelTo8(quint16 value)
{
    // value / 257 rounded half up, without a division.
    const uint v = uint(value) + 128;
    return (v - (v >> 8)) >> 8;
}

QImage toQImage(Magick::Image& image)
{
    if (image.constImage()->offset != 0)
        image.autoLevel();
    // Pixels leave as RGB whatever colour space the file had.
    if (!isRgbColorspace(image.colorSpace()))
        image.colorSpace(MagickCore::sRGBColorspace);
    const int width = int(image.columns());
    const int height = int(image.rows());
    QImage result = newDecodedImage(width, height);
    if (result.isNull())
        return result;
    const bool alpha = image.matte();
    // The library's 16-bit pixels are read in place, a band of rows at a time.
    const int band = qMax(1, int((8 << 20) / (qint64(width) * qint64(sizeof(MagickCore::PixelPacket)) + 1)));
    for (int y0 = 0; y0 < height; y0 += band) {
        const int rows = qMin(band, height - y0);
        const MagickCore::PixelPacket* pixels = image.getConstPixels(0, y0, size_t(width), size_t(rows));
        if (!pixels)
            return QImage();
        for (int r = 0; r < rows; ++r) {
            QRgb* out = reinterpret_cast<QRgb*>(result.scanLine(y0 + r));
            const MagickCore::PixelPacket* in = pixels + size_t(r) * width;
            if (!alpha) {
                for (int x = 0; x < width; ++x)
                    out[x] = 0xFF000000u | (channelTo8(in[x].red) << 16) | (channelTo8(in[x].green) << 8)
                        | channelTo8(in[x].blue);
                continue;
            }
            for (int x = 0; x < width; ++x) {
                const uint a = channelTo8(quint16(65535 - in[x].opacity));
                uint red = channelTo8(in[x].red), green = channelTo8(in[x].green), blue = channelTo8(in[x].blue);
                if (a != 255) {
                    auto premultiply = [a](uint c) {
                        const uint t = c * a;
                        return (t + t / 256 + 128) / 256;
                    };
                    red = premultiply(red);
                    green = premultiply(green);
                    blue = premultiply(blue);
                }
                out[x] = (a << 24) | (red << 16) | (green << 8) | blue;
            }
        }
    }
    return result;
}

Magick::Blob blobOf(const QByteArray& bytes)
{
    return Magick::Blob(bytes.constData(), size_t(bytes.size()));
}

void manageColor(Magick::Image& image)
{
    const QColorSpace srgb(QColorSpace::SRgb);
    const Magick::Blob embedded = image.iccColorProfile();
    QColorSpace colorSpace = srgb;
    if (embedded.length() > 0) {
        colorSpace = QColorSpace::fromIccProfile(
            QByteArray(static_cast<const char*>(embedded.data()), qsizetype(embedded.length())));
        if (!colorSpace.isValid())
            colorSpace = srgb;
    } else {
        // An RGB profile cannot be attached to CMYK or gray pixels.
        if (!isRgbColorspace(image.colorSpace()))
            image.colorSpace(MagickCore::sRGBColorspace);
        static const QByteArray srgbProfile = srgb.iccProfile();
        image.iccColorProfile(blobOf(srgbProfile));
    }
    bool converted = false;
    {
        QReadLocker locker(&targetColorSpaceLock);
        if (::targetColorSpace != colorSpace) {
            image.iccColorProfile(blobOf(::targetIccProfile));
            converted = true;
        }
    }
    if (!converted && image.colorSpace() != MagickCore::sRGBColorspace) {
        image.colorSpace(MagickCore::sRGBColorspace);
        QReadLocker locker(&targetColorSpaceLock);
        if (::targetColorSpace != srgb)
            image.iccColorProfile(blobOf(::targetIccProfile));
    }
}

// Runs one processing step: an error ends the decode, a warning counts as done.
template <typename Step>
Error runStep(Step step)
{
    try {
        step();
    } catch (const Magick::Exception& exception) {
        return caught(exception);
    } catch (const std::exception& exception) {
        qDebug() << "Image library step failed:" << exception.what();
        return Error(ErrorCodes::imgdataerr, { QString::fromLocal8Bit(exception.what()) });
    }
    return Error();
}

struct ProgressContext
{
    ImageUtils::EncodeProgress progress;
    int base = 0;
    float scale = 2.0f;
    bool cancelled = false;
};

MagickCore::MagickBooleanType progressMonitor(const char*, const MagickCore::MagickOffsetType offset,
                                              const MagickCore::MagickSizeType extent, void* clientData)
{
    ProgressContext* context = static_cast<ProgressContext*>(clientData);
    if (context->cancelled)
        return MagickCore::MagickFalse;
    if (context->progress
        && !context->progress(int(float(offset) * context->scale) + context->base,
                              int(float(extent) * context->scale) + context->base)) {
        context->cancelled = true;
        return MagickCore::MagickFalse;
    }
    return MagickCore::MagickTrue;
}

Error cancelledError()
{
    return Error(Error::Cancelled, ErrorCodes::imgdataerr);
}

Result<EmptyResultType> toLibraryImage(const QImage& source, Magick::Image& target, ProgressContext& context, int quality)
{
    const QImage image = source.format() == QImage::Format_ARGB32 ? source : source.convertToFormat(QImage::Format_ARGB32);
    const int width = image.width();
    const int height = image.height();
    // Made directly, not through the colour coder, which the security policy closes.
    MagickCore::MagickPixelPacket background;
    MagickCore::GetMagickPixelPacket(nullptr, &background);
    ImageInfoPtr blankInfo = newImageInfo();
    MagickCore::Image* blank = MagickCore::NewMagickImage(blankInfo.get(), size_t(width), size_t(height), &background);
    if (!blank)
        return Error(ErrorCodes::imgdataerr, { QStringLiteral("Memory allocation failed") });
    target = Magick::Image(blank);
    const bool alpha = image.hasAlphaChannel();
    target.matte(alpha);
    target.modifyImage();
    MagickCore::SetImageProgressMonitor(target.image(), &progressMonitor, &context);
    const int channels = alpha ? 4 : 3;
    std::vector<quint16> row(size_t(width) * channels);
    ExceptionInfoPtr exception = newExceptionInfo();
    for (int y = 0; y < height; ++y) {
        if (context.progress && !context.progress(y + 1, 3 * height)) {
            context.cancelled = true;
            return cancelledError();
        }
        const QRgb* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        quint16* out = row.data();
        for (int x = 0; x < width; ++x, out += channels) {
            out[0] = quint16(qRed(in[x]) * 257);
            out[1] = quint16(qGreen(in[x]) * 257);
            out[2] = quint16(qBlue(in[x]) * 257);
            if (alpha)
                out[3] = quint16(qAlpha(in[x]) * 257);
        }
        MagickCore::ImportImagePixels(target.image(), 0, y, size_t(width), 1, alpha ? "RGBA" : "RGB",
                                      MagickCore::ShortPixel, row.data());
    }
    if (quality >= 0)
        target.quality(size_t(quality));
    target.strip();
    Q_UNUSED(exception);
    return EmptyResultType();
}

} // namespace

namespace MagickAdapter {

QString libraryErrorMessage(const QString& exceptionText)
{
    QString text = exceptionText;
    const qsizetype location = text.indexOf(QLatin1String(" @ error/"));
    if (location >= 0)
        text.truncate(location);
    QStringList parts = text.split(QLatin1String(": "));
    if (parts.size() >= 2) {
        parts.removeFirst();
        text = parts.join(QLatin1String(": "));
    }
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    if (text.startsWith(QLatin1String("NotAuthorized")))
        return QStringLiteral("Unrecognized image format.");
    static const QRegularExpression pattern(QStringLiteral("(.+?)(?: '| `'| `|$)(.*?)(?:': |'|$)(.*)$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return text;
    QString message = ImageUtils::splitCamelCase(match.captured(1));
    if (!match.captured(2).isEmpty())
        message += QLatin1String(": ") + match.captured(2);
    if (!match.captured(3).isEmpty())
        message += QLatin1Char(' ') + match.captured(3);
    return message;
}

Result<QImage> decode(ImageData& data, const ImageUtils::ImageConvertOptions& options)
{
    std::vector<Magick::Image> images;
    Error firstError;
    bool read = false;
    if (!data.format.isEmpty()) {
        try {
            readLibraryImages(images, data.data, data.format);
            read = true;
        } catch (const Magick::Exception& exception) {
            firstError = caught(exception);
            read = !firstError.isSet();
        } catch (const TooLargeImage& refused) {
            return refused.error;
        }
        // A coder that read nothing did not recognise the bytes either.
        read = read && !images.empty();
    }
    if (!read) {
        images.clear();
        data.format.clear();
        try {
            readLibraryImages(images, data.data, data.format);
            read = true;
        } catch (const Magick::Exception& exception) {
            const Error secondError = caught(exception);
            read = !secondError.isSet();
            if (!read)
                return firstError.isSet() ? firstError : secondError;
        } catch (const TooLargeImage& refused) {
            return refused.error;
        }
    }
    if (images.empty())
        return QImage();

    size_t largest = 0;
    for (size_t i = 1; i < images.size(); ++i) {
        if (images[i].columns() * images[i].rows() > images[largest].columns() * images[largest].rows())
            largest = i;
    }
    Magick::Image image = images[largest];
    images.clear();

    Error error;
    if (ImageUtils::convertColorProfiles()) {
        error = runStep([&] { manageColor(image); });
        if (error.isSet())
            return error;
    }
    error = runStep([&] { image.autoOrient(); });
    if (error.isSet())
        return error;
    Error ruleError;
    error = runStep([&] {
        ConvertibleMagickImage convertible(image);
        ruleError = ImageUtils::applyConvertRules(convertible, data, options);
    });
    if (error.isSet())
        return error;
    if (ruleError.isSet())
        return ruleError;
    QImage result;
    error = runStep([&] { result = toQImage(image); });
    if (error.isSet())
        return error;
    return result;
}

Result<QByteArray> encode(const QImage& image, const QString& format, const ImageUtils::EncodeProgress& progress,
                          int quality)
{
    ProgressContext context { progress, image.height(), 2.0f, false };
    Magick::Blob blob;
    try {
        Magick::Image libraryImage;
        const Result<EmptyResultType> built = toLibraryImage(image, libraryImage, context, quality);
        if (!built)
            return built.error();
        libraryImage.write(&blob, format.toStdString());
    } catch (const Magick::Exception& exception) {
        if (context.cancelled)
            return cancelledError();
        const Error error = caught(exception);
        if (error.isSet())
            return error;
    }
    if (context.cancelled)
        return cancelledError();
    return QByteArray(static_cast<const char*>(blob.data()), qsizetype(blob.length()));
}

QString formatForPath(const QString& path)
{
    ImageInfoPtr info = newImageInfo();
    ExceptionInfoPtr exception = newExceptionInfo();
    MagickCore::CopyMagickString(info->filename, QFile::encodeName(path).constData(), MagickPathExtent);
    MagickCore::SetImageInfo(info.get(), 0, exception.get());
    if (info->magick[0] == '\0' || !MagickCore::GetMagickInfo(info->magick, exception.get()))
        return QString();
    return QString::fromLatin1(info->magick);
}

bool canRead(const QString& format)
{
    const QByteArray name = format.toLatin1();
    ExceptionInfoPtr exception = newExceptionInfo();
    const MagickCore::MagickInfo* info = MagickCore::GetMagickInfo(name.constData(), exception.get());
    if (!info || !MagickCore::GetImageDecoder(info))
        return false;
    if (!MagickCore::IsRightsAuthorized(MagickCore::CoderPolicyDomain, MagickCore::ReadPolicyRights, name.constData()))
        return false;
    return !info->magick_module
        || MagickCore::IsRightsAuthorized(MagickCore::ModulePolicyDomain, MagickCore::ReadPolicyRights,
                                          info->magick_module);
}

bool withinPixelLimits(const QSize& size)
{
    if (size.isEmpty())
        return false;
    const auto width = MagickCore::GetMagickResourceLimit(MagickCore::WidthResource);
    const auto height = MagickCore::GetMagickResourceLimit(MagickCore::HeightResource);
    const auto area = MagickCore::GetMagickResourceLimit(MagickCore::AreaResource);
    return MagickCore::MagickSizeType(size.width()) <= width && MagickCore::MagickSizeType(size.height()) <= height
        && MagickCore::MagickSizeType(size.width()) * MagickCore::MagickSizeType(size.height()) <= area;
}

Error ping(const QString& path)
{
    try {
        Magick::Image image;
        image.ping(QFile::encodeName(path).toStdString());
    } catch (const Magick::Exception& exception) {
        return caught(exception);
    }
    return Error();
}

} // namespace MagickAdapter
