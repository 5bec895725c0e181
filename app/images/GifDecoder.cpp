#include "images/GifDecoder.h"

#include "images/GifFrameState.h"

#include <QIODevice>

#include <climits>
#include <cstring>
#include <memory>

namespace {

constexpr int indexChunkSize = 40960;
constexpr int dataChunkSize = 4096;
constexpr qint64 maxCanvasPixels = qint64(1) << 28;
constexpr quint32 transparentWhite = 0x00FFFFFFu;

enum Introducer {
    StopEnd,
    StopGraphicControl,
    StopImage,
};

} // namespace

// Reads a device byte by byte through a buffer of fixed-size chunks.
class GifChunkReader
{
public:
    GifChunkReader(QIODevice* device, int chunkSize)
        : m_device(device)
        , m_chunkSize(chunkSize)
    {
        m_base = device->pos();
    }

    qint64 position() const { return m_base + m_pos; }

    bool byte(uchar& value)
    {
        if (m_pos >= m_buffer.size() && !refill())
            return false;
        value = uchar(m_buffer.at(m_pos++));
        return true;
    }

    bool bytes(uchar* out, int count)
    {
        while (count > 0) {
            if (m_pos >= m_buffer.size() && !refill())
                return false;
            const int step = qMin(count, int(m_buffer.size() - m_pos));
            std::memcpy(out, m_buffer.constData() + m_pos, size_t(step));
            m_pos += step;
            out += step;
            count -= step;
        }
        return true;
    }

    bool skip(int count)
    {
        while (count > 0) {
            if (m_pos >= m_buffer.size() && !refill())
                return false;
            const int step = qMin(count, int(m_buffer.size() - m_pos));
            m_pos += step;
            count -= step;
        }
        return true;
    }

    // Skips the sub-blocks of an extension up to and including the terminating size 0.
    bool skipBlocks()
    {
        for (;;) {
            uchar size = 0;
            if (!byte(size))
                return false;
            if (size == 0)
                return true;
            if (!skip(size))
                return false;
        }
    }

private:
    bool refill()
    {
        m_base += m_buffer.size();
        m_pos = 0;
        m_buffer = m_device->read(m_chunkSize);
        return !m_buffer.isEmpty();
    }

    QIODevice* m_device;
    int m_chunkSize;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    qint64 m_base = 0;
};

namespace {

int le16(const uchar* p)
{
    return p[0] | (p[1] << 8);
}

bool readTable(GifChunkReader& reader, int size, QList<quint32>& table)
{
    table.resize(size + 1);
    for (int i = 0; i < size; ++i) {
        uchar rgb[3];
        if (!reader.bytes(rgb, 3))
            return false;
        table[i] = 0xFF000000u | (quint32(rgb[0]) << 16) | (quint32(rgb[1]) << 8) | rgb[2];
    }
    table[size] = transparentWhite;
    return true;
}

inline quint32 grayOf(quint32 color)
{
    const quint32 gray = (11 * ((color >> 16) & 0xFF) + 16 * ((color >> 8) & 0xFF) + 5 * (color & 0xFF)) / 32;
    return 0xFF000000u | (gray << 16) | (gray << 8) | gray;
}

} // namespace

bool GifDecoder::isGif(QIODevice* device)
{
    if (!device)
        return false;
    const QByteArray head = device->peek(6);
    return head == "GIF87a" || head == "GIF89a";
}

GifDecoder::GifDecoder(QIODevice* device)
    : m_device(device)
{
    if (!m_device)
        return;
    if (!m_device->isOpen())
        m_device->open(QIODevice::ReadOnly);
    if (!m_device->isReadable() || !m_device->seek(0))
        return;
    GifChunkReader reader(m_device, indexChunkSize);
    int stopAt = StopEnd;
    if (indexHeader(reader, stopAt))
        indexFrames(reader, stopAt);
}

