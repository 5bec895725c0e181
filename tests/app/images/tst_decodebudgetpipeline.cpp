#include "reading/DecodeBudget.h"
#include "core/ErrorCodes.h"
#include "helper_ImageFixtures.h"
#include "helper_PngWriter.h"
#include "helper_ProcessMemory.h"
#include "images/ImageData.h"
#include "images/ImageFormatConvertRule.h"
#include "images/ImageDecoding.h"
#include "images/ImageUtils.h"
#include "images/ImageWidthConvertRule.h"
#include "images/MagickAdapter.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QThread>
#include <QThreadPool>
#include <QtTest>

#include <Magick++.h>

#include <atomic>
#include <limits>
#include <malloc.h>

namespace {

const QSize budgetPictureSize(1200, 1000);
// What one picture of that size holds decoded, four bytes a pixel.
const qint64 budgetPictureBytes = qint64(budgetPictureSize.width()) * budgetPictureSize.height() * 4;

ImageData budgetRecord(const QByteArray& bytes, const QString& format)
{
    ImageData record;
    record.data = bytes;
    record.format = format;
    return record;
}

// A picture with every kind of pixel: colour bands, a half transparent stripe, a clear corner.
QImage kindsPicture(const QSize& size, QImage::Format format)
{
    QImage image(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const int alpha = x < size.width() / 4 && y < size.height() / 4 ? 0 : (y % 7 == 3 ? 128 : 255);
            row[x] = qRgba((x * 37) & 255, (y * 11 + x) & 255, (x * y) & 255, alpha);
        }
    }
    return image.convertToFormat(format);
}

// A transparent colour for 16-bit RGB files, placed right after the header chunk.
QByteArray withTransparentColour(const QByteArray& png)
{
    return Fixtures::withPngChunks(png, Fixtures::pngChunk("tRNS", QByteArray("\0\x25\0\x0b\0\0", 6)));
}

QByteArray interlacedPng(const QImage& image, const char* format)
{
    return Fixtures::libraryEncoded({ image }, format,
                                    [](Magick::Image& picture) { picture.interlaceType(Magick::PNGInterlace); });
}

enum class KindRule { None, HalfWidth, ToJpg };

ImageUtils::ImageConvertOptions kindOptions(KindRule rule, const QSize& size)
{
    using Rule = ImageUtils::ImageConvertRule;
    ImageUtils::ImageConvertOptions options;
    if (rule == KindRule::HalfWidth)
        options.rules.append(std::make_shared<ImageUtils::ImageWidthConvertRule>(size.width() / 2, Rule::Downscale));
    else if (rule == KindRule::ToJpg)
        options.rules.append(std::make_shared<ImageUtils::ImageFormatConvertRule>(QStringList { "PNG" }, Rule::Convert));
    return options;
}

} // namespace

Q_DECLARE_METATYPE(KindRule)

// Every decoder of the image pipeline takes its picture's room from the one budget that all
// decodes in flight share.
class TestDecodeBudgetPipeline : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void shownOnLargeMachineRefusedOnSmall_data();
    void shownOnLargeMachineRefusedOnSmall();
    void concurrentDecodesStayWithinTheBudget_data();
    void concurrentDecodesStayWithinTheBudget();
    void cancelledDecodeEndsAsCancelled();
    void cancelStopsALargeDecode_data();
    void cancelStopsALargeDecode();
    void scaledDecodeWaitsForItsWholeRoom_data();
    void scaledDecodeWaitsForItsWholeRoom();
    void reducedDecodeHoldsWhatLibjpegKeeps_data();
    void reducedDecodeHoldsWhatLibjpegKeeps();
    void libraryAfterQtHoldsThePictureOnce_data();
    void libraryAfterQtHoldsThePictureOnce();
    void roomHeldCoversThePeak_data();
    void roomHeldCoversThePeak();

private:
    void addDecoderRows();
    std::unique_ptr<ImageLibraryFixture> m_library;
};

void TestDecodeBudgetPipeline::initTestCase()
{
    QImageReader::setAllocationLimit(0);
    // Every block of pixels or rows comes straight from the system and goes back to it, so that
    // the peak of this process's memory shows what a decode held, never memory freed before.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024);
    m_library = std::make_unique<ImageLibraryFixture>();
}

