#include "helper_ImageFixtures.h"
#include "helper_PngWriter.h"

#include "reading/DecodeBudget.h"
#include "images/ImageData.h"
#include "images/ImageFormatConvertRule.h"
#include "images/ImageSizeConvertRule.h"
#include "images/ImageWidthConvertRule.h"
#include "images/ImageDecoding.h"
#include "images/ImageUtils.h"
#include "images/PngDecoder.h"

#include <QColorSpace>
#include <QtEndian>
#include <QtTest>

#include <Magick++.h>

#include <cmath>

namespace {

// What Qt's reader makes of the bytes, as every decode hands pictures out.
QImage qtDecoded(const QByteArray& png)
{
    QImage image = QImage::fromData(png, "PNG");
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QByteArray written(const QImage& image)
{
    return Fixtures::qtEncoded(image, "PNG");
}

// A picture with every kind of pixel: colour bands, a half transparent stripe, a clear corner.
QImage sample(int width, int height, QImage::Format format)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int alpha = x < width / 4 && y < height / 4 ? 0 : (y % 7 == 3 ? 128 : 255);
            image.setPixel(x, y, qRgba((x * 37) & 255, (y * 11 + x) & 255, (x * y) & 255, alpha));
        }
    }
    if (format == QImage::Format_Indexed8)
        return image.convertToFormat(format, Qt::ThresholdDither | Qt::AvoidDither);
    return image.convertToFormat(format);
}

QByteArray uint32s(std::initializer_list<quint32> values)
{
    QByteArray bytes;
    for (const quint32 value : values) {
        QByteArray field(4, Qt::Uninitialized);
        qToBigEndian(value, field.data());
        bytes += field;
    }
    return bytes;
}

QByteArray iccpChunk(const QByteArray& profile)
{
    QByteArray compressed = qCompress(profile);
    // qCompress puts the length before the zlib stream.
    compressed.remove(0, 4);
    return Fixtures::pngChunk("iCCP", QByteArray("P3\0\0", 4) + compressed);
}

// Each pixel the mean of the premultiplied pixels it covers, weighted by how much of each it
// covers, worked out in floating point.
QImage areaMeans(const QImage& premultiplied, const QSize& size)
{
    const double xScale = double(premultiplied.width()) / size.width();
    const double yScale = double(premultiplied.height()) / size.height();
    QImage out(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            double sums[4] = {};
            double area = 0;
            const double left = x * xScale, right = (x + 1) * xScale;
            const double top = y * yScale, bottom = (y + 1) * yScale;
            for (int sy = int(top); sy < std::min(premultiplied.height(), int(std::ceil(bottom))); ++sy) {
                const double height = std::min(bottom, sy + 1.0) - std::max(top, double(sy));
                for (int sx = int(left); sx < std::min(premultiplied.width(), int(std::ceil(right))); ++sx) {
                    const double weight = height * (std::min(right, sx + 1.0) - std::max(left, double(sx)));
                    const QRgb p = premultiplied.pixel(sx, sy);
                    sums[0] += weight * qRed(p);
                    sums[1] += weight * qGreen(p);
                    sums[2] += weight * qBlue(p);
                    sums[3] += weight * qAlpha(p);
                    area += weight;
                }
            }
            const auto mean = [&](int i) { return int(std::lround(sums[i] / area)); };
            out.setPixel(x, y, qRgba(mean(0), mean(1), mean(2), mean(3)));
        }
    }
    return out;
}

int largestDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({ largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                 std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q)) });
        }
    }
    return largest;
}

} // namespace

// Large PNG pictures are read row by row into their smaller levels: the pixels and colours must
// be those of Qt's own reader, which decodes them whole.
class TestPngDecoder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { m_library = std::make_unique<ImageLibraryFixture>(); }
    void cleanupTestCase() { m_library.reset(); }
    void pixelsAsQtReadsThem_data();
    void pixelsAsQtReadsThem();
    void colourSpaceAsQtReadsIt_data();
    void colourSpaceAsQtReadsIt();
    void transparentColourOfSixteenBits_data();
    void transparentColourOfSixteenBits();
    void declined_data();
    void declined();
    void reducedRecordAsTheFullDecodeTellsIt();
    void rulesThatLeaveThePictureAsItIs_data();
    void rulesThatLeaveThePictureAsItIs();

