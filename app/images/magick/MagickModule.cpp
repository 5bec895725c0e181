// The image library's side of MagickLibrary, loaded by MagickAdapter on first use. Everything here
// speaks to the library; library exceptions end in Failures before they leave a call.
#include "images/MagickLibrary.h"

#include <QDebug>
#include <QFile>
#include <QRegularExpression>

#include <Magick++.h>
#include <tiffio.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <vector>

namespace {

using Failures = MagickLibrary::Failures;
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

// The exception and its nested causes down to the first warning, which is logged instead unless
// told otherwise.
Failures failuresOf(const Magick::Exception& exception, bool logWarning = true)
{
    Failures failures;
    for (const Magick::Exception* current = &exception; current; current = current->nested()) {
        if (dynamic_cast<const Magick::Warning*>(current)) {
            if (logWarning) {
                qDebug().nospace().noquote() << Q_FUNC_INFO << ": ";
                qWarning().noquote() << exceptionText(*current);
            }
            break;
        }
        MagickLibrary::Failure failure;
        failure.text = exceptionText(*current);
        failure.recoverable = dynamic_cast<const Magick::ErrorFileOpen*>(current)
            || dynamic_cast<const Magick::ErrorBlob*>(current);
        // The library words its policy refusals in its own locale; the class says it for sure.
        failure.refusedByPolicy = dynamic_cast<const Magick::ErrorPolicy*>(current)
            || dynamic_cast<const Magick::WarningPolicy*>(current);
        failures.append(failure);
    }
    return failures;
}

MagickLibrary::Failure plainFailure(const QString& message)
{
    MagickLibrary::Failure failure;
    failure.text = message;
    failure.fromLibrary = false;
    return failure;
}

// Runs one processing step: an error ends the decode, a warning counts as done.
template <typename Step>
void runStep(Failures& failures, Step step, bool logWarning = true)
{
    try {
        step();
    } catch (const Magick::Exception& exception) {
        failures = failuresOf(exception, logWarning);
    } catch (const std::exception& exception) {
        qDebug() << "Image library step failed:" << exception.what();
        failures = { plainFailure(QString::fromLocal8Bit(exception.what())) };
    }
}

// libtiff reports warnings and errors to handlers that are global to the process, and the library
// puts in its own when its TIFF coder registers. They report into the exception record of the
// library's last TIFF read or write on the calling thread, which is freed once that call returns:
// a warning of Qt's TIFF reader or writer on such a thread (an unknown tag, old-style JPEG) failed
// the library's assertion and ended the program. The library's handlers are therefore reached only
// from inside a call into the library on the same thread; libtiff's other reports are dropped, as
// Qt reports a failed read or write itself.
//
// A damaged fax page makes libtiff report on every row, thousands of times, each report a record of
// the library's that is later raised and logged: seconds for a file of a few kilobytes. Within one
// call only the first few warnings reach the library (its look at the header and its read each
// meet those of the header) and the rest are counted; the first error ends the read (the progress
// monitor stops it), as the read is refused for it anyway.
constexpr int tiffWarningsPassed = 8;
thread_local int libraryCallsOnThisThread = 0;
thread_local int tiffWarningsInCall = 0;
thread_local bool tiffFailedInCall = false;
std::atomic<TIFFErrorHandler> libraryTiffWarning { nullptr };
std::atomic<TIFFErrorHandler> libraryTiffError { nullptr };

void reportTiffWarning(const char* module, const char* format, va_list arguments)
{
    const TIFFErrorHandler library = libraryTiffWarning.load();
    if (library && libraryCallsOnThisThread > 0 && tiffWarningsInCall++ < tiffWarningsPassed)
        library(module, format, arguments);
}

void reportTiffError(const char* module, const char* format, va_list arguments)
{
    const TIFFErrorHandler library = libraryTiffError.load();
    if (library && libraryCallsOnThisThread > 0 && !tiffFailedInCall)
        library(module, format, arguments);
    if (libraryCallsOnThisThread > 0)
        tiffFailedInCall = true;
}

// Puts the handlers above in front of the library's, once its TIFF coder has registered.
void installTiffHandlers()
{
    ExceptionInfoPtr exception = newExceptionInfo();
    MagickCore::GetMagickInfo("TIFF", exception.get());
    if (const TIFFErrorHandler previous = TIFFSetWarningHandler(&reportTiffWarning); previous != &reportTiffWarning)
        libraryTiffWarning.store(previous);
    if (const TIFFErrorHandler previous = TIFFSetErrorHandler(&reportTiffError); previous != &reportTiffError)
        libraryTiffError.store(previous);
}

// The library's handlers go with it: none is reached once it stops, whatever it leaves in place.
void stopWithTiffHandlers()
{
    libraryTiffWarning.store(nullptr);
    libraryTiffError.store(nullptr);
    Magick::TerminateMagick();
    TIFFSetWarningHandler(&reportTiffWarning);
    TIFFSetErrorHandler(&reportTiffError);
}

// Marks a call into the library on this thread for as long as it lives.
class LibraryCall
{
public:
    LibraryCall()
    {
        if (libraryCallsOnThisThread++ == 0) {
            tiffWarningsInCall = 0;
            tiffFailedInCall = false;
        }
    }
    ~LibraryCall()
    {
        if (--libraryCallsOnThisThread > 0)
            return;
        if (tiffWarningsInCall > tiffWarningsPassed)
            qDebug("The TIFF reader gave %d more warnings.", tiffWarningsInCall - tiffWarningsPassed);
        tiffWarningsInCall = 0;
        tiffFailedInCall = false;
    }
    LibraryCall(const LibraryCall&) = delete;
    LibraryCall& operator=(const LibraryCall&) = delete;
};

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
};

