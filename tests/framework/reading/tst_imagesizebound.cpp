#include "helper_CostlyPictures.h"
#include "../core/helper_ThreadProcessorClock.h"

#include "reading/DecodeBudget.h"
#include "core/ErrorCodes.h"
#include "reading/ImageSizeBound.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QProcess>
#include <QRandomGenerator>
#include <QtEndian>
#include <QtTest>

namespace {

QByteArray encoded(const QImage& image, const char* format, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes;
}

QByteArray encodedTiff(const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::green);
    return encoded(image, "TIFF");
}

// A small TIFF whose first directory claims other sides; empty when the file is not laid out as
// expected (little-endian, sides as short or long numbers).
QByteArray tiffClaiming(const QSize& claimed)
{
    QByteArray tiff = encodedTiff(QSize(7, 5));
    if (!tiff.startsWith("II*"))
        return QByteArray();
    char* bytes = tiff.data();
    const quint32 directory = qFromLittleEndian<quint32>(bytes + 4);
    const quint16 entries = qFromLittleEndian<quint16>(bytes + directory);
    int patched = 0;
    for (quint16 i = 0; i < entries; ++i) {
        char* entry = bytes + directory + 2 + 12 * i;
        const quint16 tag = qFromLittleEndian<quint16>(entry);
        const quint16 type = qFromLittleEndian<quint16>(entry + 2);
        if (tag != 256 && tag != 257)
            continue;
        const int side = tag == 256 ? claimed.width() : claimed.height();
        if (type == 3)
            qToLittleEndian<quint16>(quint16(side), entry + 8);
        else
            qToLittleEndian<quint32>(quint32(side), entry + 8);
        ++patched;
    }
    return patched == 2 ? tiff : QByteArray();
}

// Noise, so that a JPEG's entropy-coded data holds many stuffed 0xFF bytes.
QImage noise(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, random.generate() | 0xff000000u);
    return image;
}

// FF D8 32 42: what Qt's readers take for a JPEG, whose header no reader can read.
QByteArray fourByteJpeg()
{
    return QByteArray::fromBase64("/9gyQg==");
}

// 44 bytes: a PNG's header chunk, then a text chunk that claims 2 GiB and ends three bytes in.
QByteArray pngOfEndlessText()
{
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(1, header.data());
    qToBigEndian<quint32>(1, header.data() + 4);
    header[8] = 8;
    header[9] = 2;
    QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + CostlyPictures::pngChunk("IHDR", header);
    png += QByteArray("\x7f\xff\xff\xf0tEXtkey", 11);
    return png;
}

} // namespace

class TestImageSizeBound : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void boundFollowsMemory_data();
    void boundFollowsMemory();
    void sizesAgainstTheBound_data();
    void sizesAgainstTheBound();
    void readSizesEveryFormatFirst_data();
    void readSizesEveryFormatFirst();
    void jpegScansAreCounted_data();
    void jpegScansAreCounted();
    void pngTextIsLeftOut_data();
    void pngTextIsLeftOut();
    void pngTextIsNeverUnpacked();
    void containedPngTextIsNeverUnpacked_data();
    void containedPngTextIsNeverUnpacked();
    void iconEntriesIntoTheSameChunks_data();
    void iconEntriesIntoTheSameChunks();
    void jpegsAreReadWithinTheirBounds_data();
    void jpegsAreReadWithinTheirBounds();
    void jpegReadEndsOnACancel();
    void jpegOfEndlessCommentsIsReadAtOnce();
    void unreadableHeadersAreRefused_data();
    void unreadableHeadersAreRefused();
    void fourByteJpegOnAPerturbedHeap();
};

void TestImageSizeBound::boundFollowsMemory_data()
{
    QTest::addColumn<qint64>("memory");
    QTest::addColumn<qint64>("pixels");
    const qint64 gib = qint64(1) << 30;
    QTest::newRow("large machine keeps the ceiling") << 64 * gib << (qint64(1) << 31);
    QTest::newRow("ceiling reached exactly") << 16 * gib << (qint64(1) << 31);
    // Four bytes a pixel in half the memory.
    QTest::newRow("small machine") << 8 * gib << gib;
    QTest::newRow("memory unknown") << qint64(-1) << (qint64(1) << 31);
}

