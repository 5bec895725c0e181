#pragma once

#include "core/Result.h"
#include "images/ImageConvertOptions.h"
#include "reading/DecodeBudget.h"
#include "reading/DecodeContext.h"
#include "reading/JpegPicture.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

class ConvertibleImage;
class Error;
class SceneSerializer;
struct ImageData;

// How a picture's bytes are read, in one place: which reader takes them (libjpeg through
// JpegPicture, our own row reader for wide PNGs, the decoders DecoderChoice picks, Qt's readers, the image library), under
// which bound (ImageSizeBound) and with which room in the shared decode budget (DecodeBudget), the
// rewrites DecoderChoice makes for the library, the colour target, and the convert rules, whose
// copy is held from the decode's start. docs/reading-pictures.md walks each kind of input through
// it. Every function runs on whichever thread calls it, and is told by the caller's DecodeContext
// when to stop and what the decode around it holds.
namespace ImageDecoding {

using ImageUtils::ImageConvertOptions;

// Decodes a record, reading a linked record's file first (found through the scene's last load
// and save paths). May change data, format, size, storedSize and hasAlpha.
Result<QImage> decodeImage(SceneSerializer& serializer, ImageData& data, ImageConvertOptions options,
                           const DecodeContext& context);
// Decodes bytes that are present. The copy room of its convert rules is its own: the context's
// is that of a decode around it.
Result<QImage> decodeImageData(ImageData& data, ImageConvertOptions options, const DecodeContext& context);
// The picture of a note, comment or HTML window, read by the reader the canvas would choose for
// its bytes, within the bounds and the shared decode budget, and fitted into the size when it is
// valid; null, with the error when asked for, when it cannot be. Bytes that Qt's readers read
// right go through ImageSizeBound::read, which decodes JPEG and drawings at the smaller size (a
// JPEG as JpegPicture shows it in a document: turned, its colours in sRGB).
QImage decodeFittedPicture(const QByteArray& bytes, const DecodeContext& context, Error* error, const QSize& fitInto);
// A JPEG record decoded at the smallest of libjpeg's reduced sizes that covers minimumSize, for
// the smaller levels of an image, its colours managed as the full decode's; sets format,
// storedSize (the full size), hasAlpha, and size when the record had none. Null when the record
// holds no JPEG, an earlier rule made it smaller, or the decode fails, and then nothing changes.
QImage decodeReducedJpeg(ImageData& data, const QSize& minimumSize, const DecodeContext& context);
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
// cancelled (the context's cancelled() then says so); nothing changes then.
QImage decodeReducedPng(ImageData& data, const QSize& size, const DecodeContext& context);
// Whether no rule would act on a PNG of this header, with or without transparency.
bool rulesLeavePngAlone(const ImageData& data, const ImageConvertOptions& options);
// Whether a decode of the record without rules is libjpeg's alone, which makes it again sooner
// than its pixels would be written and read back: bytes the scene keeps (not a linked file's), a
// JPEG at the record's size, and colour management that keeps its pixels. Read from the header.
bool decodesDirectly(const ImageData& data);
// The colour management every JPEG the program shows goes through (JpegPicture): the canvas's
// target while colour management is on, reached by the image library. The application hands it to
// JpegPicture for the pictures of notes and drawings.
const JpegPicture::ColourManagement& colourManagement();
// Reads the file of a linked record without bytes, searching for it when it has moved.
Result<EmptyResultType> loadLinkedData(SceneSerializer& serializer, ImageData& data);
// Runs the convert rules on a freshly decoded image and its record: shrinks the image, and
// re-encodes it into the record when a rule converts (or the user agrees to an "ask" rule).
// Without rules it replays an earlier downscale stored in the record's size. A copy the context's
// ruleCopyPixels covers is made in the decode's room; a larger one reserves its own.
Error applyConvertRules(ConvertibleImage& image, ImageData& data, const ImageConvertOptions& options,
                        const DecodeContext& context);
// Refuses a picture of these sides past the bound, and holds room in the decode budget for it at
// so many bytes a pixel, with the room of the copy the convert rules scale it to, unless the
// reservation covers it already (given back first otherwise: held alongside, the picture would
// count twice); the empty Error when the decode may go on.
Error reserveFor(DecodeBudget::Reservation& reservation, qint64 width, qint64 height, const DecodeContext& context,
                 qint64 pixelBytes = DecodeBudget::bytesPerPixel);
// The rows that a decode holds for a picture of these sides at pixelBytes: its own, and as many
// more as the copy the convert rules scale it to takes (the context's ruleCopyPixels). A decode
// holds that room from its start, so that it never asks for more midway.
qint64 rowsWithRuleCopy(qint64 width, qint64 height, qint64 pixelBytes, const DecodeContext& context);

} // namespace ImageDecoding
