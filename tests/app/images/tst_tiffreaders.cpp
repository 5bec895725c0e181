// TIFF files read both by the image library and by Qt's reader on one thread. The two share
// libtiff, whose warning and error handlers are global to the process: the library's handlers once
// reported into the record of the library's last read on the thread, long freed, and a warning of
// Qt's reader then ended the program.
#include "reading/ImageSizeBound.h"
#include "helper_ImageFixtures.h"
#include "images/ImageData.h"
#include "images/ImageDecoding.h"
#include "images/ImageUtils.h"
#include "images/MagickAdapter.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QThread>
#include <QtTest>

namespace {

QByteArray misreadFixture(const QString& name)
{
    QFile file(QStringLiteral(BRIMLOW_TEST_DATA "/images/misread/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QImage misreadExpected(const QString& name)
{
    return QImage(QStringLiteral(BRIMLOW_TEST_DATA "/images/misread/") + name);
}

// A little-endian TIFF of 2 x 2 gray pixels (0, 85, 170, 255), with a private tag that libtiff
// does not know when asked, and with its pixels missing when cut.
QByteArray grayTiff(bool unknownTag, bool cut)
{
    struct Entry
    {
        quint16 tag;
        quint16 type;
        quint32 value;
    };
    // Width, height, bits, no compression, black as zero, strip offset, one sample, rows per
    // strip, strip bytes; types 3 (short) and 4 (long), one value each.
    QList<Entry> entries { { 256, 3, 2 }, { 257, 3, 2 }, { 258, 3, 8 }, { 259, 3, 1 }, { 262, 3, 1 },
                           { 273, 4, 0 }, { 277, 3, 1 }, { 278, 3, 2 }, { 279, 4, 4 } };
    if (unknownTag)
        entries.append({ 65000, 3, 7 });
    QByteArray bytes("II*\0", 4);
    const auto put = [&bytes](quint32 value, int size) {
        for (int i = 0; i < size; ++i)
            bytes.append(char((value >> (8 * i)) & 0xff));
    };
    put(8, 4);
    put(quint32(entries.size()), 2);
    const quint32 pixels = 8 + 2 + quint32(entries.size()) * 12 + 4;
    for (const Entry& entry : std::as_const(entries)) {
        put(entry.tag, 2);
        put(entry.type, 2);
        put(1, 4);
        put(entry.tag == 273 ? pixels : entry.value, 4);
    }
    put(0, 4);
    if (!cut)
        bytes.append(QByteArray("\x00\x55\xaa\xff", 4));
    return bytes;
}

QImage grayPixels()
{
    QImage image(2, 2, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(0, 0, 0));
    image.setPixel(1, 0, qRgb(85, 85, 85));
    image.setPixel(0, 1, qRgb(170, 170, 170));
    image.setPixel(1, 1, qRgb(255, 255, 255));
    return image;
}

QImage decodedByLibrary(const QByteArray& bytes, Error* error)
{
    ImageData data;
    data.data = bytes;
    data.format = QStringLiteral("tif");
    const Result<QImage> decoded = ImageDecoding::decodeImageData(data, {}, DecodeContext());
    if (!decoded) {
        *error = decoded.error();
        return QImage();
    }
    return decoded.value();
}

QImage readByQt(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader(&buffer).read();
}

QByteArray writtenByQt(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "tiff");
    return writer.write(image) ? bytes : QByteArray();
}

// What one thread made of the file, the library and Qt's reader taking turns.
struct Turns
{
    QImage library;
    Error libraryError;
    QImage qtReader;
    QImage bounded;
    QImage libraryAgain;
    QImage qtWrittenReadByLibrary;
};

Turns takeTurns(const QByteArray& bytes)
{
    Turns turns;
    turns.library = decodedByLibrary(bytes, &turns.libraryError);
    turns.qtReader = readByQt(bytes);
    turns.bounded = ImageSizeBound::read(bytes, DecodeContext());
    Error ignored;
    turns.libraryAgain = decodedByLibrary(bytes, &ignored);
    if (!turns.qtReader.isNull())
        turns.qtWrittenReadByLibrary = decodedByLibrary(writtenByQt(turns.qtReader), &ignored);
    return turns;
}

} // namespace

class TestTiffReaders : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QImageReader::setAllocationLimit(0);
        m_library = std::make_unique<ImageLibraryFixture>();
    }