void TestImageSizeBound::boundFollowsMemory()
{
    QFETCH(qint64, memory);
    QFETCH(qint64, pixels);
    QCOMPARE(ImageSizeBound::maxPixelsForMemory(memory), pixels);
    QVERIFY(ImageSizeBound::maxPixels() > 0);
    QVERIFY(ImageSizeBound::maxPixels() <= ImageSizeBound::pixelCeiling);
}

void TestImageSizeBound::sizesAgainstTheBound_data()
{
    QTest::addColumn<qint64>("width");
    QTest::addColumn<qint64>("height");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<bool>("refused");
    const qint64 ceiling = ImageSizeBound::pixelCeiling;
    QTest::newRow("at the ceiling") << qint64(1) << ceiling << ceiling << false;
    QTest::newRow("one row past the ceiling") << qint64(2) << ceiling / 2 + 1 << ceiling << true;
    QTest::newRow("square under the ceiling") << qint64(46340) << qint64(46340) << ceiling << false;
    QTest::newRow("square past the ceiling") << qint64(46341) << qint64(46341) << ceiling << true;
    // A product that overflows 64 bits must not wrap into a small number.
    QTest::newRow("sides whose product overflows") << (qint64(1) << 40) << (qint64(1) << 40) << ceiling << true;
    QTest::newRow("lower limit") << qint64(1001) << qint64(1000) << qint64(1000000) << true;
    QTest::newRow("no size yet") << qint64(0) << qint64(0) << ceiling << false;
}

void TestImageSizeBound::sizesAgainstTheBound()
{
    QFETCH(qint64, width);
    QFETCH(qint64, height);
    QFETCH(qint64, limit);
    QFETCH(bool, refused);
    const Error error = ImageSizeBound::checkSize(width, height, limit);
    QCOMPARE(error.isSet(), refused);
    if (refused) {
        QCOMPARE(error.codeName(), QStringLiteral("imgtoolargeerr"));
        QCOMPARE(error.args(), (QList<QVariant> { width, height }));
        QVERIFY(error.toUntranslatedString().contains(QString::number(width)));
    }
}

void TestImageSizeBound::readSizesEveryFormatFirst_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("error");
    // The header probe leaves TIFF to the image library; a decode with Qt's reader asks it for the
    // size all the same before it allocates.
    QTest::newRow("tiff") << encodedTiff(QSize(7, 5)) << QSize(7, 5) << QString();
    QTest::newRow("tiff declaring 30000 squared") << tiffClaiming(QSize(30000, 30000)) << QSize(0, 0)
                                                  << QStringLiteral("imgtoolargeerr");
    QTest::newRow("tiff declaring 60000 squared") << tiffClaiming(QSize(60000, 60000)) << QSize(0, 0)
                                                  << QStringLiteral("imgtoolargeerr");
}

void TestImageSizeBound::readSizesEveryFormatFirst()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, size);
    QFETCH(QString, error);
    QVERIFY(!bytes.isEmpty());
    // Qt's own allocation limit stays on here: a decode that went ahead regardless would end in
    // its refusal, not in the budget's.
    DecodeBudget::shared().setPhysicalMemory(qint64(8) << 30);
    const auto restore = qScopeGuard([] { DecodeBudget::shared().setPhysicalMemory(-1); });
    Error refused;
    const QImage image = ImageSizeBound::read(bytes, DecodeContext(), &refused, QSize(2048, 2048));
    QCOMPARE(image.size(), size);
    QCOMPARE(refused.isSet() ? refused.codeName() : QString(), error);
    if (error.isEmpty())
        QVERIFY(DecodeBudget::shared().highWater() >= qint64(size.width()) * size.height() * 4);
    else
        QCOMPARE(DecodeBudget::shared().highWater(), qint64(0));
}

