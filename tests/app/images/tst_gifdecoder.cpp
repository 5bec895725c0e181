/*
 * Checks GifDecoder by building small GIFs in memory and comparing what it draws with known
 * pixels, with Qt's own reader and with a slow decode written out here. That slow decode takes the
 * same indexed frame records as the decoder but unwinds the LZW codes on its own, so the two can
 * be compared word for word even when a stream breaks off. A test seeks a GifFrameState to a
 * frame, and the state carries the canvas on to the next one, so the order of seeks within a test
 * matters.
 */
#include "helper_GifWriter.h"
#include "reading/DecodeBudget.h"
#include "images/GifDecoder.h"
#include "images/GifFrameState.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QRandomGenerator>
#include <QtTest>

#include <limits>
#include <utility>

namespace {

const QRgb red = qRgb(255, 0, 0);
const QRgb green = qRgb(0, 255, 0);
const QRgb blue = qRgb(0, 0, 255);
const QRgb white = qRgb(255, 255, 255);
const QRgb black = qRgb(0, 0, 0);
// The tests name colours by their place here: 0 red, 1 green, 2 blue, 3 white, 4 black. Reordering
// the list changes what nearly every expected pixel means.
const QList<QRgb> gifPalette { red, green, blue, white, black };

// A decoder over bytes kept alive with it.
struct GifFile
{
    explicit GifFile(const QByteArray& bytes)
        : data(bytes)
        , buffer(&data)
        , decoder(&buffer)
    {
    }
    // Members are built in the order they are declared: buffer takes the address of data and
    // decoder the address of buffer. Moving one of them up would hand out a pointer to an object
    // not yet constructed.
    QByteArray data;
    QBuffer buffer;
    GifDecoder decoder;
};

// A plain decode of one frame, pixel by pixel, as the decoder's output must be: the LZW codes are
// unwound through a stack and each pixel is placed on its own, rows advancing as in the file's
// interlacing. The fast decoder is compared with it over streams valid and damaged.
struct ReferenceFrame
{
    // True only when the walk over the sub-blocks reached the zero length that ends them. The
    // image holds what was drawn up to that point either way.
    bool ok = false;
    QImage image;
};

// Reads the table straight from the file: the flags are byte 10 and the colours start at byte 13,
// three bytes each. Low flag bits of 2 give 2 << 2 = 8 entries. With no global table the size is 0
// and the list empty.
QList<quint32> referenceGlobalTable(const QByteArray& file, int& size)
{
    size = 0;
    const uchar packed = uchar(file.at(10));
    if (!(packed & 0x80))
        return {};
    size = 2 << (packed & 7);
    QList<quint32> table;
    for (int i = 0; i < size; ++i) {
        const qsizetype at = 13 + 3 * i;
        table.append(0xFF000000u | (quint32(uchar(file.at(at))) << 16) | (quint32(uchar(file.at(at + 1))) << 8)
                     | uchar(file.at(at + 2)));
    }
    // One entry more than size counts: white with alpha 0, so an index equal to the size finds the
    // same colour that larger ones get.
    table.append(0x00FFFFFFu);
    return table;
}

// Draws one frame onto its own copy of the canvas it is given. laterFrame says whether transparent
// pixels are skipped, leaving the frames before visible, or written with alpha 0 as in the first
// frame.
ReferenceFrame referenceFrame(const QByteArray& file, const GifFrameRecord& record, QImage canvas, bool laterFrame)
{
    int globalSize = 0;
    const QList<quint32> global = referenceGlobalTable(file, globalSize);
    const QList<quint32>& table = record.hasLocalTable ? record.localTable : global;
    const int tableSize = record.hasLocalTable ? record.localTableSize : globalSize;
    auto colour = [&](int index) -> quint32 {
        // An index above the size is transparent white. One within the size but past the end of
        // the list gives a zero word.
        if (index > tableSize)
            return 0x00FFFFFFu;
        quint32 c = index < table.size() ? table.at(index) : 0;
        // Only the alpha is dropped. The colour bits stay, and they count because the canvases are
        // compared as whole words.
        if (index == record.transparentIndex)
            c &= 0x00FFFFFFu;
        return c;
    };

    const int screenWidth = canvas.width();
    const int screenHeight = canvas.height();
    int x = record.left;
    int y = record.top;
    int pass = 1;
    // Indexed by pass, counted from 1, so the first element is filler. The passes take rows 0, 8,
    // 16..., then 4, 12..., then 2, 6..., then 1, 3... of the frame.
    const int passStart[] = { 0, 0, 4, 2, 1 };
    const int passStep[] = { 0, 8, 8, 4, 2 };
    // How many rows below a row of each pass are still waiting for later passes: 7 after pass 1,
    // then 3, 1 and 0.
    const int bandRows[] = { 0, 7, 3, 1, 0 };
    // Raw words: the canvas keeps an alpha of 0 even where its format has none.
    auto pixel = [&](int col, int row) -> quint32& { return reinterpret_cast<quint32*>(canvas.scanLine(row))[col]; };
    auto put = [&](int code) {
        // Pixels off the screen are dropped here, but the position below still advances, so the
        // rest of the row and the rows after it stay in place.
        if (x < screenWidth && y < screenHeight && !(laterFrame && code == record.transparentIndex))
            pixel(x, y) = colour(code);
        // With a width of 0 this is false at once, so each pixel takes a row of its own.
        if (++x < record.left + record.width)
            return;
        // A finished row is copied down over the rows later passes will fill, so an interlaced
        // frame cut short shows coarse bands instead of gaps. Frames with a transparent index are
        // left out: a later pass skips its transparent pixels, and the copied ones would show
        // through there.
        if (record.interlaced && record.transparentIndex < 0 && pass <= 3 && y < screenHeight) {
            for (int row = y + 1; row <= qMin(qMin(y + bandRows[pass], record.bottom), screenHeight - 1); ++row)
                for (int col = record.left; col < qMin(record.left + record.width, screenWidth); ++col)
                    pixel(col, row) = pixel(col, y);
        }
        x = record.left;
        // A plain frame is not stopped at its own height. Surplus rows run on below it until the
        // screen ends.
        if (!record.interlaced) {
            ++y;
            return;
        }
        y += passStep[pass];
        // A loop, because a low frame can have passes without rows. With 3 rows, y goes from 0 to
        // 8, pass 2 would start at 4 and is skipped, pass 3 gives row 2 and pass 4 row 1.
        while (y >= record.top + record.height && pass < 4) {
            ++pass;
            y = record.top + passStart[pass];
        }
        // Parks the position far below any screen, so further pixels are clipped. Half of INT_MAX
        // leaves room for the next row step without overflow.
        if (y >= record.top + record.height)
            y = INT_MAX / 2;
    };

    const int clear = 1 << record.lzwMinimumCodeSize;
    // Entry n stands for the string of prefix[n] followed by suffix[n]. A prefix of -1 marks an
    // entry never set.
    QList<int> prefix(4096, -1);
    QList<int> suffix(4096, 0);
    for (int i = 0; i < clear && i < 4096; ++i)
        suffix[i] = i;
    // One bit wider than the indexes, so that the clear and end codes fit. With 2-bit indexes
    // codes start at 3 bits, clear is 4, end is 5 and the first free entry is 6.
    int codeSize = record.lzwMinimumCodeSize + 1;
    int limit = 2 * clear;
    int nextFree = clear + 2;
    int oldCode = -1;
    int firstChar = 0;
    // True from the start, so a stream that does not open with a clear code is decoded as if it
    // had.
    bool expectFirst = true;
    bool ended = false;
    auto take = [&](int code) {
        if (code == clear) {
            codeSize = record.lzwMinimumCodeSize + 1;
            limit = 2 * clear;
            nextFree = clear + 2;
            expectFirst = true;
            return true;
        }
        if (code == clear + 1) {
            // Only the reading of codes stops. The walk goes on over the remaining sub-blocks,
            // because the terminator decides whether the frame is complete.
            ended = true;
            return true;
        }
        // The first code after a clear has no predecessor, so it adds no table entry. It is drawn
        // as a colour index even when it lies past the clear code.
        if (expectFirst) {
            expectFirst = false;
            oldCode = firstChar = code;
            put(code);
            return true;
        }
        QList<int> stack;
        int chain = code;
        // The code is not in the table yet. Its string is the previous one followed by that
        // string's first pixel, which is pushed first because the stack empties from the other
        // end. After a clear, codes 1, 6 draw 1 and then 1 1. Codes further past the table are
        // treated alike.
        if (code >= nextFree) {
            stack.append(firstChar);
            chain = oldCode;
        }
        while (chain >= clear) {
            // Stops at an entry not yet made, an entry that is its own prefix, and a string too
            // long for the stack. After a clear with 2-bit indexes, codes 6, 1 make entry 6 with
            // prefix 6, so another 6 would circle forever without this.
            if (chain >= nextFree || prefix[chain] == chain || stack.size() >= 8192)
                return false;
            stack.append(suffix[chain]);
            chain = prefix[chain];
        }
        if (chain < 0 || stack.size() >= 8192)
            return false;
        stack.append(chain);
        firstChar = chain;
        // The new entry is the previous string plus the first pixel of this one. Once 4096 entries
        // exist nothing is added until the next clear, but codes are still drawn from the full
        // table.
        if (nextFree < 4096) {
            prefix[nextFree] = oldCode;
            suffix[nextFree] = firstChar;
            // The width grows when the last entry of the current width is taken: with 2-bit
            // indexes, adding 6 and 7 brings nextFree to 8 and the codes to 4 bits. It stops
            // growing at 12 bits.
            if (++nextFree >= limit && limit < 4096) {
                limit *= 2;
                ++codeSize;
            }
        }
        // Kept as it came, even when past the table. After a clear, codes 1, 7, 2 with 2-bit
        // indexes leave entry 7 with prefix 7, and the next 7 is rejected above.
        oldCode = code;
        while (!stack.isEmpty())
            put(stack.takeLast());
        return true;
    };

    // Codes are packed from the low bit up and may straddle bytes and sub-blocks, so the leftover
    // bits live outside the block loop. At 3 bits, the byte 0x0C gives 4, then 1, and leaves two
    // bits over.
    quint32 bits = 0;
    int bitCount = 0;
    for (qint64 at = record.dataOffset; at < file.size();) {
        const int size = uchar(file.at(at++));
        // A zero length ends the frame's data. The frame counts as complete here even without an
        // end code or any code at all.
        if (size == 0)
            return { true, canvas };
        // A sub-block the file does not hold in full is not decoded at all, so none of its bytes
        // reach the canvas.
        if (at + size > file.size())
            break;
        for (int i = 0; i < size && !ended; ++i) {
            bits |= quint32(uchar(file.at(at + i))) << bitCount;
            bitCount += 8;
            while (bitCount >= codeSize && !ended) {
                const int code = int(bits & ((1u << codeSize) - 1));
                bits >>= codeSize;
                bitCount -= codeSize;
                // The rejected code has drawn nothing yet, since its stack is emptied only after
                // the checks. The canvas holds exactly the codes before it.
                if (!take(code))
                    return { false, canvas };
            }
        }
        at += size;
    }
    return { false, canvas };
}

// The canvas before frame 0 is drawn: cleared, and filled when the frame leaves parts of it bare.
QImage referenceFirstCanvas(const QByteArray& file, const GifFrameRecord& record, QSize screen)
{
    // The first frame settles the format: alpha is needed only if it has a transparent index.
    QImage canvas(screen, record.transparentIndex >= 0 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    canvas.fill(0);
    // A frame covering the screen starts from zero words. They stay visible where its data breaks
    // off, so the start value matters even here.
    if (record.left == 0 && record.top == 0 && record.width >= screen.width() && record.height >= screen.height())
        return canvas;
    int globalSize = 0;
    const QList<quint32> global = referenceGlobalTable(file, globalSize);
    const QList<quint32>& table = record.hasLocalTable ? record.localTable : global;
    const int tableSize = record.hasLocalTable ? record.localTableSize : globalSize;
    const int background = (uchar(file.at(10)) & 0x80) ? uchar(file.at(11)) : -1;
    auto colour = [&](int index) { return index > tableSize ? 0x00FFFFFFu : index < table.size() ? table.at(index) : 0u; };
    // The transparent colour, with alpha 0, goes before the background. Without a transparent
    // index the background is looked up in the frame's own table if it has one, and without a
    // global table the canvas stays zero.
    if (record.transparentIndex >= 0)
        canvas.fill(colour(record.transparentIndex) & 0x00FFFFFFu);
    else if (background >= 0)
        canvas.fill(colour(background));
    return canvas;
}

// Pixels of a smooth picture with few colours, so that an encoder finds long strings.
QList<quint8> patternPixels(int width, int height, int colours, int seed)
{
    // Values stay below colours. For 5 colours and seed 1 the top row begins 1 1 1 2 2 2 3 3 3,
    // and further down the x * y term breaks up the repetition.
    QList<quint8> pixels(qsizetype(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[qsizetype(y) * width + x] = quint8(((x / 3 + seed) * (y / 5 + 1) + (x * y) / 17) % colours);
    return pixels;
}

// Codes a decoder may meet in a damaged file: mostly codes of its table or the one it is about to
// add, now and then a code further on or a clear code.
QList<int> randomCodes(quint32 seed, int minimumCodeSize, int count)
{
    QRandomGenerator random(seed);
    const int clear = 1 << minimumCodeSize;
    QList<int> codes{ clear };
    // Follows the decoder's count of table entries, so that the codes drawn below can be aimed
    // just inside or just past the table.
    int nextFree = clear + 2;
    bool first = true;
    for (int i = 0; i < count; ++i) {
        int code;
        // Of 400 throws, 1 gives a clear, 7 a code one to three beyond the next free entry, 92 a
        // plain index, and the rest anything up to and including the next free entry.
        const int dice = random.bounded(400);
        if (dice == 0)
            code = clear;
        else if (dice < 8)
            code = qMin(nextFree + 1 + random.bounded(3), 4095);
        else if (dice < 100)
            code = random.bounded(clear);
        else
            code = random.bounded(qMin(nextFree + 1, 4096));
        // An end code in the middle would leave the rest of the stream untested, so it is swapped
        // for the first table entry. The only end code is the one appended last.
        if (code == clear + 1)
            code = clear + 2;
        codes.append(code);
        if (code == clear) {
            nextFree = clear + 2;
            first = true;
        } else if (first) {
            // Like the decoder, adds no entry for the first code after a clear. Counting it would
            // put nextFree one too high.
            first = false;
        } else if (nextFree < 4096) {
            ++nextFree;
        }
    }
    codes.append(clear + 1);
    return codes;
}

QList<QRgb> rampPalette(int size)
{
    // 37 is odd, so i * 37 modulo 256 differs for each i below 256. No two entries are equal, and
    // a wrong index always shows as a wrong colour.
    QList<QRgb> palette;
    for (int i = 0; i < size; ++i)
        palette.append(qRgb((i * 37) % 256, (i * 91) % 256, 255 - (i * 13) % 256));
    return palette;
}

GifTestFrame compressedFrame(int left, int top, int width, int height, int colours, int minimumCodeSize, int seed)
{
    // colours must not exceed 2 to the power of minimumCodeSize, or pixel values would run into
    // the clear and end codes.
    GifTestFrame frame = solidFrame(left, top, width, height, 0);
    frame.pixels = patternPixels(width, height, colours, seed);
    frame.minimumCodeSize = minimumCodeSize;
    frame.compressed = true;
    return frame;
}

// Whether two canvases hold the same words, alpha included even where the format ignores it.
bool sameWords(const QImage& a, const QImage& b, QString& where)
{
    // Both images must have 32 bits a pixel, since rows are read as words. QImage's own comparison
    // would ignore the alpha of RGB32. The first difference is reported as a's word instead of
    // b's, so the decoder's image belongs first.
    if (a.size() != b.size() || a.format() != b.format()) {
        where = QStringLiteral("size or format");
        return false;
    }
    for (int y = 0; y < a.height(); ++y) {
        const auto* rowA = reinterpret_cast<const quint32*>(a.constScanLine(y));
        const auto* rowB = reinterpret_cast<const quint32*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (rowA[x] != rowB[x]) {
                where = QStringLiteral("(%1, %2): %3 instead of %4")
                            .arg(x)
                            .arg(y)
                            .arg(rowA[x], 8, 16, QLatin1Char('0'))
                            .arg(rowB[x], 8, 16, QLatin1Char('0'));
                return false;
            }
        }
    }
    return true;
}

} // namespace

// Each slot ending in _data supplies the rows for the slot named without it, which Qt Test runs
// once per row. The slots share no members, so they can run in any order or alone.
class TestGifDecoder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void signature_data();
    void signature();
    void oversizedScreenFollowsImage();
    void delaysAndDisposal();
    void disposalModes_data();
    void disposalModes();
    void transparency();
    void interlacedRowsLandInPassOrder();
    void backwardSeekRecomposesFromRestoredFrame();
    void seekWrapsAround();
    void damagedFileKeepsEarlierFrames();
    void newPassClearsBackup();
    void grayscaleLookup();
    void hugeScreenFailsWithoutAllocating_data();
    void hugeScreenFailsWithoutAllocating();
    void colourIndexBeyondTableStaysInCanvas();
    void frameWithoutDataGetsNoCanvas();
    void imagesIndexedBeforeTheScreenGrowsStayInCanvas();
    void framesMatchPlainDecode_data();
    void framesMatchPlainDecode();
    void firstFrameMatchesQtReader_data();
    void firstFrameMatchesQtReader();
    void cancelStopsWithinAFrame();
};

void TestGifDecoder::signature_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("gif");
    QTest::newRow("87a") << QByteArray("GIF87a....") << true;
    // Exactly six bytes, so the check must be content with the signature alone.
    QTest::newRow("89a") << QByteArray("GIF89a") << true;
    QTest::newRow("other version") << QByteArray("GIF88a....") << false;
    QTest::newRow("short") << QByteArray("GIF8") << false;
    QTest::newRow("png") << QByteArray("\x89PNG\r\n\x1a\n") << false;
}

