/*
 * Tests the image convert rules at two levels. First a table drives each rule's check() directly
 * on a set of metrics, without decoding a picture. Then whole encoded pictures go through
 * decodeImageData with rules in the options, and the tests compare both the returned image and the
 * ImageData record, which the decoder updates in place: bytes, format, shown size and stored size.
 * Each test builds its own record, so the tests share nothing but the image library fixture, which
 * lives from initTestCase to cleanupTestCase.
 */
#include "helper_ImageFixtures.h"
#include "images/ImageAreaConvertRule.h"
#include "images/ImageData.h"
#include "images/ImageFormatConvertRule.h"
#include "images/ImageHeightConvertRule.h"
#include "images/ImageSizeConvertRule.h"
#include "images/ImageDecoding.h"
#include "images/ImageUtils.h"
#include "images/ImageWidthConvertRule.h"

#include <QtTest>
#include <memory>

using namespace ImageUtils;
using ImageDecoding::decodeImageData;
using Metrics = ImageConvertRule::ImageConvertMetrics;

namespace {

// Any kind not listed here falls through to the format rule, so a misspelled kind in a table gives
// a format rule rather than an error.
std::unique_ptr<ImageConvertRule> makeRule(const QString& kind, const QVariant& value, ImageConvertRule::ConvertAction action)
{
    if (kind == QLatin1String("width"))
        return std::make_unique<ImageWidthConvertRule>(value, action);
    if (kind == QLatin1String("height"))
        return std::make_unique<ImageHeightConvertRule>(value, action);
    if (kind == QLatin1String("area"))
        return std::make_unique<ImageAreaConvertRule>(value, action);
    if (kind == QLatin1String("size"))
        return std::make_unique<ImageSizeConvertRule>(value, action);
    return std::make_unique<ImageFormatConvertRule>(value, action);
}

} // namespace

class TestConvertRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { m_library = std::make_unique<ImageLibraryFixture>(); }
    void cleanupTestCase() { m_library.reset(); }
    void checks_data();
    void checks();
    void strongestRuleWinsAndLaterRulesSeeChanges();
    void decoderApplies_data();
    void decoderApplies();
    void askRuleAsksWithMetrics();
    void storedDownscaleIsReplayedWithoutRules();
    void jpegUnderRulesThatDoNotAct_data();
    void jpegUnderRulesThatDoNotAct();

private:
    std::unique_ptr<ImageLibraryFixture> m_library;
};