private:
    std::unique_ptr<ImageLibraryFixture> m_library;
};

void TestPngDecoder::pixelsAsQtReadsThem_data()
{
    QTest::addColumn<QByteArray>("png");
    QTest::addColumn<int>("largestError");
    const int w = 40;
    const int h = 29;
    QTest::newRow("rgb") << written(sample(w, h, QImage::Format_RGB32)) << 0;
    QTest::newRow("rgb with alpha") << written(sample(w, h, QImage::Format_ARGB32)) << 1;
    QTest::newRow("palette with transparency") << written(sample(w, h, QImage::Format_Indexed8)) << 1;
    QTest::newRow("gray") << written(sample(w, h, QImage::Format_Grayscale8)) << 0;
    QTest::newRow("gray 16 bits") << written(sample(w, h, QImage::Format_Grayscale16)) << 0;
    QTest::newRow("rgb 16 bits") << written(sample(w, h, QImage::Format_RGBX64)) << 0;
    QTest::newRow("rgb with alpha 16 bits") << written(sample(w, h, QImage::Format_RGBA64)) << 1;
    QTest::newRow("one bit") << written(sample(w, h, QImage::Format_Mono)) << 0;
    // A transparent colour rather than an alpha channel.
    QTest::newRow("rgb with a transparent colour")
        << Fixtures::withPngChunks(written(sample(w, h, QImage::Format_RGB32)),
                                   Fixtures::pngChunk("tRNS", QByteArray("\0\x25\0\x0b\0\0", 6)))
        << 1;
    Magick::Image grayAlpha(Magick::Geometry(w, h), Magick::Color("gray50"));
    grayAlpha.matte(true);
    grayAlpha.pixelColor(3, 3, Magick::Color("transparent"));
    grayAlpha.pixelColor(4, 3, Magick::Color("gray80"));
    grayAlpha.defineValue("png", "color-type", "4");
    Magick::Blob blob;
    grayAlpha.write(&blob, "PNG");
    const QByteArray grayAlphaPng(static_cast<const char*>(blob.data()), qsizetype(blob.length()));
    QCOMPARE(int(grayAlphaPng.at(25)), 4);
    QTest::newRow("gray with alpha") << grayAlphaPng << 1;
    // Interlaced: read whole only.
    const auto interlaced = [](const QImage& image, const char* format) {
        const QByteArray png = Fixtures::libraryEncoded(
            { image }, format, [](Magick::Image& picture) { picture.interlaceType(Magick::PNGInterlace); });
        return PngDecoder::headerSize(png).isValid() && !PngDecoder::readsRows(png) ? png : QByteArray();
    };
    QTest::newRow("rgb with alpha 16 bits, interlaced")
        << interlaced(sample(w, h, QImage::Format_ARGB32), "PNG64") << 1;
    QTest::newRow("rgb 16 bits, interlaced") << interlaced(sample(w, h, QImage::Format_RGB32), "PNG48") << 0;
    QTest::newRow("rgb, interlaced") << interlaced(sample(w, h, QImage::Format_RGB32), "PNG24") << 0;
}

