/*
 * Checks the bound on image size from three sides: how many pixels a given amount of memory
 * allows, which sides are refused against a limit, and whether a real read obeys it before
 * decoding. The read uses small TIFFs whose headers claim huge sides, so a refusal can rest only
 * on what the header says. It goes through the process-wide DecodeBudget, whose memory figure is
 * set for each row and put back afterwards.
 */
#include "core/DecodeBudget.h"
#include "core/ErrorCodes.h"
#include "core/ImageSizeBound.h"

#include <QBuffer>
#include <QImage>
#include <QtEndian>
#include <QtTest>

namespace {

// When no TIFF writer is available, save() fails and the array stays empty; the reading test
// checks for that before it uses the bytes.
QByteArray encodedTiff(const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::green);
    QByteArray tiff;
    QBuffer buffer(&tiff);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "TIFF");
    return tiff;
}

// A small TIFF whose first directory claims other sides; empty when the file is not laid out as
// expected (little-endian, sides as short or long numbers).
QByteArray tiffClaiming(const QSize& claimed)
{
    QByteArray tiff = encodedTiff(QSize(7, 5));
    if (!tiff.startsWith("II*"))
        return QByteArray();
    // Bytes 4 to 7 of a TIFF header hold the offset of the first directory, which opens with a
    // 16-bit count of its entries.
    char* bytes = tiff.data();
    const quint32 directory = qFromLittleEndian<quint32>(bytes + 4);
    const quint16 entries = qFromLittleEndian<quint16>(bytes + directory);
    int patched = 0;
    for (quint16 i = 0; i < entries; ++i) {
        // Entries are 12 bytes each and follow the 2-byte count: tag at 0, type at 2, value count
        // at 4, value at 8.
        char* entry = bytes + directory + 2 + 12 * i;
        const quint16 tag = qFromLittleEndian<quint16>(entry);
        const quint16 type = qFromLittleEndian<quint16>(entry + 2);
        // Tags 256 and 257 are the image's width and height; the rest stays as encoded, pixel data
        // for 7 x 5 included.
        if (tag != 256 && tag != 257)
            continue;
        const int side = tag == 256 ? claimed.width() : claimed.height();
        // Type 3 is a 16-bit number, which sits in the first two bytes of the value field. The
        // sides claimed here, up to 60000, fit below 65536; a larger one would be cut off.
        if (type == 3)
            qToLittleEndian<quint16>(quint16(side), entry + 8);
        else
            qToLittleEndian<quint32>(quint32(side), entry + 8);
        ++patched;
    }
    // Both sides must have been found, or the file would claim a mix of real and invented sides.
    return patched == 2 ? tiff : QByteArray();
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
};

void TestImageSizeBound::boundFollowsMemory_data()
{
    QTest::addColumn<qint64>("memory");
    QTest::addColumn<qint64>("pixels");
    // The rows follow memory / 2 / 4, capped at 2^31 pixels: 64 GiB would allow 2^33 and is
    // capped, 16 GiB gives exactly 2^31, and 8 GiB gives 2^30. A memory of -1 means unknown and
    // yields the cap.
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
    // maxPixels() depends on the machine running the test, so only its range can be checked.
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
    // 46340 squared is 2147395600, just under the ceiling of 2147483648; 46341 squared is
    // 2147488281, just over it.
    QTest::newRow("square under the ceiling") << qint64(46340) << qint64(46340) << ceiling << false;
    QTest::newRow("square past the ceiling") << qint64(46341) << qint64(46341) << ceiling << true;
    // A product that overflows 64 bits must not wrap into a small number.
    QTest::newRow("sides whose product overflows") << (qint64(1) << 40) << (qint64(1) << 40) << ceiling << true;
    QTest::newRow("lower limit") << qint64(1001) << qint64(1000) << qint64(1000000) << true;
    // Sides of zero pass: an image whose size is not known yet is not an error.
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
    // 60000 squared is 3.6e9 pixels, past even the fixed ceiling. The 9e8 pixels of the row before
    // lie below both that and the 2^30 that maxPixelsForMemory() gives for 8 GiB.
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
    // A failing check returns from the slot at once, so the guard, not a last statement, puts the
    // unknown memory back for whatever runs next.
    const auto restore = qScopeGuard([] { DecodeBudget::shared().setPhysicalMemory(-1); });
    Error refused;
    const QImage image = ImageSizeBound::read(bytes, &refused, QSize(2048, 2048));
    QCOMPARE(image.size(), size);
    QCOMPARE(refused.isSet() ? refused.codeName() : QString(), error);
    // A successful read must have drawn at least four bytes a pixel from the budget, 7 * 5 * 4 =
    // 140 here. A refused one must leave the mark at 0, which shows that the refusal came before
    // any memory was taken.
    if (error.isEmpty())
        QVERIFY(DecodeBudget::shared().highWater() >= qint64(size.width()) * size.height() * 4);
    else
        QCOMPARE(DecodeBudget::shared().highWater(), qint64(0));
}

QTEST_GUILESS_MAIN(TestImageSizeBound)
#include "tst_imagesizebound.moc"