// The action and result columns hold ConvertAction values as ints; the rows of decoderApplies_data
// pair 1 with downscale, 2 with ask and 3 with convert. A result of 0 means that the rule did not
// apply, and the metrics then stay as they were. The reverse does not hold: a rule may report its
// action and still change nothing, as in "size on png".
void TestConvertRules::checks_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("action");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qint64>("fileSize");
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("alpha");
    QTest::addColumn<int>("result");
    QTest::addColumn<QSize>("newSize");
    QTest::addColumn<qint64>("newFileSize");
    QTest::addColumn<QString>("newFormat");

    const qint64 mb25 = 25000000;
    // The height follows the width: 3000 * 1920 / 4000 = 1440. JPEG can stay as it is, so the file
    // size is left alone too.
    QTest::newRow("width on jpeg") << "width" << QVariant(1920) << 3 << QSize(4000, 3000) << mb25 << "JPEG" << false << 3
                                   << QSize(1920, 1440) << mb25 << "JPEG";
    // The limit is inclusive: a picture exactly 1920 wide is not touched.
    QTest::newRow("width equal") << "width" << QVariant(1920) << 3 << QSize(1920, 1080) << mb25 << "JPEG" << false << 0
                                 << QSize(1920, 1080) << mb25 << "JPEG";
    // 1000 * 1920 / 1921 is about 999.48, which gives 999.
    QTest::newRow("width one wider") << "width" << QVariant(1920) << 3 << QSize(1921, 1000) << mb25 << "JPEG" << false << 3
                                     << QSize(1920, 999) << mb25 << "JPEG";
    // A plain downscale changes the size alone, so even TIFF keeps its format and file size.
    QTest::newRow("downscale keeps tiff") << "width" << QVariant(1920) << 1 << QSize(4000, 3000) << mb25 << "TIFF" << false
                                          << 1 << QSize(1920, 1440) << mb25 << "TIFF";
    // The same limit with convert also replaces TIFF, here by PNG because of the alpha. The size
    // of the new encoding isn't known yet, which -1 stands for.
    QTest::newRow("convert width on tiff") << "width" << QVariant(1920) << 3 << QSize(4000, 3000) << mb25 << "TIFF" << true
                                           << 3 << QSize(1920, 1440) << qint64(-1) << "PNG";
    QTest::newRow("height") << "height" << QVariant(1000) << 2 << QSize(3000, 4000) << mb25 << "PNG" << false << 2
                            << QSize(750, 1000) << mb25 << "PNG";
    // 40 * 30 = 1200 is three times the limit, so both sides shrink by the square root of 3: 23.09
    // and 17.32 become 23 and 17, an area of 391.
    QTest::newRow("area third") << "area" << QVariant(400) << 3 << QSize(40, 30) << mb25 << "PNG" << false << 3
                                << QSize(23, 17) << mb25 << "PNG";
    QTest::newRow("area halves") << "area" << QVariant(2000000) << 3 << QSize(4000, 2000) << mb25 << "JPG" << false << 3
                                 << QSize(2000, 1000) << mb25 << "JPG";
    // Both the area of 10000000000 and the limit overflow 32 bits. Each side becomes 100000 *
    // sqrt(0.5) = 70710.67 and is cut down, not rounded: 70711 squared would pass the limit again.
    QTest::newRow("area beyond 32 bits") << "area" << QVariant(qint64(5000000000)) << 3 << QSize(100000, 100000) << mb25
                                         << "JPG" << false << 3 << QSize(70710, 70710) << mb25 << "JPG";
    // 25000000 bytes pass the limit, so the rule reports its action, but PNG is a format it keeps
    // and the metrics don't change.
    QTest::newRow("size on png") << "size" << QVariant(20000000) << 2 << QSize(100, 100) << mb25 << "PNG" << true << 2
                                 << QSize(100, 100) << mb25 << "PNG";
    // Without alpha the replacement for TIFF is JPG, again with an unknown file size.
    QTest::newRow("size on tiff") << "size" << QVariant(20000000) << 2 << QSize(100, 100) << mb25 << "TIFF" << false << 2
                                  << QSize(100, 100) << qint64(-1) << "JPG";
    // An unknown file size never counts as too large, even against a limit of one byte. This is
    // the state an earlier rule leaves behind when it changes the format.
    QTest::newRow("size after format change") << "size" << QVariant(1) << 3 << QSize(10, 10) << qint64(-1) << "JPG"
                                              << false << 0 << QSize(10, 10) << qint64(-1) << "JPG";
    // The star replaces WEBP and BMP, choosing PNG with alpha and JPG without; the next row also
    // passes it as a list.
    QTest::newRow("format star webp alpha") << "format" << QVariant("*") << 3 << QSize(5, 5) << qint64(100) << "WEBP"
                                            << true << 3 << QSize(5, 5) << qint64(-1) << "PNG";
    QTest::newRow("format star list bmp") << "format" << QVariant(QVariantList { "*" }) << 3 << QSize(5, 5) << qint64(100)
                                          << "BMP" << false << 3 << QSize(5, 5) << qint64(-1) << "JPG";
    // The star matches JPEG as well and reports the action, but there is nothing to change.
    QTest::newRow("format star jpeg untouched") << "format" << QVariant("*") << 3 << QSize(5, 5) << qint64(100) << "JPEG"
                                                << false << 3 << QSize(5, 5) << qint64(100) << "JPEG";
    // Unlike the star, naming PNG turns it into JPG even though the picture has alpha. Matching
    // ignores case.
    QTest::newRow("format png to jpg") << "format" << QVariant(QStringList { "png" }) << 3 << QSize(5, 5) << qint64(100)
                                       << "PNG" << true << 3 << QSize(5, 5) << qint64(-1) << "JPG";
    QTest::newRow("format png misses jpeg") << "format" << QVariant(QStringList { "PNG" }) << 3 << QSize(5, 5)
                                            << qint64(100) << "JPEG" << false << 0 << QSize(5, 5) << qint64(100) << "JPEG";
    // "jpeg" and "JPG" count as the same format, and as that is already the target, the metrics
    // stay.
    QTest::newRow("format alias") << "format" << QVariant(QStringList { "jpeg" }) << 2 << QSize(5, 5) << qint64(100)
                                  << "JPG" << false << 2 << QSize(5, 5) << qint64(100) << "JPG";
    // A limit of zero or below switches the rule off. A 50 by 50 BMP of 100 bytes would exceed any
    // such limit if it were taken literally.
    for (const char* kind : { "width", "height", "area", "size" }) {
        QTest::addRow("%s zero", kind) << kind << QVariant(0) << 3 << QSize(50, 50) << qint64(100) << "BMP" << false << 0
                                       << QSize(50, 50) << qint64(100) << "BMP";
        QTest::addRow("%s negative", kind) << kind << QVariant(-5) << 3 << QSize(50, 50) << qint64(100) << "BMP" << false
                                           << 0 << QSize(50, 50) << qint64(100) << "BMP";
    }
}