// Read whole, the row reader gives Qt's pixels; reduced, the means of the premultiplied pixels
// each of its pixels covers.
void TestPngDecoder::pixelsAsQtReadsThem()
{
    QFETCH(QByteArray, png);
    QFETCH(int, largestError);
    QVERIFY(!png.isEmpty());
    const QImage expected = qtDecoded(png);
    QVERIFY(!expected.isNull());

    // Read whole in one, and reduced to the whole size.
    const QImage decoded = PngDecoder::decode(png, DecodeContext());
    const bool rows = PngDecoder::readsRows(png);
    for (const QImage& whole : { decoded, rows ? PngDecoder::decodeReduced(png, expected.size(), DecodeContext()) : decoded }) {
        QCOMPARE(whole.size(), expected.size());
        QCOMPARE(whole.hasAlphaChannel(), QImage::fromData(png, "PNG").hasAlphaChannel());
        const QImage wholePremultiplied = whole.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QVERIFY2(largestDifference(wholePremultiplied, expected) <= largestError,
                 qPrintable(QString::number(largestDifference(wholePremultiplied, expected))));
    }
    // An interlaced file's rows are whole only after its last pass.
    if (!rows) {
        QVERIFY(PngDecoder::decodeReduced(png, expected.size() / 4, DecodeContext()).isNull());
        return;
    }

    // Reduced to a quarter and to sizes that cut the file's pixels.
    for (const QSize size : { expected.size() / 4, QSize(15, 11), QSize(36, 1), QSize(1, 1) }) {
        const QImage reduced = PngDecoder::decodeReduced(png, size, DecodeContext());
        QCOMPARE(reduced.size(), size);
        // Straight pixels of a premultiplied mean lose a little of it for faint alpha.
        const QImage premultiplied = reduced.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QImage means = areaMeans(expected, size);
        QVERIFY2(largestDifference(premultiplied, means) <= largestError + 1,
                 qPrintable(QStringLiteral("%1 at %2 x %3")
                                .arg(largestDifference(premultiplied, means))
                                .arg(size.width())
                                .arg(size.height())));
    }
}

void TestPngDecoder::colourSpaceAsQtReadsIt_data()
{
    QTest::addColumn<QByteArray>("chunks");
    const QByteArray gamma22 = Fixtures::pngChunk("gAMA", uint32s({ 45455 }));
    const QByteArray gamma18 = Fixtures::pngChunk("gAMA", uint32s({ 55556 }));
    const QByteArray srgbPrimaries =
        Fixtures::pngChunk("cHRM", uint32s({ 31270, 32900, 64000, 33000, 30000, 60000, 15000, 6000 }));
    const QByteArray widePrimaries =
        Fixtures::pngChunk("cHRM", uint32s({ 31270, 32900, 70000, 30000, 20000, 70000, 15000, 6000 }));
    const QByteArray srgb = Fixtures::pngChunk("sRGB", QByteArray(1, 0));
    const QByteArray displayP3 = iccpChunk(QColorSpace(QColorSpace::DisplayP3).iccProfile());
    QByteArray notAProfile = qCompress(QByteArray("not a profile"));
    notAProfile.remove(0, 4);
    const QByteArray brokenProfile = Fixtures::pngChunk("iCCP", QByteArray("X\0\0", 3) + notAProfile);
    QTest::newRow("none") << QByteArray();
    QTest::newRow("gamma") << gamma22;
    QTest::newRow("gamma 1.8") << gamma18;
    QTest::newRow("gamma and primaries") << gamma22 + srgbPrimaries;
    QTest::newRow("primaries and gamma") << widePrimaries + gamma22;
    QTest::newRow("primaries alone") << widePrimaries;
    QTest::newRow("sRGB") << srgb;
    QTest::newRow("sRGB with gamma and primaries") << srgb + gamma22 + srgbPrimaries;
    QTest::newRow("profile") << displayP3;
    QTest::newRow("profile and gamma") << gamma18 + displayP3;
    QTest::newRow("profile then sRGB") << displayP3 + srgb;
    QTest::newRow("sRGB then profile") << srgb + displayP3;
    QTest::newRow("broken profile and gamma") << gamma18 + brokenProfile;
}

// The reduced picture gets the colour management of a full decode only if it names the colour
// space Qt's reader gives the same file.
void TestPngDecoder::colourSpaceAsQtReadsIt()
{
    QFETCH(QByteArray, chunks);
    const QByteArray png = Fixtures::withPngChunks(written(sample(16, 16, QImage::Format_RGB32)), chunks);
    const QImage qt = QImage::fromData(png, "PNG");
    QVERIFY(!qt.isNull());
    const QImage reduced = PngDecoder::decodeReduced(png, QSize(4, 4), DecodeContext());
    QVERIFY(!reduced.isNull());
    QCOMPARE(reduced.colorSpace().isValid(), qt.colorSpace().isValid());
    QVERIFY(reduced.colorSpace() == qt.colorSpace());
}

