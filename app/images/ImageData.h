#pragma once

#include "core/Result.h"

#include <QByteArray>
#include <QMetaType>
#include <QSize>
#include <QString>

class QDataStream;

// One stored image: a row of the scene database's images table, handed from the loaders to the
// caches and from the caches to the scene database. The database derives the checksum and the
// source type (1 embedded, 2 linked) itself.
struct ImageData
{
    // Where the image was found: the web page of an image taken from its HTML, else the source.
    QString origin;
    // The file path, the download address, or empty for raw pasted data; the default item name
    // comes from it.
    QString source;
    // Before decoding a hint (a suffix, or empty); after decoding the format found, upper case.
    QString format;
    // The encoded bytes; null for a linked image whose file has not been read yet.
    QByteArray data;
    // The size at which the image is decoded, cached and shown; smaller than storedSize after a
    // downscale that kept the bytes.
    QSize size { -1, -1 };
    // The size the bytes decode to; invalid until a decode has set it.
    QSize storedSize { -1, -1 };
    // 1: the scene keeps only the path; 0: the scene keeps the bytes.
    qint32 linked = 0;
    bool hasAlpha = false;

    // A linked record with a path, or one that holds bytes.
    bool isLoadable() const;
    // Points origin and source at the file and reads it.
    Result<EmptyResultType> loadFile(const QString& path);
    // Reads the file of a linked record that has no bytes yet, searching for it below searchDir
    // when it is no longer at its path; lastSavePath is the folder the scene was last saved in.
    Result<EmptyResultType> loadLinkedImage(const QString& searchDir, const QString& lastSavePath);
};

// The most bytes an image file or download may have: no image format needs more, and anything
// larger is read no further.
constexpr qint64 imageFileReadLimit = qint64(1) << 30;

// Reads the file at the record's origin into data and takes the suffix as its format; the record
// is unchanged on failure.
Result<EmptyResultType> readImageFile(ImageData& data);

// The form in which records travel between instances (origin, source, format, data, size,
// linked); sizes and alpha found by decoding are not carried.
QDataStream& operator<<(QDataStream& stream, const ImageData& data);
QDataStream& operator>>(QDataStream& stream, ImageData& data);

Q_DECLARE_METATYPE(ImageData)
