#include "helper_ImageFixtures.h"

#include "core/ErrorCodes.h"
#include "images/ImageData.h"
#include "images/ImageDecoding.h"

#include <QtTest>

#include <cmath>
#include <functional>

namespace {

// A picture every pixel of which differs, so that any turn or mirror shows. No channel is dark
// beside a bright one, whose exponent a pixel's three values share.
QImage radianceSource(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(120 + x * 12, 110 + y * 15, 230 - x * 5 - y * 4));
    return image;
}

double radianceLinearOf(int code)
{
    const double value = code / 255.0;
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

// A pixel's linear light as Radiance stores it: three mantissas and their shared exponent.
QByteArray radianceRgbe(QRgb colour)
{
    const double light[3] = { radianceLinearOf(qRed(colour)), radianceLinearOf(qGreen(colour)), radianceLinearOf(qBlue(colour)) };
    const double largest = std::max({ light[0], light[1], light[2] });
    if (largest < 1e-32)
        return QByteArray(4, '\0');
    int exponent = 0;
    const double scale = std::frexp(largest, &exponent) * 256.0 / largest;
    const char pixel[4] = { char(light[0] * scale), char(light[1] * scale), char(light[2] * scale), char(exponent + 128) };
    return QByteArray(pixel, 4);
}

// A scan line's pixels in four planes, each in runs of a repeated byte or single bytes.
QByteArray radianceRunLength(const QList<QByteArray>& pixels)
{
    QByteArray line("\x02\x02", 2);
    line += char(pixels.size() >> 8);
    line += char(pixels.size() & 0xff);
    for (int channel = 0; channel < 4; ++channel) {
        for (qsizetype x = 0; x < pixels.size();) {
            qsizetype run = 1;
            while (x + run < pixels.size() && run < 127 && pixels.at(x + run).at(channel) == pixels.at(x).at(channel))
                ++run;
            if (run > 1) {
                line += char(128 + run);
                line += pixels.at(x).at(channel);
            } else {
                line += char(1);
                line += pixels.at(x).at(channel);
            }
            x += run;
        }
    }
    return line;
}

enum class RadianceCoding { Flat, RunLength, OldRuns };

// The picture as a Radiance file whose resolution line is resolution: its scan lines walk the
// picture as the line says (the first axis from one scan line to the next, the second along each;
// -Y runs from the top down, +X from left to right).
QByteArray radianceFile(const QImage& picture, const QByteArray& resolution, RadianceCoding coding,
                        const QByteArray& extraHeader = QByteArray())
{
    const QList<QByteArray> words = resolution.split(' ');
    const bool columns = words.at(0).at(1) == 'X';
    const bool lineForward = columns ? words.at(0).at(0) == '+' : words.at(0).at(0) == '-';
    const bool pixelForward = columns ? words.at(2).at(0) == '-' : words.at(2).at(0) == '+';
    const int lines = columns ? picture.width() : picture.height();
    const int along = columns ? picture.height() : picture.width();
    QByteArray file = "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n" + extraHeader + "\n" + resolution + "\n";
    for (int line = 0; line < lines; ++line) {
        const int l = lineForward ? line : lines - 1 - line;
        QList<QByteArray> pixels;
        for (int i = 0; i < along; ++i) {
            const int p = pixelForward ? i : along - 1 - i;
            pixels.append(radianceRgbe(columns ? picture.pixel(l, p) : picture.pixel(p, l)));
        }
        if (coding == RadianceCoding::RunLength) {
            file += radianceRunLength(pixels);
            continue;
        }
        for (qsizetype i = 0; i < pixels.size();) {
            file += pixels.at(i);
            qsizetype repeats = 0;
            while (coding == RadianceCoding::OldRuns && i + 1 + repeats < pixels.size() && repeats < 255
                   && pixels.at(i + 1 + repeats) == pixels.at(i))
                ++repeats;
            // The older runs: a pixel of 1, 1, 1 repeats the one before as often as its fourth
            // byte says.
            if (repeats > 0) {
                file += QByteArray("\x01\x01\x01", 3);
                file += char(repeats);
            }
            i += 1 + repeats;
        }
    }
    return file;
}

Result<QImage> decodedRadiance(const QByteArray& bytes, ImageData* record = nullptr)
{
    ImageData data;
    data.data = bytes;
    data.format = QStringLiteral("hdr");
    const Result<QImage> decoded = ImageDecoding::decodeImageData(data, {}, DecodeContext());
    if (record)
        *record = data;
    return decoded;
}

} // namespace