void TestPngDecoder::transparentColourOfSixteenBits_data()
{
    QTest::addColumn<QString>("file");
    // Files of 16 bits a channel whose transparent colour Qt's reader gets wrong (stripes, the wrong
    // pixels transparent), each beside the picture it holds; some of their pixels differ from the
    // transparent colour in the low byte alone.
    QTest::newRow("gray") << QStringLiteral("png16-gray-transparent");
    QTest::newRow("rgb") << QStringLiteral("png16-rgb-transparent");
    QTest::newRow("gray, interlaced") << QStringLiteral("png16-gray-transparent-interlaced");
    QTest::newRow("rgb, interlaced") << QStringLiteral("png16-rgb-transparent-interlaced");
}

// The transparent colour of a 16-bit file is matched on all 16 bits, before they are reduced to
// eight: read whole, by the decode every picture takes and reduced, the pixels are those the file
// holds.
void TestPngDecoder::transparentColourOfSixteenBits()
{
    QFETCH(QString, file);
    const QString folder = QStringLiteral(BRIMLOW_TEST_DATA "/images/misread/");
    QFile source(folder + file + QStringLiteral(".png"));
    QVERIFY(source.open(QIODevice::ReadOnly));
    const QByteArray png = source.readAll();
    const QImage expected =
        QImage(folder + file + QStringLiteral(".expected.png")).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QVERIFY(!expected.isNull());
    QVERIFY(PngDecoder::isWide(png));

    const QImage whole = PngDecoder::decode(png, DecodeContext());
    QVERIFY(whole.hasAlphaChannel());
    QString difference = Fixtures::premultipliedDifference(whole, expected, 0);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));

    ImageData record;
    record.data = png;
    record.format = QStringLiteral("PNG");
    const Result<QImage> decoded = ImageDecoding::decodeImageData(record, {}, DecodeContext());
    QVERIFY(decoded.isOk());
    difference = Fixtures::premultipliedDifference(decoded.value(), expected, 0);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QVERIFY(record.hasAlpha);

    if (!PngDecoder::readsRows(png))
        return;
    QVERIFY(Fixtures::premultipliedDifference(PngDecoder::decodeReduced(png, expected.size(), DecodeContext()), expected, 0).isEmpty());
    for (const QSize size : { QSize(3, 2), QSize(4, 3), QSize(1, 1) }) {
        const QImage reduced = PngDecoder::decodeReduced(png, size, DecodeContext()).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(reduced.size(), size);
        const QImage means = areaMeans(expected, size);
        QVERIFY2(largestDifference(reduced, means) <= 1,
                 qPrintable(QStringLiteral("%1 at %2 x %3")
                                .arg(largestDifference(reduced, means))
                                .arg(size.width())
                                .arg(size.height())));
    }
}

void TestPngDecoder::declined_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray png = written(sample(64, 48, QImage::Format_RGB32));
    Magick::Image interlaced;
    interlaced.read(Magick::Blob(png.constData(), size_t(png.size())));
    interlaced.interlaceType(Magick::PlaneInterlace);
    Magick::Blob blob;
    interlaced.write(&blob, "PNG");
    QTest::newRow("interlaced") << QByteArray(static_cast<const char*>(blob.data()), qsizetype(blob.length()));
    QTest::newRow("cut short") << png.left(png.size() - 40);
    QTest::newRow("no png") << Fixtures::qtEncoded(sample(64, 48, QImage::Format_RGB32), "BMP");
    QTest::newRow("empty") << QByteArray();
}

// Whatever the row reader does not read as Qt's reader would goes the full way.
void TestPngDecoder::declined()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(PngDecoder::decodeReduced(bytes, QSize(8, 8), DecodeContext()).isNull());
}