bool isRgbColorspace(MagickCore::ColorspaceType colorspace)
{
    return colorspace == MagickCore::sRGBColorspace || colorspace == MagickCore::RGBColorspace
        || colorspace == MagickCore::scRGBColorspace || colorspace == MagickCore::TransparentColorspace;
}

// The bytes a pixel that reading the image and making a picture of it hold at their peak. The
// library keeps four 16-bit samples a pixel, and a sample more for CMYK's black or a palette's
// index. A turn by the orientation, or a change to RGB, makes a new set of them beside the old;
// otherwise the picture made at the end (four bytes a pixel) is held beside them. A few coders
// decode the whole picture into a buffer of their own first: JPEG 2000 at four 32-bit samples a
// pixel, PCX its planes and their unpacked pixels.
qint64 peakPixelBytes(const MagickCore::Image& image)
{
    const bool indexed = image.storage_class == MagickCore::PseudoClass || image.colorspace == MagickCore::CMYKColorspace;
    const qint64 pixels = qint64(sizeof(MagickCore::PixelPacket)) + (indexed ? qint64(sizeof(MagickCore::IndexPacket)) : 0);
    const bool turned = image.orientation > MagickCore::TopLeftOrientation;
    const bool converted = !isRgbColorspace(image.colorspace) && image.colorspace != MagickCore::GRAYColorspace;
    const qint64 steps = turned || converted ? std::max<qint64>(pixels, 4) : 4;
    const QByteArray coder = QByteArray(image.magick).toUpper();
    static const QList<QByteArray> ownBuffers { "JP2", "J2K", "J2C", "JPC", "JPX", "JPM", "PCX", "DCX" };
    const qint64 coderBuffer = ownBuffers.contains(coder) ? 16 : 0;
    return pixels + steps + coderBuffer;
}

// Reads the headers only, so a claimed size is refused before the pixels are allocated. A header
// the library cannot read is left to the decode, which reports it.
void checkLibrarySize(const MagickCore::ImageInfo* info, const QByteArray& bytes, const MagickLibrary::SizeCheck& check)
{
    ImageInfoPtr pingInfo(MagickCore::CloneImageInfo(info), &MagickCore::DestroyImageInfo);
    ExceptionInfoPtr exception = newExceptionInfo();
    MagickCore::Image* list = MagickCore::PingBlob(pingInfo.get(), bytes.constData(), size_t(bytes.size()), exception.get());
    bool refused = false;
    for (const MagickCore::Image* image = list; image && !refused; image = image->next)
        refused = check && !check(qint64(image->columns), qint64(image->rows), peakPixelBytes(*image));
    if (list)
        MagickCore::DestroyImageList(list);
    if (refused)
        throw TooLargeImage {};
}

// The cancel check of one read, which the library asks through its progress monitor for as long
// as the images read live: they keep the monitor of the read that made them.
struct CancelContext
{
    MagickLibrary::CancelCheck cancelled;

    bool isCancelled() const { return cancelled && cancelled(); }
};