Q_DECLARE_METATYPE(RadianceCoding)

class TestRadianceDecoder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsEveryOrder_data();
    void showsEveryOrder();
    void damagedFilesSayWhy_data();
    void damagedFilesSayWhy();
};

void TestRadianceDecoder::showsEveryOrder_data()
{
    QTest::addColumn<QByteArray>("resolution");
    QTest::addColumn<RadianceCoding>("coding");
    // Rows top down (the usual), bottom up, mirrored; columns as scan lines, either way.
    const QList<QByteArray> orders { "-Y %h +X %w", "+Y %h +X %w", "-Y %h -X %w", "+Y %h -X %w",
                                     "+X %w -Y %h", "+X %w +Y %h", "-X %w -Y %h", "-X %w +Y %h" };
    for (const QByteArray& order : orders) {
        QTest::addRow("%s, flat", order.constData()) << order << RadianceCoding::Flat;
        QTest::addRow("%s, run-length", order.constData()) << order << RadianceCoding::RunLength;
    }
    QTest::newRow("older runs") << QByteArray("-Y %h +X %w") << RadianceCoding::OldRuns;
}

// Each of the eight orders a resolution line may give shows the picture the file was made of,
// its light tone-mapped back to the sRGB it came from.
void TestRadianceDecoder::showsEveryOrder()
{
    QFETCH(QByteArray, resolution);
    QFETCH(RadianceCoding, coding);
    // At least 8 pixels each way, as run-length scan lines need.
    QImage source = radianceSource(10, 9);
    if (coding == RadianceCoding::OldRuns) {
        for (int x = 3; x < 8; ++x)
            source.setPixel(x, 4, source.pixel(2, 4));
    }
    resolution.replace("%w", QByteArray::number(source.width())).replace("%h", QByteArray::number(source.height()));
    ImageData record;
    const Result<QImage> decoded = decodedRadiance(radianceFile(source, resolution, coding), &record);
    QVERIFY2(decoded.isOk(), qPrintable(decoded.error().toUntranslatedString()));
    const QString difference = Fixtures::premultipliedDifference(decoded.value(), source, 2);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QCOMPARE(record.format, QStringLiteral("HDR"));
    QCOMPARE(record.storedSize, source.size());
}

void TestRadianceDecoder::damagedFilesSayWhy_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("code");
    const QImage source = radianceSource(10, 9);
    const QByteArray whole = radianceFile(source, "-Y 9 +X 10", RadianceCoding::RunLength);
    QTest::newRow("cut short") << whole.left(whole.size() - 30) << "imgcutshorterr";
    QByteArray overrun = whole;
    // The first scan line's first run claims more pixels than the line holds.
    const qsizetype pixels = whole.indexOf("+X 10\n") + 6;
    overrun[pixels + 4] = char(128 + 60);
    QTest::newRow("run past its scan line") << overrun << "imgdataerr";
    QTest::newRow("one axis twice") << radianceFile(source, "-Y 9 +X 10", RadianceCoding::Flat).replace("+X 10", "+Y 10")
                                    << "imgbadheadererr";
    QTest::newRow("no resolution") << QByteArray("#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n") << "imgbadheadererr";
    QTest::newRow("other pixel format")
        << radianceFile(source, "-Y 9 +X 10", RadianceCoding::Flat).replace("32-bit_rle_rgbe", "16-bit_other") << "imgbadheadererr";
}

void TestRadianceDecoder::damagedFilesSayWhy()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, code);
    const Result<QImage> decoded = decodedRadiance(bytes);
    QVERIFY(decoded.hasError());
    QCOMPARE(decoded.error().codeName(), code);
}

QTEST_MAIN(TestRadianceDecoder)
#include "tst_radiancedecoder.moc"
