#include "images/MagickAdapter.h"
#include "images/ImageDecoding.h"

#include "core/ErrorCodes.h"
#include "reading/ImageSizeBound.h"
#include "images/ConvertibleImage.h"
#include "images/ImageData.h"
#include "images/ImageMagickHandler.h"
#include "images/LibraryModule.h"
#include "images/MagickLibrary.h"

#include <QDebug>
#include <QMutex>
#include <QRegularExpression>

#include <algorithm>
#include <atomic>

namespace {

// The library's module, loaded once and kept for the life of the process; started on first use
// and again after a stop.
struct LibraryState
{
    QMutex mutex;
    MagickLibrary* library = nullptr;
    bool loadTried = false;
    std::atomic<bool> started { false };
    QString temporaryPath;
};

LibraryState& state()
{
    static LibraryState instance;
    return instance;
}

// The started library, or null when its module cannot be loaded.
MagickLibrary* library()
{
    LibraryState& s = state();
    if (s.started.load(std::memory_order_acquire))
        return s.library;
    QMutexLocker locker(&s.mutex);
    if (!s.loadTried) {
        s.loadTried = true;
        s.library = static_cast<MagickLibrary*>(
            LibraryModule::load(QStringLiteral("libbrimlow_magick.so"), MagickLibrary::entryPoint, MagickLibrary::interfaceVersion));
    }
    if (s.library && !s.started.load(std::memory_order_relaxed)) {
        s.library->start(ImageMagickHandler::policyLines());
        if (!s.temporaryPath.isEmpty())
            s.library->setTemporaryPath(s.temporaryPath);
        s.started.store(true, std::memory_order_release);
    }
    return s.library;
}

Error notLoadedError()
{
    return Error(ErrorCodes::imgdataerr, { QStringLiteral("The image library could not be loaded.") });
}

Error cancelledError()
{
    return Error(Error::Cancelled, ErrorCodes::imgdataerr);
}

// The plain words for a library failure whose reason a user can act on: a file cut short, a
// damaged header, a kind the program does not open. The reason's text may carry a name, the file's
// path or a stale system error after it, none of which says more. Empty for other failures, which
// keep the library's wording.
Error::Code plainCodeOf(const MagickLibrary::Failure& failure)
{
    if (failure.refusedByPolicy)
        return ErrorCodes::imgunknownkinderr;
    if (!failure.fromLibrary)
        return Error::Code();
    QString reason = failure.text;
    const qsizetype program = reason.indexOf(QLatin1String(": "));
    if (program >= 0)
        reason = reason.mid(program + 2);
    for (const char* end : { " `", " '", " @ " }) {
        const qsizetype at = reason.indexOf(QLatin1String(end));
        if (at >= 0)
            reason.truncate(at);
    }
    QString letters;
    for (const QChar c : std::as_const(reason))
        if (c.isLetter())
            letters.append(c.toLower());
    const auto any = [&letters](std::initializer_list<const char*> words) {
        return std::any_of(words.begin(), words.end(), [&](const char* word) { return letters == QLatin1String(word); });
    };
    if (any({ "unexpectedendoffile", "insufficientimagedatainfile", "notenoughpixeldata" }))
        return ErrorCodes::imgcutshorterr;
    if (any({ "improperimageheader", "unabletoreadimageheader", "lengthandfilesizedonotmatch",
              "negativeorzeroimagesize", "corruptimageheader" }))
        return ErrorCodes::imgbadheadererr;
    if (any({ "nodecodedelegateforthisimageformat", "unrecognizedimageformat", "improperimageheadertype" }))
        return ErrorCodes::imgunknownkinderr;
    return Error::Code();
}

// The library's failures as one error, each detailing the one before, logged as they were met.
Error toError(const MagickLibrary::Failures& failures)
{
    Error error;
    for (auto failure = failures.crbegin(); failure != failures.crend(); ++failure) {
        QString message = failure->text;
        if (failure->fromLibrary)
            message = MagickAdapter::libraryErrorMessage(failure->text);
        const Error::Code plain = plainCodeOf(*failure);
        const int kind = failure->recoverable ? Error::Recoverable : Error::Failure;
        Error outer = !plain.isNull() ? Error(kind, plain)
            : failure->fromLibrary    ? Error(kind, ErrorCodes::imgdataerr, QList<QVariant> { message })
                                      : Error(ErrorCodes::imgdataerr, QList<QVariant> { message });
        if (error.isSet())
            outer.addDetail(error);
        error = outer;
    }
    if (error.isSet())
        qDebug().noquote() << error.toUntranslatedString();
    return error;
}

// Thrown through the convert rules when the library fails to scale, which ends them.
struct LibraryStepFailed
{
    Error error;
};

class ConvertibleLibraryImage : public ConvertibleImage
{
public:
    explicit ConvertibleLibraryImage(MagickLibrary::Image& image)
        : m_image(image)
    {
    }
    QSize size() const override { return m_image.size(); }
    bool hasAlpha() const override { return m_image.hasAlpha(); }
    void scaleTo(const QSize& size) override
    {
        MagickLibrary::Failures failures;
        m_image.scaleTo(size, failures);
        if (!failures.isEmpty())
            throw LibraryStepFailed { toError(failures) };
    }
    Result<QByteArray> encode(const QString& format) override
    {
        MagickLibrary::Failures failures;
        const QByteArray bytes = m_image.encode(format, failures);
        if (!failures.isEmpty())
            return toError(failures);
        return bytes;
    }

private:
    MagickLibrary::Image& m_image;
};

// Runs a step of the program's own around the library's image: an error ends the decode.
template <typename Step>
Error runStep(Step step)
{
    try {
        step();
    } catch (const LibraryStepFailed& failed) {
        return failed.error;
    } catch (const std::exception& exception) {
        qDebug() << "Image library step failed:" << exception.what();
        return Error(ErrorCodes::imgdataerr, { QString::fromLocal8Bit(exception.what()) });
    }
    return Error();
}

} // namespace