// A reduced decode fills in the record as the full decode does.
void TestPngDecoder::reducedRecordAsTheFullDecodeTellsIt()
{
    for (const bool alpha : { false, true }) {
        ImageData full;
        full.format = QStringLiteral("png");
        full.data = Fixtures::bandedPng(640, 480, alpha);
        ImageData reduced = full;
        QVERIFY(ImageDecoding::decodeImageData(full, {}, DecodeContext()).isOk());
        const QImage level = ImageDecoding::decodeReducedPng(reduced, QSize(100, 75), DecodeContext());
        QCOMPARE(level.size(), QSize(100, 75));
        QCOMPARE(level.format(), QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(reduced.format, full.format);
        QCOMPARE(reduced.storedSize, full.storedSize);
        // Sized as the cache sizes a record decoded whole.
        QCOMPARE(reduced.size, full.storedSize);
        QCOMPARE(reduced.hasAlpha, full.hasAlpha);
        QCOMPARE(DecodeBudget::shared().used(), qint64(0));
    }
}

void TestPngDecoder::rulesThatLeaveThePictureAsItIs_data()
{
    using Rule = ImageUtils::ImageConvertRule;
    QTest::addColumn<std::shared_ptr<Rule>>("rule");
    QTest::addColumn<bool>("linked");
    QTest::addColumn<bool>("leftAlone");
    const auto widthLimit = [](int width) {
        return std::shared_ptr<Rule>(std::make_shared<ImageUtils::ImageWidthConvertRule>(width, Rule::Downscale));
    };
    const auto toJpg = [](Rule::ConvertAction action) {
        return std::shared_ptr<Rule>(
            std::make_shared<ImageUtils::ImageFormatConvertRule>(QStringList { "PNG" }, action));
    };
    QTest::newRow("no rule") << std::shared_ptr<Rule>() << false << true;
    // The program's default: a PNG past the file size stays a PNG, so nothing is asked.
    QTest::newRow("file size limit, asking")
        << std::shared_ptr<Rule>(std::make_shared<ImageUtils::ImageSizeConvertRule>(qint64(1000), Rule::Ask)) << false
        << true;
    QTest::newRow("width limit") << widthLimit(300) << false << false;
    QTest::newRow("width limit above the picture") << widthLimit(3000) << false << true;
    QTest::newRow("to JPG, asking") << toJpg(Rule::Ask) << false << false;
    QTest::newRow("to JPG, converting") << toJpg(Rule::Convert) << false << false;
    QTest::newRow("to JPG, downscale only") << toJpg(Rule::Downscale) << false << true;
    // A linked file is only ever shown smaller.
    QTest::newRow("to JPG, linked") << toJpg(Rule::Convert) << true << true;
}

// A picture the rules would shrink, convert or ask about is decoded whole, as the rules need;
// only one they leave as it is may be read by rows.
void TestPngDecoder::rulesThatLeaveThePictureAsItIs()
{
    QFETCH(std::shared_ptr<ImageUtils::ImageConvertRule>, rule);
    QFETCH(bool, linked);
    QFETCH(bool, leftAlone);
    ImageData record;
    record.format = QStringLiteral("PNG");
    record.data = Fixtures::bandedPng(640, 480, false);
    record.linked = linked ? 1 : 0;
    ImageUtils::ImageConvertOptions options;
    if (rule)
        options.rules.append(rule);
    QCOMPARE(ImageDecoding::rulesLeavePngAlone(record, options), leftAlone);

    // What a full decode under the rules makes of the record agrees.
    ImageData decoded = record;
    using Metrics = ImageUtils::ImageConvertRule::ImageConvertMetrics;
    options.confirmConvert = [](const ImageData&, ImageUtils::ImageConvertRule*, const Metrics&, const Metrics&) {
        return true;
    };
    QVERIFY(ImageDecoding::decodeImageData(decoded, options, DecodeContext()).isOk());
    const bool shrunk = decoded.size.isValid() && decoded.size != decoded.storedSize;
    QCOMPARE(decoded.data == record.data && !shrunk, leftAlone);
}

QTEST_MAIN(TestPngDecoder)
#include "tst_pngdecoder.moc"
