#pragma once

#include "reading/DecodeBudget.h"
#include "core/Error.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

class QImageReader;

// What any decoder may allocate for one image, decided from the file's header before a single
// pixel is allocated: outside input (scene files, pasted data, dropped files, note contents) must
// end in a clear error or a bounded cost, never in gigabytes spent on a header's claim.
class ImageSizeBound
{
public:
    // The pixel count no image may exceed, whatever the machine.
    static constexpr qint64 pixelCeiling = qint64(1) << 31;
    // The long side at which vector images are drawn at most.
    static constexpr int maxVectorSide = 16384;
    // The unpacked text of a compressed drawing that is read at most.
    static constexpr qint64 maxVectorTextBytes = qint64(64) << 20;
    // The scans a JPEG may come in. Progressive photos take about ten; each scan makes a decoder
    // walk over all the picture's coefficients again, so that a small file of endless scans would
    // keep any decoder busy for minutes.
    static constexpr int maxJpegScans = 1000;

    // The lesser of the ceiling and the pixels (4 bytes each) that fit into half this much memory.
    static qint64 maxPixelsForMemory(qint64 physicalMemoryBytes);
    // The bound on this machine.
    static qint64 maxPixels();
    // The machine's physical memory in bytes; -1 when the system does not say.
    static qint64 physicalMemoryBytes();

    // The "imgtoolargeerr" error when an image of the size would exceed the bound; else empty.
    static Error checkSize(const QSize& size, qint64 limit = maxPixels());
    static Error checkSize(qint64 width, qint64 height, qint64 limit = maxPixels());

    // For PNG bytes: every chunk's length must lie within the bytes that follow it, so that no
    // decoder allocates a claimed length the data cannot fill. Empty error for other data.
    static Error checkPngChunks(const QByteArray& data);

    // For JPEG bytes: the "imgdataerr" error when they come in more than maxJpegScans scans
    // (JpegScans). Empty error for other data.
    static Error checkJpegScans(const QByteArray& data);

    // For PNG bytes: the sides the header chunk gives, read without a decoder, which would also
    // unpack every text chunk before the pixels. Invalid for other data or a damaged header.
    static QSize pngHeaderSize(const QByteArray& data);
    // What a decoder is given of PNG bytes: the picture without its text chunks (tEXt, zTXt and
    // iTXt), which nothing here reads and which decoders would otherwise unpack and keep, however
    // many gigabytes a few megabytes of them unpack to. Of a container whose PNG chunks or images
    // decoders read the same way (an icon or cursor, an Apple icon, a MNG or JNG stream), its
    // bytes with every such text chunk turned into a chunk of the same length that decoders skip,
    // so that nothing its directory points at moves. Other data, and data without text, as
    // they are.
    static QByteArray withoutPngText(const QByteArray& data);

    // Made ready before reading: the chunk and scan checks, the header's size against the bound,
    // and a vector image's drawing size limited to maxVectorSide on its long side. A PNG's size
    // comes from its header chunk, never from the reader. A drawing must be fit for Qt's reader
    // (DrawingPictures::check: nothing outside itself, every picture it carries made by
    // DrawingPictures::bounded); the pixels of those pictures go to carriedPixels and are checked
    // with its own. The size checked (as drawn, for a drawing; as shown, turned by its
    // orientation, for a JPEG) goes to size; it stays invalid for a format whose header is not
    // read here.
    static Error prepareReader(QImageReader& reader, const QByteArray& data, QSize* size = nullptr,
                               qint64* carriedPixels = nullptr);

    // The chunk check and the header's size of bytes of any format Qt recognises; the vector
    // limit is applied first, so a large drawing is not refused for a size it is never drawn at.
    // The size checked goes to checkedSize.
    static Error checkData(const QByteArray& data, QSize* checkedSize = nullptr);
    // As checkData, and the size checked (with the pictures a drawing carries) is also reserved in
    // the shared decode budget, which may wait for room until the context is cancelled, to be held
    // until the pixels are decoded.
    static Error checkData(const QByteArray& data, DecodeBudget::Reservation& reservation,
                           const DecodeContext& context, QSize* checkedSize = nullptr);

    // The bytes a pixel that a read through the reader holds at its peak: the pixels in the form
    // the reader makes them (eight bytes for 16 bits a channel), and a copy at four bytes when
    // they are brought to 32 bits afterwards (convertedAfter); never less than four. Four for a
    // reader whose size cannot be read: nothing it reports after a failed header read is used. Ask
    // it only of bytes whose chunks passed checkPngChunks, as its size is read through the reader.
    static qint64 readerPixelBytes(QImageReader& reader, bool convertedAfter);

    // Decodes with Qt's readers under the bounds and the shared decode budget, whatever the
    // format, a PNG without its text (its chunks checked before any reader sees it), whatever
    // Qt's readers take for a JPEG as JpegPicture shows it in a note or a drawing, a drawing as
    // DrawingPictures::bounded makes it: a picture whose header tells no size is refused, as is
    // one the budget refuses; a null image with the error then. Given a valid size to fit into, a
    // larger picture comes scaled down into it, decoded at that size where the format allows. The
    // context's cancel stops the read, and a drawing is read one level deeper in it.
    static QImage read(const QByteArray& data, const DecodeContext& context, Error* error = nullptr,
                       const QSize& fitInto = QSize());

private:
    static Error prepare(QImageReader& reader, const QByteArray& data, DecodeBudget::Reservation* reservation,
                         const DecodeContext* context, QSize* checkedSize, qint64* carriedPixels);
};
