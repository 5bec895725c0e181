#include "reading/DecodeBudget.h"
#include "reading/ImageParts.h"

#include <QColorSpace>
#include <QtTest>

#include <QSemaphore>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <cmath>

namespace {

// Every kind of pixel over a picture larger than one part: colours, transparency, clear areas.
QImage partsPicture(QImage::Format format, int height = 1100)
{
    QImage image(1500, height, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            row[x] = qRgba((x * 7) & 255, (y * 3 + x) & 255, (x ^ y) & 255, (x + 2 * y) % 5 == 0 ? 0 : (y * 13) & 255);
    }
    image.setColorSpace(QColorSpace(QColorSpace::SRgb));
    return image.convertToFormat(format);
}

int largestChannelDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({ largest, qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q)),
                                 qAbs(qBlue(p) - qBlue(q)), qAbs(qAlpha(p) - qAlpha(q)) });
        }
    }
    return largest;
}

} // namespace

class TestImageParts : public QObject
{
    Q_OBJECT

private slots:
    void convertsAsQtDoesWhole_data();
    void convertsAsQtDoesWhole();
    void colorSpaceAsQtDoesWhole();
    void scalesCloseToQtWhole_data();
    void scalesCloseToQtWhole();
    void cancelStopsBetweenParts();
    void stoppedPixelsGoBehindTheCaller_data();
    void stoppedPixelsGoBehindTheCaller();
};

void TestImageParts::convertsAsQtDoesWhole_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::newRow("one bit to premultiplied") << int(QImage::Format_Mono) << int(QImage::Format_ARGB32_Premultiplied);
    QTest::newRow("one bit, least bit first, to opaque") << int(QImage::Format_MonoLSB) << int(QImage::Format_RGB32);
    QTest::newRow("indexed to premultiplied") << int(QImage::Format_Indexed8) << int(QImage::Format_ARGB32_Premultiplied);
    QTest::newRow("gray to opaque") << int(QImage::Format_Grayscale8) << int(QImage::Format_RGB32);
    QTest::newRow("straight alpha premultiplied in place")
        << int(QImage::Format_ARGB32) << int(QImage::Format_ARGB32_Premultiplied);
    QTest::newRow("16 bits a channel to premultiplied")
        << int(QImage::Format_RGBA64) << int(QImage::Format_ARGB32_Premultiplied);
}

void TestImageParts::convertsAsQtDoesWhole()
{
    QFETCH(int, from);
    QFETCH(int, to);
    const QImage source = partsPicture(QImage::Format(from));
    QVERIFY(qint64(source.width()) * source.height() > ImageParts::partPixels);
    QImage parted = source;
    QVERIFY(ImageParts::convert(parted, QImage::Format(to), DecodeContext()));
    const QImage whole = source.convertToFormat(QImage::Format(to));
    QCOMPARE(parted.format(), whole.format());
    QCOMPARE(parted, whole);
    QCOMPARE(parted.colorSpace(), source.colorSpace());
    // The caller's copy keeps its own pixels when the parts are converted in place.
    QCOMPARE(source, partsPicture(QImage::Format(from)));
}

void TestImageParts::colorSpaceAsQtDoesWhole()
{
    const QImage source = partsPicture(QImage::Format_ARGB32_Premultiplied);
    const QColorSpace target(QColorSpace::DisplayP3);
    QImage parted = source;
    QVERIFY(ImageParts::convertToColorSpace(parted, target, DecodeContext()));
    QCOMPARE(parted, source.convertedToColorSpace(target));
    QCOMPARE(parted.colorSpace(), target);
}

void TestImageParts::scalesCloseToQtWhole_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("a mip level's step") << QSize(900, 660);
    QTest::newRow("rows that do not divide evenly") << QSize(997, 331);
    // More rows than one band holds: the second band starts where the first one's rows end.
    QTest::newRow("two bands") << QSize(1400, 1000);
    QTest::newRow("two bands, one row and column less") << QSize(1499, 1099);
}

