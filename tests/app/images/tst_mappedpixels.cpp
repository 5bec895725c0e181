#include "helper_SceneLoaderRig.h"
#include "images/ImageData.h"
#include "images/ImageUtils.h"
#include "images/MappedPixels.h"

#include <QBuffer>
#include <QImageReader>
#include <QRandomGenerator>
#include <QtTest>

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>

namespace {

// Large enough for pixels of their own mapping: 1000 x 700 x 4 bytes.
const QSize mappedSize(1000, 700);

QImage noiseOf(QImage::Format format, quint32 seed, QSize size = mappedSize)
{
    QImage image(size, format);
    QRandomGenerator generator(seed);
    for (int y = 0; y < image.height(); ++y)
        generator.fillRange(reinterpret_cast<quint32*>(image.scanLine(y)), image.bytesPerLine() / 4);
    return image;
}

// What a decode gave before any pixels had a mapping of their own: Qt's reader and conversion.
QImage heapDecode(const QByteArray& png)
{
    QImage image = QImage::fromData(png, "PNG");
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    return image;
}

QImage decoded(const QByteArray& png)
{
    ImageData record;
    record.data = png;
    record.format = QStringLiteral("PNG");
    const Result<QImage> result = ImageUtils::decodeImageData(record, ImageUtils::ImageConvertOptions());
    return result.isOk() ? result.value() : QImage();
}

bool samePixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.format() != b.format())
        return false;
    for (int y = 0; y < a.height(); ++y) {
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), size_t(a.width()) * 4) != 0)
            return false;
    }
    return true;
}

// Pictures in a row: the helper thread prepares memory for the next ones, and has it ready.
void askForPreparedPixels()
{
    MappedPixels::releaseUnused();
    QList<QImage> kept;
    for (int i = 0; i < 2; ++i) {
        kept << MappedPixels::allocate(mappedSize, QImage::Format_RGB32);
        QVERIFY(!kept.last().isNull());
    }
    MappedPixels::waitUntilPrepared();
    QVERIFY(MappedPixels::preparedBytes() > 0);
}

// Every word of the picture tells the picture and where in it: pixels shared with another picture
// or lost to the system do not keep it.
quint32 patternWord(int picture, qsizetype at)
{
    return quint32(picture + 1) * 0x9e3779b9u ^ quint32(at);
}

void fillPattern(QImage& image, int picture)
{
    auto* words = reinterpret_cast<quint32*>(image.bits());
    const qsizetype count = image.sizeInBytes() / 4;
    for (qsizetype at = 0; at < count; ++at)
        words[at] = patternWord(picture, at);
}

bool holdsPattern(const QImage& image, int picture)
{
    const auto* words = reinterpret_cast<const quint32*>(image.constBits());
    const qsizetype count = image.sizeInBytes() / 4;
    for (qsizetype at = 0; at < count; ++at) {
        if (words[at] != patternWord(picture, at))
            return false;
    }
    return true;
}

// Whether any page of the range is in memory; -1 when nothing is mapped there any longer.
int residentPages(const void* start, qsizetype length)
{
    const auto page = quintptr(::sysconf(_SC_PAGESIZE));
    const quintptr from = quintptr(start) / page * page;
    const quintptr to = (quintptr(start) + quintptr(length) + page - 1) / page * page;
    std::vector<unsigned char> pages((to - from) / page);
    if (::mincore(reinterpret_cast<void*>(from), to - from, pages.data()) != 0)
        return errno == ENOMEM ? -1 : -2;
    return int(std::count_if(pages.begin(), pages.end(), [](unsigned char state) { return state & 1; }));
}

} // namespace

class TestMappedPixels : public QObject
{
    Q_OBJECT

private slots:
    void premultipliesAsQtDoes_data();
    void premultipliesAsQtDoes();
    void decodesTheSamePixels_data();
    void decodesTheSamePixels();
    void reusedPixelsNeverReachALiveImage();
    void otherImagesStayOnTheHeap();
    void preparedPixelsBelongToOnePictureEach_data();
    void preparedPixelsBelongToOnePictureEach();
    void decodesIntoPreparedPixels();
    void picturesOutliveThePreparedMemory();
    void limitHoldsWithPreparedMemory();
    void smallerPicturesTakeOnlyReadyMemory();
};

void TestMappedPixels::premultipliesAsQtDoes_data()
{
    QTest::addColumn<int>("format");
    QTest::newRow("opaque, alpha bytes not set") << int(QImage::Format_RGB32);
    QTest::newRow("every alpha with every value") << int(QImage::Format_ARGB32);
}

void TestMappedPixels::premultipliesAsQtDoes()
{
    QFETCH(int, format);
    QImage image = MappedPixels::allocate(mappedSize, QImage::Format(format));
    QVERIFY(!image.isNull());
    const uchar* const pixels = image.constBits();
    // Every pair of alpha and channel value, in each channel, over and over.
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const quint32 n = quint32(y * image.width() + x);
            const quint32 alpha = n & 0xff;
            const quint32 value = (n >> 8) & 0xff;
            line[x] = (alpha << 24) | (value << 16) | (((value * 7) & 0xff) << 8) | ((255 - value) & 0xff);
        }
    }
    const QImage expected = image.copy().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QVERIFY(MappedPixels::premultiplyInPlace(image));
    QCOMPARE(image.constBits(), pixels);
    QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
    QVERIFY(samePixels(image, expected));
}

