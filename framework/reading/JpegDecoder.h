#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

// libjpeg's side of every JPEG the program reads, so that each decode can be stopped: the
// progress monitor asks the stop check at least once per row of blocks of each scan, and ends a
// decode at once when it says so or past ImageSizeBound::maxJpegScans scans. The samples come
// out as the image library's own read of the file holds them (the same IDCT and upsampling,
// CMYK as Adobe writes it), with the file's colour profile and orientation (JpegOrientation)
// beside them; decoding goes on through libjpeg's warnings, as the library's does, so a truncated
// file shows the part it holds. Only the first warning is put into words; the others are counted.
// It never exits or prints. What a picture is made of the samples, its colours and its turn, is
// JpegPicture's to decide, through which every JPEG that is shown is read; only a scene's stored
// thumbnail, which this program wrote and the thumbnailer reads without the rest of it, is read
// here as it is stored.
class JpegDecoder
{
public:
    // Whether the decode in progress is to end; none: it goes on to its end.
    using Stop = std::function<bool()>;

    // The colour model of a file's samples.
    enum class Colours { Gray, Rgb, Cmyk };

    // What a file's header tells.
    struct Header
    {
        // As stored, before the orientation turns it.
        QSize size;
        // 1 to 8, as the orientation tag numbers them.
        int orientation = 1;
        Colours colours = Colours::Rgb;
        // The embedded colour profile, its APP2 chunks joined in the file's order; empty for none.
        QByteArray iccProfile;
        // Whether the picture comes in several scans, for which libjpeg keeps every coefficient
        // of the picture while it decodes, however small the size it decodes to.
        bool progressive = false;

        QSize orientedSize() const;
    };

    // A decode before any colour management or turn.
    struct Picture
    {
        // The samples: QImage::Format_RGB32 for RGB, Format_Grayscale8 for gray, and for CMYK the
        // four bytes of each pixel as libjpeg gives them (cyan, magenta, yellow, black, inverted
        // as Adobe writes them) in a Format_RGBA8888 image. Null when the decode failed.
        QImage samples;
        Header header;
        // Why the samples are null: the stop check said so, or libjpeg's message.
        bool stopped = false;
        QString error;
        // libjpeg's warnings of a decode that went on: how many, and the first one's message.
        int warnings = 0;
        QString firstWarning;
    };

    // Whether a record's format hint names a JPEG the way the image library names it: no hint
    // (detection by content), or one of the library's JPEG names.
    static bool takesFormat(const QString& hint);
    // The format name the image library reports for a JPEG read under that hint.
    static QString formatName(const QString& hint);
    // Whether the bytes start with a JPEG's start-of-image marker and a segment's marker, as
    // readers that look at the bytes alone recognise a JPEG.
    static bool isJpeg(const QByteArray& data);
    // Whether a record of the bytes under the format hint is read as a JPEG: bytes that start as
    // one, or, under a JPEG name, bytes that start with the start-of-image marker, whatever
    // stray bytes follow it (libjpeg skips them, as the image library does when told the format).
    static bool isJpeg(const QByteArray& data, const QString& hint);

    // Reads the header and the metadata segments before the picture; false when libjpeg cannot.
    static bool readHeader(const QByteArray& data, Header* header);
    // The pixel size in the file's header, before any orientation; invalid when unreadable.
    static QSize headerSize(const QByteArray& data);

    // The smallest of libjpeg's reduced sizes of a picture of the size (n/8 of it, rounded up)
    // that covers minimumSize; the size itself when none does.
    static QSize reducedSize(const QSize& size, const QSize& minimumSize);
    // The samples at full size, or, given a valid minimumSize, at the smallest of libjpeg's
    // reduced sizes that covers minimumSize turned by the orientation.
    static Picture decodePicture(const QByteArray& data, const QSize& minimumSize = QSize(), const Stop& stop = Stop());
    // Samples as QImage::Format_RGB32, with no colour profile applied: gray spread over the three
    // channels, and CMYK turned into RGB as the image library turns it without a profile.
    static QImage toRgb(const QImage& samples, Colours colours);
    // The pixels turned as the orientation tag asks; every case is an exact permutation.
    static QImage oriented(const QImage& image, int orientation);

    // A JPEG this program wrote, such as a scene's thumbnail, which the thumbnailer reads without
    // the rest of the program: YCbCr, RGB or gray, at its full size and as stored, with no
    // orientation or colour profile applied. Null when libjpeg warns or fails, or on a stop.
    static QImage decodeStored(const QByteArray& data, const Stop& stop = Stop());
};
