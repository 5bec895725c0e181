#pragma once

#include "core/Error.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

// Decodes PCX pictures of one bit a pixel in one plane, which the image library here shows
// inverted whatever their header says. Zero is the first colour of the header's palette and one
// the second; a palette whose two colours are the same (most writers leave it empty) gives black
// and white.
class PcxDecoder
{
public:
    // Whether the bytes are such a picture.
    static bool takes(const QByteArray& bytes);
    // The size the header gives; invalid for bytes it does not take.
    static QSize size(const QByteArray& bytes);
    // The picture, in QImage::Format_Mono; null, with the error, when the pixels end early.
    static QImage decode(const QByteArray& bytes, Error* error);
};
