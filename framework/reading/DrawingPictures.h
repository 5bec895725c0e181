#pragma once

#include "core/Error.h"
#include "reading/DecodeContext.h"

#include <QByteArray>

// The pictures a drawing (SVG) carries in data: addresses. Qt's drawing reader decodes them with
// Qt's image readers alone, none of the bounds the program holds every other picture to: a few
// kilobytes of PNG text chunks that unpack to gigabytes, a JPEG of endless scans, a header that
// claims ten billion pixels. Such a drawing is given to Qt's reader only in the form made here,
// where each picture it carries has been decoded the program's own way and carried anew as a
// plain PNG of a bounded size.
//
// Qt 6.4's reader draws the pictures of <image> elements named in an "xlink:href" attribute: a
// data: address as base64 (whatever precedes its last "base64,"), anything else as the name of a
// file, read from the disk (relative to the working folder, as the reader is given bytes). It also
// reads whole, before it draws, the file an "xml-stylesheet" processing instruction names, be it a
// device without end or a pipe that never answers; its style elements, entities and url() values
// read nothing. A drawing that refers to anything outside itself is therefore refused before Qt
// sees it.
class DrawingPictures
{
public:
    // The side a carried picture is kept at most; larger ones are scaled down into it.
    static constexpr int maxPictureSide = 4096;
    // The pixels of all the pictures of one drawing together, which Qt's reader keeps decoded for
    // as long as it draws.
    static constexpr qint64 maxPicturePixels = qint64(64) << 20;
    // Drawings carried inside drawings, inside drawings...
    static constexpr int maxNesting = 4;

    // Whether Qt's readers take the bytes for a drawing.
    static bool isDrawing(const QByteArray& data);

    // The drawing's text: compressed drawings unpacked within the text bound of drawings. Damaged
    // compressed data gives what did unpack; an error when it unpacks past the bound.
    static QByteArray text(const QByteArray& drawing, Error* error = nullptr);

    // The drawing as Qt's reader may be given it. Every data: address in it is decoded through
    // ImageSizeBound::read, under the bounds and the shared decode budget (a JPEG turned and in
    // sRGB, the drawing's own colours), and replaced by a PNG of the decoded picture without any
    // text, fitted into the drawing's own size as Qt's reader draws it (at most maxPictureSide a
    // side), beyond which no picture in it shows more; a picture that decodes to nothing is left
    // out, as Qt's reader would leave it. Refused, with the error, when the drawing refers to
    // another file, a carried picture passes a bound or the budget, the pictures together pass
    // maxPicturePixels, pictures nest deeper than maxNesting (the context's drawingNesting counts
    // the drawings around this one; its pictures are decoded one deeper), or the context's cancel
    // says so. A drawing that check finds fit (one without data: addresses, or one made here)
    // comes back as it is.
    static QByteArray bounded(const QByteArray& drawing, const DecodeContext& context, Error* error);

    // The drawing with every data: address made one clear pixel: its size, for which the pictures
    // it carries do not matter, can be read from this without decoding any of them. Refused as bounded is
    // for a reference to another file. A drawing without data: addresses comes back as it is.
    static QByteArray withoutPictures(const QByteArray& drawing, Error* error);

    // Whether the drawing is fit for Qt's reader: it refers to nothing outside itself, and every
    // data: address is the form bounded gives it: one PNG in plain base64, of at most
    // maxPictureSide on its long side, without text, whose chunks claim no more than follows
    // them. The pixels the carried pictures take decoded (at most maxPicturePixels) go to pixels.
    static Error check(const QByteArray& drawing, qint64* pixels = nullptr);
};
