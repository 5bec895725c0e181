// The GIF decoder on arbitrary bytes: indexes them and plays every frame forward, then seeks back
// and recomposes in gray, the ways a movie drives the decoder.
//
// Seeds from the decoder tests' GIF writer: BRIMLOW_FUZZ_WRITE_SEEDS=corpus ./fuzz_gifdecoder, then
// ./fuzz_gifdecoder corpus -timeout=5

#include "helper_FuzzSupport.h"
#include "helper_GifWriter.h"

#include "images/GifDecoder.h"
#include "images/GifFrameState.h"

#include <QBuffer>

namespace {

// Small movies that take the decoder through its paths: local and global tables, interlacing,
// transparency, every disposal, compressed codes with and without clear codes, and frames that
// reach past the screen.
QList<QByteArray> seeds()
{
    const QList<QRgb> table { qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255) };
    QList<QByteArray> forms;
    forms.append(makeGif(QSize(8, 6), table, 0, { solidFrame(0, 0, 8, 6, 1) }));
    QList<GifTestFrame> disposals;
    for (int disposal = 0; disposal < 4; ++disposal)
        disposals.append(solidFrame(disposal, disposal, 4, 3, quint8(disposal), disposal, 5 * disposal));
    forms.append(makeGif(QSize(8, 6), table, 2, disposals));
    GifTestFrame local = solidFrame(1, 1, 5, 5, 3);
    local.localTable = { qRgb(9, 9, 9), qRgb(200, 100, 0), qRgb(1, 2, 3), qRgb(4, 5, 6) };
    local.transparent = 2;
    local.interlaced = true;
    local.minimumCodeSize = 2;
    for (int i = 0; i < local.pixels.size(); ++i)
        local.pixels[i] = quint8(i % 4);
    forms.append(makeGif(QSize(6, 6), table, 0, { local, solidFrame(4, 4, 6, 6, 1, 2, -1) }));
    for (const bool clear : { true, false }) {
        GifTestFrame packed = solidFrame(0, 0, 40, 40, 0);
        packed.compressed = true;
        packed.clearWhenFull = clear;
        for (int i = 0; i < packed.pixels.size(); ++i)
            packed.pixels[i] = quint8((i * 7 + i / 40) % 4);
        forms.append(makeGif(QSize(40, 40), table, 0, { packed, packed }));
    }
    return forms;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    writeFuzzSeedsIfAsked(seeds);
    return 0;
}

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
        decoder.nextFrame(state, DecodeContext());
    decoder.seek(state, frames / 2, DecodeContext());
    decoder.previousFrame(state, DecodeContext());
    decoder.setGrayscale(state, true, DecodeContext());
    return 0;
}
