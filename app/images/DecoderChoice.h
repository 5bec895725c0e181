#pragma once

#include "core/Error.h"
#include "images/MagickAdapter.h"

#include <QByteArray>
#include <QString>

// The kinds of valid file that the reader their format usually goes to shows with wrong pixels,
// told apart by their headers, and how each is read right instead: by the other reader, by the
// image library from bytes rewritten into a form it reads right or with what it misread put
// right, or by a decoder of our own. A kind that no reader here gets right is refused with its
// reason rather than shown wrong.
class DecoderChoice
{
public:
    enum Decoder {
        // The format's usual way: Qt's reader for its formats, else the image library.
        Usual,
        // The image library only, as reading says: Qt's reader misreads the file, or the
        // library reads it right only so.
        Library,
        // GrayTgaDecoder: neither reader gets these right.
        GrayTga,
        // BmpDecoder, or the usual decode of the JPEG or PNG a bitmap carries.
        Bmp,
        // IconDecoder's best entry, read by BmpDecoder or as the PNG it is.
        Icon,
        // RadianceDecoder: the image library turns pictures stored in any other order than top
        // down upside down or refuses them, and shows their light untone-mapped.
        Radiance,
        // The library made for the format, through CodecAdapter: libheif for HEIF, HEIC and AVIF
        // (the image library loses their alpha and misreads YCgCo), OpenEXR (it finds no colour in
        // layers and takes premultiplied alpha for straight), OpenJPEG for JPEG 2000 (it takes
        // the fourth ink of CMYK for alpha).
        Heif,
        Exr,
        Jpeg2000,
        // DdsDecoder: the image library swaps or garbles the channels of most uncompressed DDS.
        Dds,
        // PcxDecoder: the image library shows PCX of one bit a pixel inverted.
        Pcx,
        // Qt's reader for qtFormat, which reads the kind right and far sooner than the library.
        QtReader,
        // Not shown: refusal says why.
        Refused,
    };

    // The choice for a file's bytes and its format hint (a suffix, or empty).
    static DecoderChoice of(const QByteArray& bytes, const QString& formatHint);
    // Whether a file starting with these bytes goes to a decoder of the program's own or of a
    // format's library, not to the image library, whose look at its header tells nothing then.
    static bool readsItself(const QByteArray& head);
    // The refusal of a kind of the format that is not shown, saying which.
    static Error unsupported(const QString& format, const TrString& reason);

    Decoder decoder = Usual;
    MagickAdapter::Reading reading;
    // The reader's format for QtReader.
    QByteArray qtFormat;
    // The format the record gets for Radiance and the formats' libraries.
    QString format;
    Error refusal;
};