void TestDecodeBudgetPipeline::cleanupTestCase()
{
    m_library.reset();
}

void TestDecodeBudgetPipeline::cleanup()
{
    DecodeBudget::shared().setPhysicalMemory(-1);
}

void TestDecodeBudgetPipeline::addDecoderRows()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("format");
    const QImage picture = Fixtures::photo(budgetPictureSize.width(), budgetPictureSize.height());
    // Qt's reader, the direct JPEG decoder, and the image library (which alone reads a TIFF's size).
    QTest::newRow("png") << Fixtures::qtEncoded(picture, "PNG") << QStringLiteral("PNG");
    QTest::newRow("jpeg") << Fixtures::qtEncoded(picture, "JPEG", 90) << QStringLiteral("JPEG");
    QTest::newRow("tiff") << Fixtures::libraryEncoded({ picture }, "TIFF") << QStringLiteral("TIFF");
}

void TestDecodeBudgetPipeline::shownOnLargeMachineRefusedOnSmall_data()
{
    addDecoderRows();
}

void TestDecodeBudgetPipeline::shownOnLargeMachineRefusedOnSmall()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, format);
    QVERIFY(!bytes.isEmpty());

    DecodeBudget::shared().setPhysicalMemory(qint64(16) << 30);
    ImageData shown = budgetRecord(bytes, format);
    const Result<QImage> decoded = ImageDecoding::decodeImageData(shown, {}, DecodeContext());
    QVERIFY2(decoded.isOk(), qPrintable(decoded.isOk() ? QString() : decoded.error().toString()));
    QCOMPARE(decoded.value().size(), budgetPictureSize);

    // A quarter of this machine is less than the picture.
    DecodeBudget::shared().setPhysicalMemory(budgetPictureBytes * 4 - 4);
    ImageData refused = budgetRecord(bytes, format);
    const Result<QImage> tooLarge = ImageDecoding::decodeImageData(refused, {}, DecodeContext());
    QVERIFY(tooLarge.hasError());
    QCOMPARE(tooLarge.error().code(), ErrorCodes::imgtoolargeerr);
    QCOMPARE(DecodeBudget::shared().used(), qint64(0));
}

void TestDecodeBudgetPipeline::concurrentDecodesStayWithinTheBudget_data()
{
    addDecoderRows();
}

void TestDecodeBudgetPipeline::concurrentDecodesStayWithinTheBudget()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, format);
    // What one decode of the picture holds, at the bytes a pixel its decoder holds.
    DecodeBudget::shared().setPhysicalMemory(qint64(16) << 30);
    ImageData alone = budgetRecord(bytes, format);
    QVERIFY(ImageDecoding::decodeImageData(alone, {}, DecodeContext()).isOk());
    const qint64 room = DecodeBudget::shared().highWater();
    QVERIFY(room >= budgetPictureBytes);
    // Room for two and a half pictures, six decoding at once.
    DecodeBudget::shared().setPhysicalMemory(room * 10);
    const qint64 capacity = DecodeBudget::shared().capacity();
    QThreadPool pool;
    pool.setMaxThreadCount(6);
    std::atomic<int> shown { 0 };
    for (int i = 0; i < 6; ++i) {
        pool.start([&] {
            ImageData record = budgetRecord(bytes, format);
            const Result<QImage> decoded = ImageDecoding::decodeImageData(record, {}, DecodeContext());
            if (decoded.isOk() && decoded.value().size() == budgetPictureSize)
                ++shown;
        });
    }
    QVERIFY(pool.waitForDone(120000));
    QCOMPARE(shown.load(), 6);
    QVERIFY2(DecodeBudget::shared().highWater() <= capacity,
             qPrintable(QStringLiteral("%1 held at once, budget %2").arg(DecodeBudget::shared().highWater()).arg(capacity)));
    QVERIFY(DecodeBudget::shared().highWater() >= budgetPictureBytes);
    QCOMPARE(DecodeBudget::shared().used(), qint64(0));
}