void TestConvertRules::checks()
{
    QFETCH(QString, kind);
    QFETCH(QVariant, value);
    QFETCH(int, action);
    QFETCH(QSize, size);
    QFETCH(qint64, fileSize);
    QFETCH(QString, format);
    QFETCH(bool, alpha);
    QFETCH(int, result);
    QFETCH(QSize, newSize);
    QFETCH(qint64, newFileSize);
    QFETCH(QString, newFormat);
    const std::unique_ptr<ImageConvertRule> rule = makeRule(kind, value, ImageConvertRule::ConvertAction(action));
    Metrics metrics { size, fileSize, format, alpha };
    // check() rewrites the metrics it is given, so the comparisons below read its changes from the
    // same object.
    QCOMPARE(int(rule->check(metrics)), result);
    QCOMPARE(metrics.size, newSize);
    QCOMPARE(metrics.fileSize, newFileSize);
    QCOMPARE(metrics.format, newFormat);
    // Compared with the input: a rule leaves the alpha flag alone even where it picks JPG.
    QCOMPARE(metrics.hasAlpha, alpha);
}

void TestConvertRules::strongestRuleWinsAndLaterRulesSeeChanges()
{
    // A downscale to half the width, then a size rule that only applies while the size is known,
    // then a width rule that sees the downscaled width.
    const QImage image = Fixtures::quadrants(80, 40);
    auto half = std::make_shared<ImageWidthConvertRule>(40, ImageConvertRule::Downscale);
    auto narrower = std::make_shared<ImageWidthConvertRule>(20, ImageConvertRule::Ask);
    auto bytes = std::make_shared<ImageSizeConvertRule>(1, ImageConvertRule::Convert);
    ImageData data;
    data.data = Fixtures::qtEncoded(image, "bmp");
    data.format = QStringLiteral("bmp");
    const QByteArray original = data.data;
    ImageConvertOptions options;
    // The order matters. The first rule takes 80x40 to 40x20, the second changes the format, and
    // the last finds a width of 40 above its 20 and takes it to 20x10. The last rule only asks,
    // but the stronger convert decides, so the bytes are replaced although no confirmConvert is
    // set.
    options.rules = { half, bytes, narrower };
    const Result<QImage> result = decodeImageData(data, options, DecodeContext());
    QVERIFY(result.isOk());
    // The size rule turned BMP into JPG and wins with "convert".
    QCOMPARE(result.value().size(), QSize(20, 10));
    QCOMPARE(data.size, QSize(20, 10));
    // The new bytes hold the shrunk picture, so the stored size equals the shown one.
    QCOMPARE(data.storedSize, QSize(20, 10));
    QVERIFY(formatsEqual(data.format, QStringLiteral("JPG")));
    QVERIFY(data.data != original);
    // A JPEG stream starts with these two bytes, so this checks the data itself and not just the
    // format name.
    QVERIFY(data.data.startsWith("\xFF\xD8"));
}

