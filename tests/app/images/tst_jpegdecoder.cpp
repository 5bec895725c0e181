#include "../../framework/core/helper_CostlyPictures.h"
#include "core/DecodeBudget.h"
#include "helper_ImageFixtures.h"
#include "images/ImageCache.h"
#include "images/ImageData.h"
#include "images/ImageUtils.h"
#include "images/JpegDecoder.h"
#include "images/MagickAdapter.h"

#include <QColorSpace>
#include <QtTest>

#include <Magick++.h>

#include <cmath>

extern "C" {
#include <jpeglib.h>
}

namespace {

struct JpegLayout
{
    int hSampling = 2;
    int vSampling = 2;
    bool progressive = false;
    bool gray = false;
    // Stored as RGB rather than YCbCr.
    bool rgb = false;
};

// Encodes through libjpeg itself, for the chroma layouts and colour models Qt's writer never makes.
QByteArray jpegOf(const QImage& source, const JpegLayout& layout, int quality = 90)
{
    const QImage image = source.convertToFormat(layout.gray ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    jpeg_mem_dest(&info, &out, &outSize);
    info.image_width = JDIMENSION(image.width());
    info.image_height = JDIMENSION(image.height());
    info.input_components = layout.gray ? 1 : 3;
    info.in_color_space = layout.gray ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    if (layout.rgb)
        jpeg_set_colorspace(&info, JCS_RGB);
    if (!layout.gray && !layout.rgb) {
        info.comp_info[0].h_samp_factor = layout.hSampling;
        info.comp_info[0].v_samp_factor = layout.vSampling;
    }
    if (layout.progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(image.constScanLine(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    const QByteArray bytes(reinterpret_cast<const char*>(out), qsizetype(outSize));
    free(out);
    jpeg_destroy_compress(&info);
    return bytes;
}

QByteArray withIcc(const QByteArray& jpeg, const QColorSpace& space)
{
    QByteArray payload("ICC_PROFILE\0\x01\x01", 14);
    payload.append(space.iccProfile());
    return Fixtures::withSegment(jpeg, 0xE2, payload);
}

QByteArray withXmpOrientation(const QByteArray& jpeg, int orientation)
{
    QByteArray payload("http://ns.adobe.com/xap/1.0/\0", 29);
    payload.append(QStringLiteral("<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
                                  "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"><rdf:Description "
                                  "xmlns:tiff=\"http://ns.adobe.com/tiff/1.0/\" tiff:Orientation=\"%1\"/>"
                                  "</rdf:RDF></x:xmpmeta>")
                       .arg(orientation)
                       .toUtf8());
    return Fixtures::withSegment(jpeg, 0xE1, payload);
}

// Entropy-coded bytes overwritten in the middle of the scan.
QByteArray garbled(QByteArray jpeg)
{
    for (qsizetype i = jpeg.size() / 2; i < jpeg.size() / 2 + 40; ++i)
        jpeg[i] = char(0x5A);
    return jpeg;
}

// A camera's picture: soft light and colour over the frame, smooth shapes with edges, a little
// sensor noise.
QImage cameraPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator random(5);
    for (int y = 0; y < height; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        const double fy = double(y) / height;
        for (int x = 0; x < width; ++x) {
            const double fx = double(x) / width;
            const double light = 0.5 + 0.35 * std::sin(3.1 * fx) * std::cos(2.3 * fy);
            const double shape = std::sin(17 * fx * fy) > 0.6 ? 0.25 : 0.0;
            const int noise = int(random.bounded(7)) - 3;
            row[x] = qRgb(qBound(0, int(255 * (light + shape * fx)) + noise, 255),
                          qBound(0, int(255 * (0.8 * light + 0.2 * fy)) + noise, 255),
                          qBound(0, int(255 * (1.0 - light) * (0.6 + shape)) + noise, 255));
        }
    }
    return image;
}

ImageData jpegRecord(const QByteArray& bytes, const QString& hint)
{
    ImageData data;
    data.data = bytes;
    data.format = hint;
    return data;
}

// Where the two decodes part, for the failure message.
QString firstDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.format() != b.format())
        return QStringLiteral("size or format: %1x%2 (%3) vs %4x%5 (%6)")
            .arg(a.width()).arg(a.height()).arg(a.format()).arg(b.width()).arg(b.height()).arg(b.format());
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QStringLiteral("pixel %1,%2: %3 vs %4")
                    .arg(x).arg(y).arg(a.pixel(x, y), 8, 16).arg(b.pixel(x, y), 8, 16);
    return QString();
}

} // namespace

class TestJpegDecoder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { library = std::make_unique<ImageLibraryFixture>(); }
    void cleanupTestCase() { library.reset(); }
    void cleanup()
    {
        ImageUtils::setConvertColorProfiles(true);
        ImageUtils::setTargetColorSpace(QColorSpace(QColorSpace::SRgb));
    }
    void decodesAsTheLibrary_data();
    void decodesAsTheLibrary();
    void downscaledRecordStaysWithTheLibrary();
    void reducedDecodeKeepsTheLook_data();
    void reducedDecodeKeepsTheLook();
    void reducedLevelsSkipTheFullImage();
    void decodesEndAtTheScanLimitOrAStop_data();
    void decodesEndAtTheScanLimitOrAStop();
    void cancelledLoadEndsItsDecode();

private:
    std::unique_ptr<ImageLibraryFixture> library;
};