MagickCore::MagickBooleanType cancelMonitor(const char*, const MagickCore::MagickOffsetType,
                                            const MagickCore::MagickSizeType, void* clientData)
{
    // A read that libtiff failed on goes no further: it is refused for that error.
    return tiffFailedInCall || static_cast<const CancelContext*>(clientData)->isCancelled() ? MagickCore::MagickFalse
                                                                                            : MagickCore::MagickTrue;
}

void readLibraryImages(std::vector<Magick::Image>& images, const QByteArray& bytes, QString& format,
                       const MagickLibrary::SizeCheck& sizeCheck, CancelContext* cancel)
{
    ImageInfoPtr info = newImageInfo();
    ExceptionInfoPtr exception = newExceptionInfo();
    // The coders report each row through the monitor, and so do the steps on the images they make.
    MagickCore::SetImageInfoProgressMonitor(info.get(), &cancelMonitor, cancel);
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
    checkLibrarySize(info.get(), bytes, sizeCheck);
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

inline uint channelTo8(quint16 value)
{
    // value / 257 rounded half up, without a division.
    const uint v = uint(value) + 128;
    return (v - (v >> 8)) >> 8;
}

QImage toQImage(Magick::Image& image, const CancelContext& cancel)
{
    if (image.constImage()->offset != 0)
        image.autoLevel();
    // Pixels leave as RGB whatever colour space the file had.
    if (!isRgbColorspace(image.colorSpace()))
        image.colorSpace(MagickCore::sRGBColorspace);
    const int width = int(image.columns());
    const int height = int(image.rows());
    QImage result(width, height, QImage::Format_ARGB32_Premultiplied);
    if (result.isNull())
        return result;
    const bool alpha = image.matte();
    // The library's 16-bit pixels are read in place, a band of rows at a time.
    const int band = qMax(1, int((8 << 20) / (qint64(width) * qint64(sizeof(MagickCore::PixelPacket)) + 1)));
    for (int y0 = 0; y0 < height; y0 += band) {
        if (cancel.isCancelled())
            return QImage();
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

void manageColor(Magick::Image& image, const QColorSpace& target, const QByteArray& targetProfile)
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
    if (target != colorSpace) {
        image.iccColorProfile(blobOf(targetProfile));
        return;
    }
    if (image.colorSpace() != MagickCore::sRGBColorspace) {
        image.colorSpace(MagickCore::sRGBColorspace);
        if (target != srgb)
            image.iccColorProfile(blobOf(targetProfile));
    }
}

// A part of the samples as an image of the library, holding the pixels as its read of a JPEG of
// that colour model holds them; null when it cannot be made.
std::unique_ptr<Magick::Image> samplesImage(const QImage& samples, bool cmyk, const QRect& part, Failures& failures)
{
    MagickCore::MagickPixelPacket background;
    MagickCore::GetMagickPixelPacket(nullptr, &background);
    ImageInfoPtr info = newImageInfo();
    MagickCore::Image* blank = MagickCore::NewMagickImage(info.get(), size_t(part.width()), size_t(part.height()), &background);
    if (!blank) {
        failures = { plainFailure(QStringLiteral("Memory allocation failed")) };
        return nullptr;
    }
    auto image = std::make_unique<Magick::Image>(blank);
    image->modifyImage();
    const bool gray = samples.format() == QImage::Format_Grayscale8;
    if (cmyk || gray)
        MagickCore::SetImageColorspace(image->image(), cmyk ? MagickCore::CMYKColorspace : MagickCore::GRAYColorspace);
    image->depth(8);
    // The library keeps each ink as the part left white, the reverse of Adobe's form.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    const char* map = cmyk ? "CMYK" : gray ? "I" : "BGRP";
#else
    const char* map = cmyk ? "CMYK" : gray ? "I" : "PRGB";
#endif
    const int bytesPerPixel = gray ? 1 : 4;
    QByteArray inverted;
    for (int row = 0; row < part.height(); ++row) {
        const uchar* line = samples.constScanLine(part.y() + row) + qsizetype(part.x()) * bytesPerPixel;
        if (cmyk) {
            inverted.resize(qsizetype(part.width()) * 4);
            for (qsizetype i = 0; i < inverted.size(); ++i)
                inverted[i] = char(255 - line[i]);
            line = reinterpret_cast<const uchar*>(inverted.constData());
        }
        MagickCore::ImportImagePixels(image->image(), 0, row, size_t(part.width()), 1, map, MagickCore::CharPixel, line);
    }
    return image;
}

class LibraryImage : public MagickLibrary::Image
{
public:
    LibraryImage(const Magick::Image& image, std::shared_ptr<CancelContext> cancel)
        : m_image(image)
        , m_cancel(std::move(cancel))
    {
    }
    ~LibraryImage() override
    {
        // The monitor's context goes with this object; a copy of the image that lived on must
        // not reach it.
        MagickCore::SetImageProgressMonitor(m_image.image(), nullptr, nullptr);
    }
    QSize size() const override { return QSize(int(m_image.columns()), int(m_image.rows())); }
    bool hasAlpha() const override { return m_image.matte(); }
    void scaleTo(const QSize& size, Failures& failures) override
    {
        runStep(failures, [&] {
            try {
                m_image.sample(Magick::Geometry(size_t(size.width()), size_t(size.height())));
            } catch (const Magick::Warning&) {
            }
        });
    }
    QByteArray encode(const QString& format, Failures& failures) override
    {
        const LibraryCall call;
        Magick::Blob blob;
        try {
            m_image.write(&blob, format.toStdString());
        } catch (const Magick::Exception& exception) {
            failures = failuresOf(exception);
            if (!failures.isEmpty())
                return QByteArray();
        }
        return QByteArray(static_cast<const char*>(blob.data()), qsizetype(blob.length()));
    }
    void manageColor(const QColorSpace& target, const QByteArray& targetProfile, Failures& failures) override
    {
        runStep(failures, [&] { ::manageColor(m_image, target, targetProfile); });
    }
    void autoOrient(Failures& failures) override
    {
        runStep(failures, [&] { m_image.autoOrient(); });
    }
    void invertColors(Failures& failures) override
    {
        runStep(failures, [&] { m_image.negate(false); });
    }
    void takeYcbcrAsRgb(Failures& failures) override
    {
        runStep(failures, [&] {
            if (m_image.colorSpace() != MagickCore::YCbCrColorspace)
                return;
            m_image.modifyImage();
            MagickCore::SetImageColorspace(m_image.image(), MagickCore::sRGBColorspace);
        });
    }
    QImage toImage(Failures& failures) override
    {
        QImage result;
        runStep(failures, [&] { result = toQImage(m_image, *m_cancel); });
        return result;
    }

private:
    Magick::Image m_image;
    std::shared_ptr<CancelContext> m_cancel;
};

struct ProgressContext
{
    MagickLibrary::Progress progress;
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

// Builds the library's image of the pixels; false when it could not (cancelled, or the failure
// added).
bool toLibraryImage(const QImage& source, Magick::Image& target, ProgressContext& context, int quality,
                    Failures& failures)
{
    const QImage image = source.format() == QImage::Format_ARGB32 ? source : source.convertToFormat(QImage::Format_ARGB32);
    const int width = image.width();
    const int height = image.height();
    // Made directly, not through the colour coder, which the security policy closes.
    MagickCore::MagickPixelPacket background;
    MagickCore::GetMagickPixelPacket(nullptr, &background);
    ImageInfoPtr blankInfo = newImageInfo();
    MagickCore::Image* blank = MagickCore::NewMagickImage(blankInfo.get(), size_t(width), size_t(height), &background);
    if (!blank) {
        failures = { plainFailure(QStringLiteral("Memory allocation failed")) };
        return false;
    }
    target = Magick::Image(blank);
    const bool alpha = image.hasAlphaChannel();
    target.matte(alpha);
    target.modifyImage();
    MagickCore::SetImageProgressMonitor(target.image(), &progressMonitor, &context);
    // The rows go in as they lie in memory, four bytes a pixel, the fourth skipped without alpha.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    const char* map = alpha ? "BGRA" : "BGRP";
#else
    const char* map = alpha ? "ARGB" : "PRGB";
#endif
    for (int y = 0; y < height; ++y) {
        if (context.progress && !context.progress(y + 1, 3 * height)) {
            context.cancelled = true;
            return false;
        }
        MagickCore::ImportImagePixels(target.image(), 0, y, size_t(width), 1, map, MagickCore::CharPixel,
                                      image.constScanLine(y));
    }
    // The pixels came from eight bits a channel, which is all a writer needs: left at the
    // library's own sixteen, TIFF files came out twice as large for no gain.
    target.depth(8);
    if (quality >= 0)
        target.quality(size_t(quality));
    target.strip();
    return true;
}

class MagickModule : public MagickLibrary
{
public:
    void start(const QStringList& policyLines) override
    {
        Magick::InitializeMagick(nullptr);
        // Images are decoded many at a time, one on each thread of the loader's reader pool or of
        // the worker pool; the library's own thread team inside each decode would only multiply
        // the threads beyond the cores and make every decode wait for its slowest helper.
        MagickCore::SetMagickResourceLimit(MagickCore::ThreadResource, 1);
        ExceptionInfoPtr exception = newExceptionInfo();
        for (const QString& line : policyLines)
            MagickCore::SetMagickSecurityPolicy(line.toUtf8().constData(), exception.get());
        installTiffHandlers();
    }

    void stop() override { stopWithTiffHandlers(); }

    void setTemporaryPath(const QString& path) override
    {
        ExceptionInfoPtr exception = newExceptionInfo();
        if (path.isEmpty()) {
            MagickCore::DeleteImageRegistry("temporary-path");
            return;
        }
        const QByteArray bytes = path.toUtf8();
        MagickCore::SetImageRegistry(MagickCore::StringRegistryType, "temporary-path", bytes.constData(), exception.get());
    }

    std::unique_ptr<Image> read(const QByteArray& bytes, QString& format, const SizeCheck& sizeCheck,
                                const CancelCheck& cancelled, Failures& failures, bool& refused) override
    {
        const LibraryCall call;
        auto cancel = std::make_shared<CancelContext>(CancelContext { cancelled });
        std::vector<Magick::Image> images;
        refused = false;
        try {
            readLibraryImages(images, bytes, format, sizeCheck, cancel.get());
        } catch (const Magick::Exception& exception) {
            failures = failuresOf(exception);
        } catch (const TooLargeImage&) {
            refused = true;
            return nullptr;
        }
        if (!failures.isEmpty() || images.empty())
            return nullptr;
        size_t largest = 0;
        for (size_t i = 1; i < images.size(); ++i) {
            if (images[i].columns() * images[i].rows() > images[largest].columns() * images[largest].rows())
                largest = i;
        }
        // The others go now, before the context they were read with could.
        Magick::Image chosen = images[largest];
        images.clear();
        return std::make_unique<LibraryImage>(chosen, std::move(cancel));
    }

    QImage manageColor(const QImage& samples, bool cmyk, const QByteArray& profile, const QColorSpace& target,
                       const QByteArray& targetProfile, const Progress& progress, Failures& failures,
                       bool& cancelled) override
    {
        cancelled = false;
        QImage result(samples.size(), QImage::Format_RGB32);
        if (result.isNull()) {
            failures = { plainFailure(QStringLiteral("Memory allocation failed")) };
            return result;
        }
        // Parts of about a million pixels: each takes the library a few tens of milliseconds, and
        // its pixel cache holds no more than a part.
        const int partWidth = std::min(samples.width(), 2048);
        const int partHeight = std::max(1, (1 << 20) / std::max(1, partWidth));
        const int across = (samples.width() + partWidth - 1) / partWidth;
        const int total = across * ((samples.height() + partHeight - 1) / partHeight);
        int done = 0;
        for (int y = 0; y < samples.height(); y += partHeight) {
            for (int x = 0; x < samples.width(); x += partWidth, ++done) {
                if (progress && !progress(done, total)) {
                    cancelled = true;
                    return QImage();
                }
                const QRect part(x, y, std::min(partWidth, samples.width() - x), std::min(partHeight, samples.height() - y));
                std::unique_ptr<Magick::Image> image = samplesImage(samples, cmyk, part, failures);
                if (!image)
                    return QImage();
                // As the library's read leaves a profile on the image: attached, not applied.
                if (!profile.isEmpty()) {
                    MagickCore::StringInfo* bytes = MagickCore::BlobToStringInfo(profile.constData(), size_t(profile.size()));
                    if (bytes) {
                        image->modifyImage();
                        MagickCore::SetImageProfile(image->image(), "icc", bytes);
                        MagickCore::DestroyStringInfo(bytes);
                    }
                }
                // Each part warns as the whole picture would: the first one's warnings are logged.
                runStep(failures, [&] { ::manageColor(*image, target, targetProfile); }, done == 0);
                if (!failures.isEmpty())
                    return QImage();
                QImage pixels;
                runStep(failures, [&] { pixels = toQImage(*image, CancelContext {}); }, done == 0);
                if (!failures.isEmpty() || pixels.isNull()) {
                    if (failures.isEmpty())
                        failures = { plainFailure(QStringLiteral("Memory allocation failed")) };
                    return QImage();
                }
                for (int row = 0; row < part.height(); ++row)
                    std::memcpy(result.scanLine(part.y() + row) + qsizetype(part.x()) * 4, pixels.constScanLine(row),
                                size_t(part.width()) * 4);
            }
        }
        if (progress && !progress(total, total)) {
            cancelled = true;
            return QImage();
        }
        return result;
    }

    QByteArray encode(const QImage& image, const QString& format, const Progress& progress, int quality,
                      Failures& failures, bool& cancelled) override
    {
        const LibraryCall call;
        ProgressContext context { progress, image.height(), 2.0f, false };
        Magick::Blob blob;
        try {
            Magick::Image libraryImage;
            if (!toLibraryImage(image, libraryImage, context, quality, failures)) {
                cancelled = context.cancelled;
                return QByteArray();
            }
            // The library's default PNG quality (75) compresses at zlib level 7, which took
            // several times as long as the usual level 6 for a file barely smaller; 65 is level 6
            // with adaptive filtering, the settings of a plain PNG writer.
            if (quality < 0 && format.compare(QLatin1String("PNG"), Qt::CaseInsensitive) == 0)
                libraryImage.quality(65);
            libraryImage.write(&blob, format.toStdString());
        } catch (const Magick::Exception& exception) {
            if (!context.cancelled)
                failures = failuresOf(exception);
        }
        cancelled = context.cancelled;
        if (cancelled || !failures.isEmpty())
            return QByteArray();
        return QByteArray(static_cast<const char*>(blob.data()), qsizetype(blob.length()));
    }

    QString formatForPath(const QString& path) override
    {
        ImageInfoPtr info = newImageInfo();
        ExceptionInfoPtr exception = newExceptionInfo();
        MagickCore::CopyMagickString(info->filename, QFile::encodeName(path).constData(), MagickPathExtent);
        // As the library's writer asks: from the name alone. Asked as a reader would (no frames),
        // it opens the file to look at its first bytes, and the file at an export's name may be a
        // pipe that blocks whoever opens it, or a device without end.
        MagickCore::SetImageInfo(info.get(), 1, exception.get());
        if (info->magick[0] == '\0' || !MagickCore::GetMagickInfo(info->magick, exception.get()))
            return QString();
        return QString::fromLatin1(info->magick);
    }

    void ping(const QString& path, Failures& failures) override
    {
        const LibraryCall call;
        try {
            Magick::Image image;
            image.ping(QFile::encodeName(path).toStdString());
        } catch (const Magick::Exception& exception) {
            failures = failuresOf(exception);
        }
    }

    bool canRead(const QString& format) override
    {
        const QByteArray name = format.toLatin1();
        ExceptionInfoPtr exception = newExceptionInfo();
        const MagickCore::MagickInfo* info = MagickCore::GetMagickInfo(name.constData(), exception.get());
        if (!info || !MagickCore::GetImageDecoder(info))
            return false;
        if (!MagickCore::IsRightsAuthorized(MagickCore::CoderPolicyDomain, MagickCore::ReadPolicyRights,
                                            name.constData()))
            return false;
        return !info->magick_module
            || MagickCore::IsRightsAuthorized(MagickCore::ModulePolicyDomain, MagickCore::ReadPolicyRights,
                                              info->magick_module);
    }

    bool withinPixelLimits(const QSize& size) override
    {
        if (size.isEmpty())
            return false;
        const auto width = MagickCore::GetMagickResourceLimit(MagickCore::WidthResource);
        const auto height = MagickCore::GetMagickResourceLimit(MagickCore::HeightResource);
        const auto area = MagickCore::GetMagickResourceLimit(MagickCore::AreaResource);
        return MagickCore::MagickSizeType(size.width()) <= width && MagickCore::MagickSizeType(size.height()) <= height
            && MagickCore::MagickSizeType(size.width()) * MagickCore::MagickSizeType(size.height()) <= area;
    }
};

} // namespace

extern "C" Q_DECL_EXPORT void* brimlowMagickLibrary(int interfaceVersion)
{
    static MagickModule module;
    return interfaceVersion == MagickLibrary::interfaceVersion ? static_cast<MagickLibrary*>(&module) : nullptr;
}