void TestGifDecoder::signature()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, gif);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QCOMPARE(GifDecoder::isGif(&buffer), gif);
    // Peeked, not consumed.
    QCOMPARE(buffer.pos(), 0);
    QVERIFY(!GifDecoder::isGif(nullptr));
}

void TestGifDecoder::oversizedScreenFollowsImage()
{
    // The header claims 4000 x 4000 but the only image ends at 100 x 100, and the canvas must take
    // the smaller size.
    GifFile gif(makeGif(QSize(4000, 4000), gifPalette, 0, { solidFrame(0, 0, 100, 100, 1) }));
    QCOMPARE(gif.decoder.screenSize(), QSize(100, 100));
    GifFrameState state;
    QVERIFY(gif.decoder.seek(state, 0, DecodeContext()));
    QCOMPARE(state.image.size(), QSize(100, 100));
    QCOMPARE(state.image.pixel(99, 99), green);
}

void TestGifDecoder::delaysAndDisposal()
{
    // The last two arguments are disposal and delay. Delays are in hundredths of a second: 5
    // becomes 50 ms, while 0 and 1 are raised to 100. Disposal 6 is reserved and reads as 0. A
    // delay of -1 leaves the extension out, and disposal 3 with it.
    GifFile gif(makeGif(QSize(2, 2), gifPalette, 0,
                        { solidFrame(0, 0, 2, 2, 0, 0, 0), solidFrame(0, 0, 2, 2, 1, 6, 1), solidFrame(0, 0, 2, 2, 2, 2, 5),
                          solidFrame(0, 0, 2, 2, 3, 3, -1) }));
    QCOMPARE(gif.decoder.frameCount(), 4);
    const QList<GifFrameRecord>& frames = gif.decoder.frames();
    QCOMPARE(frames.at(0).delay, 100);
    QCOMPARE(frames.at(1).delay, 100);
    QCOMPARE(frames.at(2).delay, 50);
    // Without a graphic control extension the defaults stay.
    QCOMPARE(frames.at(3).delay, 100);
    QCOMPARE(frames.at(1).disposal, 0);
    QCOMPARE(frames.at(2).disposal, 2);
    QCOMPARE(frames.at(3).disposal, 0);
    GifFrameState state;
    QVERIFY(gif.decoder.seek(state, 2, DecodeContext()));
    QCOMPARE(state.delay, 50);
}

