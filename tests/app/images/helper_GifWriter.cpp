/*
 * Writes GIF files byte by byte, so that a test can choose the tables, frame headers and LZW code
 * stream a decoder will meet. makeGif writes the screen header and then each frame, whose pixels
 * pass through interlacedOrder if asked, then lzw. There a code list comes from the frame itself,
 * from compressedCodes or from plainCodes, and packCodes turns it into bits and data blocks.
 */
#include "helper_GifWriter.h"

#include <QHash>

namespace {

void put16(QByteArray& out, int value)
{
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

// Smallest n from 1 to 8 for which 2^n entries hold the table: 5 colours give 3, a table of 8. An
// empty table gives 1, and more than 256 colours still give 8.
int tableBits(int size)
{
    int bits = 1;
    while ((2 << (bits - 1)) < size && bits < 8)
        ++bits;
    return bits;
}

void putTable(QByteArray& out, const QList<QRgb>& table, int bits)
{
    // The format has only power-of-two tables, so missing entries are filled with black and
    // colours past the end are dropped.
    for (int i = 0; i < (2 << (bits - 1)); ++i) {
        const QRgb color = i < table.size() ? table.at(i) : 0;
        out.append(char(qRed(color)));
        out.append(char(qGreen(color)));
        out.append(char(qBlue(color)));
    }
}

// Sends every pixel as its own code, clearing so often that the code width never grows. With a
// minimum size of 2 a clear code (4) comes before every two pixels; the decoder's next free code
// then gets no further than 7, which still fits 3 bits.
QList<int> plainCodes(const QList<quint8>& indexes, int minimumCodeSize)
{
    const int clear = 1 << minimumCodeSize;
    QList<int> codes;
    // Starting at the threshold puts a clear code ahead of the first pixel.
    int sinceClear = clear;
    for (quint8 index : indexes) {
        if (sinceClear >= clear - 2) {
            codes.append(clear);
            sinceClear = 0;
        }
        codes.append(index);
        ++sinceClear;
    }
    codes.append(clear + 1);
    return codes;
}

// Ordinary LZW: the longest known string is extended pixel by pixel, and its code is sent when the
// extension is new. Pixels 1, 1, 1 at minimum size 2 give 4, 1, 6, 5, where 6 is the pair just
// added and 5 ends the data.
QList<int> compressedCodes(const QList<quint8>& indexes, int minimumCodeSize, bool clearWhenFull)
{
    const int clear = 1 << minimumCodeSize;
    QHash<quint32, int> table;
    int nextCode = clear + 2;
    QList<int> codes{ clear };
    int string = -1;
    for (quint8 index : indexes) {
        if (string < 0) {
            string = index;
            continue;
        }
        const quint32 key = (quint32(string) << 8) | index;
        const auto found = table.constFind(key);
        if (found != table.constEnd()) {
            string = found.value();
            continue;
        }
        codes.append(string);
        // Codes have at most 12 bits. Once 4096 is reached the table either stays frozen or, with
        // clearWhenFull, is emptied by a clear code.
        if (nextCode < 4096) {
            table.insert(key, nextCode++);
        } else if (clearWhenFull) {
            codes.append(clear);
            table.clear();
            nextCode = clear + 2;
        }
        string = index;
    }
    if (string >= 0)
        codes.append(string);
    codes.append(clear + 1);
    return codes;
}

// Each code as wide as a decoder reads it: the width grows as the decoder's table fills, and a
// clear code starts it again.
QByteArray packCodes(const QList<int>& codes, int minimumCodeSize)
{
    const int clear = 1 << minimumCodeSize;
    int codeSize = minimumCodeSize + 1;
    int limit = 2 * clear;
    int nextFree = clear + 2;
    bool first = true;
    QByteArray bytes;
    quint32 bits = 0;
    int count = 0;
    for (int code : codes) {
        // At most 7 bits are left over from before and a code adds at most 12, so 32 bits are
        // enough. A clear code is itself written at the old width, before the reset below.
        bits |= quint32(code & ((1 << codeSize) - 1)) << count;
        count += codeSize;
        while (count >= 8) {
            bytes.append(char(bits & 0xFF));
            bits >>= 8;
            count -= 8;
        }
        if (code == clear) {
            codeSize = minimumCodeSize + 1;
            limit = 2 * clear;
            nextFree = clear + 2;
            first = true;
        } else if (code == clear + 1) {
            // The end code adds no table entry.
            continue;
        } else if (first) {
            // The first code after a clear has no predecessor to extend, so the decoder adds no
            // entry for it.
            first = false;
        } else if (nextFree < 4096) {
            ++nextFree;
            // At minimum size 2 the third code after a clear brings nextFree to 8, so the fourth
            // is written with 4 bits. The limit stops the width at 12.
            if (nextFree >= limit && limit < 4096) {
                limit *= 2;
                ++codeSize;
            }
        }
    }
    if (count > 0)
        bytes.append(char(bits & 0xFF));
    QByteArray out;
    out.append(char(minimumCodeSize));
    // A block's length is a single byte, hence 255 at most; the zero length after the loop ends
    // the data.
    for (qsizetype i = 0; i < bytes.size(); i += 255) {
        const QByteArray block = bytes.mid(i, 255);
        out.append(char(block.size()));
        out.append(block);
    }
    out.append(char(0));
    return out;
}

QByteArray lzw(const GifTestFrame& frame, const QList<quint8>& indexes)
{
    if (!frame.codes.isEmpty())
        return packCodes(frame.codes, frame.minimumCodeSize);
    if (frame.compressed)
        return packCodes(compressedCodes(indexes, frame.minimumCodeSize, frame.clearWhenFull), frame.minimumCodeSize);
    return packCodes(plainCodes(indexes, frame.minimumCodeSize), frame.minimumCodeSize);
}

// Rows in the order of the four GIF passes: for height 8 that is 0, 4, 2, 6, 1, 3, 5, 7. The
// pixels must hold width times height entries.
QList<quint8> interlacedOrder(const GifTestFrame& frame)
{
    QList<quint8> out;
    const int starts[] = { 0, 4, 2, 1 };
    const int steps[] = { 8, 8, 4, 2 };
    for (int pass = 0; pass < 4; ++pass) {
        for (int y = starts[pass]; y < frame.height; y += steps[pass])
            out.append(frame.pixels.mid(qsizetype(y) * frame.width, frame.width));
    }
    return out;
}

} // namespace

QByteArray makeGif(QSize screen, const QList<QRgb>& globalTable, int background, const QList<GifTestFrame>& frames)
{
    QByteArray out("GIF89a");
    put16(out, screen.width());
    put16(out, screen.height());
    const int globalBits = tableBits(int(globalTable.size()));
    out.append(char(globalTable.isEmpty() ? 0 : 0x80 | (globalBits - 1)));
    out.append(char(background));
    out.append(char(0));
    if (!globalTable.isEmpty())
        putTable(out, globalTable, globalBits);
    for (const GifTestFrame& frame : frames) {
        // A negative delay leaves out the graphic control block, and with it the frame's disposal
        // and transparent index.
        if (frame.delay >= 0) {
            out.append("\x21\xF9\x04", 3);
            // Disposal sits above bit 1 and bit 0 marks transparency: disposal 2 with a
            // transparent index gives 9.
            out.append(char((frame.disposal << 2) | (frame.transparent >= 0 ? 1 : 0)));
            put16(out, frame.delay);
            out.append(char(frame.transparent >= 0 ? frame.transparent : 0));
            out.append(char(0));
        }
        out.append(char(0x2C));
        put16(out, frame.left);
        put16(out, frame.top);
        put16(out, frame.width);
        put16(out, frame.height);
        const int localBits = tableBits(int(frame.localTable.size()));
        out.append(char((frame.localTable.isEmpty() ? 0 : 0x80 | (localBits - 1)) | (frame.interlaced ? 0x40 : 0)));
        if (!frame.localTable.isEmpty())
            putTable(out, frame.localTable, localBits);
        out.append(lzw(frame, frame.interlaced ? interlacedOrder(frame) : frame.pixels));
    }
    out.append(char(0x3B));
    return out;
}

GifTestFrame solidFrame(int left, int top, int width, int height, quint8 index, int disposal, int delay)
{
    GifTestFrame frame;
    frame.left = left;
    frame.top = top;
    frame.width = width;
    frame.height = height;
    frame.pixels = QList<quint8>(qsizetype(width) * height, index);
    frame.disposal = disposal;
    frame.delay = delay;
    return frame;
}
