#include "images/GifDecoder.h"
#include "images/GifFrameState.h"

#include <QBuffer>

// Indexes the bytes and plays every frame forward, then seeks back and recomposes in gray: the
// ways a movie drives the decoder.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    GifDecoder decoder(&buffer);
    // Screens up to 2^28 pixels are valid and allocated whole; filling those under the sanitizers
    // only slows the search down, so their frames are indexed, not composed.
    if (qint64(decoder.screenSize().width()) * decoder.screenSize().height() > (qint64(1) << 22))
        return 0;
    GifFrameState state;
    const int frames = qMin(decoder.frameCount(), 64);
    for (int i = 0; i <= frames; ++i)
        decoder.nextFrame(state);
    decoder.seek(state, frames / 2);
    decoder.previousFrame(state);
    decoder.setGrayscale(state, true);
    return 0;
}
