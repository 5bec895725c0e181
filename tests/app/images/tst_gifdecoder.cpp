#include "helper_GifWriter.h"
#include "images/GifDecoder.h"
#include "images/GifFrameState.h"

#include <QBuffer>
#include <QtTest>

namespace {

const QRgb red = qRgb(255, 0, 0);
const QRgb green = qRgb(0, 255, 0);
const QRgb blue = qRgb(0, 0, 255);
const QRgb white = qRgb(255, 255, 255);
const QRgb black = qRgb(0, 0, 0);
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
    QByteArray data;
    QBuffer buffer;
    GifDecoder decoder;
};

} // namespace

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
};

void TestGifDecoder::signature_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("gif");
    QTest::newRow("87a") << QByteArray("GIF87a....") << true;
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
    GifFile gif(makeGif(QSize(4000, 4000), gifPalette, 0, { solidFrame(0, 0, 100, 100, 1) }));
    QCOMPARE(gif.decoder.screenSize(), QSize(100, 100));
    GifFrameState state;
    QVERIFY(gif.decoder.seek(state, 0));
    QCOMPARE(state.image.size(), QSize(100, 100));
    QCOMPARE(state.image.pixel(99, 99), green);
}

void TestGifDecoder::delaysAndDisposal()
{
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
    QVERIFY(gif.decoder.seek(state, 2));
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
    GifFile gif(makeGif(QSize(4, 4), gifPalette, 3,
                        { solidFrame(0, 0, 4, 4, 0), solidFrame(1, 1, 2, 2, 2, disposal), solidFrame(0, 0, 1, 1, 1) }));
    GifFrameState state;
    QVERIFY(gif.decoder.seek(state, 1));
    QCOMPARE(state.image.pixel(1, 1), blue);
    QVERIFY(gif.decoder.nextFrame(state));
    QCOMPARE(state.index, 2);
    QCOMPARE(state.image.pixel(1, 1), underSecond);
    QCOMPARE(state.image.pixel(2, 2), underSecond);
    QCOMPARE(state.image.pixel(0, 0), green);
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
    QVERIFY(gif.decoder.seek(state, 0));
    QCOMPARE(state.image.format(), QImage::Format_ARGB32);
    QCOMPARE(qAlpha(state.image.pixel(1, 0)), 0);
    QCOMPARE(state.image.pixel(0, 0), red);
    QVERIFY(gif.decoder.seek(state, 2));
    // The later frame's transparent pixel leaves frame 1 visible.
    QCOMPARE(state.image.pixel(0, 0), green);
    QCOMPARE(state.image.pixel(1, 0), blue);
}

void TestGifDecoder::interlacedRowsLandInPassOrder()
{
    GifTestFrame frame = solidFrame(0, 0, 1, 3, 0);
    frame.pixels = { 0, 1, 2 };
    frame.interlaced = true;
    GifFile gif(makeGif(QSize(1, 3), gifPalette, 0, { frame }));
    GifFrameState state;
    QVERIFY(gif.decoder.seek(state, 0));
    QCOMPARE(state.image.pixel(0, 0), red);
    QCOMPARE(state.image.pixel(0, 1), green);
    QCOMPARE(state.image.pixel(0, 2), blue);

    // A taller interlaced frame matches the same frame written plainly.
    GifTestFrame tall = solidFrame(0, 0, 3, 19, 0);
    for (int i = 0; i < tall.pixels.size(); ++i)
        tall.pixels[i] = quint8((i / 3) % 5);
    GifTestFrame plain = tall;
    tall.interlaced = true;
    GifFile interlaced(makeGif(QSize(3, 19), gifPalette, 0, { tall }));
    GifFile progressive(makeGif(QSize(3, 19), gifPalette, 0, { plain }));
    GifFrameState a, b;
    QVERIFY(interlaced.decoder.seek(a, 0));
    QVERIFY(progressive.decoder.seek(b, 0));
    QCOMPARE(a.image, b.image);
}

void TestGifDecoder::backwardSeekRecomposesFromRestoredFrame()
{
    const QList<GifTestFrame> frames { solidFrame(0, 0, 4, 4, 0), solidFrame(0, 0, 4, 4, 2, 2),
                                       solidFrame(0, 0, 1, 1, 1), solidFrame(1, 0, 1, 1, 4),
                                       solidFrame(2, 0, 1, 1, 0), solidFrame(3, 0, 1, 1, 2) };
    GifFile gif(makeGif(QSize(4, 4), gifPalette, 3, frames));
    GifFrameState forward;
    QVERIFY(gif.decoder.seek(forward, 3));
    const QImage expected = forward.image.copy();
    QCOMPARE(expected.pixel(0, 0), green);
    QCOMPARE(expected.pixel(1, 0), black);
    QCOMPARE(expected.pixel(3, 3), white);

    GifFrameState state;
    QVERIFY(gif.decoder.seek(state, 5));
    QVERIFY(gif.decoder.seek(state, 3));
    QCOMPARE(state.index, 3);
    QCOMPARE(state.image, expected);
    QVERIFY(gif.decoder.previousFrame(state));
    QCOMPARE(state.index, 2);
    QCOMPARE(state.image.pixel(1, 0), white);
}

