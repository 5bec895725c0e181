#include "helper_CostlyPictures.h"

#include "reading/DecodeBudget.h"
#include "reading/DrawingPictures.h"
#include "core/ErrorCodes.h"
#include "reading/ImageSizeBound.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <future>
#include <memory>
#include <thread>

// Named, not anonymous: the folder's cases share one translation unit.
namespace carriedPictures {

QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, format).write(image);
    return bytes;
}

QImage filled(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The PNG with its header chunk claiming other sides.
QByteArray pngClaiming(const QByteArray& png, quint32 width, quint32 height)
{
    QByteArray header = png.mid(16, 13);
    qToBigEndian<quint32>(width, header.data());
    qToBigEndian<quint32>(height, header.data() + 4);
    return png.left(8) + CostlyPictures::pngChunk("IHDR", header) + png.mid(33);
}

QString base64Address(const char* type, const QByteArray& bytes)
{
    return QStringLiteral("data:%1;base64,%2").arg(QLatin1String(type), QString::fromLatin1(bytes.toBase64()));
}

// A 40 x 40 drawing, blue, with the picture at the address over its left half, in the attribute
// given ("xlink:href" is the one Qt's reader draws).
QByteArray drawingCarrying(const QString& address, const QString& attribute = QStringLiteral("xlink:href"),
                           const QString& second = QString())
{
    QString svg = QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
                                 "width='40' height='40'><rect width='40' height='40' fill='#0000ff'/>"
                                 "<image x='0' y='0' width='20' height='40' preserveAspectRatio='none' %1='%2'/>")
                      .arg(attribute, address);
    if (!second.isEmpty())
        svg += QStringLiteral("<image x='20' y='0' width='20' height='40' preserveAspectRatio='none' %1='%2'/>")
                   .arg(attribute, second);
    return (svg + QStringLiteral("</svg>")).toUtf8();
}

bool near(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) <= 8 && qAbs(qGreen(a) - qGreen(b)) <= 8 && qAbs(qBlue(a) - qBlue(b)) <= 8;
}

} // namespace carriedPictures

class TestDrawingPictures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void carriedPicturesAreBounded_data();
    void carriedPicturesAreBounded();
    void carriedPicturesAreDrawn_data();
    void carriedPicturesAreDrawn();
    void drawingsNestAtMostFourDeep_data();
    void drawingsNestAtMostFourDeep();
    void onlyTheBoundedFormReachesQt();
    void styleSheetInstructionsAreRefused_data();
    void styleSheetInstructionsAreRefused();
    void noDrawingReadsAPipe_data();
    void noDrawingReadsAPipe();
};

void TestDrawingPictures::initTestCase()
{
    // As in the program, whose pictures Qt's own allocation limit does not bound.
    QImageReader::setAllocationLimit(0);
}