void TestJpegDecoder::decodesAsTheLibrary_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<bool>("direct");

    // Odd sizes, so that chroma upsampling meets the right and bottom edges.
    const QImage picture = Fixtures::photo(157, 93);
    const QByteArray baseline = jpegOf(picture, {});
    QTest::newRow("baseline 4:2:0") << baseline << "jpg" << true;
    QTest::newRow("baseline 4:2:2") << jpegOf(picture, { 2, 1 }) << "jpg" << true;
    QTest::newRow("baseline 4:4:4") << jpegOf(picture, { 1, 1 }) << "jpg" << true;
    QTest::newRow("baseline 4:4:0") << jpegOf(picture, { 1, 2 }) << "jpg" << true;
    QTest::newRow("progressive") << jpegOf(picture, { 2, 2, true }) << "jpg" << true;
    QTest::newRow("gray") << jpegOf(picture, { 1, 1, false, true }) << "jpg" << true;
    QTest::newRow("progressive gray") << jpegOf(picture, { 1, 1, true, true }) << "jpg" << true;
    QTest::newRow("Qt's writer") << Fixtures::qtEncoded(picture, "jpeg", 85) << "jpg" << true;
    QTest::newRow("hint jpeg") << baseline << "jpeg" << true;
    QTest::newRow("hint JPE") << baseline << "JPE" << true;
    QTest::newRow("no hint") << baseline << "" << true;
    QTest::newRow("hint jfif") << baseline << "jfif" << false;
    QTest::newRow("stored as RGB") << jpegOf(picture, { 1, 1, false, false, true }) << "jpg" << false;
    QTest::newRow("CMYK") << Fixtures::libraryEncoded({ picture }, "JPEG", [](Magick::Image& image) {
        image.colorSpace(MagickCore::CMYKColorspace);
        image.quality(90);
    }) << "jpg" << false;
    QTest::newRow("sRGB profile") << withIcc(baseline, QColorSpace(QColorSpace::SRgb)) << "jpg" << false;
    QTest::newRow("Display P3 profile") << withIcc(baseline, QColorSpace(QColorSpace::DisplayP3)) << "jpg" << false;
    for (int orientation = 1; orientation <= 8; ++orientation)
        QTest::addRow("EXIF orientation %d", orientation)
            << Fixtures::withExifOrientation(baseline, orientation) << "jpg" << true;
    QTest::newRow("gray EXIF orientation 6") << Fixtures::withExifOrientation(jpegOf(picture, { 1, 1, false, true }), 6)
                                             << "jpg" << true;
    QTest::newRow("EXIF orientation 9") << Fixtures::withExifOrientation(baseline, 9) << "jpg" << false;
    QTest::newRow("two EXIF blocks") << Fixtures::withExifOrientation(Fixtures::withExifOrientation(baseline, 6), 3)
                                     << "jpg" << false;
    QTest::newRow("XMP orientation") << withXmpOrientation(baseline, 6) << "jpg" << false;
    // The library's own limits still hold for files the direct decoder could read.
    const auto widthLimit = MagickCore::GetMagickResourceLimit(MagickCore::WidthResource);
    if (widthLimit < 30000) {
        const QImage wide = Fixtures::photo(int(widthLimit) + 8, 8);
        QTest::newRow("wider than the library allows") << jpegOf(wide, { 1, 1, false, true }) << "jpg" << false;
    }
    QTest::newRow("truncated") << baseline.left(baseline.size() * 3 / 4) << "jpg" << false;
    QTest::newRow("garbled scan") << garbled(baseline) << "jpg" << false;
}

