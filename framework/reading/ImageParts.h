#pragma once

#include "reading/DecodeContext.h"

#include <QImage>
#include <QSize>

// Whole-picture steps done in bands of rows, with the decode's cancel (DecodeContext::cancelled)
// asked between bands. A picture of hundreds of millions of
// pixels took Qt tens of seconds to convert or scale on a busy machine in one call that nothing
// could stop, and the program's close waited for it. Pictures of at most partPixels are done in
// one step, as Qt does them.
namespace ImageParts {

// Well under a millisecond of work a band, and a band's own copy (512 KiB at four bytes a pixel)
// small beside the picture.
constexpr qint64 partPixels = qint64(1) << 17;

// The rows of a band that holds about partPixels of a picture this wide; at least one.
int bandRows(int width);

// Converts the picture to format, in place where the pixels keep their size. False when the
// cancel stopped it (the picture is then null) or the memory was not there.
bool convert(QImage& image, QImage::Format format, const DecodeContext& context);

// Brings the picture into the colour space in place, band by band; false when stopped (the picture
// is then null).
bool convertToColorSpace(QImage& image, const QColorSpace& colorSpace, const DecodeContext& context);

// The picture scaled smoothly to size (aspect not kept); null when stopped or out of memory. An
// enlargement is scaled whole.
// Each band of rows is scaled from the source rows it covers, so a band's edge may lie a fraction
// of a source row from where a scale of the whole picture would put it.
QImage smoothScaled(const QImage& image, const QSize& size, const DecodeContext& context);

} // namespace ImageParts