void TestDecodeBudgetPipeline::reducedDecodeHoldsWhatLibjpegKeeps_data()
{
    QTest::addColumn<bool>("progressive");
    QTest::addColumn<bool>("fitsTheSmallMachine");
    QTest::newRow("one scan") << false << true;
    // libjpeg keeps every coefficient of a progressive file, whatever size it decodes to.
    QTest::newRow("progressive") << true << false;
}

// A reduced decode reserves what libjpeg holds while it runs: a little more than the reduced
// picture for a file of one scan, about the full picture for a progressive one.
void TestDecodeBudgetPipeline::reducedDecodeHoldsWhatLibjpegKeeps()
{
    QFETCH(bool, progressive);
    QFETCH(bool, fitsTheSmallMachine);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(90);
    writer.setProgressiveScanWrite(progressive);
    QVERIFY(writer.write(Fixtures::photo(budgetPictureSize.width(), budgetPictureSize.height())));
    const QSize level = budgetPictureSize / 8;

    DecodeBudget::shared().setPhysicalMemory(qint64(16) << 30);
    ImageData large = budgetRecord(bytes, QStringLiteral("JPEG"));
    QVERIFY(!ImageDecoding::decodeReducedJpeg(large, level, DecodeContext()).isNull());

    // A quarter of this machine is less than the full picture, far more than its eighth.
    DecodeBudget::shared().setPhysicalMemory(budgetPictureBytes * 4 - 4);
    ImageData small = budgetRecord(bytes, QStringLiteral("JPEG"));
    QCOMPARE(!ImageDecoding::decodeReducedJpeg(small, level, DecodeContext()).isNull(), fitsTheSmallMachine);
    QCOMPARE(DecodeBudget::shared().used(), qint64(0));
}

void TestDecodeBudgetPipeline::libraryAfterQtHoldsThePictureOnce_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("library");
    const QImage picture = Fixtures::photo(budgetPictureSize.width(), budgetPictureSize.height());
    // Qt's header reader sizes these, and another decoder decodes them (the image library; the
    // program's own for the bitmap and the GIF, at the picture's four bytes a pixel).
    QTest::newRow("bmp") << Fixtures::qtEncoded(picture, "BMP") << QStringLiteral("BMP") << false;
    QTest::newRow("gif") << Fixtures::libraryEncoded({ picture }, "GIF") << QStringLiteral("GIF") << false;
    // Named wrongly: the library's first read fails and it reads again by content.
    QTest::newRow("png named tga") << Fixtures::qtEncoded(picture, "PNG") << QStringLiteral("TGA") << true;
}

// The image library decoding a picture whose header Qt already read takes the place of the room
// reserved for it: a picture never holds its pixels twice over in the budget.
void TestDecodeBudgetPipeline::libraryAfterQtHoldsThePictureOnce()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, format);
    QFETCH(bool, library);
    QVERIFY(!bytes.isEmpty());
    // What the library holds for the picture when it decodes it alone.
    qint64 room = budgetPictureBytes;
    if (library) {
        DecodeBudget::shared().setPhysicalMemory(qint64(16) << 30);
        ImageData alone = budgetRecord(bytes, format);
        QVERIFY(MagickAdapter::decode(alone, {}, DecodeContext()).isOk());
        room = DecodeBudget::shared().highWater();
    }
    // Room for one and a half pictures, decoded on a worker as loads are.
    DecodeBudget::shared().setPhysicalMemory(room * 6);
    Result<QImage> decoded;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        ImageData record = budgetRecord(bytes, format);
        decoded = ImageDecoding::decodeImageData(record, {}, DecodeContext());
    }));
    worker->start();
    QVERIFY(worker->wait(60000));
    QVERIFY2(decoded.isOk(), qPrintable(decoded.isOk() ? QString() : decoded.error().toString()));
    QCOMPARE(decoded.value().size(), budgetPictureSize);
    QCOMPARE(DecodeBudget::shared().highWater(), room);
    QCOMPARE(DecodeBudget::shared().used(), qint64(0));
}