void TestJpegDecoder::decodesAsTheLibrary()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, hint);
    QFETCH(bool, direct);

    // Which path decodes the file.
    const bool taken = JpegDecoder::takesFormat(hint) && MagickAdapter::withinPixelLimits(JpegDecoder::headerSize(bytes))
        && !JpegDecoder::decode(bytes).isNull();
    QCOMPARE(taken, direct);
    // The header alone answers the same, short of a damaged body, which only the decode finds.
    ImageUtils::setConvertColorProfiles(true);
    ImageUtils::setTargetColorSpace(QColorSpace(QColorSpace::SRgb));
    const QByteArray tag(QTest::currentDataTag());
    const bool damagedBody = tag == "truncated" || tag == "garbled scan";
    QCOMPARE(ImageUtils::decodesDirectly(jpegRecord(bytes, hint)), direct || damagedBody);

    // Whichever path it is, the decode gives what the image library alone gives, under every
    // colour setting; a target other than sRGB leaves even plain files to the library.
    struct ColourState
    {
        bool convert;
        QColorSpace target;
    };
    const ColourState states[] = { { true, QColorSpace(QColorSpace::SRgb) },
                                   { false, QColorSpace(QColorSpace::SRgb) },
                                   { true, QColorSpace(QColorSpace::DisplayP3) } };
    for (const ColourState& state : states) {
        ImageUtils::setConvertColorProfiles(state.convert);
        ImageUtils::setTargetColorSpace(state.target);
        ImageData viaDecoder = jpegRecord(bytes, hint);
        const Result<QImage> decoded = ImageUtils::decodeImageData(viaDecoder, {});
        ImageData viaLibrary = jpegRecord(bytes, hint);
        const Result<QImage> expected = MagickAdapter::decode(viaLibrary, {});
        QCOMPARE(decoded.isOk(), expected.isOk());
        if (!expected.isOk())
            continue;
        const QImage image = decoded.value();
        QVERIFY2(image == expected.value(), qPrintable(firstDifference(image, expected.value())));
        QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(viaDecoder.format, viaLibrary.format);
        QCOMPARE(viaDecoder.storedSize, viaLibrary.storedSize);
        QCOMPARE(viaDecoder.size, viaLibrary.size);
        QCOMPARE(viaDecoder.hasAlpha, viaLibrary.hasAlpha);
    }
}

void TestJpegDecoder::downscaledRecordStaysWithTheLibrary()
{
    // A record whose size an earlier rule made smaller is sampled down by the library; the direct
    // decoder leaves it alone rather than scale it another way.
    const QByteArray bytes = jpegOf(Fixtures::photo(160, 120), {});
    QVERIFY(JpegDecoder::decode(bytes, QSize(160, 120)).size() == QSize(160, 120));
    QVERIFY(JpegDecoder::decode(bytes, QSize(80, 60)).isNull());
    ImageData viaDecoder = jpegRecord(bytes, "jpg");
    viaDecoder.size = QSize(80, 60);
    ImageData viaLibrary = viaDecoder;
    const QImage image = ImageUtils::decodeImageData(viaDecoder, {}).value();
    QCOMPARE(image.size(), QSize(80, 60));
    QCOMPARE(image, MagickAdapter::decode(viaLibrary, {}).value());
    QCOMPARE(viaDecoder.storedSize, QSize(160, 120));
}

void TestJpegDecoder::reducedDecodeKeepsTheLook_data()
{
    QTest::addColumn<int>("orientation");
    QTest::newRow("upright") << 1;
    QTest::newRow("turned") << 6;
}

