#pragma once

#include <QImage>
#include <QSize>

// Pixels of large decoded images in memory mapped for each image alone, in huge pages where the
// system gives them. A large buffer from the heap is often memory the process has never touched:
// it is faulted in page by page and zeroed, which costs the decoding threads more than the copy of
// the pixels itself when many pictures are decoded at once. A mapping whose last image went is
// kept for a moment for the next picture of about its size, and goes back to the system within a
// second, or at once beyond a bound. While pictures come one after another, a helper thread
// prepares memory for the next ones ahead of them.
class MappedPixels
{
public:
    // Images below this many bytes of pixels stay on the heap: no huge page would fit them.
    static constexpr qsizetype minimumBytes = qsizetype(2) << 20;
    // Smaller images down to this many bytes take memory prepared or left by gone pictures when
    // there is some, and stay on the heap otherwise.
    static constexpr qsizetype carvedMinimumBytes = qsizetype(256) << 10;

    // An uninitialised image of the size and format in mapped memory of its own (a mapping, or
    // pages carved from prepared memory); a null image when the image is small, larger than
    // limitBytes (when above 0), of a format without a fixed depth, or the mapping fails.
    static QImage allocate(QSize size, QImage::Format format, qint64 limitBytes = 0);
    // Makes an image premultiplied ARGB32 in its own pixels, as convertTo does with pixels of the
    // heap but not with those of a mapping (opaque formats get their alpha set); false, and the
    // image untouched, for a format it does not take.
    static bool premultiplyInPlace(QImage& image);

    // Returns at once what is kept for coming pictures (what gone pictures left and what is
    // prepared) to the system; pixels of live images stay.
    static void releaseUnused();
    // For tests: waits until the helper thread has prepared what recent pictures ask for, and the
    // bytes it holds ready.
    static void waitUntilPrepared();
    static qint64 preparedBytes();
};