void TestGifDecoder::disposalModes_data()
{
    QTest::addColumn<int>("disposal");
    QTest::addColumn<QRgb>("underSecond");
    // Frame 0 paints the screen red, frame 1 a blue square with the disposal, frame 2 one green
    // pixel elsewhere: what the square's place shows in frame 2.
    QTest::newRow("none") << 0 << blue;
    QTest::newRow("keep") << 1 << blue;
    QTest::newRow("background") << 2 << white;
    QTest::newRow("previous") << 3 << red;
    QTest::newRow("reserved acts as none") << 5 << blue;
}

void TestGifDecoder::disposalModes()
{
    QFETCH(int, disposal);
    QFETCH(QRgb, underSecond);
    // The 3 after the palette is the background index, so a square cleared to the background turns
    // white.
    GifFile gif(makeGif(QSize(4, 4), gifPalette, 3,
                        { solidFrame(0, 0, 4, 4, 0), solidFrame(1, 1, 2, 2, 2, disposal), solidFrame(0, 0, 1, 1, 1) }));
    GifFrameState state;
    QVERIFY(gif.decoder.seek(state, 1, DecodeContext()));
    // A disposal takes effect only on leaving its frame, so the square is blue here in every row.
    QCOMPARE(state.image.pixel(1, 1), blue);
    QVERIFY(gif.decoder.nextFrame(state, DecodeContext()));
    QCOMPARE(state.index, 2);
    QCOMPARE(state.image.pixel(1, 1), underSecond);
    QCOMPARE(state.image.pixel(2, 2), underSecond);
    QCOMPARE(state.image.pixel(0, 0), green);
    // No later frame touches this corner, so it shows that the disposal stayed within the square.
    QCOMPARE(state.image.pixel(3, 3), red);
}

