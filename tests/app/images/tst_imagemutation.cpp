/*
 * Feeds damaged image files to the decoders and checks that they come through with consistent
 * results and bounded memory. For each codec a valid file is encoded, mutate() damages a copy of
 * it, and the copy goes through ImageDecoding or straight into GifDecoder. The random generators
 * start from fixed numbers, so a failing round comes back on the next run. One library fixture
 * lives from initTestCase() to cleanupTestCase() and spans the encoding of the seeds as well as
 * the decoding.
 */
#include "helper_GifWriter.h"
#include "helper_ImageFixtures.h"
#include "images/GifDecoder.h"
#include "images/GifFrameState.h"
#include "images/ImageData.h"
#include "images/ImageDecoding.h"
#include "images/ImageUtils.h"

#include <QBuffer>
#include <QImageReader>
#include <QRandomGenerator>
#include <QtTest>

#include <Magick++.h>

#include <sys/resource.h>

namespace {

// Peak resident memory of the process in megabytes.
long peakMegabytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in kilobytes. It is a high-water mark that never falls, so the check
    // at the end of one data row also covers the rows before it.
    return usage.ru_maxrss / 1024;
}

QByteArray mutate(const QByteArray& seed, QRandomGenerator& random)
{
    QByteArray bytes = seed;
    const int edits = 1 + int(random.bounded(4));
    // A truncation at offset 0 empties the array; the loop then ends early, since there is no byte
    // left to pick.
    for (int i = 0; i < edits && !bytes.isEmpty(); ++i) {
        const qsizetype at = qsizetype(random.bounded(quint32(bytes.size())));
        switch (random.bounded(5)) {
        case 0:
            bytes[at] = char(bytes.at(at) ^ (1 << random.bounded(8)));
            break;
        case 1:
            bytes[at] = char(random.bounded(256));
            break;
        case 2:
            bytes.truncate(at);
            break;
        case 3:
            // One to eight copies of a single byte shift everything behind them, so stored offsets
            // and lengths no longer fit.
            bytes.insert(at, QByteArray(1 + int(random.bounded(8)), char(random.bounded(256))));
            break;
        default:
            // Extremes where sizes and counts live.
            bytes[at] = char(random.bounded(2) ? 0xFF : 0x00);
            break;
        }
    }
    return bytes;
}

QList<GifTestFrame> gifFrames()
{
    GifTestFrame interlaced = solidFrame(1, 1, 6, 5, 2, 3);
    interlaced.interlaced = true;
    interlaced.transparent = 1;
    // The values run 0, 1, 2, 3, 0 and so on: 1 hits the transparent index, and 3 lies past the
    // two or three palette colours that the tests pass along with these frames.
    for (int i = 0; i < interlaced.pixels.size(); ++i)
        interlaced.pixels[i] = quint8(i % 4);
    GifTestFrame local = solidFrame(0, 0, 4, 4, 1, 2, 0);
    local.localTable = { qRgb(1, 2, 3), qRgb(4, 5, 6) };
    return { solidFrame(0, 0, 8, 8, 0), interlaced, local, solidFrame(2, 2, 3, 3, 3, 1, 7) };
}

} // namespace

class TestImageMutation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase() { m_library.reset(); }
    void codecsSurviveMutations_data();
    void codecsSurviveMutations();
    void gifDecoderSurvivesMutations();

private:
    std::unique_ptr<ImageLibraryFixture> m_library;
};

void TestImageMutation::initTestCase()
{
    // As the application runs: Qt's readers without an allocation limit.
    QImageReader::setAllocationLimit(0);
    // QtTest calls this slot before it builds any data rows, so the fixture already exists when
    // the seeds are encoded.
    m_library = std::make_unique<ImageLibraryFixture>();
}