void TestDrawingPictures::carriedPicturesAreBounded_data()
{
    using namespace carriedPictures;
    QTest::addColumn<QByteArray>("drawing");
    // Empty when the drawing is drawn; else a word of the error it is refused with.
    QTest::addColumn<QString>("refusal");

    const QByteArray red = encoded(filled(8, 8, qRgb(255, 0, 0)), "png");
    // 40 text chunks of 7 MiB each, some 300 KB in all.
    const QByteArray text = CostlyPictures::pngWithText(filled(64, 48, qRgb(255, 0, 0)), 40, 0);
    QTest::newRow("PNG with 280 MiB of text") << drawingCarrying(base64Address("image/png", text)) << QString();
    QTest::newRow("PNG with text, named otherwise")
        << drawingCarrying(QStringLiteral("data:text/plain;base64,") + QString::fromLatin1(text.toBase64())) << QString();
    // Qt's reader decodes the base64 after the last "base64,", whatever comes before it.
    QTest::newRow("PNG with text, after a false start")
        << drawingCarrying(QStringLiteral("data:text/plain,zzbase64,") + QString::fromLatin1(text.toBase64())) << QString();
    QTest::newRow("PNG with text, compressed drawing") << CostlyPictures::gzipped(drawingCarrying(base64Address("image/png", text)))
                                                       << QString();
    const QByteArray inner = drawingCarrying(base64Address("image/png", text));
    QTest::newRow("PNG with text in a drawing in the drawing")
        << drawingCarrying(base64Address("image/svg+xml", inner)) << QString();
    QTest::newRow("JPEG of 1001 scans") << drawingCarrying(base64Address("image/jpeg", CostlyPictures::progressiveJpeg(64, 48, 1001)))
                                        << QStringLiteral("scans");
    QTest::newRow("JPEG of 20000 scans, beside a picture")
        << drawingCarrying(base64Address("image/png", red), QStringLiteral("xlink:href"),
                           base64Address("image/jpeg", CostlyPictures::progressiveJpeg(1024, 1024, 20000)))
        << QStringLiteral("scans");
    QTest::newRow("JPEG of 50000 scans, after a false start")
        << drawingCarrying(QStringLiteral("data:text/plain,zzbase64,")
                           + QString::fromLatin1(CostlyPictures::progressiveJpeg(2048, 2048, 50000).toBase64()))
        << QString();
    QTest::newRow("JPEG of 1001 scans, plain href")
        << drawingCarrying(base64Address("image/jpeg", CostlyPictures::progressiveJpeg(64, 48, 1001)), QStringLiteral("href"))
        << QStringLiteral("scans");
    QTest::newRow("PNG claiming 100000 squared") << drawingCarrying(base64Address("image/png", pngClaiming(red, 100000, 100000)))
                                                 << QStringLiteral("imgtoolargeerr");
    // Within the bound of one picture, past the budget of a machine of 4 GB.
    QTest::newRow("PNG claiming 20000 squared") << drawingCarrying(base64Address("image/png", pngClaiming(red, 20000, 20000)))
                                                << QStringLiteral("imgtoolargeerr");
    QTest::newRow("another file") << drawingCarrying(QStringLiteral("/etc/hostname")) << QStringLiteral("another file");
}

// Whatever a drawing carries, Qt's reader decodes only what passed the program's own bounds: a
// decode that costs a few megabytes and ends at once, or a clear error.
void TestDrawingPictures::carriedPicturesAreBounded()
{
    QFETCH(QByteArray, drawing);
    QFETCH(QString, refusal);
    DecodeBudget::shared().setPhysicalMemory(qint64(4) << 30);
    const auto restore = qScopeGuard([] { DecodeBudget::shared().setPhysicalMemory(-1); });
    const CostlyPictures::PeakMemory peak;
    QElapsedTimer clock;
    clock.start();
    Error error;
    const QImage image = ImageSizeBound::read(drawing, DecodeContext(), &error, QSize(400, 400));
    // Idle, each takes well under a second.
    QVERIFY2(clock.elapsed() < 10000, qPrintable(QStringLiteral("%1 ms").arg(clock.elapsed())));
    QVERIFY2(peak.grownMegabytes() < 64, qPrintable(QStringLiteral("%1 MiB").arg(peak.grownMegabytes())));
    QCOMPARE(DecodeBudget::shared().used(), qint64(0));
    if (refusal.isEmpty()) {
        QVERIFY2(!error.isSet(), qPrintable(error.toUntranslatedString()));
        QCOMPARE(image.size(), QSize(40, 40));
        return;
    }
    QVERIFY(image.isNull());
    const QString message = error.codeName() + QLatin1Char(' ') + error.toUntranslatedString();
    QVERIFY2(message.contains(refusal), qPrintable(message));
}

void TestDrawingPictures::drawingsNestAtMostFourDeep_data()
{
    QTest::addColumn<int>("drawings");
    QTest::addColumn<int>("carriedBy");
    QTest::addColumn<bool>("refused");
    QTest::newRow("four drawings") << 4 << 0 << false;
    QTest::newRow("five drawings") << 5 << 0 << true;
    QTest::newRow("two drawings inside two others") << 2 << 2 << false;
    QTest::newRow("one drawing inside four others") << 1 << 4 << true;
    QTest::newRow("three drawings inside two others") << 3 << 2 << true;
}