void TestGifDecoder::transparency()
{
    GifTestFrame first = solidFrame(0, 0, 2, 1, 0);
    first.pixels = { 0, 4 };
    first.transparent = 4;
    GifTestFrame second = solidFrame(0, 0, 2, 1, 1);
    GifTestFrame third = solidFrame(0, 0, 2, 1, 2);
    third.pixels = { 4, 2 };
    third.transparent = 4;
    GifFile gif(makeGif(QSize(2, 1), gifPalette, 0, { first, second, third }));
    GifFrameState state;
    QVERIFY(gif.decoder.seek(state, 0, DecodeContext()));
    // A transparent index in the first frame calls for a canvas with alpha, the same choice
    // referenceFirstCanvas makes.
    QCOMPARE(state.image.format(), QImage::Format_ARGB32);
    QCOMPARE(qAlpha(state.image.pixel(1, 0)), 0);
    QCOMPARE(state.image.pixel(0, 0), red);
    QVERIFY(gif.decoder.seek(state, 2, DecodeContext()));
    // The later frame's transparent pixel leaves frame 1 visible.
    QCOMPARE(state.image.pixel(0, 0), green);
    QCOMPARE(state.image.pixel(1, 0), blue);
}

void TestGifDecoder::interlacedRowsLandInPassOrder()
{
    // Three rows are visited in the order 0, 2, 1. The pixels are given from top to bottom, so a
    // decoder placing rows as they come would swap green and blue.
    GifTestFrame frame = solidFrame(0, 0, 1, 3, 0);
    frame.pixels = { 0, 1, 2 };
    frame.interlaced = true;
    GifFile gif(makeGif(QSize(1, 3), gifPalette, 0, { frame }));
    GifFrameState state;
    QVERIFY(gif.decoder.seek(state, 0, DecodeContext()));
    QCOMPARE(state.image.pixel(0, 0), red);
    QCOMPARE(state.image.pixel(0, 1), green);
    QCOMPARE(state.image.pixel(0, 2), blue);

    // A taller interlaced frame matches the same frame written plainly.
    GifTestFrame tall = solidFrame(0, 0, 3, 19, 0);
    // Three pixels a row, so i / 3 is the row and each row has one colour. Nineteen rows give the
    // four passes 3, 2, 5 and 9 rows.
    for (int i = 0; i < tall.pixels.size(); ++i)
        tall.pixels[i] = quint8((i / 3) % 5);
    GifTestFrame plain = tall;
    tall.interlaced = true;
    GifFile interlaced(makeGif(QSize(3, 19), gifPalette, 0, { tall }));
    GifFile progressive(makeGif(QSize(3, 19), gifPalette, 0, { plain }));
    GifFrameState a, b;
    QVERIFY(interlaced.decoder.seek(a, 0, DecodeContext()));
    QVERIFY(progressive.decoder.seek(b, 0, DecodeContext()));
    QCOMPARE(a.image, b.image);
}

