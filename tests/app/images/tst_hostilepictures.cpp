// Small files whose headers or directories claim far more than they hold: each is shown or refused
// at once, with what it claims sized before any decoder runs, and the rewrites made for the image
// library stay within their bytes.
#include "helper_ImageFixtures.h"
#include "images/BmpDecoder.h"
#include "images/DecoderChoice.h"
#include "images/IconDecoder.h"
#include "images/ImageData.h"
#include "images/ImageDecoding.h"
#include "reading/DecodeBudget.h"
#include "reading/ImageSizeBound.h"

#include <QElapsedTimer>
#include <QImageReader>
#include <QtEndian>
#include <QtTest>

namespace {

void putLe16(QByteArray& bytes, qsizetype at, quint16 value)
{
    qToLittleEndian<quint16>(value, bytes.data() + at);
}

void putLe32(QByteArray& bytes, qsizetype at, quint32 value)
{
    qToLittleEndian<quint32>(value, bytes.data() + at);
}

// An icon of about a megabyte whose directory lists 65,535 entries, every one but the first
// claiming the rest of the file from its sixth byte, where the directory's first entries double
// as the header and pixels of a 1 x 1 bitmap of 32 bits: (0x33, 0x66, 0xcc), opaque.
QByteArray iconOfEndlessEntries()
{
    constexpr int count = 65535;
    QByteArray bytes(6 + 16 * count, '\0');
    putLe16(bytes, 2, 1);
    putLe16(bytes, 4, count);
    for (int i = 0; i < count; ++i) {
        putLe32(bytes, 6 + 16 * i + 8, 0xffffffffu);
        putLe32(bytes, 6 + 16 * i + 12, 6);
    }
    // The bitmap's header over the first entries: the first entry's offset becomes its depth and
    // planes (past the file), the second's its vertical resolution (6 again).
    QByteArray header(40, '\0');
    putLe32(header, 0, 40);
    putLe32(header, 4, 1);
    putLe32(header, 8, 2);
    putLe16(header, 12, 1);
    putLe16(header, 14, 32);
    putLe32(header, 24, 0xffffffffu);
    putLe32(header, 28, 6);
    bytes.replace(6, header.size(), header);
    // Its pixel is the third entry's claimed size; its mask row the third entry's offset (6).
    putLe32(bytes, 46, 0xff3366ccu);
    putLe32(bytes, 50, 6);
    return bytes;
}

// A TIFF whose first directory claims the sides, of one sample of so many bits, compressed so
// (1 none, 4 fax group 4), with the photometric value (0 white is zero); a few bytes of pixels.
QByteArray tiffClaiming(quint32 width, quint32 height, quint16 bits, quint16 compression, quint16 photometric,
                        bool bigEndian)
{
    struct Entry
    {
        quint16 tag;
        quint16 type;
        quint32 value;
    };
    const QList<Entry> entries { { 256, 4, width }, { 257, 4, height }, { 258, 3, bits }, { 259, 3, compression },
                                 { 262, 3, photometric }, { 273, 4, 0 }, { 277, 3, 1 }, { 278, 4, height },
                                 { 279, 4, 16 } };
    QByteArray bytes(bigEndian ? QByteArray("MM\0*", 4) : QByteArray("II*\0", 4));
    const auto put = [&bytes, bigEndian](quint32 value, int size) {
        for (int i = 0; i < size; ++i) {
            const int shift = bigEndian ? 8 * (size - 1 - i) : 8 * i;
            bytes.append(char((value >> shift) & 0xff));
        }
    };
    put(8, 4);
    put(quint32(entries.size()), 2);
    const quint32 pixels = 8 + 2 + quint32(entries.size()) * 12 + 4;
    for (const Entry& entry : entries) {
        put(entry.tag, 2);
        put(entry.type, 2);
        put(1, 4);
        // A short is held in the first two bytes of the value field.
        if (entry.type == 3) {
            put(entry.value, 2);
            put(0, 2);
        } else {
            put(entry.tag == 273 ? pixels : entry.value, 4);
        }
    }
    put(0, 4);
    bytes.append(QByteArray(16, '\x55'));
    return bytes;
}

Result<QImage> decoded(const QByteArray& bytes, const QString& format)
{
    ImageData data;
    data.data = bytes;
    data.format = format;
    return ImageDecoding::decodeImageData(data, {}, DecodeContext());
}

QByteArray runs(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int value : values)
        bytes.append(char(value));
    return bytes;
}