namespace MagickAdapter {

bool start()
{
    return library() != nullptr;
}

void stop()
{
    LibraryState& s = state();
    QMutexLocker locker(&s.mutex);
    if (s.library && s.started.load(std::memory_order_relaxed)) {
        s.library->stop();
        s.started.store(false, std::memory_order_release);
    }
}

bool isStarted()
{
    return state().started.load(std::memory_order_acquire);
}

void setTemporaryPath(const QString& path)
{
    LibraryState& s = state();
    QMutexLocker locker(&s.mutex);
    s.temporaryPath = path;
    if (s.library && s.started.load(std::memory_order_relaxed))
        s.library->setTemporaryPath(path);
}

QString libraryErrorMessage(const QString& exceptionText)
{
    QString text = exceptionText;
    static const QRegularExpression location(QStringLiteral(" @ (error|warning)/"));
    const qsizetype at = text.indexOf(location);
    if (at >= 0)
        text.truncate(at);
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
    // The library names most failures by a tag of joined words, which are split here; a text that
    // has words already (one of a delegate library's, passed on) is kept as it came.
    static const QRegularExpression tag(QStringLiteral("^[A-Za-z]+$"));
    QString message = tag.match(match.captured(1)).hasMatch() ? ImageUtils::splitCamelCase(match.captured(1))
                                                               : match.captured(1);
    if (!message.isEmpty())
        message[0] = message.at(0).toUpper();
    if (!match.captured(2).isEmpty() && message.endsWith(QLatin1Char('.')))
        message.chop(1);
    if (!match.captured(2).isEmpty())
        message += QLatin1String(": ") + match.captured(2);
    if (!match.captured(3).isEmpty())
        message += QLatin1Char(' ') + match.captured(3);
    return message;
}

Result<QImage> decode(ImageData& data, const ImageUtils::ImageConvertOptions& options, const DecodeContext& context,
                      DecodeBudget::Reservation* earlier, const Reading& reading)
{
    MagickLibrary* magick = library();
    if (!magick)
        return notLoadedError();
    Error refusal;
    // Held until the pixels are converted: the library's own read is a decode in flight.
    DecodeBudget::Reservation reservation;
    if (earlier)
        reservation = std::move(*earlier);
    const MagickLibrary::SizeCheck sizeCheck = [&refusal, &reservation, &context](qint64 width, qint64 height,
                                                                                  qint64 pixelBytes) {
        refusal = ImageDecoding::reserveFor(reservation, width, height, context, pixelBytes);
        return !refusal.isSet();
    };
    // A decode whose load is cancelled stops between rows, in the read and in every step after it;
    // whatever the library made of it by then is dropped.
    const MagickLibrary::CancelCheck cancelled = [&context] { return context.cancelled(); };
    // The library keeps a PNG's text too, unpacked.
    const QByteArray bytes = ImageSizeBound::withoutPngText(reading.bytes.isNull() ? data.data : reading.bytes);
    std::unique_ptr<MagickLibrary::Image> image;
    Error firstError;
    bool refused = false;
    if (!data.format.isEmpty()) {
        MagickLibrary::Failures failures;
        image = magick->read(bytes, data.format, sizeCheck, cancelled, failures, refused);
        if (cancelled())
            return cancelledError();
        if (refused)
            return refusal;
        firstError = toError(failures);
    }
    // A coder that read nothing did not recognise the bytes either.
    if (!image) {
        data.format.clear();
        MagickLibrary::Failures failures;
        image = magick->read(bytes, data.format, sizeCheck, cancelled, failures, refused);
        if (cancelled())
            return cancelledError();
        if (refused)
            return refusal;
        const Error secondError = toError(failures);
        if (secondError.isSet())
            return firstError.isSet() ? firstError : secondError;
    }
    if (!image)
        return QImage();

    MagickLibrary::Failures failures;
    // Before the colours are managed, which start from the picture's own.
    if (reading.rgbTakenForYcbcr)
        image->takeYcbcrAsRgb(failures);
    if (reading.inverted && failures.isEmpty())
        image->invertColors(failures);
    if (!failures.isEmpty())
        return toError(failures);
    if (ImageUtils::convertColorProfiles()) {
        QColorSpace target;
        QByteArray targetProfile;
        {
            QReadLocker locker(&targetColorSpaceLock);
            target = ::targetColorSpace;
            targetProfile = ::targetIccProfile;
        }
        image->manageColor(target, targetProfile, failures);
        if (cancelled())
            return cancelledError();
        if (!failures.isEmpty())
            return toError(failures);
    }
    image->autoOrient(failures);
    if (cancelled())
        return cancelledError();
    if (!failures.isEmpty())
        return toError(failures);
    Error ruleError;
    const Error error = runStep([&] {
        ConvertibleLibraryImage convertible(*image);
        ruleError = ImageDecoding::applyConvertRules(convertible, data, options, context);
    });
    if (cancelled())
        return cancelledError();
    if (error.isSet())
        return error;
    if (ruleError.isSet())
        return ruleError;
    QImage result = image->toImage(failures);
    if (cancelled())
        return cancelledError();
    if (!failures.isEmpty())
        return toError(failures);
    return result;
}

Result<QImage> manageColor(const QImage& samples, bool cmyk, const QByteArray& profile, const QColorSpace& target,
                           const QByteArray& targetProfile, const DecodeContext& context)
{
    MagickLibrary* magick = library();
    if (!magick)
        return notLoadedError();
    MagickLibrary::Failures failures;
    bool cancelled = false;
    const QImage pixels = magick->manageColor(samples, cmyk, profile, target, targetProfile,
                                              [&context](int, int) { return !context.cancelled(); },
                                              failures, cancelled);
    if (cancelled)
        return Error(Error::Cancelled, Error::Code());
    if (!failures.isEmpty())
        return toError(failures);
    return pixels;
}

Result<QByteArray> encode(const QImage& image, const QString& format, const ImageUtils::EncodeProgress& progress,
                          int quality)
{
    MagickLibrary* magick = library();
    if (!magick)
        return notLoadedError();
    MagickLibrary::Failures failures;
    bool cancelled = false;
    const QByteArray bytes = magick->encode(image, format, progress, quality, failures, cancelled);
    if (cancelled)
        return cancelledError();
    if (!failures.isEmpty())
        return toError(failures);
    return bytes;
}

QString formatForPath(const QString& path)
{
    MagickLibrary* magick = library();
    return magick ? magick->formatForPath(path) : QString();
}

bool canRead(const QString& format)
{
    MagickLibrary* magick = library();
    return magick && magick->canRead(format);
}

bool withinPixelLimits(const QSize& size)
{
    MagickLibrary* magick = library();
    return magick && magick->withinPixelLimits(size);
}

Error ping(const QString& path)
{
    MagickLibrary* magick = library();
    if (!magick)
        return notLoadedError();
    MagickLibrary::Failures failures;
    magick->ping(path, failures);
    // The library quotes the path it was given, which the caller names already.
    for (MagickLibrary::Failure& failure : failures)
        failure.text.replace(QLatin1Char('`') + path + QLatin1Char('\''), QLatin1String("`'"));
    return toError(failures);
}

} // namespace MagickAdapter