void TestImageSizeBound::jpegScansAreCounted_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("refused");
    QTest::newRow("baseline photo") << encoded(noise(64, 48), "jpeg") << QSize(64, 48) << false;
    QTest::newRow("progressive photo") << encoded(noise(64, 48), "jpeg", true) << QSize(64, 48) << false;
    QTest::newRow("scans at the limit") << CostlyPictures::progressiveJpeg(64, 48, 1000) << QSize(64, 48) << false;
    QTest::newRow("scans at the limit, with restart markers") << CostlyPictures::progressiveJpeg(64, 48, 1000, 1) << QSize(64, 48)
                                                              << false;
    QTest::newRow("one scan past the limit") << CostlyPictures::progressiveJpeg(64, 48, 1001) << QSize(0, 0) << true;
    QTest::newRow("one scan past the limit, with restart markers") << CostlyPictures::progressiveJpeg(64, 48, 1001, 1) << QSize(0, 0)
                                                                   << true;
    // 1.6 MB that a decoder walks 50,000 times over 250,000 blocks.
    QTest::newRow("4000 squared in 50000 scans") << CostlyPictures::progressiveJpeg(4000, 4000, 50000) << QSize(0, 0) << true;
    QTest::newRow("no jpeg") << encoded(noise(8, 8), "png") << QSize(8, 8) << false;
}

void TestImageSizeBound::jpegScansAreCounted()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, size);
    QFETCH(bool, refused);
    QVERIFY(!bytes.isEmpty());
    const Error counted = ImageSizeBound::checkJpegScans(bytes);
    QCOMPARE(counted.isSet(), refused);
    // Every decode of Qt's readers is refused the same way, before it starts.
    Error error;
    const QImage image = ImageSizeBound::read(bytes, DecodeContext(), &error, QSize(2048, 2048));
    QCOMPARE(image.size(), size);
    QCOMPARE(error.isSet(), refused);
    QCOMPARE(ImageSizeBound::checkData(bytes).isSet(), refused);
    if (refused) {
        QCOMPARE(error.codeName(), QStringLiteral("imgdataerr"));
        QVERIFY2(error.toUntranslatedString().contains(QLatin1String("1000 scans")), qPrintable(error.toUntranslatedString()));
    }
}

void TestImageSizeBound::pngTextIsLeftOut_data()
{
    QTest::addColumn<QByteArray>("png");
    QTest::addColumn<bool>("hasText");
    const QImage image = noise(31, 17);
    QTest::newRow("without text") << encoded(image, "png") << false;
    QTest::newRow("compressed and plain text") << CostlyPictures::pngWithText(image, 2, 3) << true;
    QTest::newRow("text after the pixels") << CostlyPictures::pngWithText(image, 0, 0, 1, 1) << true;
}

void TestImageSizeBound::pngTextIsLeftOut()
{
    QFETCH(QByteArray, png);
    QFETCH(bool, hasText);
    const QByteArray kept = ImageSizeBound::withoutPngText(png);
    QCOMPARE(ImageSizeBound::pngHeaderSize(png), QSize(31, 17));
    QCOMPARE(ImageSizeBound::pngHeaderSize(kept), QSize(31, 17));
    QCOMPARE(kept == png, !hasText);
    for (const char* type : { "tEXt", "zTXt", "iTXt" })
        QVERIFY(!kept.contains(type));
    // The same picture, every other chunk intact.
    QCOMPARE(QImage::fromData(kept, "png").convertToFormat(QImage::Format_RGB32), noise(31, 17));
    QVERIFY(ImageSizeBound::read(png, DecodeContext()).textKeys().isEmpty());
}