// Each band is scaled from the source rows it covers: its pixels lie within a fraction of a row
// of where a scale of the whole puts them, so they differ only slightly, and never shift.
void TestImageParts::scalesCloseToQtWhole()
{
    QFETCH(QSize, size);
    QImage source(1500, 1100, QImage::Format_ARGB32_Premultiplied);
    // Smooth, as photos are: stripes of one row would differ by a row's fraction. Green is a wave
    // of 400 rows that changes by up to two steps a row, so that a band whose rows lie a few rows
    // off (three or more) passes the tolerance below; a gradient over the whole height changes too
    // little a row to show a band read 12 rows off.
    for (int y = 0; y < source.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(source.scanLine(y));
        const int green = int(std::lround(127.5 + 127 * std::sin(2 * M_PI * y / 400)));
        for (int x = 0; x < source.width(); ++x)
            row[x] = qRgb(x * 255 / source.width(), green,
                          int(qint64(x) * y * 255 / (qint64(source.width()) * source.height())));
    }
    const QImage parted = ImageParts::smoothScaled(source, size, DecodeContext());
    const QImage whole = source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QCOMPARE(parted.size(), size);
    QCOMPARE(parted.format(), whole.format());
    QVERIFY2(largestChannelDifference(parted, whole) <= 4,
             qPrintable(QString::number(largestChannelDifference(parted, whole))));
}

void TestImageParts::cancelStopsBetweenParts()
{
    // Five parts or more.
    const QImage source = partsPicture(QImage::Format_Mono, 3600);
    int asked = 0;
    const DecodeContext context([&] { return ++asked > 2; });
    QImage converted = source;
    QVERIFY(!ImageParts::convert(converted, QImage::Format_ARGB32_Premultiplied, context));
    QVERIFY(converted.isNull());
    QCOMPARE(asked, 3);
    QVERIFY(ImageParts::smoothScaled(partsPicture(QImage::Format_RGB32, 3600), QSize(1400, 3000), context).isNull());
    QImage colours = partsPicture(QImage::Format_RGB32, 3600);
    QVERIFY(!ImageParts::convertToColorSpace(colours, QColorSpace(QColorSpace::DisplayP3), context));
}

void TestImageParts::stoppedPixelsGoBehindTheCaller_data()
{
    QTest::addColumn<bool>("colorSpace");
    QTest::newRow("premultiplied where they lie") << false;
    QTest::newRow("colour space where they lie") << true;
}

// Giving back hundreds of megabytes written in part takes most of a second on a busy machine;
// a stopped conversion does not wait for it, so neither do the decode and the program's close.
// The pixels' own release here waits until the conversion has returned: done on the caller's
// thread, it would wait in vain and find the conversion still under way.
void TestImageParts::stoppedPixelsGoBehindTheCaller()
{
    QFETCH(bool, colorSpace);
    struct Release
    {
        std::atomic<bool> returned { false };
        std::atomic<bool> sawReturn { false };
        QSemaphore released;
        uchar* pixels = nullptr;
    } release;
    const int side = 4200;
    const qsizetype bytesPerLine = qsizetype(side) * 4;
    release.pixels = static_cast<uchar*>(std::malloc(size_t(bytesPerLine) * side));
    QVERIFY(release.pixels);
    std::memset(release.pixels, 0x80, size_t(bytesPerLine) * side);
    const auto cleanup = [](void* info) {
        auto* state = static_cast<Release*>(info);
        // Long enough on any machine for a caller that has already returned to say so.
        for (int i = 0; i < 500 && !state->returned.load(); ++i)
            QThread::msleep(10);
        state->sawReturn = state->returned.load();
        std::free(state->pixels);
        state->released.release();
    };
    bool converted = true;
    bool emptied = false;
    {
        QImage image(release.pixels, side, side, bytesPerLine, QImage::Format_ARGB32, cleanup, &release);
        image.setColorSpace(QColorSpace(QColorSpace::SRgb));
        int asked = 0;
        const DecodeContext stopsAtThirdBand([&] { return ++asked > 2; });
        converted = colorSpace
            ? ImageParts::convertToColorSpace(image, QColorSpace(QColorSpace::DisplayP3), stopsAtThirdBand)
            : ImageParts::convert(image, QImage::Format_ARGB32_Premultiplied, stopsAtThirdBand);
        release.returned = true;
        emptied = image.isNull();
    }
    // The release refers to this frame: it must have run before any check can end the test.
    QVERIFY(release.released.tryAcquire(1, 60000));
    QVERIFY(!converted);
    QVERIFY(emptied);
    QVERIFY(release.sawReturn.load());
}

QTEST_MAIN(TestImageParts)
#include "tst_imageparts.moc"
