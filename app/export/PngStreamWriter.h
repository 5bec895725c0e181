#pragma once

#include "core/Error.h"

#include <QtGlobal>

#include <functional>

class QImage;
class QIODevice;

// Writes a picture as a PNG file into a device while it encodes it. The rows are filtered and
// compressed in bands on several threads and the bands are written in their order as each is
// done, so that a large picture is written at the speed of all the threads, reports its progress
// band by band, stops within a band when asked to, and is never held encoded as a whole. Opaque
// pictures are written without an alpha channel.
class PngStreamWriter
{
public:
    // Called on the writing thread after each band; false stops the write.
    using Progress = std::function<bool(qint64 done, qint64 total)>;

    // threads: how many threads compress, the writing one among them (at least one).
    explicit PngStreamWriter(int threads, int compressionLevel = 6);

    // An error of kind Cancelled when the progress function stopped the write; the device's own
    // error when a write to it failed (the device then holds the reason).
    Error write(const QImage& image, QIODevice& device, const Progress& progress) const;

private:
    int m_threads;
    int m_level;
};
