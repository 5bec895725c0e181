#include "images/GifDecoder.h"

#include "images/GifFrameState.h"

#include "reading/DecodeBudget.h"

#include <QIODevice>

#include <climits>
#include <cstring>
#include <memory>

namespace {

constexpr int indexChunkSize = 40960;
constexpr int dataChunkSize = 4096;
constexpr qint64 maxCanvasPixels = qint64(1) << 28;
constexpr quint32 transparentWhite = 0x00FFFFFFu;
// Pixel values run up to the largest 13-bit code.
constexpr int maxPixelValue = 8192;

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

// Places decoded rows of colour indexes on the canvas: clipped to the screen, leaving the pixels of
// the transparent index out on frames after the first, rows advancing in the file's interlacing.
// While an interlaced frame without transparency is in its first three passes, each row is also
// copied into the rows below it in its band, so that a partly decoded frame shows whole blocks.
class GifRowWriter
{
public:
    GifRowWriter(QImage& canvas, const GifFrameRecord& record, const quint32* palette, bool laterFrame)
        : m_canvas(reinterpret_cast<quint32*>(canvas.bits()))
        , m_stride(canvas.bytesPerLine() / 4)
        , m_screenWidth(canvas.width())
        , m_screenHeight(canvas.height())
        , m_record(record)
        , m_palette(palette)
        , m_transparent(laterFrame ? record.transparentIndex : -1)
        , m_fillBands(record.interlaced && record.transparentIndex < 0)
        , m_y(record.top)
    {
    }

    // A frame of no width still places one pixel per row, at its left edge.
    int rowWidth() const { return qMax(m_record.width, 1); }

    void writeRow(const quint16* indexes)
    {
        writePixels(indexes, rowWidth());
        endRow();
    }

    void writePixels(const quint16* indexes, int count)
    {
        if (m_y >= m_screenHeight)
            return;
        const int left = m_record.left;
        const int columns = qMin(count, m_screenWidth - left);
        if (columns <= 0)
            return;
        quint32* row = m_canvas + qsizetype(m_y) * m_stride + left;
        if (m_transparent < 0) {
            for (int i = 0; i < columns; ++i)
                row[i] = m_palette[indexes[i]];
        } else {
            for (int i = 0; i < columns; ++i) {
                if (indexes[i] != m_transparent)
                    row[i] = m_palette[indexes[i]];
            }
        }
    }

private:
    void endRow()
    {
        static const int passStart[] = { 0, 0, 4, 2, 1 };
        static const int passStep[] = { 0, 8, 8, 4, 2 };
        static const int bandRows[] = { 0, 7, 3, 1, 0 };
        const GifFrameRecord& r = m_record;
        if (m_fillBands && m_pass <= 3 && m_y < m_screenHeight) {
            const int last = qMin(qMin(m_y + bandRows[m_pass], r.bottom), m_screenHeight - 1);
            const int x0 = qMin(r.left, m_screenWidth);
            const int x1 = qMin(r.left + r.width, m_screenWidth);
            const quint32* source = m_canvas + qsizetype(m_y) * m_stride + x0;
            for (int row = m_y + 1; row <= last && x1 > x0; ++row)
                std::memcpy(m_canvas + qsizetype(row) * m_stride + x0, source, size_t(x1 - x0) * 4);
        }
        if (!r.interlaced) {
            // A plain frame with more data than rows goes on below itself, within the screen.
            if (m_y < m_screenHeight)
                ++m_y;
            return;
        }
        if (m_y == INT_MAX)
            return;
        m_y += passStep[m_pass];
        while (m_y >= r.top + r.height && m_pass < 4) {
            ++m_pass;
            m_y = r.top + passStart[m_pass];
        }
        if (m_y >= r.top + r.height)
            m_y = INT_MAX;
    }