void TestMappedPixels::decodesTheSamePixels_data()
{
    QTest::addColumn<QImage>("source");
    // Whether the pixels stay in their mapping, which starts on a huge page boundary: the
    // conversions of the other formats leave it.
    QTest::addColumn<bool>("mapped");
    QTest::newRow("opaque") << noiseOf(QImage::Format_RGB32, 1) << true;
    QTest::newRow("with alpha") << noiseOf(QImage::Format_ARGB32, 2) << true;
    QTest::newRow("16 bits a channel") << noiseOf(QImage::Format_RGBA64, 3, QSize(700, 500)) << false;
    QTest::newRow("gray") << noiseOf(QImage::Format_Grayscale8, 4, QSize(2000, 1200)) << false;
    QTest::newRow("small") << noiseOf(QImage::Format_RGB32, 5, QSize(64, 48)) << false;
}

void TestMappedPixels::decodesTheSamePixels()
{
    QFETCH(QImage, source);
    QFETCH(bool, mapped);
    const QByteArray png = Fixtures::pngBytes(source);
    const QImage expected = heapDecode(png);
    QVERIFY(!expected.isNull());
    // Twice: the second decode may take the pixels the first left.
    for (int round = 0; round < 2; ++round) {
        const QImage image = decoded(png);
        QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
        QVERIFY(samePixels(image, expected));
        if (mapped)
            QCOMPARE(quintptr(image.constBits()) % (quintptr(2) << 20), quintptr(0));
    }
}

void TestMappedPixels::reusedPixelsNeverReachALiveImage()
{
    const QByteArray firstPng = Fixtures::pngBytes(noiseOf(QImage::Format_RGB32, 11));
    const QByteArray secondPng = Fixtures::pngBytes(noiseOf(QImage::Format_RGB32, 12));
    const QImage firstExpected = heapDecode(firstPng);
    const QImage secondExpected = heapDecode(secondPng);

    // A copy of the first picture outlives the picture: its pixels are not free for the next.
    QImage first = decoded(firstPng);
    const QImage kept = first;
    first = QImage();
    QImage second = decoded(secondPng);
    QVERIFY(kept.constBits() != second.constBits());
    QVERIFY(samePixels(kept, firstExpected));
    QVERIFY(samePixels(second, secondExpected));

    // Once every image of the second has gone, a third decode may take its pixels, and gets only
    // its own.
    second = QImage();
    const QImage third = decoded(firstPng);
    QVERIFY(samePixels(third, firstExpected));
    QVERIFY(samePixels(kept, firstExpected));

    // A detached copy of a mapped picture is the heap's and changes alone.
    QImage copy = third;
    copy.setPixel(0, 0, 0xff123456);
    QVERIFY(copy.constBits() != third.constBits());
    QVERIFY(samePixels(third, firstExpected));
}

void TestMappedPixels::otherImagesStayOnTheHeap()
{
    QVERIFY(MappedPixels::allocate(QSize(100, 100), QImage::Format_ARGB32).isNull());
    QVERIFY(MappedPixels::allocate(QSize(), QImage::Format_ARGB32).isNull());
    QVERIFY(MappedPixels::allocate(mappedSize, QImage::Format_Indexed8).isNull());
    // Beyond the reader's limit the reader refuses the image itself.
    QVERIFY(MappedPixels::allocate(mappedSize, QImage::Format_RGB32, qint64(1) << 20).isNull());
    const QImage large = MappedPixels::allocate(mappedSize, QImage::Format_RGB32);
    QCOMPARE(large.size(), mappedSize);
    QCOMPARE(large.bytesPerLine(), mappedSize.width() * 4);
}

void TestMappedPixels::preparedPixelsBelongToOnePictureEach_data()
{
    QTest::addColumn<QList<QSize>>("sizes");
    QTest::newRow("one size, many to an arena") << QList<QSize> { mappedSize };
    // The larger ones leave an arena's rest to a smaller one, or to nobody.
    QTest::newRow("sizes that leave an arena's rest")
        << QList<QSize> { QSize(1500, 1200), mappedSize, QSize(2000, 1500), QSize(800, 700) };
    QTest::newRow("with pictures too large to carve") << QList<QSize> { QSize(2500, 2000), mappedSize };
}