// 40 text chunks that unpack to 280 MiB: neither the size check nor the decode unpacks them.
void TestImageSizeBound::pngTextIsNeverUnpacked()
{
    const QImage image = noise(64, 48);
    const QByteArray png = CostlyPictures::pngWithText(image, 40, 0);
    QVERIFY(png.size() < (1 << 20));
    const CostlyPictures::PeakMemory peak;
    DecodeBudget::Reservation reservation;
    QVERIFY(!ImageSizeBound::checkData(png, reservation, DecodeContext()).isSet());
    QCOMPARE(reservation.bytes(), qint64(64 * 48 * 4));
    reservation.release();
    Error error;
    const QImage decoded = ImageSizeBound::read(png, DecodeContext(), &error);
    QVERIFY(!error.isSet());
    QCOMPARE(decoded.convertToFormat(QImage::Format_RGB32), image);
    QVERIFY(decoded.textKeys().isEmpty());
    QVERIFY2(peak.grownMegabytes() < 64, qPrintable(QStringLiteral("%1 MiB").arg(peak.grownMegabytes())));
}

void TestImageSizeBound::containedPngTextIsNeverUnpacked_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("size");
    // 40 text chunks that unpack to 280 MiB, in a PNG inside a container Qt's readers take apart.
    const QImage image = noise(64, 48);
    const QByteArray text = CostlyPictures::pngWithText(image, 20, 1, 20, 1);
    QTest::newRow("icon") << CostlyPictures::iconHolding({ text }) << QSize(64, 48);
    QTest::newRow("cursor") << CostlyPictures::iconHolding({ text }, true) << QSize(64, 48);
    // Qt's readers of these tell no size before they decode: such a picture is shown as missing.
    QTest::newRow("apple icon") << CostlyPictures::icnsHolding({ text }) << QSize();
    QTest::newRow("animation") << CostlyPictures::mngHolding(text) << QSize();
}

// A picture in a note or an HTML window: Qt's readers get the container with its PNGs' text
// hidden, and read the picture as before.
void TestImageSizeBound::containedPngTextIsNeverUnpacked()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, size);
    const QByteArray hidden = ImageSizeBound::withoutPngText(bytes);
    QCOMPARE(hidden.size(), bytes.size());
    QVERIFY(hidden != bytes);
    for (const char* type : { "tEXt", "zTXt", "iTXt" })
        QVERIFY(!hidden.contains(type));
    QCOMPARE(ImageSizeBound::withoutPngText(hidden), hidden);
    const CostlyPictures::PeakMemory peak;
    Error error;
    const QImage image = ImageSizeBound::read(bytes, DecodeContext(), &error, QSize(2048, 2048));
    QVERIFY2(peak.grownMegabytes() < 64, qPrintable(QStringLiteral("%1 MiB").arg(peak.grownMegabytes())));
    QCOMPARE(error.isSet(), !size.isValid());
    if (size.isValid())
        QCOMPARE(image.convertToFormat(QImage::Format_RGB32), noise(64, 48));
}

void TestImageSizeBound::iconEntriesIntoTheSameChunks_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("pictureAt");
    const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    const QByteArray png = encoded(noise(8, 8), "png");
    const QByteArray title = CostlyPictures::pngChunk("tEXt", QByteArray("Title\0a title", 13));
    constexpr int entries = 65535;
    const qint64 directory = 6 + 16 * qint64(entries);
    const auto icon = [&](const QByteArray& images, const std::function<qint64(int)>& offsetOf) -> QByteArray {
        QByteArray bytes(directory, '\0');
        qToLittleEndian<quint16>(1, bytes.data() + 2);
        qToLittleEndian<quint16>(entries, bytes.data() + 4);
        for (int i = 0; i < entries; ++i) {
            char* entry = bytes.data() + 6 + 16 * i;
            const qint64 offset = offsetOf(i);
            qToLittleEndian<quint32>(quint32(directory + images.size() - offset), entry + 8);
            qToLittleEndian<quint32>(quint32(offset), entry + 12);
        }
        return bytes + images;
    };
    // Every entry at one picture of 100,000 chunks.
    QByteArray chunks;
    for (int i = 0; i < 100000; ++i)
        chunks += CostlyPictures::pngChunk("zzZz", QByteArray());
    QTest::newRow("one picture") << icon(png.left(33) + title + chunks + png.mid(33), [&](int) { return directory; })
                                 << directory;
    // Each entry at a signature that ends a chunk of the one before (its data and its checksum,
    // which no walk looks at), so that each walk starts a chunk further on. Its pictures are not
    // decoded: every chunk's checksum is wrong.
    QByteArray carriers;
    for (int i = 1; i < entries; ++i)
        carriers += QByteArray("\0\0\0\4zzZz", 8) + signature;
    const qint64 carriersAt = directory + 33 + title.size();
    QTest::newRow("a picture at each chunk")
        << icon(png.left(33) + title + carriers + png.mid(33),
                [&](int i) { return i == 0 ? directory : carriersAt + (i - 1) * 16 + 8; })
        << qint64(-1);
}