void TestDecodeBudgetPipeline::roomHeldCoversThePeak_data()
{
    QTest::addColumn<QByteArray>("warmUp");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("format");
    QTest::addColumn<KindRule>("rule");
    // Valid: decoded as a note's picture, fitted into the size.
    QTest::addColumn<QSize>("fitInto");
    const QSize small(64, 48);
    const QSize size = budgetPictureSize;
    const auto row = [&](const char* name, const std::function<QByteArray(const QSize&)>& make, const char* format,
                         KindRule rule = KindRule::None, const QSize& fitInto = QSize()) {
        QTest::newRow(name) << make(small) << make(size) << QString::fromLatin1(format) << rule << fitInto;
    };
    const auto qtPng = [](QImage::Format format) {
        return [format](const QSize& s) { return Fixtures::qtEncoded(kindsPicture(s, format), "PNG"); };
    };
    const auto library = [](const char* format, QImage::Format pixels,
                            const std::function<void(Magick::Image&)>& tweak = {}) {
        return [=](const QSize& s) { return Fixtures::libraryEncoded({ kindsPicture(s, pixels) }, format, tweak); };
    };
    // Qt's reader: four bytes a pixel, or its own narrower picture and the copy at four.
    row("png, 8-bit rgb", qtPng(QImage::Format_RGB32), "PNG");
    row("png, palette", qtPng(QImage::Format_Indexed8), "PNG");
    // Read by rows straight to eight bits a channel.
    row("png, 16-bit gray", qtPng(QImage::Format_Grayscale16), "PNG");
    row("png, 16-bit rgb", qtPng(QImage::Format_RGBX64), "PNG");
    row("png, 16-bit rgba", qtPng(QImage::Format_RGBA64), "PNG");
    row("png, 16-bit rgb with a transparent colour",
        [](const QSize& s) { return withTransparentColour(Fixtures::qtEncoded(kindsPicture(s, QImage::Format_RGBX64), "PNG")); },
        "PNG");
    // Interlaced: Qt's reader at 8 bytes a pixel, narrowed in place; the image library for a
    // transparent colour, which Qt's reader gets wrong.
    row("png, 16-bit rgba, interlaced",
        [](const QSize& s) { return interlacedPng(kindsPicture(s, QImage::Format_ARGB32), "PNG64"); }, "PNG");
    row("png, 16-bit rgb with a transparent colour, interlaced",
        [](const QSize& s) { return withTransparentColour(interlacedPng(kindsPicture(s, QImage::Format_RGB32), "PNG48")); },
        "PNG");
    // The convert rules' copy of the picture: scaled, or encoded as another format.
    row("png, 8-bit rgb, shrunk by a rule", qtPng(QImage::Format_RGB32), "PNG", KindRule::HalfWidth);
    row("png, 8-bit rgb, converted by a rule", qtPng(QImage::Format_RGB32), "PNG", KindRule::ToJpg);
    row("png, 16-bit rgba, shrunk by a rule", qtPng(QImage::Format_RGBA64), "PNG", KindRule::HalfWidth);
    // Formats only the image library reads, with its 16-bit pixel cache.
    row("tiff", library("TIFF", QImage::Format_ARGB32), "TIFF");
    row("tiff, cmyk", library("TIFF", QImage::Format_RGB32, [](Magick::Image& picture) {
            picture.colorSpace(Magick::CMYKColorspace);
        }), "TIFF");
    row("tiff, turned by its orientation", library("TIFF", QImage::Format_RGB32, [](Magick::Image& picture) {
            picture.orientation(Magick::RightTopOrientation);
        }), "TIFF");
    row("tiff, shrunk by a rule", library("TIFF", QImage::Format_RGB32), "TIFF", KindRule::HalfWidth);
    // Its coders that hold a decoded picture of their own as well.
    row("pcx", library("PCX", QImage::Format_ARGB32), "PCX");
    // The libraries made for their formats (written by the image library's writers), and the
    // decoder of our own of Radiance pictures.
    row("jpeg 2000", library("JP2", QImage::Format_ARGB32), "JP2");
    row("heic", library("HEIC", QImage::Format_ARGB32), "HEIC");
    row("avif", library("AVIF", QImage::Format_ARGB32), "AVIF");
    row("exr", library("EXR", QImage::Format_ARGB32), "EXR");
    row("hdr", library("HDR", QImage::Format_RGB32), "HDR");
    // Qt's reader of X11's pictures.
    row("xpm", [](const QSize& s) { return Fixtures::qtEncoded(kindsPicture(s, QImage::Format_Indexed8), "XPM"); }, "XPM");
    row("gif", library("GIF", QImage::Format_RGB32), "GIF");
    // A note's picture, read by Qt's reader as it comes: 16 bits a channel, a palette, and Qt's
    // TIFF reader, whatever their size; and fitted into a smaller size.
    const QSize note(2048, 2048);
    row("note, png, 16-bit rgba", qtPng(QImage::Format_RGBA64), "", KindRule::None, note);
    row("note, png, palette", qtPng(QImage::Format_Indexed8), "", KindRule::None, note);
    row("note, tiff, 16-bit rgba",
        [](const QSize& s) { return Fixtures::qtEncoded(kindsPicture(s, QImage::Format_RGBA64), "TIFF"); }, "",
        KindRule::None, note);
    row("note, png, 16-bit rgba, fitted", qtPng(QImage::Format_RGBA64), "", KindRule::None, QSize(300, 300));
}