    void cleanupTestCase() { m_library.reset(); }

    void bothReadersTakeTurnsOnOneThread_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Null when neither reader can read the file.
        QTest::addColumn<QImage>("expected");
        QTest::addColumn<int>("tolerance");
        // What libtiff tells the library in its own read, which it still hears.
        QTest::addColumn<QString>("libraryHears");
        QTest::newRow("plain gray") << grayTiff(false, false) << grayPixels() << 0 << QString();
        QTest::newRow("white as zero") << misreadFixture(QStringLiteral("tiff-white-is-zero-8-bit.tif"))
                                       << misreadExpected(QStringLiteral("tiff-white-is-zero-8-bit.expected.png")) << 0
                                       << QString();
        QTest::newRow("BigTIFF") << misreadFixture(QStringLiteral("tiff-white-is-zero-8-bit-bigtiff.tif"))
                                 << misreadExpected(QStringLiteral("tiff-white-is-zero-8-bit-bigtiff.expected.png")) << 0
                                 << QString();
        // Qt's reader warns about these; the JPEG stream is lossy.
        QTest::newRow("old-style JPEG") << misreadFixture(QStringLiteral("tiff-old-style-jpeg-420.tif"))
                                        << misreadExpected(QStringLiteral("tiff-old-style-jpeg-420.expected.png")) << 4
                                        << QString();
        QTest::newRow("unknown tag") << grayTiff(true, false) << grayPixels() << 0
                                     << QStringLiteral("Unknown field with tag 65000");
        // Both readers meet libtiff's errors.
        QTest::newRow("pixels cut off") << grayTiff(false, true) << QImage() << 0
                                        << QStringLiteral("Read error on strip 0");
    }

    void bothReadersTakeTurnsOnOneThread()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QImage, expected);
        QFETCH(int, tolerance);
        QFETCH(QString, libraryHears);
        QVERIFY(!bytes.isEmpty());

        // On the test's thread and on one that has read nothing before.
        Turns here = takeTurns(bytes);
        Turns there;
        QScopedPointer<QThread> thread(QThread::create([&bytes, &there] { there = takeTurns(bytes); }));
        thread->start();
        QVERIFY(thread->wait());

        for (const Turns* turns : { &here, &there }) {
            if (expected.isNull()) {
                QVERIFY(turns->library.isNull());
                QVERIFY(turns->qtReader.isNull());
                QVERIFY(turns->bounded.isNull());
            } else {
                for (const QImage* image : { &turns->library, &turns->qtReader, &turns->bounded, &turns->libraryAgain,
                                             &turns->qtWrittenReadByLibrary }) {
                    const QString wrong = Fixtures::premultipliedDifference(*image, expected, tolerance);
                    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
                }
            }
            if (expected.isNull() && !libraryHears.isEmpty()) {
                const QString error = turns->libraryError.toUntranslatedString();
                QVERIFY2(error.contains(libraryHears), qPrintable(error));
            }
        }
        // The library's warnings reach its log, from its own reads only.
        if (!expected.isNull() && !libraryHears.isEmpty()) {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(libraryHears)));
            Error error;
            QVERIFY(!decodedByLibrary(bytes, &error).isNull());
        }
    }

    // A stopped library takes its handlers along, and starts with them again.
    void readersTakeTurnsAfterTheLibraryRestarts()
    {
        const QByteArray bytes = misreadFixture(QStringLiteral("tiff-old-style-jpeg-420.tif"));
        const QImage expected = misreadExpected(QStringLiteral("tiff-old-style-jpeg-420.expected.png"));
        for (int round = 0; round < 2; ++round) {
            MagickAdapter::stop();
            QVERIFY(!MagickAdapter::isStarted());
            QVERIFY(readByQt(bytes).size() == expected.size());
            const Turns turns = takeTurns(bytes);
            QVERIFY(MagickAdapter::isStarted());
            for (const QImage* image : { &turns.library, &turns.bounded }) {
                const QString wrong = Fixtures::premultipliedDifference(*image, expected, 4);
                QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
            }
        }
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Unknown field with tag 65000")));
        Error error;
        QVERIFY(!decodedByLibrary(grayTiff(true, false), &error).isNull());
    }

private:
    std::unique_ptr<ImageLibraryFixture> m_library;
};

QTEST_MAIN(TestTiffReaders)
#include "tst_tiffreaders.moc"