// A picture inside a drawing inside a drawing...: the drawings around the one read count with
// those it carries, whether they came in its own bytes or the decode around it says so.
void TestDrawingPictures::drawingsNestAtMostFourDeep()
{
    using namespace carriedPictures;
    QFETCH(int, drawings);
    QFETCH(int, carriedBy);
    QFETCH(bool, refused);
    // A JPEG, which no drawing carries as it is, so that every drawing around it is rewritten.
    QByteArray drawing = encoded(filled(8, 8, qRgb(255, 0, 0)), "JPEG");
    for (int i = 0; i < drawings; ++i)
        drawing = drawingCarrying(base64Address(i == 0 ? "image/jpeg" : "image/svg+xml", drawing));
    DecodeContext context;
    context.drawingNesting = carriedBy;
    Error error;
    const QByteArray bounded = DrawingPictures::bounded(drawing, context, &error);
    QCOMPARE(bounded.isNull(), refused);
    QCOMPARE(error.toUntranslatedString().contains(QStringLiteral("nested too deep")), refused);
    // The count belongs to this decode alone: the next starts from its own.
    QVERIFY(!DrawingPictures::bounded(drawingCarrying(base64Address("image/jpeg", encoded(filled(8, 8, 0), "JPEG"))),
                                      DecodeContext(), &error)
                 .isNull());
}

void TestDrawingPictures::carriedPicturesAreDrawn_data()
{
    using namespace carriedPictures;
    QTest::addColumn<QByteArray>("drawing");
    QTest::addColumn<QRgb>("left");
    QTest::addColumn<QRgb>("right");

    const QRgb blue = qRgb(0, 0, 255);
    const QRgb red = qRgb(255, 0, 0);
    const QRgb green = qRgb(0, 255, 0);
    const QByteArray png = encoded(filled(30, 30, red), "png");
    const QByteArray jpeg = encoded(filled(30, 30, green), "jpeg");
    QTest::newRow("PNG") << drawingCarrying(base64Address("image/png", png)) << red << blue;
    QTest::newRow("JPEG") << drawingCarrying(base64Address("image/jpeg", jpeg)) << green << blue;
    QTest::newRow("PNG and JPEG") << drawingCarrying(base64Address("image/png", png), QStringLiteral("xlink:href"),
                                                     base64Address("image/jpeg", jpeg))
                                  << red << green;
    QTest::newRow("base64 over lines")
        << drawingCarrying(base64Address("image/png", png).insert(40, QStringLiteral("\n  ")).insert(80, QLatin1Char('\n')))
        << red << blue;
    QTest::newRow("compressed drawing") << CostlyPictures::gzipped(drawingCarrying(base64Address("image/png", png))) << red << blue;
    const QByteArray inner = drawingCarrying(base64Address("image/jpeg", jpeg), QStringLiteral("xlink:href"),
                                             base64Address("image/jpeg", jpeg));
    QTest::newRow("drawing in the drawing") << drawingCarrying(base64Address("image/svg+xml", inner)) << green << blue;
    // Qt's icon reader gives its pictures a text of their own, which the bounded form leaves out.
    QTest::newRow("icon") << drawingCarrying(base64Address("image/x-icon", encoded(filled(32, 32, red), "ico"))) << red << blue;
    QTest::newRow("cursor holding a PNG")
        << drawingCarrying(base64Address("image/x-icon", CostlyPictures::iconHolding({ png }, true))) << red << blue;
    // Qt's reader reads "xlink:href" alone: other names stay undrawn, and checked.
    QTest::newRow("plain href") << drawingCarrying(base64Address("image/png", png), QStringLiteral("href")) << blue << blue;
    // Pictures that Qt's reader could not decode stay out of the drawing, which is still drawn.
    QTest::newRow("damaged picture") << drawingCarrying(base64Address("image/png", png.left(60))) << blue << blue;
    QTest::newRow("no picture") << drawingCarrying(QStringLiteral("data:,hello")) << blue << blue;
}

void TestDrawingPictures::carriedPicturesAreDrawn()
{
    QFETCH(QByteArray, drawing);
    QFETCH(QRgb, left);
    QFETCH(QRgb, right);
    Error error;
    const QImage image = ImageSizeBound::read(drawing, DecodeContext(), &error);
    QVERIFY2(!error.isSet(), qPrintable(error.toUntranslatedString()));
    QCOMPARE(image.size(), QSize(40, 40));
    QVERIFY2(carriedPictures::near(image.pixel(10, 20), left), qPrintable(QString::number(image.pixel(10, 20), 16)));
    QVERIFY2(carriedPictures::near(image.pixel(30, 20), right), qPrintable(QString::number(image.pixel(30, 20), 16)));
}