void TestGifDecoder::backwardSeekRecomposesFromRestoredFrame()
{
    // Frame 1 covers the screen and is cleared to white afterwards, so the later frames stand on
    // white and owe nothing to frame 0. Each of them paints one pixel of the top row.
    const QList<GifTestFrame> frames { solidFrame(0, 0, 4, 4, 0), solidFrame(0, 0, 4, 4, 2, 2),
                                       solidFrame(0, 0, 1, 1, 1), solidFrame(1, 0, 1, 1, 4),
                                       solidFrame(2, 0, 1, 1, 0), solidFrame(3, 0, 1, 1, 2) };
    GifFile gif(makeGif(QSize(4, 4), gifPalette, 3, frames));
    GifFrameState forward;
    QVERIFY(gif.decoder.seek(forward, 3, DecodeContext()));
    const QImage expected = forward.image.copy();
    QCOMPARE(expected.pixel(0, 0), green);
    QCOMPARE(expected.pixel(1, 0), black);
    QCOMPARE(expected.pixel(3, 3), white);

    GifFrameState state;
    // Frames 4 and 5 leave their pixels at x 2 and 3. Going back to frame 3 has to lose them
    // again.
    QVERIFY(gif.decoder.seek(state, 5, DecodeContext()));
    QVERIFY(gif.decoder.seek(state, 3, DecodeContext()));
    QCOMPARE(state.index, 3);
    QCOMPARE(state.image, expected);
    QVERIFY(gif.decoder.previousFrame(state, DecodeContext()));
    QCOMPARE(state.index, 2);
    // The black pixel belongs to frame 3, so one step further back its place is white again.
    QCOMPARE(state.image.pixel(1, 0), white);
}

void TestGifDecoder::seekWrapsAround()
{
    GifFile gif(makeGif(QSize(1, 1), gifPalette, 0,
                        { solidFrame(0, 0, 1, 1, 0), solidFrame(0, 0, 1, 1, 1), solidFrame(0, 0, 1, 1, 2) }));
    GifFrameState state;
    // With three frames, -1 means frame 2, and 3 further down means frame 0.
    QVERIFY(gif.decoder.seek(state, -1, DecodeContext()));
    QCOMPARE(state.index, 2);
    QCOMPARE(state.image.pixel(0, 0), blue);
    QVERIFY(gif.decoder.nextFrame(state, DecodeContext()));
    QCOMPARE(state.index, 0);
    QCOMPARE(state.image.pixel(0, 0), red);
    QVERIFY(gif.decoder.seek(state, 3, DecodeContext()));
    QCOMPARE(state.index, 0);
}

void TestGifDecoder::damagedFileKeepsEarlierFrames()
{
    QList<GifTestFrame> frames;
    for (int i = 0; i < 6; ++i)
        frames.append(solidFrame(0, 0, 8, 8, quint8(i % 5)));
    const QByteArray whole = makeGif(QSize(8, 8), gifPalette, 0, frames);
    // Cut in the middle of frame 4's data.
    const QByteArray upToFour = makeGif(QSize(8, 8), gifPalette, 0, frames.mid(0, 4));
    const QByteArray upToFive = makeGif(QSize(8, 8), gifPalette, 0, frames.mid(0, 5));
    // The two files differ by frame 4 alone, so halfway between their lengths lies inside it. The
    // frame is still indexed, hence the count of 5, but it cannot be drawn.
    const qsizetype cut = (upToFour.size() + upToFive.size()) / 2;
    GifFile gif(whole.left(cut));
    QCOMPARE(gif.decoder.frameCount(), 5);
    GifFrameState state;
    QVERIFY(gif.decoder.seek(state, 3, DecodeContext()));
    QCOMPARE(state.image.pixel(7, 7), white);
    QVERIFY(!gif.decoder.seek(state, 4, DecodeContext()));
    // The state that has just failed on frame 4 must still be able to go back to an earlier frame.
    QVERIFY(gif.decoder.seek(state, 2, DecodeContext()));
    QCOMPARE(state.image.pixel(0, 0), blue);

    // An unknown block ends the index there.
    QByteArray garbage = upToFour;
    // Takes off the closing byte, so the garbage stands where the next block is expected. The
    // escape \x07 ends before the g, which is no hex digit; a text starting with a to f would be
    // swallowed by it.
    garbage.chop(1);
    garbage.append("\x07garbage");
    GifFile broken(garbage);
    QCOMPARE(broken.decoder.frameCount(), 4);
}

void TestGifDecoder::newPassClearsBackup()
{
    GifFile gif(makeGif(QSize(2, 2), gifPalette, 3, { solidFrame(0, 0, 2, 2, 0, 3), solidFrame(0, 0, 1, 1, 1, 3) }));
    GifFrameState state;
    QVERIFY(gif.decoder.seek(state, 1, DecodeContext()));
    QVERIFY(!state.backup.isNull());
    // Going on from the last frame wraps to frame 0 and starts a new pass.
    QVERIFY(gif.decoder.nextFrame(state, DecodeContext()));
    QCOMPARE(state.index, 0);
    QVERIFY(state.backup.isNull());
    QVERIFY(gif.decoder.nextFrame(state, DecodeContext()));
    QCOMPARE(state.image.pixel(0, 0), green);
    // Frame 0 also asks for what was there before it, but no backup was kept for it, so its red
    // stays.
    QCOMPARE(state.image.pixel(1, 1), red);
}

