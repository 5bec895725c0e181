#pragma once

#include "core/Error.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

// Decodes uncompressed DDS textures from the bit masks their header gives for each channel: RGB
// of 8 to 32 bits a pixel in any channel order and width, luminance with or without alpha, and
// alpha alone; also the uncompressed formats of the DX10 header that such masks describe. The
// image library here reads only a few orders and widths, and swaps or garbles the rest. Only the
// first picture is read: mipmaps and further faces are left out.
class DdsDecoder
{
public:
    // What the header says, read without the pixels.
    struct Header
    {
        bool valid = false;
        int width = 0;
        int height = 0;
        quint32 pixelFlags = 0;
        quint32 fourCc = 0;
        int bitsPerPixel = 0;
        quint32 masks[4] = {};
        // The format of the DX10 header; -1 without one.
        qint64 dxgiFormat = -1;
        // Where the first picture's pixels start.
        qsizetype pixelOffset = 0;
    };

    static constexpr quint32 alphaPixels = 0x1;
    static constexpr quint32 alphaOnly = 0x2;
    static constexpr quint32 hasFourCc = 0x4;
    static constexpr quint32 paletteIndexed = 0x20;
    static constexpr quint32 rgb = 0x40;
    static constexpr quint32 yuv = 0x200;
    static constexpr quint32 luminance = 0x20000;

    // The header of a DDS file; not valid for other bytes.
    static Header header(const QByteArray& bytes);
    // Whether the bytes are a DDS file whose pixels this decoder reads.
    static bool takes(const QByteArray& bytes);
    // The size the header gives; invalid for bytes it does not take.
    static QSize size(const QByteArray& bytes);
    // The picture, in QImage::Format_ARGB32 when it has alpha, else QImage::Format_RGB32; null,
    // with the error, when the pixels end early.
    static QImage decode(const QByteArray& bytes, Error* error);
};
