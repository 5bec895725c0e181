#pragma once

#include "reading/DecodeContext.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

// Reads a PNG picture row by row through libpng: reduced as the rows come, so that a level of a
// very large picture is made without its full pixels ever being held (memory for the reduced
// picture and a few rows), or whole at eight bits a channel, so that a 16-bit file is never held
// at its own width. Every pixel of the file counts, premultiplied by its alpha; the
// picture carries the colour space Qt's own reader gives the same file, so that it takes the same
// colour management as a full decode. Text chunks are skipped unread. The reduced decode declines
// (a null image) interlaced files, whose rows come only with the last pass; both decline every
// file libpng fails on; a
// decode whose context is cancelled (DecodeContext) stops between two rows and gives a
// null image as well. It never exits or prints.
class PngDecoder
{
public:
    // Whether the bytes start with the PNG signature.
    static bool isPng(const QByteArray& data);
    // The pixel size in the header; invalid when the bytes are no PNG or the header is damaged.
    static QSize headerSize(const QByteArray& data);
    // Whether decodeReduced takes the bytes from their header: a PNG that is not interlaced.
    static bool readsRows(const QByteArray& data);
    // Whether the header gives 16 bits a channel.
    static bool isWide(const QByteArray& data);

    // The whole picture, interlaced or not, in the formats and colour space decodeReduced gives,
    // read straight into its rows at eight bits a channel: a 16-bit file never holds its wide
    // pixels, and its transparent colour is matched on all 16 bits. Null when libpng fails on the
    // file, its profile is one Qt cannot read, or the decode was cancelled.
    static QImage decode(const QByteArray& data, const DecodeContext& context);

    // The picture at the size (no larger than the file's on either side), each pixel the mean of
    // the file's pixels it covers, weighted by how much of each it covers; in
    // QImage::Format_ARGB32 when the file has transparency (alpha or a transparent colour), else
    // QImage::Format_RGB32. Null when declined or cancelled.
    static QImage decodeReduced(const QByteArray& data, const QSize& size, const DecodeContext& context);
};