// A directory of 65535 entries that all point into one picture's chunks: its text is hidden
// walking each chunk once. Each entry walked them all anew, some twenty seconds for two
// megabytes; idle, the walk takes a few tens of milliseconds.
void TestImageSizeBound::iconEntriesIntoTheSameChunks()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, pictureAt);
    const ThreadProcessorClock used;
    const QByteArray hidden = ImageSizeBound::withoutPngText(bytes);
    QVERIFY2(used.elapsedMs() < 2000, qPrintable(QStringLiteral("%1 ms of processor time").arg(used.elapsedMs())));
    QCOMPARE(hidden.size(), bytes.size());
    QVERIFY(bytes.contains("tEXt"));
    QVERIFY(!hidden.contains("tEXt"));
    if (pictureAt >= 0)
        QCOMPARE(QImage::fromData(hidden.mid(pictureAt), "png").convertToFormat(QImage::Format_RGB32), noise(8, 8));
}

void TestImageSizeBound::jpegsAreReadWithinTheirBounds_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("size");
    // The room the decode held: a large picture's at libjpeg's reduced size, not its own.
    QTest::addColumn<QSize>("reserved");
    QTest::addColumn<QRgb>("corner");
    QImage picture(4000, 3000, QImage::Format_RGB32);
    picture.fill(qRgb(30, 140, 220));
    QTest::newRow("4000 x 3000") << encoded(picture, "jpeg") << QSize(2048, 1536) << QSize(2500, 1875)
                                 << qRgb(30, 140, 220);
    QTest::newRow("4000 x 3000, progressive") << encoded(picture, "jpeg", true) << QSize(2048, 1536) << QSize(4000, 3000)
                                              << qRgb(30, 140, 220);
    QImage red(300, 200, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QByteArray small = encoded(red, "jpeg");
    QTest::newRow("truncated") << small.left(small.size() / 2) << QSize(300, 200) << QSize(300, 200) << qRgb(255, 0, 0);
}

// Pictures in notes and HTML windows: libjpeg decodes them small where they are large, with room
// held for what it keeps, and shows a truncated file as far as it holds.
void TestImageSizeBound::jpegsAreReadWithinTheirBounds()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, size);
    QFETCH(QSize, reserved);
    QFETCH(QRgb, corner);
    DecodeBudget::shared().setPhysicalMemory(qint64(8) << 30);
    const auto restore = qScopeGuard([] { DecodeBudget::shared().setPhysicalMemory(-1); });
    Error error;
    const QImage image = ImageSizeBound::read(bytes, DecodeContext(), &error, QSize(2048, 2048));
    QVERIFY2(!error.isSet(), qPrintable(error.toUntranslatedString()));
    QCOMPARE(image.size(), size);
    QCOMPARE(DecodeBudget::shared().highWater(), qint64(reserved.width()) * reserved.height() * 4);
    const QRgb pixel = image.pixel(0, 0);
    QVERIFY2(qAbs(qRed(pixel) - qRed(corner)) + qAbs(qGreen(pixel) - qGreen(corner)) + qAbs(qBlue(pixel) - qBlue(corner)) < 90,
             qPrintable(QString::number(pixel, 16)));
}

// 1000 scans over a million blocks: the read ends at the next row of blocks once its owner goes.
void TestImageSizeBound::jpegReadEndsOnACancel()
{
    const QByteArray bytes = CostlyPictures::progressiveJpeg(1024, 1024, 1000);
    int checks = 0;
    const DecodeContext context([&checks] { return ++checks > 100; });
    Error error;
    QVERIFY(ImageSizeBound::read(bytes, context, &error, QSize(2048, 2048)).isNull());
    QVERIFY(error.isCancelled());
    QCOMPARE(checks, 101);
}

