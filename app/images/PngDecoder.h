#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

// Reads a PNG picture row by row through libpng and reduces it as the rows come, so that a level
// of a very large picture is made without its full pixels ever being held: memory for the reduced
// picture and a few rows. Every pixel of the file counts, premultiplied by its alpha; the
// picture carries the colour space Qt's own reader gives the same file, so that it takes the same
// colour management as a full decode. Text chunks are skipped unread. It declines (a null image)
// interlaced files, whose rows come only with the last pass, and every file libpng fails on; a
// decode whose thread is cancelled (DecodeBudget::CancelScope) stops between two rows and gives a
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

    // The picture at the size (no larger than the file's on either side), each pixel the mean of
    // the file's pixels it covers, weighted by how much of each it covers; in
    // QImage::Format_ARGB32 when the file has transparency (alpha or a transparent colour), else
    // QImage::Format_RGB32. Null when declined or cancelled.
    static QImage decodeReduced(const QByteArray& data, const QSize& size);
};
