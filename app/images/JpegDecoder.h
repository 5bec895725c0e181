#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

// Decodes plain JPEG photos (YCbCr or gray, 8 bits, no colour profile) through libjpeg directly,
// several times faster than the image library and giving the very pixels the library's decode
// gives for such files: the same IDCT and upsampling, the orientation tag applied the same way.
// Anything else it declines with a null image, and the caller decodes through the library: other
// colour models, an embedded profile, an unusual or doubtful orientation record, and every file
// on which libjpeg warns (a truncated or damaged file) or fails. It never exits or prints.
// Every decode ends at once, declined, past ImageSizeBound::maxJpegScans scans or when its stop
// check says so; libjpeg asks for the check at least once per row of blocks of each scan.
class JpegDecoder
{
public:
    // Whether the decode in progress is to end; none: it goes on to its end.
    using Stop = std::function<bool()>;

    // Whether a record's format hint leaves the image library reading a JPEG as a JPEG under
    // the same name: no hint (detection by content), or one of the library's JPEG names.
    static bool takesFormat(const QString& hint);
    // The format name the image library reports for a JPEG read under that hint.
    static QString formatName(const QString& hint);
    // Whether the bytes start with a JPEG's start-of-image marker.
    static bool isJpeg(const QByteArray& data);

    // Whether decode goes on past the header of these bytes (expectedSize as in decode); a damaged
    // body may still make it decline.
    static bool takesHeader(const QByteArray& data, const QSize& expectedSize = QSize());

    // The pixel size in the file's header, before any orientation; invalid when unreadable.
    static QSize headerSize(const QByteArray& data);
    // The header's pixel size when the image comes in several scans (progressive), for libjpeg then
    // keeps every coefficient of the image while it decodes, however small the size it decodes
    // to; invalid for an image of one scan or an unreadable one.
    static QSize progressiveSize(const QByteArray& data);

    // The full image, oriented, in QImage::Format_RGB32; null when declined.
    // A valid, non-empty expectedSize that differs from the oriented size is declined too, since
    // the library would then sample the image down to it.
    static QImage decode(const QByteArray& data, const QSize& expectedSize = QSize(), const Stop& stop = Stop());
    // The image decoded by libjpeg's DCT scaling at the smallest of its reduced sizes (n/8 of the
    // full size) that still covers minimumSize in both directions, oriented, in QImage::Format_RGB32;
    // null when declined,
    // and declined on expectedSize as decode is. fullSize, when given, receives the oriented size
    // of the full image.
    static QImage decodeReduced(const QByteArray& data, const QSize& minimumSize, const QSize& expectedSize = QSize(),
                                QSize* fullSize = nullptr, const Stop& stop = Stop());
    // Any JPEG whose colours libjpeg turns into RGB itself (YCbCr, RGB or gray, 8 bits), at its
    // full size, as stored: no orientation or colour profile is applied. For pictures that this
    // program wrote, such as scene thumbnails. Null when libjpeg warns or fails, or on a stop.
    static QImage decodeStored(const QByteArray& data, const Stop& stop = Stop());
};
