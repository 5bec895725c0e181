#pragma once

#include "core/Error.h"
#include "reading/DecodeContext.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

// Decodes Radiance pictures (RGBE or XYZE, flat, run-length encoded or in the older run form) in
// any of the eight orders the resolution line may give: rows top down or bottom up, columns
// either way, or columns stored as scan lines. The image library turns a picture stored bottom up
// upside down and refuses the orders of columns. Their light is tone-mapped as LinearLight maps
// it, the pixels of an XYZE picture first brought into sRGB's primaries, and those of a writer
// that stores its values raised to a power (its GAMMA line) first brought back to linear light.
class RadianceDecoder
{
public:
    // Whether the bytes start as a Radiance picture does ("#?" and the program's name).
    static bool takes(const QByteArray& bytes);
    // The size the picture is shown at, from its resolution line; invalid when the header cannot
    // be read.
    static QSize size(const QByteArray& bytes);
    // The picture, opaque, in QImage::Format_RGB32; null, with the error, when its header is
    // damaged, its pixels end early or the context's cancel stopped it between
    // scan lines.
    static QImage decode(const QByteArray& bytes, const DecodeContext& context, Error* error);
};
