#pragma once

#include <QByteArray>
#include <QColorSpace>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// The image library behind a small interface, built as a module of its own (brimlow_magick) that
// MagickAdapter loads when an image first needs the library. The library and the dozen libraries
// it brings along were otherwise loaded and relocated at every start of the program, most of
// which never decode through it. The module sees Qt types only and reports failures as plain
// values, which MagickAdapter turns into Error values; no exception leaves it.
class MagickLibrary
{
public:
    // Changes whenever this interface does, so that a module of another build is refused.
    static constexpr int interfaceVersion = 6;
    // The module's entry point: "void* brimlowMagickLibrary(int interfaceVersion)", giving the one
    // instance as a MagickLibrary pointer, or null for another version (LibraryModule).
    static constexpr const char* entryPoint = "brimlowMagickLibrary";

    // One error of a failed call.
    struct Failure
    {
        // The library's exception text, or a plain message for other failures.
        QString text;
        // Whether the text is the library's own wording, which the caller rewords for the user.
        bool fromLibrary = true;
        // The file could not be opened or its bytes read: another way of reading may still work.
        bool recoverable = false;
        // The library's security policy refused: reads as an unknown format.
        bool refusedByPolicy = false;
    };
    // A failed call's errors, outermost first, each caused by the next; empty when the call
    // succeeded (warnings are logged, not reported).
    using Failures = QList<Failure>;

    // One decoded image of the library, for the steps after reading.
    class Image
    {
    public:
        virtual ~Image() = default;
        virtual QSize size() const = 0;
        virtual bool hasAlpha() const = 0;
        // Shrinks the image to the size.
        virtual void scaleTo(const QSize& size, Failures& failures) = 0;
        virtual QByteArray encode(const QString& format, Failures& failures) = 0;
        // Converts the pixels from the image's colour profile (sRGB when it has none) to the
        // target's; the profile is the target's ICC profile.
        virtual void manageColor(const QColorSpace& target, const QByteArray& targetProfile, Failures& failures) = 0;
        virtual void autoOrient(Failures& failures) = 0;
        // Replaces the colours by their negatives, keeping alpha.
        virtual void invertColors(Failures& failures) = 0;
        // Takes pixels that the image holds as YCbCr for RGB ones, as they are.
        virtual void takeYcbcrAsRgb(Failures& failures) = 0;
        // The pixels as premultiplied ARGB32; null when they could not be read or allocated.
        virtual QImage toImage(Failures& failures) = 0;
    };

    // Answers whether an image of a header's width and height may be decoded, given the bytes a
    // pixel its decode holds at its peak: the library's 16-bit pixels, what its coder or a step
    // on them holds beside them, and the picture made of them at the end.
    using SizeCheck = std::function<bool(qint64 width, qint64 height, qint64 pixelBytes)>;
    // Told the rows done of a total; false cancels.
    using Progress = std::function<bool(int done, int total)>;
    // Asked between the rows of a read and of every step on the image read; true stops them, and
    // the call then gives what it has (nothing the caller should use).
    using CancelCheck = std::function<bool()>;

    virtual ~MagickLibrary() = default;

    // Starts the library with its security policy, the policy lines applied in order, and one
    // thread per decode. Again after stop() starts it anew.
    virtual void start(const QStringList& policyLines) = 0;
    virtual void stop() = 0;
    // The folder of the library's temporary files; the library's own default when empty.
    virtual void setTemporaryPath(const QString& path) = 0;

    // Reads the bytes, forcing the format first when it is given (a plain name only), and
    // returns the largest image read; null when none was, with the failures or a refusal of the
    // size check, which sees every image's header before any pixel is allocated. Sets the format
    // to the library's name for it. The read and the steps on the image it returns stop between
    // rows once cancelled says so.
    virtual std::unique_ptr<Image> read(const QByteArray& bytes, QString& format, const SizeCheck& sizeCheck,
                                        const CancelCheck& cancelled, Failures& failures, bool& refused) = 0;
    // Turns the samples of a picture that was decoded elsewhere into RGB pixels as the library
    // manages the colours of an image it read itself: the samples hold the picture as the
    // library's own read would (QImage::Format_RGB32 for RGB, Format_Grayscale8 for gray, and for
    // CMYK four bytes a pixel, cyan to black, inverted as Adobe writes them, in a
    // Format_RGBA8888 image), profile is the picture's embedded profile (empty for none), and
    // the pixels are converted to the target as Image::manageColor converts. Works through the
    // picture about a million pixels at a time, telling progress the parts done of all before
    // each and at the end; a false answer cancels. The result is Format_RGB32.
    virtual QImage manageColor(const QImage& samples, bool cmyk, const QByteArray& profile, const QColorSpace& target,
                               const QByteArray& targetProfile, const Progress& progress, Failures& failures,
                               bool& cancelled)
        = 0;
    // Encodes to bytes of the format at the quality (the library's default when negative);
    // cancelled when the progress said so.
    virtual QByteArray encode(const QImage& image, const QString& format, const Progress& progress, int quality,
                              Failures& failures, bool& cancelled) = 0;
    // The library's format name for a file path, from its suffix; empty when unknown.
    virtual QString formatForPath(const QString& path) = 0;
    // Reads only the file's header.
    virtual void ping(const QString& path, Failures& failures) = 0;
    // Whether the library has a reader for the format and its security policy lets it read.
    virtual bool canRead(const QString& format) = 0;
    // Whether an image of the size stays within the library's resource limits.
    virtual bool withinPixelLimits(const QSize& size) = 0;
};