void TestGifDecoder::grayscaleLookup()
{
    GifFile gif(makeGif(QSize(1, 1), gifPalette, 0, { solidFrame(0, 0, 1, 1, 0) }));
    GifFrameState state;
    QVERIFY(gif.decoder.setGrayscale(state, true, DecodeContext()));
    QVERIFY(gif.decoder.seek(state, 0, DecodeContext()));
    // qGray weighs red with 11 of 32 parts: 255 * 11 / 32 is 87 when rounded down.
    QCOMPARE(state.image.pixel(0, 0), qRgb(87, 87, 87));
    // Switching back redraws the current frame at once, so no seek is needed before the pixel is
    // read.
    QVERIFY(gif.decoder.setGrayscale(state, false, DecodeContext()));
    QCOMPARE(state.index, 0);
    QCOMPARE(state.image.pixel(0, 0), red);
}

void TestGifDecoder::hugeScreenFailsWithoutAllocating_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    // 65535 squared wraps to a small negative number in 32 bits.
    QTest::newRow("wraps in 32 bits") << 65535 << 65535;
    // 16384 squared is 2^28 pixels, a gigabyte at four bytes each.
    QTest::newRow("just at the limit") << 16384 << 16384;
}

void TestGifDecoder::hugeScreenFailsWithoutAllocating()
{
    QFETCH(int, width);
    QFETCH(int, height);
    // The single pixel sits in the last corner, so the image reaches the full screen size and the
    // screen is not shrunk to it.
    GifFile gif(makeGif(QSize(width, height), gifPalette, 0, { solidFrame(width - 1, height - 1, 1, 1, 0) }));
    QCOMPARE(gif.decoder.screenSize(), QSize(width, height));
    GifFrameState state;
    QVERIFY(!gif.decoder.seek(state, 0, DecodeContext()));
    QVERIFY(state.image.isNull());
}

void TestGifDecoder::colourIndexBeyondTableStaysInCanvas()
{
    // Two colours in the table, indexes up to 200 in the data, and an image wider than the screen.
    GifTestFrame frame = solidFrame(0, 0, 6, 2, 0);
    // Six values a row on a screen three wide. Index 2 lands at (2, 0), one past the two colours,
    // and must read as white. Index 200 falls at x 3, off the screen.
    frame.pixels = { 0, 1, 2, 200, 0, 0, 1, 1, 1, 1, 1, 1 };
    GifFile gif(makeGif(QSize(3, 3), { red, green }, 0, { frame }));
    GifFrameState state;
    QVERIFY(gif.decoder.seek(state, 0, DecodeContext()));
    QCOMPARE(state.image.size(), QSize(3, 3));
    QCOMPARE(state.image.pixel(0, 0), red);
    QCOMPARE(state.image.pixel(2, 0) & 0xFFFFFFu, 0xFFFFFFu);
    QCOMPARE(state.image.pixel(0, 1), green);
}

void TestGifDecoder::frameWithoutDataGetsNoCanvas()
{
    // Found by fuzzing: a screen just under 2^28 pixels and a descriptor cut short.
    GifFile gif(QByteArray::fromHex("47492839 0026f646 28390026 f62c0001 6049"));
    QCOMPARE(gif.decoder.frameCount(), 1);
    // Width and height are stored low byte first: f6 46 is 18166 and 28 39 is 14632, together
    // 265804912 pixels.
    QCOMPARE(gif.decoder.screenSize(), QSize(0x46f6, 0x3928));
    GifFrameState state;
    QVERIFY(!gif.decoder.seek(state, 0, DecodeContext()));
    QVERIFY(state.image.isNull());
}

