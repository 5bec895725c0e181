#pragma once

#include <QByteArray>
#include <QSize>

#include <optional>

// The fields of a TIFF's first directory that say how large its picture is and how its pixels are
// read, taken from the bytes without a decoder: what reads a TIFF (Qt's reader, the image library)
// decodes as soon as it has opened it, so its size must be known before either sees the bytes.
class TiffHeader
{
public:
    // The header of a classic or BigTIFF file in either byte order; empty for other bytes, or when
    // the first directory lies outside them.
    static std::optional<TiffHeader> read(const QByteArray& bytes);
    // Whether the bytes start as a TIFF does.
    static bool isTiff(const QByteArray& bytes);

    // The picture's sides; invalid when the directory gives none or one of zero.
    QSize size() const;

    quint64 width = 0;
    quint64 height = 0;
    quint64 compression = 1;
    quint64 photometric = ~quint64(0);
    quint64 samplesPerPixel = 1;
    quint64 bitsPerSample = 1;
    // Where the photometric value lies in the file, and its size in bytes.
    qint64 photometricPosition = -1;
    int photometricSize = 0;
    bool bigEndian = false;
};