// Any other form of a picture in a drawing is refused before Qt's reader sees the drawing, so
// that a way round the rewriting fails closed.
void TestDrawingPictures::onlyTheBoundedFormReachesQt()
{
    using namespace carriedPictures;
    // Text, which the bounded form never holds: 280 MiB of it, that Qt's reader would unpack.
    const QByteArray png = CostlyPictures::pngWithText(filled(30, 30, qRgb(255, 0, 0)), 40, 1);
    const QByteArray drawing = drawingCarrying(base64Address("image/png", png));
    const Error refused = DrawingPictures::check(drawing);
    QVERIFY(refused.isSet());
    QBuffer buffer;
    buffer.setData(drawing);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const CostlyPictures::PeakMemory peak;
    QCOMPARE(ImageSizeBound::prepareReader(reader, drawing).toUntranslatedString(), refused.toUntranslatedString());
    QVERIFY2(peak.grownMegabytes() < 64, qPrintable(QStringLiteral("%1 MiB").arg(peak.grownMegabytes())));

    Error error;
    const QByteArray bounded = DrawingPictures::bounded(drawing, DecodeContext(), &error);
    QVERIFY(!error.isSet());
    qint64 pixels = 0;
    QVERIFY(!DrawingPictures::check(bounded, &pixels).isSet());
    QCOMPARE(pixels, qint64(30 * 30));
    QCOMPARE(DrawingPictures::bounded(bounded, DecodeContext(), &error), bounded);

    // A photo larger than the drawing is kept at the drawing's size, beyond which it never shows.
    const QByteArray photo = encoded(filled(2000, 1000, qRgb(0, 255, 0)), "jpeg");
    const QByteArray small = DrawingPictures::bounded(drawingCarrying(base64Address("image/jpeg", photo)), DecodeContext(), &error);
    QVERIFY(!error.isSet());
    QVERIFY(!DrawingPictures::check(small, &pixels).isSet());
    QCOMPARE(pixels, qint64(40 * 20));

    // The size is read without a picture decoded.
    const QByteArray claim = pngClaiming(encoded(filled(30, 30, qRgb(255, 0, 0)), "png"), 100000, 100000);
    const QByteArray sized = DrawingPictures::withoutPictures(drawingCarrying(base64Address("image/png", claim)), &error);
    QVERIFY(!error.isSet());
    QVERIFY(!sized.contains(claim.toBase64()));
    qint64 blank = 0;
    QVERIFY(!DrawingPictures::check(sized, &blank).isSet());
    QCOMPARE(blank, qint64(1));
}

void TestDrawingPictures::styleSheetInstructionsAreRefused_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("instruction");
    QTest::addColumn<bool>("compressed");
    const QString usual = QStringLiteral("<?xml-stylesheet type=\"text/css\" href=\"%1\"?>");
    QTest::newRow("a device that never ends") << QStringLiteral("/dev/zero") << usual << false;
    QTest::newRow("a pipe no one writes") << QStringLiteral("pipe") << usual << false;
    QTest::newRow("a style sheet") << QStringLiteral("css") << usual << false;
    QTest::newRow("a style sheet, compressed drawing") << QStringLiteral("css") << usual << true;
    QTest::newRow("a style sheet, single quotes")
        << QStringLiteral("css") << QStringLiteral("<?xml-stylesheet type='text/css' href='%1'?>") << false;
}