// Each decode reserves in the budget what it holds at its peak, however wide the pixels its
// reader makes: the peak of the process's memory while it decodes stays within the room it held,
// and a budget too small for that room refuses the picture while one just large enough shows it.
void TestDecodeBudgetPipeline::roomHeldCoversThePeak()
{
    QFETCH(QByteArray, warmUp);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, format);
    QFETCH(KindRule, rule);
    QFETCH(QSize, fitInto);
    QVERIFY(!bytes.isEmpty() && !warmUp.isEmpty());
    if (!ProcessMemory::resetPeak() || ProcessMemory::statusBytes("VmHWM") < 0)
        QSKIP("The system does not tell this process's peak of memory.");
    const ImageUtils::ImageConvertOptions options = kindOptions(rule, budgetPictureSize);
    // On a worker, as loads decode; the budget's own figures start from nothing.
    const auto decode = [&](const QByteArray& picture, qint64* peak) {
        Result<QImage> decoded;
        std::unique_ptr<QThread> worker(QThread::create([&] {
            ImageData record = budgetRecord(picture, format);
            const auto run = [&]() -> Result<QImage> {
                if (!fitInto.isValid())
                    return ImageDecoding::decodeImageData(record, options, DecodeContext());
                Error error;
                const QImage fitted = ImageDecoding::decodeFittedPicture(picture, DecodeContext(), &error, fitInto);
                return fitted.isNull() ? Result<QImage>(error) : Result<QImage>(fitted);
            };
            if (peak) {
                ProcessMemory::resetPeak();
                const qint64 before = ProcessMemory::statusBytes("VmRSS");
                decoded = run();
                *peak = ProcessMemory::statusBytes("VmHWM") - before;
            } else {
                decoded = run();
            }
        }));
        worker->start();
        worker->wait();
        return decoded;
    };
    // The readers' libraries and tables are loaded by a small picture of the same kind first.
    QVERIFY(decode(warmUp, nullptr).isOk());
    DecodeBudget::shared().setPhysicalMemory(qint64(16) << 30);
    qint64 peak = 0;
    const Result<QImage> decoded = decode(bytes, &peak);
    QVERIFY2(decoded.isOk(), qPrintable(decoded.isOk() ? QString() : decoded.error().toString()));
    const qint64 held = DecodeBudget::shared().highWater();
#if !defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer's allocator keeps small freed blocks resident by their size, apart from
    // the system's: there the process's peak no longer tells what the decode held.
    const double pixels = double(budgetPictureSize.width()) * budgetPictureSize.height();
    // The decoders' fixed state (a deflate window, a few rows) is not counted by the pixel.
    const qint64 fixed = qint64(1) << 20;
    QVERIFY2(peak <= held + fixed, qPrintable(QStringLiteral("held %1 bytes a pixel at its peak, room for %2")
                                                  .arg(peak / pixels, 0, 'f', 2)
                                                  .arg(held / pixels, 0, 'f', 2)));
