// The size of a TIFF read from its first directory without a decoder, in both byte orders, classic
// and BigTIFF, whatever its directory claims beyond its bytes.
#include "reading/ImageSizeBound.h"
#include "reading/TiffHeader.h"

#include <QtTest>

namespace {

struct Tag
{
    quint16 tag;
    quint16 type;
    quint64 value;
};

// A TIFF of one directory of these tags, each of one value held in the entry; entryCount, when
// set, is what the directory claims instead of the number of tags.
QByteArray tiff(const QList<Tag>& tags, bool bigEndian, bool bigTiff, quint64 entryCount = 0)
{
    QByteArray bytes;
    const auto put = [&bytes, bigEndian](quint64 value, int size) {
        for (int i = 0; i < size; ++i)
            bytes.append(char((value >> (bigEndian ? 8 * (size - 1 - i) : 8 * i)) & 0xff));
    };
    bytes += bigEndian ? "MM" : "II";
    put(bigTiff ? 43 : 42, 2);
    if (bigTiff) {
        put(8, 2);
        put(0, 2);
        put(16, 8);
    } else {
        put(8, 4);
    }
    const int offsetSize = bigTiff ? 8 : 4;
    put(entryCount ? entryCount : quint64(tags.size()), bigTiff ? 8 : 2);
    for (const Tag& tag : tags) {
        put(tag.tag, 2);
        put(tag.type, 2);
        put(1, offsetSize);
        const int size = tag.type == 3 ? 2 : tag.type == 4 ? 4 : 8;
        put(tag.value, size);
        put(0, offsetSize - size);
    }
    put(0, offsetSize);
    return bytes;
}

} // namespace

class TestTiffHeader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sizeFromFirstDirectory_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("size");
        const QList<Tag> shorts { { 256, 3, 640 }, { 257, 3, 480 } };
        const QList<Tag> longs { { 256, 4, 5000 }, { 257, 4, 4000 } };
        QTest::newRow("shorts, little-endian") << tiff(shorts, false, false) << QSize(640, 480);
        QTest::newRow("longs, big-endian") << tiff(longs, true, false) << QSize(5000, 4000);
        QTest::newRow("BigTIFF, 8-byte longs") << tiff({ { 256, 16, 70000 }, { 257, 16, 3 } }, false, true) << QSize(70000, 3);
        QTest::newRow("BigTIFF, big-endian shorts") << tiff(shorts, true, true) << QSize(640, 480);
        // The directory claims 65,535 entries; those that are there still count.
        QTest::newRow("more entries claimed than held") << tiff(longs, false, false, 65535) << QSize(5000, 4000);
        QTest::newRow("no height") << tiff({ { 256, 4, 10 } }, false, false) << QSize();
        QTest::newRow("width of zero") << tiff({ { 256, 4, 0 }, { 257, 4, 10 } }, false, false) << QSize();
        QTest::newRow("side past 31 bits") << tiff({ { 256, 16, quint64(1) << 32 }, { 257, 16, 1 } }, false, true) << QSize();
        QTest::newRow("directory past the end") << QByteArray("II*\0\xff\0\0\0", 8) << QSize();
    }

    void sizeFromFirstDirectory()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, size);
        QCOMPARE(TiffHeader::read(bytes).value_or(TiffHeader()).size(), size);
        // The bound sizes a TIFF from it before any reader opens it.
        QSize checked;
        QVERIFY(!ImageSizeBound::checkData(bytes, &checked).isSet());
        QCOMPARE(checked, size);
    }
};

QTEST_MAIN(TestTiffHeader)
#include "tst_tiffheader.moc"
