#include "core/DecodeBudget.h"
#include "core/ErrorCodes.h"
#include "helper_ImageFixtures.h"
#include "helper_PngWriter.h"
#include "images/ImageData.h"
#include "images/ImageUtils.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QThread>
#include <QThreadPool>
#include <QtTest>

#include <atomic>
#include <limits>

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

} // namespace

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
    void reducedDecodeHoldsWhatLibjpegKeeps_data();
    void reducedDecodeHoldsWhatLibjpegKeeps();
    void libraryAfterQtHoldsThePictureOnce_data();
    void libraryAfterQtHoldsThePictureOnce();

private:
    void addDecoderRows();
    std::unique_ptr<ImageLibraryFixture> m_library;
};

void TestDecodeBudgetPipeline::initTestCase()
{
    QImageReader::setAllocationLimit(0);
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
    const Result<QImage> decoded = ImageUtils::decodeImageData(shown, {});
    QVERIFY2(decoded.isOk(), qPrintable(decoded.isOk() ? QString() : decoded.error().toString()));
    QCOMPARE(decoded.value().size(), budgetPictureSize);

    // A quarter of this machine is less than the picture.
    DecodeBudget::shared().setPhysicalMemory(budgetPictureBytes * 4 - 4);
    ImageData refused = budgetRecord(bytes, format);
    const Result<QImage> tooLarge = ImageUtils::decodeImageData(refused, {});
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
    // Room for two and a half pictures, six decoding at once.
    DecodeBudget::shared().setPhysicalMemory(budgetPictureBytes * 10);
    const qint64 capacity = DecodeBudget::shared().capacity();
    QThreadPool pool;
    pool.setMaxThreadCount(6);
    std::atomic<int> shown { 0 };
    for (int i = 0; i < 6; ++i) {
        pool.start([&] {
            ImageData record = budgetRecord(bytes, format);
            const Result<QImage> decoded = ImageUtils::decodeImageData(record, {});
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
    QVERIFY(!ImageUtils::decodeReducedJpeg(large, level).isNull());

    // A quarter of this machine is less than the full picture, far more than its eighth.
    DecodeBudget::shared().setPhysicalMemory(budgetPictureBytes * 4 - 4);
    ImageData small = budgetRecord(bytes, QStringLiteral("JPEG"));
    QCOMPARE(!ImageUtils::decodeReducedJpeg(small, level).isNull(), fitsTheSmallMachine);
    QCOMPARE(DecodeBudget::shared().used(), qint64(0));
}

void TestDecodeBudgetPipeline::libraryAfterQtHoldsThePictureOnce_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("format");
    const QImage picture = Fixtures::photo(budgetPictureSize.width(), budgetPictureSize.height());
    // Qt's header reader sizes these, and another decoder decodes them (the image library; the
    // program's own for the GIF).
    QTest::newRow("bmp") << Fixtures::qtEncoded(picture, "BMP") << QStringLiteral("BMP");
    QTest::newRow("gif") << Fixtures::libraryEncoded({ picture }, "GIF") << QStringLiteral("GIF");
    // Named wrongly: the library's first read fails and it reads again by content.
    QTest::newRow("png named tga") << Fixtures::qtEncoded(picture, "PNG") << QStringLiteral("TGA");
}

// The image library decoding a picture whose header Qt already read goes on with the room
// reserved for it: a picture never holds its pixels twice over in the budget.
void TestDecodeBudgetPipeline::libraryAfterQtHoldsThePictureOnce()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, format);
    QVERIFY(!bytes.isEmpty());
    // Room for one and a half pictures, decoded on a worker as loads are.
    DecodeBudget::shared().setPhysicalMemory(budgetPictureBytes * 6);
    Result<QImage> decoded;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        ImageData record = budgetRecord(bytes, format);
        decoded = ImageUtils::decodeImageData(record, {});
    }));
    worker->start();
    QVERIFY(worker->wait(60000));
    QVERIFY2(decoded.isOk(), qPrintable(decoded.isOk() ? QString() : decoded.error().toString()));
    QCOMPARE(decoded.value().size(), budgetPictureSize);
    QCOMPARE(DecodeBudget::shared().highWater(), budgetPictureBytes);
    QCOMPARE(DecodeBudget::shared().used(), qint64(0));
}

void TestDecodeBudgetPipeline::cancelledDecodeEndsAsCancelled()
{
    // A load cancelled while Qt's reader is under way stops reading; the picture is reported as
    // cancelled, to be asked for again, never as damaged.
    const QByteArray png = Fixtures::qtEncoded(Fixtures::photo(300, 200), "PNG");
    const DecodeBudget::CancelScope scope([] { return true; });
    ImageData record = budgetRecord(png, QStringLiteral("PNG"));
    const Result<QImage> decoded = ImageUtils::decodeImageData(record, {});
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
    const auto decode = [&] {
        ImageData record = budgetRecord(bytes, format);
        if (!reduced)
            return ImageUtils::decodeImageData(record, {});
        const QImage level = ImageUtils::decodeReducedPng(record, QSize(300, 300));
        return level.isNull() && DecodeBudget::cancelledOnThisThread()
            ? Result<QImage>(Error(Error::Cancelled, Error::Code()))
            : Result<QImage>(level);
    };
    // Each decode on a thread of its own, as loads decode; only a hang comes near the bound.
    std::atomic<int> asked { 0 };
    std::atomic<int> cancelAt { std::numeric_limits<int>::max() };
    const auto run = [&] {
        Result<QImage> result;
        std::unique_ptr<QThread> worker(QThread::create([&] {
            const DecodeBudget::CancelScope scope([&] { return ++asked >= cancelAt.load(); });
            result = decode();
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

QTEST_MAIN(TestDecodeBudgetPipeline)
#include "tst_decodebudgetpipeline.moc"