#endif
    QCOMPARE(DecodeBudget::shared().used(), qint64(0));

    DecodeBudget::shared().setPhysicalMemory(4 * (held - 1));
    const Result<QImage> refused = decode(bytes, nullptr);
    QVERIFY(refused.hasError());
    QCOMPARE(refused.error().code(), ErrorCodes::imgtoolargeerr);
    DecodeBudget::shared().setPhysicalMemory(4 * held);
    QVERIFY(decode(bytes, nullptr).isOk());
    QCOMPARE(DecodeBudget::shared().used(), qint64(0));
}

void TestDecodeBudgetPipeline::cancelledDecodeEndsAsCancelled()
{
    // A load cancelled while Qt's reader is under way stops reading; the picture is reported as
    // cancelled, to be asked for again, never as damaged.
    const QByteArray png = Fixtures::qtEncoded(Fixtures::photo(300, 200), "PNG");
    const DecodeContext context([] { return true; });
    ImageData record = budgetRecord(png, QStringLiteral("PNG"));
    const Result<QImage> decoded = ImageDecoding::decodeImageData(record, {}, context);
    QVERIFY(decoded.hasError());
    QVERIFY(decoded.error().isCancelled());
    QCOMPARE(DecodeBudget::shared().used(), qint64(0));
}

void TestDecodeBudgetPipeline::cancelStopsALargeDecode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("reduced");
    const QByteArray png = Fixtures::bandedPng(4000, 4000, true);
    QTest::newRow("png, decoded whole by Qt's reader") << png << QStringLiteral("PNG") << false;
    QTest::newRow("png, read by rows into a level") << png << QStringLiteral("PNG") << true;
    // Named as another format, the bytes go to the image library, which finds the PNG by content.
    QTest::newRow("png, through the image library") << png << QStringLiteral("TGA") << false;
    // Read at once from a few bytes, then converted whole to four bytes a pixel: the conversion is
    // where the time goes, and it asks between its parts.
    QImage oneBit(5000, 5000, QImage::Format_Mono);
    oneBit.fill(0);
    for (int y = 0; y < oneBit.height(); y += 7)
        oneBit.setPixel(y % oneBit.width(), y, 1);
    QTest::newRow("one-bit png, converted whole") << Fixtures::qtEncoded(oneBit, "PNG") << QStringLiteral("PNG")
                                                  << false;
    // A plain rectangle drawn large: the drawing, not the reading, takes the time.
    const QByteArray drawing = "<svg xmlns='http://www.w3.org/2000/svg' width='5000' height='5000'>"
                               "<rect x='10' y='10' width='4980' height='4980' fill='#3a6'/></svg>";
    QTest::newRow("svg, drawn whole") << drawing << QStringLiteral("SVG") << false;
    // Read in bands of rows, scan line by scan line, and tile by tile.
    const QImage photo = Fixtures::photo(2000, 1500);
    QTest::newRow("exr, in bands of rows") << Fixtures::libraryEncoded({ photo }, "EXR", [](Magick::Image& picture) {
        picture.compressType(Magick::ZipCompression);
    }) << QStringLiteral("EXR") << false;
    QTest::newRow("hdr, by scan lines") << Fixtures::libraryEncoded({ photo }, "HDR") << QStringLiteral("HDR") << false;
    QFile tiled(QStringLiteral(BRIMLOW_TEST_DATA "/images/jp2-in-64-tiles.jp2"));
    QTest::newRow("jpeg 2000, by tiles") << (tiled.open(QIODevice::ReadOnly) ? tiled.readAll() : QByteArray())
                                         << QStringLiteral("JP2") << false;
}