void TestImageMutation::codecsSurviveMutations_data()
{
    QTest::addColumn<QByteArray>("seed");
    QTest::addColumn<QString>("hint");
    const QImage image = Fixtures::quadrants(24, 16);
    QImage alpha = image.convertToFormat(QImage::Format_ARGB32);
    // One translucent pixel makes the encoders write real alpha.
    alpha.setPixel(3, 3, qRgba(10, 20, 30, 40));
    QTest::newRow("png") << Fixtures::qtEncoded(alpha, "png") << "png";
    QTest::newRow("jpeg") << Fixtures::qtEncoded(image, "jpeg", 80) << "jpg";
    QTest::newRow("progressive jpeg") << Fixtures::libraryEncoded({ image }, "JPEG", [](Magick::Image& magick) {
        magick.interlaceType(MagickCore::PlaneInterlace);
    }) << "jpeg";
    QTest::newRow("tiff") << Fixtures::libraryEncoded({ image, alpha }, "TIFF") << "tif";
    QTest::newRow("webp") << Fixtures::libraryEncoded({ alpha }, "WEBP") << "webp";
    QTest::newRow("bmp") << Fixtures::qtEncoded(image, "bmp") << "bmp";
    QTest::newRow("ico") << Fixtures::libraryEncoded({ image, alpha.scaled(8, 8) }, "ICO") << "ico";
    QTest::newRow("gif") << makeGif(QSize(8, 8), { qRgb(255, 0, 0), qRgb(0, 0, 255) }, 0, gifFrames()) << "gif";
    QTest::newRow("svg") << QByteArray("<svg xmlns='http://www.w3.org/2000/svg' width='12' height='8'>"
                                       "<circle cx='4' cy='4' r='3' fill='red'/></svg>")
                         << "svg";
}

void TestImageMutation::codecsSurviveMutations()
{
    QFETCH(QByteArray, seed);
    QFETCH(QString, hint);
    // Started anew for each row, so a codec sees the same mutations whether its row runs alone or
    // after others.
    QRandomGenerator random(0x2828);
    int decoded = 0;
    for (int round = 0; round < 400; ++round) {
        const QByteArray bytes = mutate(seed, random);
        // By its suffix and by content, as a dropped file and as pasted data arrive.
        for (const QString& format : { hint, QString() }) {
            // A new record for each decode, so that nothing the first decode may leave in it
            // reaches the second.
            ImageData data;
            data.data = bytes;
            data.format = format;
            const Result<QImage> result = ImageDecoding::decodeImageData(data, {}, DecodeContext());
            // Either a whole image and no error, or an error and no image.
            QCOMPARE(result.isOk(), !result.value().isNull());
            if (result.isOk())
                ++decoded;
        }
    }
    // 400 rounds with two formats each make the 800. The count is printed, not checked.
    qInfo() << decoded << "of 800 mutated decodes gave an image";
    QVERIFY2(peakMegabytes() < 1500, qPrintable(QString::number(peakMegabytes())));
}

void TestImageMutation::gifDecoderSurvivesMutations()
{
    const QByteArray seed = makeGif(QSize(8, 8), { qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(0, 255, 0) }, 1, gifFrames());
    QRandomGenerator random(0x6128);
    for (int round = 0; round < 2000; ++round) {
        QByteArray bytes = mutate(seed, random);
        // The buffer refers to bytes and the decoder to the buffer, so they are declared in this
        // order and destroyed in reverse.
        QBuffer buffer(&bytes);
        GifDecoder decoder(&buffer);
        // A GIF screen side can be 65535, whose square overflows 32 bits, hence the qint64 product
        // below. The limit of 1 << 22 equals 2048 by 2048 pixels.
        const QSize screen = decoder.screenSize();
        // A screen of up to 2^28 pixels may legitimately be allocated; those are indexed only
        // here, their composition is the decoder test's.
        if (qint64(screen.width()) * screen.height() > (qint64(1) << 22))
            continue;
        GifFrameState state;
        // Runs two steps past the frame count to cover the end of the animation. The calls after
        // it then jump about in the same state, and seek to frame 1 even when the damaged file has
        // fewer frames.
        for (int frame = 0; frame < decoder.frameCount() + 2; ++frame)
            decoder.nextFrame(state, DecodeContext());
        decoder.seek(state, 1, DecodeContext());
        decoder.setGrayscale(state, true, DecodeContext());
        decoder.previousFrame(state, DecodeContext());
        // A state without an image is accepted; an image must have the size of the screen,
        // whatever the frame sizes claim.
        if (!state.image.isNull())
            QCOMPARE(state.image.size(), screen);
    }
    QVERIFY2(peakMegabytes() < 1500, qPrintable(QString::number(peakMegabytes())));
}

QTEST_MAIN(TestImageMutation)
#include "tst_imagemutation.moc"