bool GifDecoder::indexHeader(GifChunkReader& reader, int& stopAt)
{
    m_screenWidth = 0;
    m_screenHeight = 0;
    m_hasGlobalTable = false;
    m_globalTable.clear();
    m_globalTableSize = 0;
    m_backgroundIndex = -1;

    uchar header[13];
    if (!reader.bytes(header, 13))
        return false;
    m_screenWidth = le16(header + 6);
    m_screenHeight = le16(header + 8);
    const uchar packed = header[10];
    if (packed & 0x80) {
        m_hasGlobalTable = true;
        m_globalTableSize = 2 << (packed & 7);
        m_backgroundIndex = header[11];
        if (!readTable(reader, m_globalTableSize, m_globalTable))
            return false;
    }

    for (;;) {
        uchar introducer = 0;
        if (!reader.byte(introducer) || introducer == 0x3B)
            return false;
        if (introducer == 0x2C) {
            stopAt = StopImage;
            return true;
        }
        if (introducer != 0x21)
            return false;
        uchar label = 0;
        if (!reader.byte(label))
            return false;
        if (label == 0xF9) {
            stopAt = StopGraphicControl;
            return true;
        }
        if (!reader.skipBlocks())
            return false;
    }
}

void GifDecoder::indexFrames(GifChunkReader& reader, int startAt)
{
    m_frames.append(GifFrameRecord());
    bool imageComplete = false;
    int next = startAt;
    for (;;) {
        if (next == StopGraphicControl) {
            uchar size = 0;
            uchar block[255];
            if (!reader.byte(size) || !reader.bytes(block, size))
                return;
            if (imageComplete) {
                m_frames.append(GifFrameRecord());
                imageComplete = false;
            }
            GifFrameRecord& record = m_frames.last();
            const uchar packed = size >= 1 ? block[0] : 0;
            record.disposal = (packed >> 2) & 7;
            if (record.disposal > 3)
                record.disposal = 0;
            int hundredths = size >= 3 ? le16(block + 1) : 0;
            if (hundredths <= 1)
                hundredths = 10;
            record.delay = hundredths * 10;
            record.transparentIndex = (packed & 1) && size >= 4 ? block[3] : -1;
            // A block size of 0 was already the terminator.
            if (size != 0 && !reader.skipBlocks())
                return;
        } else if (next == StopImage) {
            if (imageComplete) {
                m_frames.append(GifFrameRecord());
                imageComplete = false;
            }
            GifFrameRecord& record = m_frames.last();
            uchar descriptor[9];
            if (!reader.bytes(descriptor, 9))
                return;
            record.left = le16(descriptor);
            record.top = le16(descriptor + 2);
            record.width = le16(descriptor + 4);
            record.height = le16(descriptor + 6);
            // A logical screen far larger than its images is taken as a broken header.
            if (m_screenWidth / 10 > qMax(record.width, 200))
                m_screenWidth = -1;
            if (m_screenHeight / 10 > qMax(record.height, 200))
                m_screenHeight = -1;
            if (m_screenWidth <= 0)
                m_screenWidth = record.left + record.width;
            if (m_screenHeight <= 0)
                m_screenHeight = record.top + record.height;
            record.right = qMax(qMin(record.left + record.width, m_screenWidth) - 1, 0);
            record.bottom = qMax(qMin(record.top + record.height, m_screenHeight) - 1, 0);
            const uchar packed = descriptor[8];
            record.hasLocalTable = packed & 0x80;
            record.interlaced = (packed & 0x40) ? 1 : 0;
            if (record.hasLocalTable) {
                record.localTableSize = 2 << (packed & 7);
                if (!readTable(reader, record.localTableSize, record.localTable))
                    return;
            }
            uchar codeSize = 0;
            if (!reader.byte(codeSize) || codeSize > 12)
                return;
            record.lzwMinimumCodeSize = codeSize;
            for (;;) {
                const qint64 position = reader.position();
                uchar size = 0;
                if (!reader.byte(size))
                    return;
                if (record.dataOffset < 0)
                    record.dataOffset = position;
                if (size == 0) {
                    imageComplete = true;
                    break;
                }
                record.dataSize += size;
                if (!reader.skip(size))
                    return;
            }
        }

        // The next introducer.
        for (;;) {
            uchar introducer = 0;
            if (!reader.byte(introducer) || introducer == 0x3B)
                return;
            if (introducer == 0x2C) {
                next = StopImage;
                break;
            }
            if (introducer != 0x21)
                return;
            uchar label = 0;
            if (!reader.byte(label))
                return;
            if (label == 0xF9) {
                next = StopGraphicControl;
                break;
            }
            if (!reader.skipBlocks())
                return;
        }
    }
}

