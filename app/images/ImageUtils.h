#pragma once

#include "core/Result.h"
#include "images/ImageConvertOptions.h"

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
// Decoders hold it for reading through the whole comparison and conversion; only
// ImageUtils::setTargetColorSpace writes. Inside namespace ImageUtils the objects are reached as
// ::targetColorSpace, since the getter has the same name.
extern QReadWriteLock targetColorSpaceLock;
extern QColorSpace targetColorSpace;
extern QByteArray targetIccProfile;

// The image codec layer: decoding and encoding through Qt's readers and the image library, the
// convert rules, file checks, default names and gray copies. No state but the colour settings;
// every function runs on whichever thread calls it.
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

// Decodes a record, reading a linked record's file first (found through the scene's last load
// and save paths). May change data, format, size, storedSize and hasAlpha.
Result<QImage> decodeImage(SceneSerializer& serializer, ImageData& data, ImageConvertOptions options);
// Decodes bytes that are present.
Result<QImage> decodeImageData(ImageData& data, ImageConvertOptions options);
// The picture of a note, comment or HTML window, read by the reader the canvas would choose for
// its bytes, within the bounds and the shared decode budget, and fitted into the size when it is
// valid; null, with the error when asked for, when it cannot be. Bytes that Qt's readers read
// right go through ImageSizeBound::read, which decodes JPEG and drawings at the smaller size.
QImage decodeFittedPicture(const QByteArray& bytes, Error* error, const QSize& fitInto);
// A JPEG record decoded at the smallest of libjpeg's reduced sizes that covers minimumSize, for
// the smaller levels of an image, its colours managed as the full decode's; sets format,
// storedSize (the full size), hasAlpha, and size when the record had none. Null when the record
// holds no JPEG, an earlier rule made it smaller, or the decode fails, and then nothing changes.
QImage decodeReducedJpeg(ImageData& data, const QSize& minimumSize);
// Whether no rule would act on a JPEG of this header, either way up (the decode applies its
// orientation): such a photo decodes as it would without rules, so a large-image rule that most
// photos stay under costs the direct decoder nothing.
bool rulesLeaveJpegAlone(const ImageData& data, const ImageConvertOptions& options);
// The header size of a PNG record that decodeReducedPng reads row by row: one named PNG, as Qt's
// reader decodes it whole, and not interlaced; invalid for any other record.
QSize reducedPngSize(const ImageData& data);
// A PNG record read row by row into a picture of the size (no larger than the file), each pixel
// the mean of the file's pixels it covers, in the colours a full decode gives; for the smaller
// levels of a picture too large to be decoded whole for them. Sets format, storedSize (the full
// size), hasAlpha, and size when the record had none. Null when the record is not one
// reducedPngSize takes, its header is past the bounds, libpng fails on it, or the decode is
// cancelled (DecodeBudget::cancelledOnThisThread() then says so); nothing changes then.
QImage decodeReducedPng(ImageData& data, const QSize& size);
// Whether no rule would act on a PNG of this header, with or without transparency.
bool rulesLeavePngAlone(const ImageData& data, const ImageConvertOptions& options);
// Whether a decode of the record without rules is libjpeg's alone, which makes it again sooner
// than its pixels would be written and read back: bytes the scene keeps (not a linked file's), a
// JPEG at the record's size, and colour management that keeps its pixels. Read from the header.
bool decodesDirectly(const ImageData& data);
// Reads the file of a linked record without bytes, searching for it when it has moved.
Result<EmptyResultType> loadLinkedData(SceneSerializer& serializer, ImageData& data);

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
// Null once the decode's cancel check says so, which it asks between bands of rows.
QImage quarteredByMeans(const QImage& image, bool allowVector = true);
// Whether every pixel is fully opaque: a picture without an alpha channel, or one of 32-bit
// pixels whose alpha is all 255. Reads every pixel of an opaque picture.
bool isFullyOpaque(const QImage& image);
// The rows that a decode on this thread holds for a picture of these sides at pixelBytes: its
// own, and as many more as the copy the convert rules scale it to takes. A decode holds that room
// from its start, so that it never asks for more midway.
qint64 rowsWithRuleCopy(qint64 width, qint64 height, qint64 pixelBytes);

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