    quint32* m_canvas;
    qsizetype m_stride;
    int m_screenWidth;
    int m_screenHeight;
    const GifFrameRecord& m_record;
    const quint32* m_palette;
    int m_transparent;
    bool m_fillBands;
    int m_y;
    int m_pass = 1;
};

// The variable-length-code LZW of GIF, least significant bit first, decoding into rows of colour
// indexes. Each table entry knows the length of its string, so a code's string is written out
// at once, back to front along its prefixes. Entries whose prefix chain a damaged stream left
// unfinished (a code past the table taken as a prefix) are unwound one by one with every check,
// as they may turn out valid once the table has grown, or fail.
class GifLzwDecoder
{
public:
    GifLzwDecoder(int minimumCodeSize, int rowWidth)
        : m_minimumCodeSize(minimumCodeSize)
        , m_clear(1 << minimumCodeSize)
        , m_rowWidth(rowWidth)
        , m_table(new Entry[tableSlots])
        , m_stack(new quint16[maxStack])
        , m_storage(new quint16[size_t(rowWidth) + maxStack])
    {
        m_out = m_storage.get();
        for (int i = 0; i < tableSlots; ++i)
            m_table[i] = Entry{ noPrefix, quint16(i < m_clear ? i : 0), quint16(i < m_clear ? 1 : 0), 0 };
        m_codeSize = minimumCodeSize + 1;
        m_limit = 2 * m_clear;
        m_nextFree = m_clear + 2;
    }

    // Decodes the codes of one data sub-block; false on a broken code stream. The state lives in
    // locals while a block is decoded, so that the loop keeps it in registers.
    bool feed(const uchar* data, int size, GifRowWriter& rows)
    {
        const uchar* const end = data + size;
        const int clear = m_clear;
        Entry* const table = m_table.get();
        quint16* const rowEnd = m_out + m_rowWidth;
        quint16* out = m_out + m_pos;
        quint64 bits = m_bits;
        int bitCount = m_bitCount;
        int codeSize = m_codeSize;
        int limit = m_limit;
        int nextFree = m_nextFree;
        // Negative while the first code after a clear is awaited.
        int oldCode = m_oldCode;
        int firstChar = m_firstChar;
        bool ok = true;

        // A string of known length: a root, or an entry of this table built on one.
        auto isWhole = [&](int code) { return code < nextFree && table[code].length != 0; };
        auto addEntry = [&](int prefixCode, int suffixIndex) {
            if (nextFree >= tableSize)
                return;
            const quint16 length = isWhole(prefixCode) ? quint16(table[prefixCode].length + 1) : 0;
            table[nextFree] = Entry{ quint16(prefixCode), quint16(suffixIndex), length, 0 };
            ++nextFree;
            if (nextFree >= limit && limit < tableSize) {
                limit *= 2;
                ++codeSize;
            }
        };
        // Writes the string back to front along its prefixes; returns its first index.
        auto writeString = [&](int code) {
            const int length = table[code].length;
            quint16* at = out + length - 1;
            out += length;
            while (code >= clear) {
                *at-- = table[code].suffix;
                code = table[code].prefix;
            }
            *at = quint16(code);
            return code;
        };

        while (data < end && !m_ended && ok) {
            while (bitCount <= 56 && data < end) {
                bits |= quint64(*data++) << bitCount;
                bitCount += 8;
            }
            while (bitCount >= codeSize) {
                const int code = int(bits & ((quint64(1) << codeSize) - 1));
                bits >>= codeSize;
                bitCount -= codeSize;
                if (code < clear) {
                    *out++ = quint16(code);
                    if (oldCode >= 0)
                        addEntry(oldCode, code);
                    oldCode = code;
                    firstChar = code;
                } else if (code == clear) {
                    codeSize = m_minimumCodeSize + 1;
                    limit = 2 * clear;
                    nextFree = clear + 2;
                    oldCode = -1;
                } else if (code == clear + 1) {
                    m_ended = true;
                    break;
                } else if (oldCode < 0) {
                    oldCode = code;
                    firstChar = code;
                    *out++ = quint16(code);
                } else {
                    if (isWhole(code)) {
                        firstChar = writeString(code);
                    } else if (code >= nextFree && isWhole(oldCode)) {
                        // The code being defined: the previous string and its own first index,
                        // which is the first index already held.
                        writeString(oldCode);
                        *out++ = quint16(firstChar);
                    } else {
                        const int written = unwind(code, nextFree, oldCode, firstChar, out);
                        if (written < 0) {
                            ok = false;
                            break;
                        }
                        firstChar = *out;
                        out += written;
                    }
                    addEntry(oldCode, firstChar);
                    oldCode = code;
                }
                if (out >= rowEnd)
                    out = m_out + writeRows(rows, int(out - m_out));
            }
        }

        m_bits = bits;
        m_bitCount = bitCount;
        m_codeSize = codeSize;
        m_limit = limit;
        m_nextFree = nextFree;
        m_oldCode = oldCode;
        m_firstChar = firstChar;
        m_pos = int(out - m_out);
        return ok;
    }