// Every pixel of every row drawn, in runs of 255 of the colours in turn: what a picture of the
// sides holds when its bytes are all there.
QByteArray everyPixelRun(qint32 width, qint32 height)
{
    QByteArray row;
    for (qint32 x = 0; x < width; x += 255)
        row += runs({ int(std::min<qint32>(255, width - x)), (x / 255) & 0xff });
    row += runs({ 0, 0 });
    return row.repeated(height) + runs({ 0, 1 });
}

} // namespace

class TestHostilePictures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // As the program runs: its own bounds, not Qt's cap, stop a picture.
        QImageReader::setAllocationLimit(0);
        m_library = std::make_unique<ImageLibraryFixture>();
    }

    void cleanupTestCase() { m_library.reset(); }

    // Every entry was once copied out with the rest of the file before it was judged: 65,534
    // copies of a megabyte, twice a decode, with no cancel asked.
    void iconOfEndlessEntriesLoadsAtOnce()
    {
        const QByteArray icon = iconOfEndlessEntries();
        QElapsedTimer timer;
        timer.start();
        const Result<QImage> result = decoded(icon, QStringLiteral("ico"));
        const qint64 elapsed = timer.elapsed();
        QVERIFY2(result.isOk(), qPrintable(result.isOk() ? QString() : result.error().toString()));
        QCOMPARE(result.value().size(), QSize(1, 1));
        QCOMPARE(result.value().pixel(0, 0), qRgb(0x33, 0x66, 0xcc));
        // About 20 ms here; a hang is the fault.
        QVERIFY2(elapsed < 5000, qPrintable(QStringLiteral("%1 ms").arg(elapsed)));
    }

    void iconDirectoryAsksTheCancel()
    {
        const QByteArray icon = iconOfEndlessEntries();
        int asked = 0;
        const DecodeContext cancelling([&asked] { return ++asked > 3; });
        const IconDecoder::Entry entry = IconDecoder::bestEntry(icon, cancelling);
        QVERIFY(asked > 3);
        QVERIFY(entry.bytes.isEmpty());
    }

    void tgaRewriteStaysWithinItsBytes_data()
    {
        QTest::addColumn<int>("idLength");
        // 44 bytes: the map starts right after the header, and the offsets went 8 bytes before the
        // rewritten array, over its own bookkeeping.
        QTest::newRow("map over the footer") << 0;
        // The offsets went over the header the library is given.
        QTest::newRow("identification and map over the footer") << 8;
    }

    // A TGA whose unused colour map covers its footer: the footer's offsets, moved past the map,
    // were written at size() - 26 of the bytes left once the map had gone.
    void tgaRewriteStaysWithinItsBytes()
    {
        QFETCH(int, idLength);
        QByteArray tga(18, '\0');
        tga[0] = char(idLength);
        tga[1] = 1; // a colour map
        tga[2] = 2; // of true-colour pixels, which do not use it
        putLe16(tga, 5, 13);
        tga[7] = 16; // 13 entries of two bytes: to the end of the file
        putLe16(tga, 12, 1);
        putLe16(tga, 14, 1);
        tga[16] = 24;
        tga += QByteArray(idLength, 'i');
        QByteArray footer(8, '\0');
        putLe32(footer, 0, 100);
        putLe32(footer, 4, 100);
        tga += footer + QByteArray("TRUEVISION-XFILE.\0", 18);
        QCOMPARE(tga.size(), 44 + idLength);

        const DecoderChoice choice = DecoderChoice::of(tga, QStringLiteral("tga"));
        QCOMPARE(choice.decoder, DecoderChoice::Library);
        QByteArray kept = tga.left(18 + idLength);
        kept[1] = 0;
        kept.replace(3, 5, QByteArray(5, '\0'));
        QCOMPARE(choice.reading.bytes, kept);
        // The library is given a file of no pixels, and says so.
        QVERIFY(!decoded(tga, QStringLiteral("tga")).isOk());
    }

    void tiffIsSizedBeforeAnyDecoder_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Qt's reader takes one-bit fax pages, the image library the rest.
        QTest::newRow("fax, white is zero") << tiffClaiming(50000, 50000, 1, 4, 0, false);
        QTest::newRow("fax, big-endian") << tiffClaiming(50000, 50000, 1, 4, 0, true);
        QTest::newRow("gray, white is zero") << tiffClaiming(50000, 50000, 8, 1, 0, false);
        QTest::newRow("gray, black is zero") << tiffClaiming(50000, 50000, 8, 1, 1, true);
    }

    // Not sized, a fax page was decoded for seconds before a conversion of 10 GB was asked for.
    void tiffIsSizedBeforeAnyDecoder()
    {
        QFETCH(QByteArray, bytes);
        const QString tooLarge = QStringLiteral("The image is too large to load: 50000 x 50000 pixels.");
        QElapsedTimer timer;
        timer.start();
        const Result<QImage> board = decoded(bytes, QStringLiteral("tif"));
        QVERIFY(!board.isOk());
        QCOMPARE(board.error().toUntranslatedString(), tooLarge);
        Error inNote;
        QVERIFY(ImageDecoding::decodeFittedPicture(bytes, DecodeContext(), &inNote, QSize(256, 256)).isNull());
        QCOMPARE(inNote.toUntranslatedString(), tooLarge);
        QVERIFY(ImageSizeBound::read(bytes, DecodeContext(), &inNote).isNull());
        QCOMPARE(inNote.toUntranslatedString(), tooLarge);
        // Refused from the header alone: well under a millisecond each.
        QVERIFY2(timer.elapsed() < 5000, qPrintable(QStringLiteral("%1 ms").arg(timer.elapsed())));
    }

    // Rewritten to write each row once: the runs, the skips of a delta over and down and the
    // pixels never reached, in a picture 6 x 3 (bottom row first).
    void runLengthPixelsLieWhereTheirBytesSay_data()
    {
        QTest::addColumn<int>("bits");
        QTest::addColumn<QByteArray>("pixels");
        // Rows top to bottom, a colour index a pixel, '.' transparent.
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("runs, row ended early") << 8 << runs({ 3, 1, 0, 0, 6, 2, 0, 0, 6, 3, 0, 1 })
                                               << QStringList { "333333", "222222", "111..." };
        QTest::newRow("delta over and down") << 8 << runs({ 2, 1, 0, 2, 1, 1, 2, 4, 0, 1 })
                                             << QStringList { "......", "...44.", "11...." };
        QTest::newRow("delta over only") << 8 << runs({ 1, 1, 0, 2, 2, 0, 2, 5, 0, 1 })
                                         << QStringList { "......", "......", "1..55." };
        QTest::newRow("runs past the row's end") << 8 << runs({ 255, 1, 255, 1, 0, 0, 6, 2, 0, 1 })
                                                 << QStringList { "......", "222222", "111111" };
        QTest::newRow("absolute pixels, cut short") << 8 << runs({ 6, 2, 0, 0, 0, 4, 5, 6 })
                                                    << QStringList { "......", "56....", "222222" };
        QTest::newRow("four bits, two colours in turn") << 4 << runs({ 5, 0x12, 0, 0, 0, 3, 0x34, 0x50, 0, 1 })
                                                        << QStringList { "......", "345...", "12121." };
    }

    void runLengthPixelsLieWhereTheirBytesSay()
    {
        QFETCH(int, bits);
        QFETCH(QByteArray, pixels);
        QFETCH(QStringList, expected);
        Error error;
        const QImage image = BmpDecoder::decode(Fixtures::runLengthBitmap(6, 3, bits, pixels), DecodeContext(), &error);
        QVERIFY2(!image.isNull(), qPrintable(error.toString()));
        QCOMPARE(image.size(), QSize(6, 3));
        QStringList rows;
        for (int y = 0; y < 3; ++y) {
            QString row;
            for (int x = 0; x < 6; ++x) {
                const QRgb pixel = image.pixel(x, y);
                const int index = qRed(pixel);
                row += qAlpha(pixel) == 0 ? QChar('.') : QChar('0' + index);
                if (qAlpha(pixel) != 0)
                    QCOMPARE(pixel, qRgb(index, 255 - index, 7 * index));
                else
                    QCOMPARE(pixel, 0u);
            }
            rows.append(row);
        }
        QCOMPARE(rows, expected);
    }

    void runLengthBitmapAsksTheCancelAtEveryRow_data()
    {
        QTest::addColumn<QByteArray>("pixels");
        QTest::newRow("rows ended") << runs({ 0, 0 }).repeated(4096) + runs({ 0, 1 });
        // Deltas that only go down asked nothing: 17 of them pass the whole picture.
        QTest::newRow("rows passed by deltas") << runs({ 0, 2, 0, 255 }).repeated(17) + runs({ 0, 1 });
    }

    void runLengthBitmapAsksTheCancelAtEveryRow()
    {
        QFETCH(QByteArray, pixels);
        const QByteArray bitmap = Fixtures::runLengthBitmap(64, 4096, 8, pixels);
        int asked = 0;
        Error error;
        {
            const DecodeContext cancelling([&asked] { return ++asked > 3; });
            QVERIFY(BmpDecoder::decode(bitmap, cancelling, &error).isNull());
        }
        QVERIFY(error.isCancelled());
        // Uncancelled, every pixel is there and transparent.
        const QImage image = BmpDecoder::decode(bitmap, DecodeContext(), &error);
        QCOMPARE(image.size(), QSize(64, 4096));
        QCOMPARE(image.pixel(63, 0), 0u);
    }

    // A few kilobytes claiming 40,000 x 4,096 pixels (the full case, 131,168 wide, took two minutes
    // to load): loaded in the time the same pixels take when every one of them is in the file.
    void runLengthBitmapClaimingMuchLoadsInTimeOfItsPixels_data()
    {
        QTest::addColumn<int>("bits");
        QTest::addColumn<QByteArray>("pixels");
        QByteArray fewRows;
        for (int row = 0; row < 4; ++row)
            fewRows += runs({ 255, row + 1 }).repeated(500) + runs({ 0, 0 });
        QTest::newRow("eight bits, ended early") << 8 << fewRows + runs({ 0, 1 });
        QTest::newRow("four bits, no end mark") << 4 << fewRows;
        QTest::newRow("deltas") << 4 << runs({ 0, 2, 255, 255 }).repeated(200) + runs({ 0, 1 });
    }

    void runLengthBitmapClaimingMuchLoadsInTimeOfItsPixels()
    {
        QFETCH(int, bits);
        QFETCH(QByteArray, pixels);
        constexpr qint32 width = 40000;
        constexpr qint32 height = 4096;
        QElapsedTimer timer;
        timer.start();
        {
            const Result<QImage> plain = decoded(Fixtures::runLengthBitmap(width, height, 8, everyPixelRun(width, height)),
                                                 QStringLiteral("bmp"));
            QVERIFY(plain.isOk());
        }
        const qint64 plainTime = timer.restart();
        const Result<QImage> claimed = decoded(Fixtures::runLengthBitmap(width, height, bits, pixels), QStringLiteral("bmp"));
        const qint64 claimedTime = timer.elapsed();
        QVERIFY2(claimed.isOk(), qPrintable(claimed.isOk() ? QString() : claimed.error().toString()));
        QCOMPARE(claimed.value().size(), QSize(width, height));
        QCOMPARE(claimed.value().pixel(width - 1, 0), 0u);
        qInfo("Every pixel in the file: %lld ms; claimed: %lld ms", plainTime, claimedTime);
        QVERIFY2(claimedTime < 10 * plainTime + 1000,
                 qPrintable(QStringLiteral("%1 ms against %2 ms").arg(claimedTime).arg(plainTime)));
    }

private:
    std::unique_ptr<ImageLibraryFixture> m_library;
};

QTEST_MAIN(TestHostilePictures)
#include "tst_hostilepictures.moc"
