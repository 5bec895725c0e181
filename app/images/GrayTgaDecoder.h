#pragma once

#include "core/Error.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// Decodes TGA files of gray with a second byte to each pixel (gray and alpha, raw or run-length
// encoded, in any of the four corner orders), which no reader here gets right: Qt's has no gray
// TGA at all, and the image library misreads these colours. TGA files carry no signature, so
// only bytes named as TGA are taken, as the library only takes them when so named.
class GrayTgaDecoder
{
public:
    // Whether the bytes, under their format hint, are such a file.
    static bool takes(const QByteArray& bytes, const QString& formatHint);
    // The size the header gives; invalid for bytes it does not take.
    static QSize size(const QByteArray& bytes);
    // The picture, in QImage::Format_ARGB32 when the header gives alpha bits and
    // QImage::Format_RGB32 otherwise; null, with the error, when the pixels end early.
    static QImage decode(const QByteArray& bytes, Error* error);
};