// Closing the program or clearing the scene cancels the decodes under way: each stops between two
// rows. The decode asks its cancel check as it goes (between reads, rows or blocks); cancelled a
// fifth of the way in, it asks only a few times more before it ends as cancelled, where one that
// went on would ask all the rest of the way.
void TestDecodeBudgetPipeline::cancelStopsALargeDecode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, format);
    QFETCH(bool, reduced);
    const auto decode = [&](const DecodeContext& context) {
        ImageData record = budgetRecord(bytes, format);
        if (!reduced)
            return ImageDecoding::decodeImageData(record, {}, context);
        const QImage level = ImageDecoding::decodeReducedPng(record, QSize(300, 300), context);
        return level.isNull() && context.cancelled()
            ? Result<QImage>(Error(Error::Cancelled, Error::Code()))
            : Result<QImage>(level);
    };
    // Each decode on a thread of its own, as loads decode; only a hang comes near the bound.
    std::atomic<int> asked { 0 };
    std::atomic<int> cancelAt { std::numeric_limits<int>::max() };
    const auto run = [&] {
        Result<QImage> result;
        std::unique_ptr<QThread> worker(QThread::create([&] {
            const DecodeContext context([&] { return ++asked >= cancelAt.load(); });
            result = decode(context);
        }));
        worker->start();
        return std::make_pair(worker->wait(120000), result);
    };
    const auto [wholeEnded, whole] = run();
    QVERIFY(wholeEnded);
    QVERIFY2(whole.isOk() && !whole.value().isNull(), qPrintable(whole.isOk() ? QString() : whole.error().toString()));
    const int askedWhole = asked.exchange(0);
    QVERIFY2(askedWhole >= 20, qPrintable(QString::number(askedWhole)));

    cancelAt = askedWhole / 5;
    const auto [cancelledEnded, cancelled] = run();
    QVERIFY(cancelledEnded);
    QVERIFY(cancelled.hasError());
    QVERIFY2(cancelled.error().isCancelled(), qPrintable(cancelled.error().toString()));
    const int askedAfter = asked.load() - cancelAt.load();
    QVERIFY2(askedAfter <= 8, qPrintable(QStringLiteral("asked %1 times after the cancel, %2 times in a whole decode")
                                             .arg(askedAfter)
                                             .arg(askedWhole)));
    QCOMPARE(DecodeBudget::shared().used(), qint64(0));
}

void TestDecodeBudgetPipeline::scaledDecodeWaitsForItsWholeRoom_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("format");
    const QImage photo = Fixtures::photo(budgetPictureSize.width(), budgetPictureSize.height());
    QTest::newRow("png, Qt's reader") << Fixtures::qtEncoded(photo, "PNG") << QStringLiteral("PNG");
    QTest::newRow("jpeg, libjpeg") << Fixtures::qtEncoded(photo, "JPEG", 90) << QStringLiteral("JPG");
}

// A rule that shrinks the picture makes its copy while the decoded picture is held. The decode
// holds that copy's room with its own from its start, so while other decodes fill the budget it
// waits there, and then ends, instead of being refused the copy's room midway.
void TestDecodeBudgetPipeline::scaledDecodeWaitsForItsWholeRoom()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, format);
    const qint64 copyBytes = budgetPictureBytes / 4;
    // Room for the picture beside what another decode holds, but not for its copy as well, even
    // were the picture turned (its copy then the larger).
    const qint64 capacity = budgetPictureBytes + budgetPictureBytes * 7 / 16;
    DecodeBudget::shared().setPhysicalMemory(4 * capacity);
    QCOMPARE(DecodeBudget::shared().capacity(), capacity);
    Error error;
    DecodeBudget::Reservation other = DecodeBudget::shared().reserve(1000, copyBytes / 4000, DecodeContext(), &error);
    QVERIFY2(other.isHeld(), qPrintable(error.toString()));

    Result<QImage> result;
    std::atomic<bool> ended { false };
    std::unique_ptr<QThread> worker(QThread::create([&] {
        ImageData record = budgetRecord(bytes, format);
        result = ImageDecoding::decodeImageData(record, kindOptions(KindRule::HalfWidth, budgetPictureSize), DecodeContext());
        ended = true;
    }));
    worker->start();
    const bool waited = QTest::qWaitFor([&] { return ended || DecodeBudget::shared().waiting() == 1; }, 60000);
    QVERIFY(waited);
    QVERIFY2(!ended, qPrintable(result.isOk() ? QStringLiteral("decoded beside the other decode")
                                               : result.error().toString()));
    other.release();
    QVERIFY(worker->wait(60000));
    QVERIFY2(result.isOk(), qPrintable(result.error().toString()));
    QCOMPARE(result.value().width(), budgetPictureSize.width() / 2);
    QVERIFY(DecodeBudget::shared().highWater() <= capacity);
    QCOMPARE(DecodeBudget::shared().used(), qint64(0));
}

QTEST_MAIN(TestDecodeBudgetPipeline)
#include "tst_decodebudgetpipeline.moc"
