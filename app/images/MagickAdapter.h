#pragma once

#include "reading/DecodeBudget.h"
#include "core/Result.h"
#include "images/ImageUtils.h"

#include <QColorSpace>
#include <QImage>
#include <QSize>
#include <QString>

struct ImageData;

// The one place that speaks to the image library; the rest of the program sees Qt types and
// Error values only. Library exceptions never leave it. The library lives in a module that the
// first call loads and starts (with ImageMagickHandler's security policy), so that starting the
// program never waits for it; a call finding no module fails as a decode error would.
namespace MagickAdapter {

// Loads and starts the library unless it runs already; false when its module cannot be loaded.
bool start();
// Ends the library if it runs; the next call starts it again.
void stop();
bool isStarted();
// The folder of the library's temporary files, set now if the library runs, else when it starts.
void setTemporaryPath(const QString& path);

// How the library reads a file that it would misread as it is: from bytes rewritten into a form it
// reads right (the record keeps its own), and what it then corrects in what it read.
struct Reading
{
    // Null: the record's own bytes.
    QByteArray bytes;
    // The colours read are the negatives of the picture's.
    bool inverted = false;
    // The pixels read are RGB, though the library takes them for YCbCr.
    bool rgbTakenForYcbcr = false;
};

// The library's side of decoding: reads the bytes as reading says (with the record's format forced
// first, then by content), picks the largest image, manages colour, orients it and applies the
// convert rules. Sets the record's format to the library's name for it. Given the reservation of
// a decode that tried the bytes before, the library goes on with it where it covers the size the
// library reads, so that one picture never holds room twice.
// The context's cancel stops it between rows, in the read and in every step after it.
Result<QImage> decode(ImageData& data, const ImageUtils::ImageConvertOptions& options, const DecodeContext& context,
                      DecodeBudget::Reservation* earlier = nullptr, const Reading& reading = {});
// The colours of a picture decoded elsewhere (the JPEG decoder's samples, with the file's profile
// and whether they are CMYK) managed as decode manages those of an image the library read, to the
// target: RGB pixels in QImage::Format_RGB32. Stops with a cancelled error once the context's
// cancel says so, checked every million pixels or so.
Result<QImage> manageColor(const QImage& samples, bool cmyk, const QByteArray& profile, const QColorSpace& target,
                           const QByteArray& targetProfile, const DecodeContext& context);
// Encodes to bytes of the format; a false progress answer gives a cancelled "imgdataerr".
Result<QByteArray> encode(const QImage& image, const QString& format, const ImageUtils::EncodeProgress& progress,
                          int quality);
// The library's format name for a file path, from its suffix; empty when unknown.
QString formatForPath(const QString& path);
// Reads only the file's header; the empty Error when the library can load it.
Error ping(const QString& path);
// Whether the library has a reader for the format (its own name, such as "JPEG") and its security
// policy lets it read.
bool canRead(const QString& format);
// Whether an image of the size stays within the library's resource limits on width, height and
// area, beyond which it refuses the image or keeps its pixels another way.
bool withinPixelLimits(const QSize& size);

// A library exception text as a message for the user: without the program prefix and the source
// location, the tag split into words; refusals of the security policy read as an unknown format.
QString libraryErrorMessage(const QString& exceptionText);

} // namespace MagickAdapter