    void flushPartialRow(GifRowWriter& rows)
    {
        if (m_pos > 0)
            rows.writePixels(m_out, m_pos);
        m_pos = 0;
    }

private:
    static constexpr int tableSize = 4096;
    // Two slots more than the table: a 12-bit minimum code size puts clear and end just past it.
    static constexpr int tableSlots = tableSize + 2;
    static constexpr int maxStack = 8192;
    static constexpr quint16 noPrefix = 0xFFFF;

    // A string of the table: its prefix code, its last index, and its length, 0 while its prefix
    // chain is not known to be whole.
    struct Entry
    {
        quint16 prefix;
        quint16 suffix;
        quint16 length;
        quint16 unused;
    };

    // The checked walk for codes whose chain is not known to be whole: a code past the table, a
    // chain through codes not yet defined, a code its own prefix, or a loop are errors. Writes the
    // string at pos and returns its length, or -1.
    int unwind(int code, int nextFree, int oldCode, int firstChar, quint16* out)
    {
        int depth = 0;
        int chain = code;
        if (code >= nextFree) {
            m_stack[depth++] = quint16(firstChar);
            chain = oldCode;
        }
        while (chain >= m_clear) {
            if (chain >= nextFree || chain >= tableSize || m_table[chain].prefix == chain || depth >= maxStack)
                return -1;
            m_stack[depth++] = m_table[chain].suffix;
            chain = m_table[chain].prefix == noPrefix ? -1 : m_table[chain].prefix;
        }
        if (chain < 0 || depth >= maxStack)
            return -1;
        m_stack[depth++] = quint16(chain);
        for (int i = 0; i < depth; ++i)
            out[i] = m_stack[depth - 1 - i];
        return depth;
    }

    // Places the whole rows decoded so far and keeps the rest; returns the new fill.
    int writeRows(GifRowWriter& rows, int pos)
    {
        int start = 0;
        while (pos - start >= m_rowWidth) {
            rows.writeRow(m_out + start);
            start += m_rowWidth;
        }
        std::memmove(m_out, m_out + start, size_t(pos - start) * sizeof(quint16));
        return pos - start;
    }

    const int m_minimumCodeSize;
    const int m_clear;
    const int m_rowWidth;
    std::unique_ptr<Entry[]> m_table;
    std::unique_ptr<quint16[]> m_stack;
    std::unique_ptr<quint16[]> m_storage;
    // Decoded indexes not yet placed: less than a row, plus the string being written.
    quint16* m_out;
    int m_pos = 0;
    int m_codeSize = 0;
    int m_limit = 0;
    int m_nextFree = 0;
    int m_oldCode = -1;
    int m_firstChar = 0;
    bool m_ended = false;
    quint64 m_bits = 0;
    int m_bitCount = 0;
};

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
    // An image may take the screen for broken and set another, wider one: each image's last
    // column and row are known only against the screen that holds once all are indexed.
    for (GifFrameRecord& record : m_frames) {
        record.right = qMax(qMin(record.left + record.width, m_screenWidth) - 1, 0);
        record.bottom = qMax(qMin(record.top + record.height, m_screenHeight) - 1, 0);
    }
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

bool GifDecoder::decode(GifFrameState& state, const DecodeContext& context)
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

