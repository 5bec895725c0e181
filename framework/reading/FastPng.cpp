#include "reading/FastPng.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

QByteArray fastPng(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // Qt spreads 0 to 100 over zlib's levels 0 to 9: this is level 1, the fastest that still
    // compresses.
    writer.setCompression(20);
    if (!writer.write(image))
        bytes.clear();
    return bytes;
}
