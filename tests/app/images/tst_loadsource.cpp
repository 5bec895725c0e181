#include "helper_ImageFixtures.h"
#include "images/LoadSource.h"

#include <QImage>
#include <QMimeData>
#include <QtTest>

namespace {

// Data as another program offers it through the platform: encoded bytes, which the platform
// turns into a decoded image on request with Qt's unbounded conversion.
class ForeignImageMime : public QMimeData
{
public:
    explicit ForeignImageMime(const QByteArray& png)
        : m_png(png)
    {
    }
    QStringList formats() const override
    {
        return { QStringLiteral("image/png"), QStringLiteral("application/x-qt-image") };
    }
    bool hasFormat(const QString& format) const override { return formats().contains(format); }
    mutable bool convertedByPlatform = false;

protected:
    QVariant retrieveData(const QString& format, QMetaType type) const override
    {
        if (format == QLatin1String("image/png"))
            return m_png;
        if (format == QLatin1String("application/x-qt-image")) {
            convertedByPlatform = true;
            return QImage::fromData(m_png);
        }
        return QMimeData::retrieveData(format, type);
    }

private:
    QByteArray m_png;
};

QByteArray sourcePng(const QSize& claimed)
{
    QImage image(7, 5, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const QByteArray png = Fixtures::qtEncoded(image, "png");
    return claimed == image.size() ? png : Fixtures::pngClaimingSize(png, quint32(claimed.width()), quint32(claimed.height()));
}

} // namespace

class TestLoadSource : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void foreignImagesAreDecodedWithinBounds_data();
    void foreignImagesAreDecodedWithinBounds();
    void ownImageIsTakenAsItIs();
};

void TestLoadSource::foreignImagesAreDecodedWithinBounds_data()
{
    QTest::addColumn<QByteArray>("png");
    QTest::newRow("small picture") << sourcePng(QSize(7, 5));
    QTest::newRow("header claiming 50000 squared") << sourcePng(QSize(50000, 50000));
}

// Another program's picture is handed to the load as its bytes, decoded there under the bounds
// and in turn with every other decode; here, on the GUI thread, nothing is decoded at all.
void TestLoadSource::foreignImagesAreDecodedWithinBounds()
{
    QFETCH(QByteArray, png);
    ForeignImageMime mime(png);
    const LoadSource source = LoadSource::fromMimeData(mime);
    QVERIFY(!mime.convertedByPlatform);
    QVERIFY(source.images.isEmpty());
    QCOMPARE(source.data, QList<QByteArray> { png });
}

void TestLoadSource::ownImageIsTakenAsItIs()
{
    QImage image(3, 2, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::red);
    QMimeData mime;
    mime.setImageData(image);
    const LoadSource source = LoadSource::fromMimeData(mime);
    QCOMPARE(source.images.size(), 1);
    QCOMPARE(source.images.first(), image);
}

QTEST_MAIN(TestLoadSource)
#include "tst_loadsource.moc"