void TestGifDecoder::imagesIndexedBeforeTheScreenGrowsStayInCanvas()
{
    // Found by fuzzing. A screen 2010 wide, red and blue in its table; a blue image of 201 x 1 at
    // x 2500, past that screen, cleared to the background afterwards; then an image of 1 x 1 at
    // x 5000, so much narrower than the screen that the screen is taken as broken and follows it.
    // Clearing the first image wrote from its left edge up to where it ended on the old screen,
    // which lies before that edge.
    QFile file(QStringLiteral(BRIMLOW_TEST_DATA "/images/gif-screen-grows-past-image.gif"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    GifFile gif(file.readAll());
    QCOMPARE(gif.decoder.frameCount(), 2);
    // The second image ends at 5000 + 1, which sets the width for frame 0 too.
    QCOMPARE(gif.decoder.screenSize(), QSize(5001, 1));
    GifFrameState state;
    QVERIFY(gif.decoder.seek(state, 0, DecodeContext()));
    QCOMPARE(state.image.size(), QSize(5001, 1));
    QCOMPARE(state.image.pixel(2500, 0), blue);
    // The last pixel of the first image: 2500 + 201 - 1. Both ends are checked again after the
    // clearing.
    QCOMPARE(state.image.pixel(2700, 0), blue);
    QVERIFY(gif.decoder.nextFrame(state, DecodeContext()));
    QCOMPARE(state.image.pixel(2500, 0), red);
    QCOMPARE(state.image.pixel(2700, 0), red);
    QCOMPARE(state.image.pixel(5000, 0), red);
}

void TestGifDecoder::framesMatchPlainDecode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QList<QRgb> palette8 = rampPalette(8);
    const QList<QRgb> palette256 = rampPalette(256);

    GifTestFrame plain;
    plain.width = 13;
    plain.height = 7;
    plain.pixels = patternPixels(13, 7, 5, 1);
    QTest::newRow("a code per pixel") << makeGif(QSize(13, 7), palette8, 0, { plain });

    // Large enough that the table fills up, several times over.
    for (int size : { 1, 2, 3, 5, 8 }) {
        // At most 200 colours, so 8-bit frames do not use their whole table, while 1-bit frames
        // use both their indexes.
        const int colours = qMin(1 << size, 200);
        const QList<QRgb> palette = rampPalette(1 << size);
        GifTestFrame cleared = compressedFrame(0, 0, 211, 157, colours, size, size);
        GifTestFrame full = cleared;
        // Without a clear the decoder has to go on reading 12-bit codes from a table that takes no
        // more entries.
        full.clearWhenFull = false;
        QTest::addRow("compressed, %d-bit indexes, cleared when full", size) << makeGif(QSize(211, 157), palette, 0, { cleared, full });
        QTest::addRow("compressed, %d-bit indexes, table kept full", size) << makeGif(QSize(211, 157), palette, 0, { full });
    }

    // One pixel a row makes each string of several pixels cross row ends, while the single row
    // below never wraps before its last pixel.
    GifTestFrame narrow = compressedFrame(0, 0, 1, 300, 3, 2, 4);
    GifTestFrame flat = compressedFrame(0, 0, 300, 1, 3, 2, 5);
    QTest::newRow("one column") << makeGif(QSize(1, 300), palette8, 0, { narrow });
    QTest::newRow("one row") << makeGif(QSize(300, 1), palette8, 0, { flat });
    GifTestFrame empty;
    empty.height = 5;
    empty.left = 2;
    // The row ends after each pixel, so the five values run down the column at x 2.
    empty.pixels = { 1, 2, 3, 4, 5 };
    QTest::newRow("no width") << makeGif(QSize(4, 5), palette8, 0, { empty });

    GifTestFrame interlaced = compressedFrame(0, 0, 23, 19, 6, 3, 6);
    interlaced.interlaced = true;
    GifTestFrame see = interlaced;
    // With a transparent index the rows are not copied down, so the two cases take both ways
    // through that step.
    see.transparent = 2;
    QTest::newRow("interlaced") << makeGif(QSize(23, 19), palette8, 0, { interlaced });
    QTest::newRow("interlaced with a transparent index") << makeGif(QSize(23, 19), palette8, 0, { see });
    // The low heights leave some passes empty. From row 1 of a screen 6 high, heights above 5 also
    // run past the lower edge.
    for (int height : { 1, 2, 3, 4, 5, 8, 9, 12 }) {
        GifTestFrame low = compressedFrame(1, 1, 5, height, 6, 3, height);
        low.interlaced = true;
        QTest::addRow("interlaced, %d rows, below the screen's edge", height)
            << makeGif(QSize(7, 6), palette8, 3, { compressedFrame(0, 0, 7, 6, 8, 3, 0), low });
    }

    // Frames reaching past the screen, and a plain frame with more rows of data than it has.
    QTest::newRow("frame past the screen's corner") << makeGif(QSize(40, 30), palette256, 7,
                                                               { compressedFrame(0, 0, 40, 30, 200, 8, 1),
                                                                 compressedFrame(31, 22, 50, 20, 200, 8, 2) });
    QTest::newRow("first frame larger than the screen")
        << makeGif(QSize(30, 20), palette8, 1, { compressedFrame(0, 0, 45, 26, 8, 3, 3) });
    GifTestFrame overlong = compressedFrame(2, 1, 6, 3, 5, 3, 4);
    // Nine rows of data for a frame of three. Starting at row 1 of a screen 8 high, seven are
    // drawn and the last two dropped.
    overlong.pixels = patternPixels(6, 9, 5, 4);
    QTest::newRow("more rows than the frame") << makeGif(QSize(10, 8), palette8, 2, { overlong });

    GifTestFrame local = compressedFrame(0, 0, 31, 17, 8, 3, 5);
    local.localTable = { qRgb(1, 2, 3), qRgb(4, 5, 6), qRgb(7, 8, 9) };
    QTest::newRow("local table shorter than the indexes") << makeGif(QSize(31, 17), palette8, 0, { local });
    // Used twice: once over a canvas with transparent holes from the first frame, once over a
    // fully opaque one.
    GifTestFrame over = compressedFrame(3, 2, 20, 11, 6, 3, 6);
    over.transparent = 1;
    GifTestFrame under = compressedFrame(0, 0, 29, 15, 6, 3, 7);
    under.transparent = 4;
    QTest::newRow("transparency over the frame before")
        << makeGif(QSize(29, 15), palette8, 0, { under, over, compressedFrame(0, 0, 29, 15, 8, 3, 8), over });

    // Hand-made code streams with 2-bit indexes: clear 4, end 5, the table starting at 6.
    auto streamGif = [&](const QList<int>& codes, int minimumCodeSize = 2) {
        // Twenty pixels, more than most of these streams draw, so the untouched rest of the canvas
        // is compared as well.
        GifTestFrame frame;
        frame.width = 5;
        frame.height = 4;
        frame.minimumCodeSize = minimumCodeSize;
        frame.codes = codes;
        return makeGif(QSize(5, 4), palette8, 0, { frame });
    };
    // The first 6 is not in the table yet and gives 1 1, the second is and gives the same, 7 gives
    // 1 1 1. The 2 then makes entry 9, which unwinds to 1 1 1 2.
    QTest::newRow("a code one past the table") << streamGif({ 4, 1, 6, 6, 7, 2, 9, 3, 5 });
    QTest::newRow("a code far past the table") << streamGif({ 4, 1, 7, 2, 7, 3, 6, 5 });
    QTest::newRow("first code past the table") << streamGif({ 4, 7, 1, 7, 6, 2, 8, 5 });
    QTest::newRow("a code its own prefix") << streamGif({ 4, 6, 1, 6, 5 });
    QTest::newRow("first code after no clear") << streamGif({ 3, 1, 6, 8, 5 });
    QTest::newRow("clear after clear") << streamGif({ 4, 4, 2, 4, 3, 3, 6, 5 });
    QTest::newRow("data after the end code") << streamGif({ 4, 1, 2, 5, 3, 3, 3, 3, 3 });
    QTest::newRow("no end code") << streamGif({ 4, 1, 2, 3, 6, 7 });
    QTest::newRow("no codes") << streamGif({});
    // The clear code is 4096, so the first free entry, 4098, already lies past the table. Nothing
    // is ever added, and only the plain indexes can be unwound.
    QTest::newRow("12-bit indexes") << streamGif({ 4096, 5, 4095, 300, 4099, 4098, 7, 4097 }, 12);
    QTest::newRow("1-bit indexes, past the table") << streamGif({ 2, 1, 0, 5, 9, 4, 6, 3 }, 1);

    // Cut short: inside a sub-block, and after whole sub-blocks but before the terminator.
    const QByteArray whole = makeGif(QSize(64, 48), palette8, 0, { compressedFrame(0, 0, 64, 48, 8, 3, 9) });
    QTest::newRow("cut inside a sub-block") << whole.left(whole.size() / 2);
    // Drops the terminator and the file's closing byte. The pixels are all there, yet the frame
    // must be reported as failed.
    QTest::newRow("cut before the terminator") << whole.left(whole.size() - 2);

    bool seedGiven = false;
    // Unset or not a number leaves seedGiven false, and a fresh seed is drawn. It is logged so
    // that a failing run can be repeated.
    const quint32 givenSeed = qEnvironmentVariable("BRIMLOW_TEST_SEED").toUInt(&seedGiven);
    const quint32 seed = seedGiven ? givenSeed : QRandomGenerator::global()->generate();
    qInfo("random code streams from seed %u (BRIMLOW_TEST_SEED=%u replays them)", seed, seed);
    for (int size : { 2, 5, 8 }) {
        for (int run = 0; run < 4; ++run) {
            GifTestFrame frame;
            frame.width = 37;
            frame.height = 23;
            frame.interlaced = run % 2;
            frame.minimumCodeSize = size;
            // size * 4 + run differs for each pair, so no two rows share a seed. The screen is
            // higher than the frame, giving plain runs room to spill below it.
            frame.codes = randomCodes(seed + quint32(size * 4 + run), size, 3000);
            QTest::addRow("random codes, %d-bit indexes, %d", size, run) << makeGif(QSize(37, 60), palette256, 0, { frame });
        }
    }
}

void TestGifDecoder::framesMatchPlainDecode()
{
    QFETCH(QByteArray, bytes);
    GifFile gif(bytes);
    // Without this, a file with no frames would skip the loop and pass.
    QVERIFY(gif.decoder.frameCount() > 0);
    GifFrameState state;
    for (int n = 0; n < gif.decoder.frameCount(); ++n) {
        const GifFrameRecord& record = gif.decoder.frames().at(n);
        // The canvas is copied before seek draws on it. Taking it unchanged as the next frame's
        // start holds only while no row sets a disposal, so a row with one would need its clearing
        // or restoring applied here first.
        const QImage before =
            n == 0 ? referenceFirstCanvas(bytes, record, gif.decoder.screenSize()) : state.image.copy();
        const ReferenceFrame expected = referenceFrame(bytes, record, before, n > 0);
        QCOMPARE(gif.decoder.seek(state, n, DecodeContext()), expected.ok);
        QString where;
        // Compared after a failure too: the decoder must have drawn exactly the pixels before the
        // faulty code or the cut.
        QVERIFY2(sameWords(state.image, expected.image, where),
                 qPrintable(QStringLiteral("frame %1 differs at %2").arg(n).arg(where)));
        // A failed frame leaves no agreed canvas for the next one to start from.
        if (!expected.ok)
            break;
    }
}

void TestGifDecoder::firstFrameMatchesQtReader_data()
{
    QTest::addColumn<QByteArray>("bytes");
    for (int size : { 2, 4, 8 }) {
        GifTestFrame cleared = compressedFrame(0, 0, 173, 131, qMin(1 << size, 200), size, size);
        GifTestFrame full = cleared;
        full.clearWhenFull = false;
        GifTestFrame interlaced = cleared;
        interlaced.interlaced = true;
        const QList<QRgb> palette = rampPalette(1 << size);
        QTest::addRow("%d-bit indexes, cleared when full", size) << makeGif(QSize(173, 131), palette, 0, { cleared });
        QTest::addRow("%d-bit indexes, table kept full", size) << makeGif(QSize(173, 131), palette, 0, { full });
        QTest::addRow("%d-bit indexes, interlaced", size) << makeGif(QSize(173, 131), palette, 0, { interlaced });
    }
}

void TestGifDecoder::firstFrameMatchesQtReader()
{
    QFETCH(QByteArray, bytes);
    QBuffer qtBuffer(&bytes);
    QImageReader reader(&qtBuffer, "gif");
    const QImage qt = reader.read();
    // Qt reads GIF through a plugin, and where that is absent the test stops here with the
    // reader's message.
    QVERIFY2(!qt.isNull(), qPrintable(reader.errorString()));
    GifFile gif(bytes);
    GifFrameState state;
    QVERIFY(gif.decoder.seek(state, 0, DecodeContext()));
    // The two may choose different formats for an opaque picture, so both are brought to one
    // before comparing.
    QCOMPARE(state.image.convertToFormat(QImage::Format_ARGB32), qt.convertToFormat(QImage::Format_ARGB32));
}

// A frame of a large screen stops within itself once it is no longer wanted: the decoder asks its
// decode's cancel every 16 KiB of the frame's data, and once told to stop asks no more.
void TestGifDecoder::cancelStopsWithinAFrame()
{
    // Every pixel its own code: a frame of a million pixels holds more than a megabyte of data.
    GifFile gif(makeGif(QSize(1024, 1024), gifPalette, 0, { solidFrame(0, 0, 1024, 1024, 1) }));
    int asked = 0;
    // Out of reach, so the first run only counts how often a whole frame asks.
    int cancelAt = std::numeric_limits<int>::max();
    {
        const DecodeContext context([&] { return ++asked >= cancelAt; });
        GifFrameState whole;
        QVERIFY(gif.decoder.seek(whole, 0, context));
        QCOMPARE(whole.image.pixel(1000, 1000), green);
    }
    const int askedWhole = std::exchange(asked, 0);
    // Far below what a megabyte of data gives, about 64, but enough for half of it to lie well
    // inside the frame.
    QVERIFY2(askedWhole >= 20, qPrintable(QString::number(askedWhole)));

    cancelAt = askedWhole / 2;
    {
        const DecodeContext context([&] { return ++asked >= cancelAt; });
        // A fresh state, so the frame has to be drawn again and is not already at hand.
        GifFrameState cancelled;
        QVERIFY(!gif.decoder.seek(cancelled, 0, context));
    }
    QVERIFY(gif.decoder.refusal().isCancelled());
    // The count rises with each question, so equality shows that none followed the one answered
    // with stop.
    QCOMPARE(asked, cancelAt);
}

// Runs with a core application only, since QImage needs no window system. The moc include below is
// needed because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestGifDecoder)
#include "tst_gifdecoder.moc"
