#pragma once

#include "core/Error.h"
#include "reading/DecodeContext.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

// Decodes Windows and OS/2 bitmaps, and the bitmaps inside icons, as their headers describe them:
// every header version, 1 to 64 bits a pixel, palettes of any length, bit fields of any width
// scaled to the full range (alpha too), run-length encoding, and the JPEG or PNG a bitmap may
// carry (handed back for the usual decode). Neither the image library nor Qt's reader gets all of
// these right. The file-size field is ignored: what counts is whether the pixels are there.
class BmpDecoder
{
public:
    // Whether the bytes are a bitmap file ("BM") whose header this decoder reads.
    static bool takes(const QByteArray& bytes);
    // The size the header gives; invalid for bytes it does not take.
    static QSize size(const QByteArray& bytes);
    // The JPEG or PNG stream a bitmap carries in place of its pixels; null when it carries none.
    static QByteArray embeddedStream(const QByteArray& bytes);
    // The picture, in QImage::Format_ARGB32 when the file has alpha, else QImage::Format_RGB32;
    // null, with the error, when the file is damaged or its pixels end early. Run-length pixels
    // that end early leave the rest transparent, as do the pixels they skip.
    // The context's cancel stops it between rows.
    static QImage decode(const QByteArray& bytes, const DecodeContext& context, Error* error);
    // The picture of an icon's entry: a bitmap without file header, twice its height tall, its
    // transparency mask after its pixels (used unless 32-bit pixels carry alpha).
    static QImage decodeIconEntry(const QByteArray& entry, const DecodeContext& context, Error* error);
    // The size and bits a pixel of an icon's bitmap entry; invalid size when it is none.
    static QSize iconEntrySize(const QByteArray& entry, int* bitsPerPixel = nullptr);
};