void TestGifDecoder::seekWrapsAround()
{
    GifFile gif(makeGif(QSize(1, 1), gifPalette, 0,
                        { solidFrame(0, 0, 1, 1, 0), solidFrame(0, 0, 1, 1, 1), solidFrame(0, 0, 1, 1, 2) }));
    GifFrameState state;
    QVERIFY(gif.decoder.seek(state, -1));
    QCOMPARE(state.index, 2);
    QCOMPARE(state.image.pixel(0, 0), blue);
    QVERIFY(gif.decoder.nextFrame(state));
    QCOMPARE(state.index, 0);
    QCOMPARE(state.image.pixel(0, 0), red);
    QVERIFY(gif.decoder.seek(state, 3));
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
    const qsizetype cut = (upToFour.size() + upToFive.size()) / 2;
    GifFile gif(whole.left(cut));
    QCOMPARE(gif.decoder.frameCount(), 5);
    GifFrameState state;
    QVERIFY(gif.decoder.seek(state, 3));
    QCOMPARE(state.image.pixel(7, 7), white);
    QVERIFY(!gif.decoder.seek(state, 4));
    QVERIFY(gif.decoder.seek(state, 2));
    QCOMPARE(state.image.pixel(0, 0), blue);

    // An unknown block ends the index there.
    QByteArray garbage = upToFour;
    garbage.chop(1);
    garbage.append("\x07garbage");
    GifFile broken(garbage);
    QCOMPARE(broken.decoder.frameCount(), 4);
}

void TestGifDecoder::newPassClearsBackup()
{
    GifFile gif(makeGif(QSize(2, 2), gifPalette, 3, { solidFrame(0, 0, 2, 2, 0, 3), solidFrame(0, 0, 1, 1, 1, 3) }));
    GifFrameState state;
    QVERIFY(gif.decoder.seek(state, 1));
    QVERIFY(!state.backup.isNull());
    QVERIFY(gif.decoder.nextFrame(state));
    QCOMPARE(state.index, 0);
    QVERIFY(state.backup.isNull());
    QVERIFY(gif.decoder.nextFrame(state));
    QCOMPARE(state.image.pixel(0, 0), green);
    QCOMPARE(state.image.pixel(1, 1), red);
}

void TestGifDecoder::grayscaleLookup()
{
    GifFile gif(makeGif(QSize(1, 1), gifPalette, 0, { solidFrame(0, 0, 1, 1, 0) }));
    GifFrameState state;
    QVERIFY(gif.decoder.setGrayscale(state, true));
    QVERIFY(gif.decoder.seek(state, 0));
    QCOMPARE(state.image.pixel(0, 0), qRgb(87, 87, 87));
    QVERIFY(gif.decoder.setGrayscale(state, false));
    QCOMPARE(state.index, 0);
    QCOMPARE(state.image.pixel(0, 0), red);
}

void TestGifDecoder::hugeScreenFailsWithoutAllocating_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    // 65535 squared wraps to a small negative number in 32 bits.
    QTest::newRow("wraps in 32 bits") << 65535 << 65535;
    QTest::newRow("just at the limit") << 16384 << 16384;
}

void TestGifDecoder::hugeScreenFailsWithoutAllocating()
{
    QFETCH(int, width);
    QFETCH(int, height);
    GifFile gif(makeGif(QSize(width, height), gifPalette, 0, { solidFrame(width - 1, height - 1, 1, 1, 0) }));
    QCOMPARE(gif.decoder.screenSize(), QSize(width, height));
    GifFrameState state;
    QVERIFY(!gif.decoder.seek(state, 0));
    QVERIFY(state.image.isNull());
}

void TestGifDecoder::colourIndexBeyondTableStaysInCanvas()
{
    // Two colours in the table, indexes up to 200 in the data, and an image wider than the screen.
    GifTestFrame frame = solidFrame(0, 0, 6, 2, 0);
    frame.pixels = { 0, 1, 2, 200, 0, 0, 1, 1, 1, 1, 1, 1 };
    GifFile gif(makeGif(QSize(3, 3), { red, green }, 0, { frame }));
    GifFrameState state;
    QVERIFY(gif.decoder.seek(state, 0));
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
    QCOMPARE(gif.decoder.screenSize(), QSize(0x46f6, 0x3928));
    GifFrameState state;
    QVERIFY(!gif.decoder.seek(state, 0));
    QVERIFY(state.image.isNull());
}

QTEST_GUILESS_MAIN(TestGifDecoder)
#include "tst_gifdecoder.moc"