void TestMappedPixels::preparedPixelsBelongToOnePictureEach()
{
    QFETCH(QList<QSize>, sizes);
    askForPreparedPixels();
    // More than the helper has ready, so that some pictures map their own and the helper prepares
    // while pictures are taken.
    QList<QImage> images;
    for (int i = 0; i < 60; ++i) {
        images << MappedPixels::allocate(sizes.at(i % sizes.size()), QImage::Format_RGB32);
        QVERIFY(!images.last().isNull());
        QCOMPARE(images.last().size(), sizes.at(i % sizes.size()));
        fillPattern(images.last(), i);
    }
    bool carved = false;
    for (int i = 0; i < images.size(); ++i) {
        QVERIFY2(holdsPattern(images.at(i), i), qPrintable(QStringLiteral("picture %1").arg(i)));
        // A mapping of a picture's own starts on a huge page boundary; carved ones mostly do not.
        carved = carved || quintptr(images.at(i).constBits()) % (quintptr(2) << 20) != 0;
    }
    QVERIFY(carved);
    images.clear();
    MappedPixels::releaseUnused();
}

void TestMappedPixels::decodesIntoPreparedPixels()
{
    QList<QByteArray> pngs;
    QList<QImage> expected;
    for (int i = 0; i < 6; ++i) {
        pngs << Fixtures::pngBytes(noiseOf(i % 2 ? QImage::Format_ARGB32 : QImage::Format_RGB32, 20 + quint32(i)));
        expected << heapDecode(pngs.last());
    }
    askForPreparedPixels();
    // Kept together, as a board keeps the pictures of a scene.
    QList<QImage> images;
    for (const QByteArray& png : std::as_const(pngs))
        images << decoded(png);
    for (int i = 0; i < images.size(); ++i) {
        QCOMPARE(images.at(i).format(), QImage::Format_ARGB32_Premultiplied);
        QVERIFY(samePixels(images.at(i), expected.at(i)));
    }
    images.clear();
    MappedPixels::releaseUnused();
}

void TestMappedPixels::picturesOutliveThePreparedMemory()
{
    askForPreparedPixels();
    QList<QImage> images;
    for (int i = 0; i < 8; ++i) {
        images << MappedPixels::allocate(mappedSize, QImage::Format_RGB32);
        fillPattern(images.last(), i);
    }
    // What was prepared and not handed out goes back; the pictures keep theirs.
    MappedPixels::releaseUnused();
    QCOMPARE(MappedPixels::preparedBytes(), qint64(0));
    for (int i = 0; i < images.size(); ++i)
        QVERIFY(holdsPattern(images.at(i), i));

    // A gone picture's pages go back to the system while its neighbours live on.
    const void* goneStart = images.at(3).constBits();
    const qsizetype goneLength = images.at(3).sizeInBytes();
    QVERIFY(residentPages(goneStart, goneLength) > 0);
    images[3] = QImage();
    MappedPixels::releaseUnused();
    QCOMPARE(residentPages(goneStart, goneLength) > 0, false);
    for (int i = 0; i < images.size(); ++i) {
        if (i != 3)
            QVERIFY(holdsPattern(images.at(i), i));
    }

    // The last picture takes everything with it.
    QList<std::pair<const void*, qsizetype>> ranges;
    for (const QImage& image : std::as_const(images)) {
        if (!image.isNull())
            ranges.append({ image.constBits(), image.sizeInBytes() });
    }
    images.clear();
    MappedPixels::releaseUnused();
    for (const auto& [start, length] : std::as_const(ranges))
        QCOMPARE(residentPages(start, length), -1);
}

void TestMappedPixels::limitHoldsWithPreparedMemory()
{
    askForPreparedPixels();
    QVERIFY(MappedPixels::allocate(mappedSize, QImage::Format_RGB32, qint64(1) << 20).isNull());
    const QImage within = MappedPixels::allocate(mappedSize, QImage::Format_RGB32, qint64(3) << 20);
    QCOMPARE(within.size(), mappedSize);
    MappedPixels::releaseUnused();
}

void TestMappedPixels::smallerPicturesTakeOnlyReadyMemory()
{
    // Below a huge page: worth memory faulted in already, not a mapping of their own.
    const QList<QSize> sizes { QSize(512, 512), QSize(300, 300) };
    MappedPixels::releaseUnused();
    // Whatever the helper was still preparing is ready now, and goes back too.
    MappedPixels::waitUntilPrepared();
    MappedPixels::releaseUnused();
    QVERIFY(MappedPixels::allocate(sizes.first(), QImage::Format_RGB32).isNull());

    askForPreparedPixels();
    QVERIFY(MappedPixels::allocate(QSize(200, 200), QImage::Format_RGB32).isNull());
    QList<QImage> images;
    int ready = 0;
    for (int i = 0; i < 40; ++i) {
        const QSize size = sizes.at(i % sizes.size());
        QImage image = MappedPixels::allocate(size, QImage::Format_RGB32);
        if (image.isNull()) {
            // As the decoder does without one: the heap's.
            image = QImage(size, QImage::Format_RGB32);
        } else {
            ++ready;
        }
        QCOMPARE(image.size(), size);
        fillPattern(image, i);
        images << image;
    }
    QVERIFY(ready > 0);
    for (int i = 0; i < images.size(); ++i)
        QVERIFY2(holdsPattern(images.at(i), i), qPrintable(QStringLiteral("picture %1").arg(i)));
    images.clear();
    MappedPixels::releaseUnused();
}

QTEST_GUILESS_MAIN(TestMappedPixels)
#include "tst_mappedpixels.moc"