    // Held while the frame is composed, like the canvas's own room.
    DecodeBudget::Reservation backupRoom;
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
                const QSize backup(qMax(columns, state.backup.width()), qMax(rows, state.backup.height()));
                backupRoom = DecodeBudget::shared().reserve(backup, context, &m_refusal);
                if (m_refusal.isSet())
                    return false;
                state.backup = QImage(backup, QImage::Format_RGB32);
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

    // The colours of every possible pixel value, looked up once per frame. A 12-bit minimum code
    // size reads 13-bit codes, so a first code after a clear can be any value below 8192.
    std::unique_ptr<quint32[]> palette(new quint32[maxPixelValue]);
    const int colours = qMin(record.hasLocalTable ? record.localTableSize + 1 : m_globalTableSize + 1, maxPixelValue);
    for (int i = 0; i < colours; ++i)
        palette[i] = lookup(record, i, state.grayscale);
    std::fill(palette.get() + colours, palette.get() + maxPixelValue, transparentWhite);

    GifRowWriter rows(state.image, record, palette.get(), index > 0);
    GifLzwDecoder lzw(record.lzwMinimumCodeSize, rows.rowWidth());
    GifChunkReader reader(m_device, dataChunkSize);
    bool ok = false;
    for (int blocks = 1;; ++blocks) {
        // A frame of a large screen takes a while: one no longer wanted stops every 16 KiB.
        if (blocks % 64 == 0 && context.cancelled()) {
            m_refusal = Error(Error::Cancelled, Error::Code());
            break;
        }
        uchar size = 0;
        if (!reader.byte(size))
            break;
        if (size == 0) {
            ok = true;
            break;
        }
        uchar block[255];
        if (!reader.bytes(block, size))
            break;
        if (!lzw.feed(block, size, rows))
            break;
    }
    // The pixels of a row cut short were written too, as they came.
    lzw.flushPartialRow(rows);
    return ok;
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

bool GifDecoder::seek(GifFrameState& state, int n, const DecodeContext& context)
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
    // A canvas made, or copied from one the caller still shows, is a decode in flight: it takes
    // its room in the budget that all decodes share, or the frame is refused with its error.
    m_refusal = Error();
    DecodeBudget::Reservation room;
    if (state.image.isNull() || !state.image.isDetached()) {
        room = DecodeBudget::shared().reserve(m_screenWidth, m_screenHeight, context, &m_refusal);
        if (m_refusal.isSet())
            return false;
    }
    for (int i = from; i <= n; ++i) {
        if (context.cancelled()) {
            m_refusal = Error(Error::Cancelled, Error::Code());
            return false;
        }
        state.index = i;
        // Its content would be undone by the next frame anyway; but decoding it also disposes of the
        // frame before it, which a skip must not lose.
        if (i != n && m_frames.at(i).disposal == 3 && (i == 0 || m_frames.at(i - 1).disposal <= 1)) {
            state.backup = QImage();
            continue;
        }
        if (!decode(state, context))
            return false;
    }
    return true;
}

bool GifDecoder::nextFrame(GifFrameState& state, const DecodeContext& context)
{
    return seek(state, state.index + 1, context);
}

bool GifDecoder::previousFrame(GifFrameState& state, const DecodeContext& context)
{
    return seek(state, state.index - 1, context);
}

bool GifDecoder::setGrayscale(GifFrameState& state, bool grayscale, const DecodeContext& context)
{
    state.grayscale = grayscale;
    if (state.image.isNull())
        return true;
    const int index = state.index;
    state.index = -1;
    return seek(state, index, context);
}