// Qt's reader reads the file a style-sheet instruction names before it draws anything: a device
// that never ends would fill the memory, a pipe would hold the read for good, a style sheet would
// change the drawing. Each is refused at once, without a byte of it read.
void TestDrawingPictures::styleSheetInstructionsAreRefused()
{
    QFETCH(QString, target);
    QFETCH(QString, instruction);
    QFETCH(bool, compressed);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QString path = target;
    if (target == QLatin1String("pipe")) {
        path = folder.filePath(QStringLiteral("pipe"));
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (target == QLatin1String("css")) {
        path = folder.filePath(QStringLiteral("green.css"));
        QFile css(path);
        QVERIFY(css.open(QIODevice::WriteOnly));
        css.write("rect { fill: #00ff00 }\n");
    }
    QByteArray drawing = (instruction.arg(path)
                          + QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' width='40' height='40'>"
                                           "<rect width='40' height='40'/></svg>"))
                             .toUtf8();
    if (compressed)
        drawing = CostlyPictures::gzipped(drawing);
    const Error refused = DrawingPictures::check(drawing);
    QVERIFY2(refused.toUntranslatedString().contains(QLatin1String("another file")), qPrintable(refused.toUntranslatedString()));
    QElapsedTimer clock;
    clock.start();
    Error error;
    QVERIFY(DrawingPictures::bounded(drawing, DecodeContext(), &error).isNull());
    QCOMPARE(error.toUntranslatedString(), refused.toUntranslatedString());
    QVERIFY(DrawingPictures::withoutPictures(drawing, &error).isNull());
    QVERIFY(error.isSet());
    QVERIFY(ImageSizeBound::read(drawing, DecodeContext(), &error).isNull());
    QCOMPARE(error.toUntranslatedString(), refused.toUntranslatedString());
    QVERIFY(ImageSizeBound::checkData(drawing).isSet());
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QStringLiteral("%1 ms").arg(clock.elapsed())));
}

void TestDrawingPictures::noDrawingReadsAPipe_data()
{
    QTest::addColumn<QString>("drawing");
    const QString open = QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
                                        "width='40' height='40'>");
    const QString rect = QStringLiteral("<rect width='40' height='40' fill='#0000ff'/></svg>");
    QTest::newRow("style-sheet instruction") << QStringLiteral("<?xml-stylesheet type=\"text/css\" href=\"%1\"?>") + open + rect;
    QTest::newRow("style-sheet instruction after the root")
        << open + QStringLiteral("<?xml-stylesheet type=\"text/css\" href=\"%1\"?>") + rect;
    QTest::newRow("import in a style element") << open + QStringLiteral("<style>@import url(%1); @import \"%1\";</style>") + rect;
    QTest::newRow("url in a style element") << open + QStringLiteral("<style>rect { fill: url(%1) }</style>") + rect;
    QTest::newRow("url in a style attribute") << open + QStringLiteral("<rect width='4' height='4' style='fill:url(%1)'/>") + rect;
    QTest::newRow("url in a fill") << open + QStringLiteral("<rect width='4' height='4' fill='url(%1#a)'/>") + rect;
    QTest::newRow("external entity")
        << QStringLiteral("<!DOCTYPE svg [<!ENTITY outside SYSTEM \"%1\">]>") + open + QStringLiteral("<desc>&outside;</desc>") + rect;
    QTest::newRow("external document type") << QStringLiteral("<!DOCTYPE svg SYSTEM \"%1\">") + open + rect;
    QTest::newRow("picture") << open + QStringLiteral("<image width='4' height='4' xlink:href='%1'/>") + rect;
    QTest::newRow("use") << open + QStringLiteral("<use xlink:href='%1#a'/>") + rect;
    QTest::newRow("font") << open + QStringLiteral("<font-face><font-face-src><font-face-uri xlink:href='%1'/></font-face-src></font-face>")
                                        + rect;
}

// Whatever a drawing names, no read of it opens another file: a pipe nobody writes would hold an
// open of it for good. Each drawing is drawn or refused at once; one that waits is freed by opening
// the pipe's other end.
void TestDrawingPictures::noDrawingReadsAPipe()
{
    QFETCH(QString, drawing);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QByteArray pipe = QFile::encodeName(folder.filePath(QStringLiteral("pipe")));
    QCOMPARE(::mkfifo(pipe.constData(), 0600), 0);
    const QByteArray bytes = drawing.arg(QString::fromLocal8Bit(pipe)).toUtf8();
    auto drawn = std::make_shared<std::promise<void>>();
    std::future<void> done = drawn->get_future();
    std::thread reader([drawn, bytes] {
        Error error;
        ImageSizeBound::read(bytes, DecodeContext(), &error);
        DrawingPictures::withoutPictures(bytes, &error);
        drawn->set_value();
    });
    // Idle, each takes a few milliseconds.
    const bool ended = done.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    if (!ended) {
        const int writer = ::open(pipe.constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
    }
    reader.join();
    QVERIFY2(ended, "the drawing's read opened the pipe it names");
}

QTEST_GUILESS_MAIN(TestDrawingPictures)
#include "tst_drawingpictures.moc"
