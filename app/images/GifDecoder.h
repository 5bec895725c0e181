#pragma once

#include "core/Error.h"
#include "images/GifFrameRecord.h"
#include "reading/DecodeContext.h"

#include <QList>
#include <QSize>

class GifChunkReader;
class QIODevice;
struct GifFrameState;

// Random access to the frames of a GIF87a or GIF89a file: indexes the file once, then decodes one
// frame at a time onto a canvas that the caller keeps in a GifFrameState. A damaged file keeps the
// frames found before the damage. Callers test isGif before they make a decoder.
class GifDecoder
{
public:
    static bool isGif(QIODevice* device);

    // The device is opened read-only and must outlive the decoder.
    explicit GifDecoder(QIODevice* device);

    int frameCount() const { return int(m_frames.size()); }
    QSize screenSize() const { return QSize(m_screenWidth, m_screenHeight); }
    const QList<GifFrameRecord>& frames() const { return m_frames; }

    // Composes frame n (past the end: frame 0; negative: the last frame) into the state; false on
    // damaged data, with the canvas keeping what was written, and when the decode budget refuses
    // the canvas (refusal() then says why) or the context's cancel stops it.
    bool seek(GifFrameState& state, int n, const DecodeContext& context);
    bool nextFrame(GifFrameState& state, const DecodeContext& context);
    bool previousFrame(GifFrameState& state, const DecodeContext& context);
    // Composes the current frame again from the start in or out of gray.
    bool setGrayscale(GifFrameState& state, bool grayscale, const DecodeContext& context);

    // The same index over another device holding the same bytes, so threads can decode one file at
    // once, each through its own device.
    GifDecoder reading(QIODevice* device) const;
    // Frame n paints every pixel of the screen opaquely and keeps nothing for the frame after it, so
    // its canvas does not depend on the frames before it.
    bool startsAfresh(int n) const;
    // Why the last composition was refused room in the decode budget; empty when it was not.
    const Error& refusal() const { return m_refusal; }

private:
    bool indexHeader(GifChunkReader& reader, int& stopAt);
    void indexFrames(GifChunkReader& reader, int startAt);
    bool decode(GifFrameState& state, const DecodeContext& context);
    quint32 lookup(const GifFrameRecord& record, int index, bool grayscale) const;

    QIODevice* m_device;
    qint32 m_screenWidth = 0;
    qint32 m_screenHeight = 0;
    bool m_hasGlobalTable = false;
    QList<quint32> m_globalTable;
    qint32 m_globalTableSize = 0;
    qint32 m_backgroundIndex = -1;
    QList<GifFrameRecord> m_frames;
    Error m_refusal;
};
