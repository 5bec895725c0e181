#pragma once

#include "core/Result.h"
#include "images/ImageConvertOptions.h"
#include "reading/DecodeContext.h"

#include <QByteArray>
#include <QColorSpace>
#include <QImage>
#include <QReadWriteLock>
#include <QRect>
#include <functional>

class SceneSerializer;
struct ImageData;

// The target colour space of image decoding: decoded images are converted into it while colour
// management is on. targetColorSpace (used when decoding through Qt) and targetIccProfile (handed
// to the image library) always describe the same colour space; targetColorSpaceLock guards both.
// Decoders read them under it: a conversion through Qt holds it to its end, while the image
// library's (of its own pictures and of JPEGs) converts with the copy taken, since a change of
// target has every picture's levels made anew. Only ImageUtils::setTargetColorSpace writes. Inside namespace ImageUtils the objects are reached as
// ::targetColorSpace, since the getter has the same name.
extern QReadWriteLock targetColorSpaceLock;
extern QColorSpace targetColorSpace;
extern QByteArray targetIccProfile;

// What the image pipeline shares beside the reading of pictures (ImageDecoding): the colour
// target every decode ends in, encoding through Qt's writers and the image library, file checks,
// format names, default names, gray copies and quartered levels. No state but the colour
// settings; every function runs on whichever thread calls it.
namespace ImageUtils {

// Called with (done, total); returning false cancels the encode.
using EncodeProgress = std::function<bool(int done, int total)>;

// GUI thread only (the only writer): replaces the target and its ICC profile together, waiting
// until no decoder reads them.
void setTargetColorSpace(const QColorSpace& colorSpace);
// GUI thread only: a copy of the current target, read without the lock.
QColorSpace targetColorSpace();
// Whether decoded images are converted into the target colour space; on at start.
void setConvertColorProfiles(bool convert);
bool convertColorProfiles();

// Encodes through the image library, or through Qt's writer for the format where the picture is
// past the library's resource limits or the library fails on it; quality -1 keeps the library's
// default.
Result<QByteArray> encodeImage(const QImage& image, const QString& format, const EncodeProgress& progress, int quality = -1);
// Writes a file whose format the library takes from its name; a symbolic link at the path is
// replaced by the file, never written through.
Result<EmptyResultType> writeImageFile(const QImage& image, const QString& path, const EncodeProgress& progress,
                                       int quality = -1);
// Qt's name of its writer for the format (a suffix or the library's name); empty when it has none.
QByteArray qtWriterFormat(const QString& format);
// Why a picture of the size cannot be encoded to the format (a side past what the format holds, or
// past the image library's limits where Qt has no writer for it); the empty Error when it can.
Error checkEncodable(const QSize& size, const QString& format);
// Whether an image file can be loaded at all; format is the file's suffix.
Result<EmptyResultType> checkImageFile(const QString& path, const QString& format);

// An item's default name: the last part of the source without its extension.
QString nameFromSource(const QString& source);
// Gray copy of rect (null: the whole image) of a 32-bit image into dst, keeping alpha; dst may be
// src itself.
void toGrayscale(const QImage& src, QImage& dst, QRect rect = QRect());
// The pixel loop of toGrayscale over count pixels; vectorised when allowed and available.
void grayscalePixels(const QRgb* src, QRgb* dst, qsizetype count, bool allowVector = true);

// The image at a quarter of its size, each byte the rounded mean of the same byte of a square of
// sixteen pixels (which keeps premultiplied pixels valid); rows and columns past the last whole
// square are left out. For images of four bytes to a pixel; vectorised when allowed and available.
// Null once the context's cancel says so, which it asks between bands of rows.
QImage quarteredByMeans(const QImage& image, const DecodeContext& context, bool allowVector = true);
// Whether every pixel is fully opaque: a picture without an alpha channel, or one of 32-bit
// pixels whose alpha is all 255. Reads every pixel of an opaque picture.
bool isFullyOpaque(const QImage& image);

QString formatDisplayName(const QString& format);
bool formatsEqual(const QString& a, const QString& b);
// "SVG", "SVGZ", "PNG": decoded by Qt first, and accepted as files without a check.
bool isQtFormat(const QString& format);
// "JPG", "JPEG", "PNG": kept by a convert rule without a target of its own.
bool isConvertTarget(const QString& format);
// A library tag as words: NoDecodeDelegateForThisImageFormat becomes "No decode delegate for this
// image format".
QString splitCamelCase(const QString& text);

} // namespace ImageUtils