// Bytes are replaced only for a convert, or for an ask that is accepted, and here only when the
// image isn't linked. An ask without a confirmConvert callback counts as declined.
void TestConvertRules::decoderApplies_data()
{
    QTest::addColumn<QString>("codec");
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("linked");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<bool>("reencoded");

    // Qt decodes the PNG, the library the TIFF: the rules act on both alike.
    for (const char* codec : { "png", "tif" }) {
        QTest::addRow("%s convert", codec) << codec << 3 << 0 << false << true;
        QTest::addRow("%s convert linked", codec) << codec << 3 << 1 << false << false;
        QTest::addRow("%s ask without question", codec) << codec << 2 << 0 << false << false;
        QTest::addRow("%s ask accepted", codec) << codec << 2 << 0 << true << true;
        QTest::addRow("%s downscale", codec) << codec << 1 << 0 << false << false;
        QTest::addRow("%s downscale linked", codec) << codec << 1 << 1 << false << false;
    }
}

void TestConvertRules::decoderApplies()
{
    QFETCH(QString, codec);
    QFETCH(int, action);
    QFETCH(int, linked);
    QFETCH(bool, confirm);
    QFETCH(bool, reencoded);
    QImage image = Fixtures::quadrants(64, 32).convertToFormat(QImage::Format_ARGB32);
    // One transparent pixel gives the picture real alpha. That makes PNG the replacement for TIFF
    // and is what the hasAlpha check at the end relies on.
    image.setPixel(0, 0, qRgba(0, 0, 0, 0));
    ImageData data;
    data.data = codec == QLatin1String("png") ? Fixtures::qtEncoded(image, "png") : Fixtures::libraryEncoded({ image }, "TIFF");
    data.format = codec;
    data.linked = linked;
    const QByteArray original = data.data;
    auto rule = std::make_shared<ImageWidthConvertRule>(16, ImageConvertRule::ConvertAction(action));
    ImageConvertOptions options;
    options.rules = { rule };
    if (confirm)
        options.confirmConvert = [](const ImageData&, ImageConvertRule*, Metrics, Metrics) { return true; };
    const Result<QImage> result = decodeImageData(data, options, DecodeContext());
    QVERIFY2(result.isOk(), qPrintable(result.error().toUntranslatedString()));
    // Whatever happens to the bytes, the image is shown shrunk.
    QCOMPARE(result.value().size(), QSize(16, 8));
    QCOMPARE(data.size, QSize(16, 8));
    if (reencoded) {
        QVERIFY(data.data != original);
        QCOMPARE(data.storedSize, QSize(16, 8));
        // PNG is kept; a TIFF with alpha becomes a PNG.
        QCOMPARE(data.format, QStringLiteral("PNG"));
        // A fresh record without a size or rules shows that the new bytes themselves are 16x8, and
        // that the size doesn't come from a downscale replayed from the record.
        ImageData again;
        again.data = data.data;
        again.format = data.format;
        QCOMPARE(decodeImageData(again, {}, DecodeContext()).value().size(), QSize(16, 8));
    } else {
        QCOMPARE(data.data, original);
        // The bytes still hold 64x32 while the record's size says 16x8; the shrinking happens on
        // decoding only.
        QCOMPARE(data.storedSize, QSize(64, 32));
        QVERIFY(formatsEqual(data.format, codec));
    }
    QVERIFY(data.hasAlpha);
}

void TestConvertRules::askRuleAsksWithMetrics()
{
    ImageData data;
    data.data = Fixtures::qtEncoded(Fixtures::quadrants(40, 20), "bmp");
    data.format = QStringLiteral("bmp");
    data.source = QStringLiteral("/pics/a.bmp");
    auto rule = std::make_shared<ImageFormatConvertRule>(QStringLiteral("*"), ImageConvertRule::Ask);
    ImageConvertOptions options;
    options.rules = { rule };
    int asked = 0;
    // Any mismatch answers true, which would have the picture re-encoded and fail the comparisons
    // after the decode. Only a question with the expected contents is declined. The formats arrive
    // in upper case although the record says "bmp", and the new file size is still unknown.
    options.confirmConvert = [&](const ImageData& question, ImageConvertRule* chosen, Metrics before, Metrics after) {
        ++asked;
        // The question carries the record without its bytes.
        if (!question.data.isEmpty() || question.source != QLatin1String("/pics/a.bmp") || chosen != rule.get())
            return true;
        if (before.format != QLatin1String("BMP") || after.format != QLatin1String("JPG") || after.fileSize != -1
            || before.fileSize != data.data.size() || before.size != QSize(40, 20))
            return true;
        return false;
    };
    const QByteArray original = data.data;
    QVERIFY(decodeImageData(data, options, DecodeContext()).isOk());
    QCOMPARE(asked, 1);
    // Declined: nothing re-encoded.
    QCOMPARE(data.data, original);
    // The decoder normalizes the format name to upper case even when the conversion is declined.
    QCOMPARE(data.format, QStringLiteral("BMP"));
}