// A megabyte of 200,000 empty comments, each after a stray byte that libjpeg warns about: sizing
// and reading it cost what walking its markers does. Qt's reader kept each comment, joined to the
// ones before, and took 11 seconds for half as many (a hang the cancel cannot end); idle, sizing
// and reading take some twenty milliseconds, and the bound leaves room for a busy machine.
void TestImageSizeBound::jpegOfEndlessCommentsIsReadAtOnce()
{
    const QByteArray bytes = CostlyPictures::jpegWithStrayBytes(encoded(noise(64, 48), "jpeg"), 200000);
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(ImageSizeBound::checkData(bytes).isSet(), false);
    Error error;
    QCOMPARE(ImageSizeBound::read(bytes, DecodeContext(), &error, QSize(2048, 2048)).size(), QSize(64, 48));
    QVERIFY(!error.isSet());
    QVERIFY2(clock.elapsed() < 2000, qPrintable(QStringLiteral("%1 ms").arg(clock.elapsed())));
}

void TestImageSizeBound::unreadableHeadersAreRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("JPEG of four bytes") << fourByteJpeg();
    QTest::newRow("JPEG start alone") << QByteArray("\xFF\xD8", 2);
    QTest::newRow("JPEG start, then a marker of nothing") << QByteArray("\xFF\xD8\xFF\xC0\0\x02", 6);
    QTest::newRow("PNG of 44 bytes whose text claims 2 GiB") << pngOfEndlessText();
}

// Refused at once, on every way into the decoders, with nothing allocated for a claim: a reader
// that failed its header is never asked what its pixels would be.
void TestImageSizeBound::unreadableHeadersAreRefused()
{
    QFETCH(QByteArray, bytes);
    const CostlyPictures::PeakMemory peak;
    QElapsedTimer clock;
    clock.start();
    for (const QSize& fit : { QSize(), QSize(16, 16) }) {
        Error error;
        QVERIFY(ImageSizeBound::read(bytes, DecodeContext(), &error, fit).isNull());
        QVERIFY(error.isSet());
        QVERIFY(!error.isCancelled());
    }
    ImageSizeBound::checkData(bytes);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QSize size;
    ImageSizeBound::prepareReader(reader, bytes, &size);
    QVERIFY(!size.isValid());
    // Asked only of bytes whose chunks passed, as every caller asks it.
    if (!ImageSizeBound::checkPngChunks(bytes).isSet())
        QCOMPARE(ImageSizeBound::readerPixelBytes(reader, true), DecodeBudget::bytesPerPixel);
    QVERIFY2(peak.grownMegabytes() < 64, qPrintable(QStringLiteral("%1 MiB").arg(peak.grownMegabytes())));
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QStringLiteral("%1 ms").arg(clock.elapsed())));
}

// What the heap held decides whether a reader's unset answer crashes: a child of this test reads
// the four bytes twenty times over a heap whose every allocation is filled with a pattern.
void TestImageSizeBound::fourByteJpegOnAPerturbedHeap()
{
    if (qEnvironmentVariableIsSet("MALLOC_PERTURB_")) {
        for (int i = 0; i < 20; ++i) {
            ImageSizeBound::read(fourByteJpeg(), DecodeContext());
            ImageSizeBound::checkData(fourByteJpeg());
            QBuffer buffer;
            buffer.setData(fourByteJpeg());
            buffer.open(QIODevice::ReadOnly);
            QImageReader reader(&buffer);
            reader.size();
            ImageSizeBound::readerPixelBytes(reader, false);
        }
        return;
    }
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("MALLOC_PERTURB_"), QStringLiteral("65"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(), { QStringLiteral("fourByteJpegOnAPerturbedHeap") });
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestImageSizeBound)
#include "tst_imagesizebound.moc"