quint32 GifDecoder::lookup(const GifFrameRecord& record, int index, bool grayscale) const
{
    const QList<quint32>& table = record.hasLocalTable ? record.localTable : m_globalTable;
    const int size = record.hasLocalTable ? record.localTableSize : m_globalTableSize;
    if (index > size)
        return transparentWhite;
    quint32 color = index < table.size() ? table.at(index) : 0;
    if (grayscale)
        color = grayOf(color);
    if (index == record.transparentIndex)
        color &= 0x00FFFFFFu;
    return color;
}

bool GifDecoder::decode(GifFrameState& state)
{
    const int index = state.index;
    if (index < 0 || index >= m_frames.size())
        return false;
    const GifFrameRecord& record = m_frames.at(index);
    state.delay = record.delay;
    const int screenWidth = m_screenWidth;
    const int screenHeight = m_screenHeight;

    if (state.image.isNull()) {
        // A frame that cannot be drawn gets no canvas: the screen may be as large as 2^28 pixels.
        if (record.dataOffset < 0 || record.dataOffset > m_device->size())
            return false;
        // In 64 bits: a crafted screen must not pass the check by overflowing.
        if (screenWidth <= 0 || screenHeight <= 0 || qint64(screenWidth) * screenHeight >= maxCanvasPixels)
            return false;
        state.image = QImage(screenWidth, screenHeight,
                             record.transparentIndex >= 0 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        if (state.image.isNull())
            return false;
        state.image.fill(0);
    }
    if (state.image.width() != screenWidth || state.image.height() != screenHeight)
        return false;

    quint32* canvas = reinterpret_cast<quint32*>(state.image.bits());
    const qsizetype stride = state.image.bytesPerLine() / 4;
    auto clampedRect = [&](const GifFrameRecord& r, int& x0, int& x1, int& y0, int& y1) {
        x0 = qMin(r.left, screenWidth - 1);
        x1 = qMin(r.right, screenWidth - 1);
        y0 = qMin(r.top, screenHeight - 1);
        y1 = qMin(r.bottom, screenHeight - 1);
    };

    if (index > 0) {
        const GifFrameRecord& previous = m_frames.at(index - 1);
        int x0, x1, y0, y1;
        clampedRect(previous, x0, x1, y0, y1);
        if (previous.disposal == 2) {
            quint32 fill;
            if (record.transparentIndex >= 0)
                fill = transparentWhite;
            else if (m_backgroundIndex >= 0)
                fill = lookup(record, m_backgroundIndex, state.grayscale);
            else
                fill = canvas[0];
            for (int y = y0; y <= y1; ++y)
                std::fill(canvas + y * stride + x0, canvas + y * stride + x1 + 1, fill);
        } else if (previous.disposal == 3 && !state.backup.isNull()) {
            const int columns = qMin(x1 - x0 + 1, state.backup.width());
            const int rows = qMin(y1 - y0 + 1, state.backup.height());
            for (int y = 0; y < rows; ++y)
                std::memcpy(canvas + (y0 + y) * stride + x0, state.backup.constScanLine(y), size_t(columns) * 4);
        }
        if (record.disposal == 3) {
            clampedRect(record, x0, x1, y0, y1);
            const int columns = x1 - x0 + 1;
            const int rows = y1 - y0 + 1;
            if (qint64(columns) * rows >= maxCanvasPixels)
                return false;
            if (state.backup.width() < columns || state.backup.height() < rows) {
                state.backup = QImage(qMax(columns, state.backup.width()), qMax(rows, state.backup.height()),
                                      QImage::Format_RGB32);
                if (state.backup.isNull())
                    return false;
                state.backup.fill(0);
            }
            for (int y = 0; y < rows; ++y)
                std::memcpy(state.backup.scanLine(y), canvas + (y0 + y) * stride + x0, size_t(columns) * 4);
        }
    } else {
        // Each pass through the animation starts without an area saved by the pass before.
        state.backup = QImage();
        if (record.left != 0 || record.top != 0 || record.width < screenWidth || record.height < screenHeight) {
            if (record.transparentIndex >= 0)
                state.image.fill(lookup(record, record.transparentIndex, state.grayscale) & 0x00FFFFFFu);
            else if (m_backgroundIndex >= 0)
                state.image.fill(lookup(record, m_backgroundIndex, state.grayscale));
        }
    }

    if (record.dataOffset < 0 || record.dataOffset > m_device->size() || !m_device->seek(record.dataOffset))
        return false;

    // The colours of every possible code, looked up once per frame.
    quint32 palette[4096];
    for (int i = 0; i < 4096; ++i)
        palette[i] = lookup(record, i, state.grayscale);

    const int left = record.left;
    const int top = record.top;
    const int frameRight = left + record.width;
    const int frameBottom = top + record.height;
    const bool skipTransparent = index > 0;
    const bool fillBands = record.interlaced && record.transparentIndex < 0;
    int x = left;
    int y = top;
    int pass = 1;
    static const int passStart[] = { 0, 0, 4, 2, 1 };
    static const int passStep[] = { 0, 8, 8, 4, 2 };
    static const int bandRows[] = { 0, 7, 3, 1, 0 };

    auto endRow = [&]() {
        if (fillBands && pass <= 3 && y < screenHeight) {
            const int last = qMin(qMin(y + bandRows[pass], record.bottom), screenHeight - 1);
            const int x0 = qMin(left, screenWidth);
            const int x1 = qMin(frameRight, screenWidth);
            for (int row = y + 1; row <= last && x1 > x0; ++row)
                std::memcpy(canvas + row * stride + x0, canvas + y * stride + x0, size_t(x1 - x0) * 4);
        }
        x = left;
        if (!record.interlaced) {
            ++y;
            return;
        }
        y += passStep[pass];
        while (y >= frameBottom && pass < 4) {
            ++pass;
            y = top + passStart[pass];
        }
        if (y >= frameBottom)
            y = INT_MAX / 2;
    };

    auto writePixel = [&](int code) {
        if (x < screenWidth && y < screenHeight && !(skipTransparent && code == record.transparentIndex))
            canvas[y * stride + x] = code < 4096 ? palette[code] : transparentWhite;
        if (++x >= frameRight)
            endRow();
    };

    // LZW, least significant bit first.
    const int minimumCodeSize = record.lzwMinimumCodeSize;
    const int clear = 1 << minimumCodeSize;
    const int end = clear + 1;
    std::unique_ptr<qint16[]> storage(new qint16[4096 * 2 + 8192]);
    qint16* prefix = storage.get();
    qint16* suffix = prefix + 4096;
    qint16* stack = suffix + 4096;
    for (int i = 0; i < 4096; ++i) {
        prefix[i] = -1;
        suffix[i] = qint16(i < clear ? i : 0);
    }
    int codeSize = minimumCodeSize + 1;
    int limit = 2 * clear;
    int nextFree = clear + 2;
    int oldCode = -1;
    int firstChar = 0;
    bool expectFirst = true;
    bool ended = false;
    quint32 bits = 0;
    int bitCount = 0;

    auto takeCode = [&](int code) -> bool {
        if (code == clear) {
            codeSize = minimumCodeSize + 1;
            limit = 2 * clear;
            nextFree = clear + 2;
            expectFirst = true;
            return true;
        }
        if (code == end) {
            ended = true;
            return true;
        }
        if (expectFirst) {
            expectFirst = false;
            oldCode = code;
            firstChar = code;
            writePixel(code);
            return true;
        }
        int depth = 0;
        int chain = code;
        if (code >= nextFree) {
            stack[depth++] = qint16(firstChar);
            chain = oldCode;
        }
        while (chain >= clear) {
            if (chain >= nextFree || chain >= 4096 || prefix[chain] == chain || depth >= 8192)
                return false;
            stack[depth++] = suffix[chain];
            chain = prefix[chain];
        }
        if (chain < 0 || depth >= 8192)
            return false;
        stack[depth++] = qint16(chain);
        firstChar = chain;
        if (nextFree < 4096) {
            prefix[nextFree] = qint16(oldCode);
            suffix[nextFree] = qint16(firstChar);
            ++nextFree;
            if (nextFree >= limit && limit < 4096) {
                limit *= 2;
                ++codeSize;
            }
        }
        oldCode = code;
        while (depth > 0)
            writePixel(stack[--depth]);
        return true;
    };

    GifChunkReader reader(m_device, dataChunkSize);
    for (;;) {
        uchar size = 0;
        if (!reader.byte(size))
            return false;
        if (size == 0)
            return true;
        uchar block[255];
        if (!reader.bytes(block, size))
            return false;
        if (ended)
            continue;
        for (int i = 0; i < size && !ended; ++i) {
            bits |= quint32(block[i]) << bitCount;
            bitCount += 8;
            if (bitCount > 31)
                return false;
            while (bitCount >= codeSize && !ended) {
                const int code = int(bits & ((1u << codeSize) - 1));
                bits >>= codeSize;
                bitCount -= codeSize;
                if (!takeCode(code))
                    return false;
            }
        }
    }
}

GifDecoder GifDecoder::reading(QIODevice* device) const
{
    GifDecoder copy(*this);
    copy.m_device = device;
    if (device && !device->isOpen())
        device->open(QIODevice::ReadOnly);
    return copy;
}

bool GifDecoder::startsAfresh(int n) const
{
    if (n < 0 || n >= m_frames.size())
        return false;
    const GifFrameRecord& record = m_frames.at(n);
    return record.left == 0 && record.top == 0 && record.width >= m_screenWidth && record.height >= m_screenHeight
           && record.transparentIndex < 0 && record.disposal != 3;
}

bool GifDecoder::seek(GifFrameState& state, int n)
{
    const int count = frameCount();
    if (count == 0)
        return false;
    if (n >= count)
        n = 0;
    if (n < 0)
        n = count - 1;
    int from = state.index + 1;
    if (n < state.index) {
        from = 0;
        for (int i = n - 1; i >= 0; --i) {
            if (m_frames.at(i).disposal == 2) {
                from = i + 1;
                break;
            }
        }
    }
    // Frames before one that starts afresh cannot show through it.
    for (int i = n; i > from; --i) {
        if (startsAfresh(i)) {
            from = i;
            break;
        }
    }
    for (int i = from; i <= n; ++i) {
        state.index = i;
        // Its content would be undone by the next frame anyway; but decoding it also disposes of the
        // frame before it, which a skip must not lose.
        if (i != n && m_frames.at(i).disposal == 3 && (i == 0 || m_frames.at(i - 1).disposal <= 1)) {
            state.backup = QImage();
            continue;
        }
        if (!decode(state))
            return false;
    }
    return true;
}

bool GifDecoder::nextFrame(GifFrameState& state)
{
    return seek(state, state.index + 1);
}

bool GifDecoder::previousFrame(GifFrameState& state)
{
    return seek(state, state.index - 1);
}

bool GifDecoder::setGrayscale(GifFrameState& state, bool grayscale)
{
    state.grayscale = grayscale;
    if (state.image.isNull())
        return true;
    const int index = state.index;
    state.index = -1;
    return seek(state, index);
}