void TestJpegDecoder::reducedDecodeKeepsTheLook()
{
    QFETCH(int, orientation);
    const QByteArray bytes = Fixtures::withExifOrientation(jpegOf(cameraPicture(1600, 1200), {}), orientation);
    const QImage full = JpegDecoder::decode(bytes);
    QVERIFY(!full.isNull());
    const int levels = ImageCache::mipCountForSize(full.size());
    QCOMPARE(levels, 5);
    for (int level = 1; level < levels; ++level) {
        const QSize levelSize = ImageCache::mipSize(full.size(), level);
        QSize fullSize;
        const QImage reduced = JpegDecoder::decodeReduced(bytes, levelSize, QSize(), &fullSize);
        QCOMPARE(fullSize, full.size());
        // The smallest of libjpeg's sizes that still covers the level.
        QVERIFY(reduced.width() >= levelSize.width() && reduced.height() >= levelSize.height());
        QVERIFY2(reduced.width() < full.width(), qPrintable(QString::number(reduced.width())));
        const QImage expected = full.scaled(levelSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        const QImage level_ = reduced.scaled(expected.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const double db = Fixtures::psnr(level_, expected);
        QVERIFY2(db >= 38.0, qPrintable(QStringLiteral("level %1: %2 dB").arg(level).arg(db)));
    }
    // What the decoder declines at full size it declines reduced too.
    QVERIFY(JpegDecoder::decodeReduced(withIcc(bytes, QColorSpace(QColorSpace::DisplayP3)), QSize(100, 75)).isNull());
    QVERIFY(JpegDecoder::decodeReduced(bytes.left(bytes.size() / 2), QSize(100, 75)).isNull());
}

void TestJpegDecoder::reducedLevelsSkipTheFullImage()
{
    // Shown in a later test case through the cache; here the record-level entry.
    const QByteArray bytes = jpegOf(Fixtures::photo(640, 480), {});
    ImageData record = jpegRecord(bytes, "jpg");
    record.size = QSize(640, 480);
    const QImage reduced = ImageUtils::decodeReducedJpeg(record, QSize(100, 75));
    QCOMPARE(reduced.size(), QSize(160, 120));
    QCOMPARE(record.storedSize, QSize(640, 480));
    QCOMPARE(record.format, QStringLiteral("JPG"));
    QVERIFY(!record.hasAlpha);

    // Not for other colour targets, other sizes or other formats; the record stays as it was.
    ImageUtils::setTargetColorSpace(QColorSpace(QColorSpace::DisplayP3));
    ImageData other = jpegRecord(bytes, "jpg");
    QVERIFY(ImageUtils::decodeReducedJpeg(other, QSize(100, 75)).isNull());
    QCOMPARE(other.format, QStringLiteral("jpg"));
    ImageUtils::setTargetColorSpace(QColorSpace(QColorSpace::SRgb));
    other.size = QSize(320, 240);
    QVERIFY(ImageUtils::decodeReducedJpeg(other, QSize(100, 75)).isNull());
    ImageData png = jpegRecord(Fixtures::qtEncoded(Fixtures::photo(64, 48), "png"), "png");
    QVERIFY(ImageUtils::decodeReducedJpeg(png, QSize(10, 10)).isNull());
}

void TestJpegDecoder::decodesEndAtTheScanLimitOrAStop_data()
{
    QTest::addColumn<int>("scans");
    // The stop check says so from its call after this many; -1: never.
    QTest::addColumn<int>("stopAfter");
    QTest::addColumn<bool>("decoded");
    QTest::newRow("scans at the limit") << 1000 << -1 << true;
    QTest::newRow("one scan past the limit") << 1001 << -1 << false;
    QTest::newRow("stop from the start") << 10 << 0 << false;
    QTest::newRow("stop among the scans") << 400 << 300 << false;
}

void TestJpegDecoder::decodesEndAtTheScanLimitOrAStop()
{
    QFETCH(int, scans);
    QFETCH(int, stopAfter);
    QFETCH(bool, decoded);
    const QByteArray bytes = CostlyPictures::progressiveJpeg(256, 128, scans);
    QVERIFY(!bytes.isEmpty());
    const std::function<QImage(const JpegDecoder::Stop&)> entries[] = {
        [&bytes](const JpegDecoder::Stop& stop) { return JpegDecoder::decode(bytes, QSize(), stop); },
        [&bytes](const JpegDecoder::Stop& stop) { return JpegDecoder::decodeReduced(bytes, QSize(32, 16), QSize(), nullptr, stop); },
        [&bytes](const JpegDecoder::Stop& stop) { return JpegDecoder::decodeStored(bytes, stop); },
    };
    for (const auto& entry : entries) {
        int checks = 0;
        int checksAfterStop = 0;
        const QImage image = entry([&] {
            if (stopAfter >= 0 && checks > stopAfter)
                ++checksAfterStop;
            return stopAfter >= 0 && ++checks > stopAfter;
        });
        QCOMPARE(!image.isNull(), decoded);
        // Asked once per row of blocks of every scan, and never again once it said stop.
        QVERIFY2(checks >= (stopAfter >= 0 ? stopAfter + 1 : 0), qPrintable(QString::number(checks)));
        QCOMPARE(checksAfterStop, 0);
    }
}

// A load cancelled while its JPEG decodes: the decode ends with the cancellation, and the image
// library never decodes the picture again.
void TestJpegDecoder::cancelledLoadEndsItsDecode()
{
    const QByteArray bytes = CostlyPictures::progressiveJpeg(1024, 768, 900);
    int checks = 0;
    const DecodeBudget::CancelScope scope([&checks] { return ++checks > 200; });
    ImageData full = jpegRecord(bytes, "jpg");
    const Result<QImage> result = ImageUtils::decodeImageData(full, {});
    QVERIFY(result.hasError());
    QVERIFY(result.error().isCancelled());
    QVERIFY2(checks < 210, qPrintable(QString::number(checks)));
    ImageData reduced = jpegRecord(bytes, "jpg");
    QVERIFY(ImageUtils::decodeReducedJpeg(reduced, QSize(64, 48)).isNull());
}

QTEST_GUILESS_MAIN(TestJpegDecoder)
#include "tst_jpegdecoder.moc"