void TestConvertRules::storedDownscaleIsReplayedWithoutRules()
{
    ImageData data;
    data.data = Fixtures::qtEncoded(Fixtures::quadrants(100, 50), "png");
    data.format = QStringLiteral("png");
    // A recorded size smaller than the encoded 100x50 asks the decoder to shrink the picture
    // again, without any rule in the options.
    data.size = QSize(40, 20);
    const Result<QImage> result = decodeImageData(data, {}, DecodeContext());
    QCOMPARE(result.value().size(), QSize(40, 20));
    QCOMPARE(data.storedSize, QSize(100, 50));
    QCOMPARE(data.size, QSize(40, 20));

    data.format = QStringLiteral("png");
    // A recorded size equal to the encoded one means no downscale, so the picture comes back
    // whole.
    data.size = QSize(100, 50);
    QCOMPARE(decodeImageData(data, {}, DecodeContext()).value().size(), QSize(100, 50));
}

// Qt Test finds the slots through the class's meta-object, so the two functions defined below this
// line run like the others.
QTEST_MAIN(TestConvertRules)
#include "tst_convertrules.moc"

void TestConvertRules::jpegUnderRulesThatDoNotAct_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("acts");
    QTest::newRow("size limit not reached") << QStringLiteral("size") << QVariant(qint64(20000000)) << false;
    // The photo is exactly 64 wide, which is the inclusive edge of the limit.
    QTest::newRow("width limit not reached") << QStringLiteral("width") << QVariant(64) << false;
    QTest::newRow("width reached") << QStringLiteral("width") << QVariant(40) << true;
}

// A JPEG photo that no rule acts on decodes exactly as without rules; one that a rule acts on is
// still asked about and converted.
void TestConvertRules::jpegUnderRulesThatDoNotAct()
{
    QFETCH(QString, kind);
    QFETCH(QVariant, value);
    QFETCH(bool, acts);
    const QByteArray jpeg = Fixtures::qtEncoded(Fixtures::photo(64, 48), "JPG", 90);
    ImageData plain;
    plain.data = jpeg;
    plain.format = QStringLiteral("jpg");
    const Result<QImage> without = decodeImageData(plain, {}, DecodeContext());
    QVERIFY(without.isOk());

    // The first decode has updated plain in place, so the bytes and the format name are set back
    // to what that decode was given.
    ImageData data = plain;
    data.data = jpeg;
    data.format = QStringLiteral("jpg");
    ImageConvertOptions options;
    // Ask makes the rule's effect countable: the callback runs only if the rule acts.
    options.rules = { makeRule(kind, value, ImageConvertRule::Ask) };
    int asked = 0;
    options.confirmConvert = [&asked](const ImageData&, ImageConvertRule*, Metrics, Metrics) {
        ++asked;
        return true;
    };
    const Result<QImage> with = decodeImageData(data, options, DecodeContext());
    QVERIFY(with.isOk());
    QCOMPARE(asked, acts ? 1 : 0);
    if (!acts) {
        // Compares pixel by pixel, so a rule that doesn't act must not change how the JPEG is
        // decoded, not even slightly.
        QCOMPARE(with.value(), without.value());
        QCOMPARE(data.data, jpeg);
    } else {
        // With the limit of 40 the photo shrinks from 64x48, so the sizes must differ.
        QVERIFY(with.value().size() != without.value().size());
    }
}
