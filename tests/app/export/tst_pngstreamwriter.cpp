#include "export/PngStreamWriter.h"

#include <QBuffer>
#include <QImage>
#include <QRandomGenerator>
#include <QTest>

#include <zlib.h>

#include <dlfcn.h>

#include <atomic>
#include <future>
#include <new>
#include <thread>

namespace {

// Noise over a gradient, with the alpha the row asks for: compresses like a rendered board and
// uses every filter.
QImage pngWriterPicture(QSize size, QImage::Format format, bool translucent, quint32 seed)
{
    QRandomGenerator random(seed);
    QImage image(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const int noise = int(random.bounded(24));
            const int alpha = translucent ? (x + y) % 256 : 255;
            line[x] = qRgba((x * 3 + noise) % 256, (y * 5 + noise) % 256, (x ^ y) % 256, alpha);
        }
    }
    return image.convertToFormat(format);
}

// Fails every write after the first bytes, as a full disk does.
class FullDevice : public QIODevice
{
public:
    explicit FullDevice(qint64 room)
        : room(room)
    {
        open(QIODevice::WriteOnly);
    }
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 size) override
    {
        if (size > room)
            return -1;
        room -= size;
        return size;
    }
    qint64 room;
};

// A fault put in the way of the band compressors: the starts of compression left before one fails,
// -1 for none; the fault is the library's failure, or no memory as an exception.
std::atomic<int> deflateStartsBeforeFault { -1 };
std::atomic<bool> deflateFaultThrows { false };

} // namespace

// The writer's zlib calls come here before the library: the executable's own symbols come first.
extern "C" int deflateInit2_(z_streamp stream, int level, int method, int windowBits, int memLevel, int strategy,
                             const char* version, int streamSize)
{
    if (deflateStartsBeforeFault.load() >= 0 && deflateStartsBeforeFault.fetch_sub(1) == 0) {
        if (deflateFaultThrows.load())
            throw std::bad_alloc();
        return Z_MEM_ERROR;
    }
    using Start = int (*)(z_streamp, int, int, int, int, int, const char*, int);
    static const auto library = reinterpret_cast<Start>(dlsym(RTLD_NEXT, "deflateInit2_"));
    return library(stream, level, method, windowBits, memLevel, strategy, version, streamSize);
}

class TestPngStreamWriter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void samePixelsAsThePicture_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("translucent");
        QTest::addColumn<int>("threads");

        QTest::newRow("opaque, one thread") << QSize(300, 200) << int(QImage::Format_RGB32) << false << 1;
        QTest::newRow("opaque, many bands on many threads")
            << QSize(1500, 900) << int(QImage::Format_RGB32) << false << 6;
        QTest::newRow("translucent, premultiplied as renders are")
            << QSize(1024, 700) << int(QImage::Format_ARGB32_Premultiplied) << true << 4;
        QTest::newRow("translucent, straight alpha") << QSize(257, 3) << int(QImage::Format_ARGB32) << true << 3;
        QTest::newRow("opaque pixels of a format with alpha")
            << QSize(640, 480) << int(QImage::Format_ARGB32_Premultiplied) << false << 4;
        QTest::newRow("another format, row by row") << QSize(333, 222) << int(QImage::Format_RGB888) << false << 2;
        QTest::newRow("one pixel") << QSize(1, 1) << int(QImage::Format_ARGB32_Premultiplied) << true << 8;
        QTest::newRow("one very wide row") << QSize(300000, 1) << int(QImage::Format_RGB32) << false << 4;
        QTest::newRow("one very tall column") << QSize(1, 100000) << int(QImage::Format_RGB32) << false << 4;
    }

    void samePixelsAsThePicture()
    {
        QFETCH(QSize, size);
        QFETCH(int, format);
        QFETCH(bool, translucent);
        QFETCH(int, threads);

        const quint32 seed = QRandomGenerator::global()->generate();
        qInfo("seed %u", seed);
        const QImage picture = pngWriterPicture(size, QImage::Format(format), translucent, seed);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        qint64 lastDone = 0;
        qint64 bands = 0;
        const Error error = PngStreamWriter(threads).write(picture, buffer, [&](qint64 done, qint64 total) {
            // The bands come in their order, each once.
            if (done != lastDone + 1)
                return false;
            lastDone = done;
            bands = total;
            return true;
        });
        QVERIFY2(!error.isSet(), qPrintable(error.toUntranslatedString()));
        QCOMPARE(lastDone, bands);

        QImage decoded;
        QVERIFY(decoded.loadFromData(buffer.data(), "PNG"));
        QCOMPARE(decoded.size(), size);
        QCOMPARE(decoded.hasAlphaChannel(), translucent);
        // What a premultiplied picture keeps of a colour is what the file holds of it.
        QCOMPARE(decoded.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 picture.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }

    // Stopped after a few bands, the write ends there on every thread and reports the cancel.
    void stopsWhenAsked()
    {
        const QImage picture = pngWriterPicture(QSize(2000, 1500), QImage::Format_RGB32, false, 7);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        std::atomic<int> calls { 0 };
        const Error error = PngStreamWriter(8).write(picture, buffer, [&](qint64 done, qint64) {
            ++calls;
            return done < 3;
        });
        QVERIFY(error.isCancelled());
        QCOMPARE(calls.load(), 3);
    }

    void failedBandIsAnError_data()
    {
        QTest::addColumn<int>("threads");
        QTest::addColumn<int>("startsBefore");
        QTest::addColumn<bool>("throws");
        QTest::newRow("the first band cannot start, one thread") << 1 << 0 << false;
        QTest::newRow("a later band cannot start, on a helper") << 6 << 5 << false;
        QTest::newRow("no memory on a helper") << 6 << 3 << true;
        QTest::newRow("no memory on the writing thread") << 1 << 2 << true;
    }

    // Any band that fails ends the write with an error: the writer neither waits for it for good
    // nor lets the failure end the program, on whichever thread it comes.
    void failedBandIsAnError()
    {
        QFETCH(int, threads);
        QFETCH(int, startsBefore);
        QFETCH(bool, throws);
        const QImage picture = pngWriterPicture(QSize(1500, 1200), QImage::Format_RGB32, false, 13);
        deflateFaultThrows.store(throws);
        deflateStartsBeforeFault.store(startsBefore);
        auto written = std::make_shared<std::promise<Error>>();
        std::future<Error> result = written->get_future();
        std::thread writer([written, threads, picture] {
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            written->set_value(PngStreamWriter(threads).write(picture, buffer, {}));
        });
        // Idle, the write takes a tenth of a second; a writer that waits for good is the fault.
        const bool ended = result.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
        deflateStartsBeforeFault.store(-1);
        if (!ended) {
            writer.detach();
            QFAIL("the write still waits for the failed band");
        }
        writer.join();
        const Error error = result.get();
        QVERIFY(error.isSet());
        QVERIFY(!error.isCancelled());

        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(!PngStreamWriter(threads).write(picture, buffer, {}).isSet());
        QCOMPARE(QImage::fromData(buffer.data(), "PNG").size(), picture.size());
    }

    void failedWriteIsAnError()
    {
        const QImage picture = pngWriterPicture(QSize(1200, 900), QImage::Format_RGB32, false, 11);
        FullDevice device(100000);
        const Error error = PngStreamWriter(4).write(picture, device, {});
        QVERIFY(error.isSet());
        QVERIFY(!error.isCancelled());
    }
};

QTEST_MAIN(TestPngStreamWriter)
#include "tst_pngstreamwriter.moc"
