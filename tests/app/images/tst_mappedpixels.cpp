#include "helper_SceneLoaderRig.h"
#include "images/ImageData.h"
#include "images/ImageUtils.h"
#include "images/MappedPixels.h"

#include <QBuffer>
#include <QImageReader>
#include <QRandomGenerator>
#include <QtTest>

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

QTEST_GUILESS_MAIN(TestMappedPixels)
#include "tst_mappedpixels.moc"
