#include "reading/DecodeBudget.h"
#include "widgets/DocumentPictures.h"
#include "widgets/HtmlBrowser.h"

#include <QBuffer>
#include <QDataStream>
#include <QImage>
#include <QImageReader>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTextDocument>
#include <QThreadPool>
#include <QtTest>

namespace {

quint32 pngCrc(const QByteArray& bytes)
{
    quint32 crc = 0xffffffffu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray encodedPng(const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// A small PNG whose header claims other sides: a few hundred bytes that promise gigabytes.
QByteArray pngClaiming(const QSize& claimed)
{
    QByteArray png = encodedPng(QSize(7, 5));
    QByteArray sides;
    QDataStream(&sides, QIODevice::WriteOnly) << quint32(claimed.width()) << quint32(claimed.height());
    png.replace(16, 8, sides);
    QByteArray crc;
    QDataStream(&crc, QIODevice::WriteOnly) << pngCrc(png.mid(12, 17));
    png.replace(29, 4, crc);
    return png;
}

QString dataAddress(const QByteArray& png)
{
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

// The PNG with a title (a text chunk) after its header chunk.
QByteArray pngWithTitle(const QSize& size)
{
    const QByteArray png = encodedPng(size);
    const QByteArray chunk = QByteArray("tEXtTitle\0a title", 17);
    QByteArray length;
    QDataStream(&length, QIODevice::WriteOnly) << quint32(chunk.size() - 4);
    QByteArray crc;
    QDataStream(&crc, QIODevice::WriteOnly) << pngCrc(chunk);
    return png.left(33) + length + chunk + crc + png.mid(33);
}

// A 40 x 40 drawing showing the picture at the address.
QByteArray drawingShowing(const QString& address)
{
    return QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
                          "width='40' height='40'><rect width='40' height='40' fill='#0000ff'/>"
                          "<image width='20' height='20' xlink:href='%1'/></svg>")
        .arg(address)
        .toUtf8();
}

} // namespace

// The pictures of the program's HTML windows (the update message, the changelog, notices) come
// from outside: they are decoded as a note's are, never by Qt on the window's thread.
class TestHtmlPictures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void picturesAreLaidOutFromTheirHeader_data();
    void picturesAreLaidOutFromTheirHeader();
    void backgroundPictureComesBounded();
};

void TestHtmlPictures::cleanup()
{
    QThreadPool::globalInstance()->waitForDone();
    DecodeBudget::shared().setPhysicalMemory(-1);
}

void TestHtmlPictures::picturesAreLaidOutFromTheirHeader_data()
{
    QTest::addColumn<QByteArray>("png");
    QTest::addColumn<QSize>("header");
    QTest::addColumn<bool>("onWorker");
    QTest::addColumn<QSize>("kept");
    QTest::newRow("small, decoded at once") << encodedPng(QSize(60, 40)) << QSize(60, 40) << false << QSize(60, 40);
    QTest::newRow("large, decoded on a worker and kept smaller")
        << encodedPng(QSize(3000, 1500)) << QSize(3000, 1500) << true << QSize(2048, 1024);
    // 3.6 GB decoded, on a machine whose budget is 2 GiB: refused there, never tried here.
    QTest::newRow("data: PNG declaring 30000 squared")
        << pngClaiming(QSize(30000, 30000)) << QSize(30000, 30000) << true << DocumentPictures::missingImage().size();
    // The pictures a drawing carries are decoded with it under the bounds, never on this thread.
    QTest::newRow("drawing, decoded at once") << drawingShowing(QStringLiteral("#none")) << QSize(40, 40) << false << QSize(40, 40);
    QTest::newRow("drawing carrying a picture") << drawingShowing(dataAddress(pngWithTitle(QSize(20, 20)))) << QSize(40, 40) << true
                                                << QSize(40, 40);
    QTest::newRow("drawing carrying a PNG declaring 30000 squared")
        << drawingShowing(dataAddress(pngClaiming(QSize(30000, 30000)))) << QSize(40, 40) << true
        << DocumentPictures::missingImage().size();
}

void TestHtmlPictures::picturesAreLaidOutFromTheirHeader()
{
    QFETCH(QByteArray, png);
    QFETCH(QSize, header);
    QFETCH(bool, onWorker);
    QFETCH(QSize, kept);
    // As the program runs: Qt's own allocation limit is off, the pipeline's bounds hold.
    const int limit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(0);
    const auto restore = qScopeGuard([limit] { QImageReader::setAllocationLimit(limit); });
    DecodeBudget::shared().setPhysicalMemory(qint64(8) << 30);

    const QString url = png.startsWith("<svg") ? QStringLiteral("data:image/svg+xml;base64,") + QString::fromLatin1(png.toBase64())
                                               : dataAddress(png);
    HtmlBrowser browser(QString(), nullptr);
    browser.setStyleWrapping(false);
    QSignalSpy decoded(browser.pictures(), &DocumentPictures::pictureDecoded);
    browser.setHtml(QStringLiteral("<p><img src=\"%1\"></p>").arg(url));
    const DocumentPictures::Picture& picture = browser.pictures()->picture(QUrl(url));
    // Laid out at the header's size at once, whether or not the picture is there yet.
    QCOMPARE(picture.size, header);
    QCOMPARE(browser.document()->idealWidth(), qreal(header.width()));
    QCOMPARE(picture.decoding, onWorker);
    QTRY_VERIFY(!browser.pictures()->picture(QUrl(url)).decoding);
    QCOMPARE(decoded.size(), onWorker ? 1 : 0);
    QCOMPARE(browser.pictures()->picture(QUrl(url)).image.size(), kept);
    // What the layout asks for is the kept picture, never the bytes.
    const QVariant resource = browser.document()->resource(QTextDocument::ImageResource, QUrl(url));
    QCOMPARE(resource.userType(), QMetaType::QImage);
    QCOMPARE(resource.value<QImage>().size(), kept);
    QCOMPARE(DecodeBudget::shared().used(), qint64(0));
}

void TestHtmlPictures::backgroundPictureComesBounded()
{
    // A background is read by Qt's HTML reader while it parses: handed bytes, it would decode
    // them there, whatever their header claims.
    const int limit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(0);
    const auto restore = qScopeGuard([limit] { QImageReader::setAllocationLimit(limit); });
    DecodeBudget::shared().setPhysicalMemory(qint64(8) << 30);
    const QString url = dataAddress(pngClaiming(QSize(30000, 30000)));
    HtmlBrowser browser(QString(), nullptr);
    browser.setHtml(QStringLiteral("<table background=\"%1\"><tr><td>Text</td></tr></table>").arg(url));
    const QVariant resource = browser.loadResource(QTextDocument::ImageResource, QUrl(url));
    QCOMPARE(resource.userType(), QMetaType::QImage);
    QVERIFY(resource.value<QImage>().width() <= DocumentPictures::maxPictureSide);
    QTRY_VERIFY(!browser.pictures()->picture(QUrl(url)).decoding);
    QCOMPARE(browser.pictures()->picture(QUrl(url)).image.size(), DocumentPictures::missingImage().size());
}

QTEST_MAIN(TestHtmlPictures)
#include "tst_htmlpictures.moc"
