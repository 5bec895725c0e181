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

// A list of addresses as another program offers it: its raw bytes, and Qt's own parse of every
// line when asked for the addresses themselves.
class ForeignUriListMime : public QMimeData
{
public:
    ForeignUriListMime(const QByteArray& list, bool asTextToo)
        : m_list(list)
        , m_asTextToo(asTextToo)
    {
    }
    QStringList formats() const override
    {
        QStringList formats { QStringLiteral("text/uri-list") };
        if (m_asTextToo)
            formats << QStringLiteral("text/plain");
        return formats;
    }
    bool hasFormat(const QString& format) const override { return formats().contains(format); }
    mutable bool parsedByQt = false;

protected:
    QVariant retrieveData(const QString& format, QMetaType type) const override
    {
        if (format == QLatin1String("text/uri-list")) {
            if (type.id() != QMetaType::QByteArray)
                parsedByQt = true;
            return m_list;
        }
        if (format == QLatin1String("text/plain") && m_asTextToo)
            // As the X11 clipboard hands the list over as text: its line ends made plain.
            return QString::fromUtf8(m_list).remove(QLatin1Char('\r'));
        return QVariant();
    }

private:
    QByteArray m_list;
    bool m_asTextToo;
};

QByteArray uriList(int entries, const QByteArray& extraLines = QByteArray())
{
    QByteArray list = extraLines;
    for (int i = 0; i < entries; ++i)
        list += "file:///no-such-folder/picture-" + QByteArray::number(i) + ".png\r\n";
    return list;
}

} // namespace

class TestLoadSource : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void foreignImagesAreDecodedWithinBounds_data();
    void foreignImagesAreDecodedWithinBounds();
    void ownImageIsTakenAsItIs();
    void uriListsAreBoundedBeforeTheyAreParsed_data();
    void uriListsAreBoundedBeforeTheyAreParsed();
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

void TestLoadSource::uriListsAreBoundedBeforeTheyAreParsed_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<int>("urls");
    QTest::addColumn<bool>("asTextToo");
    QTest::newRow("two files") << uriList(2) << 2 << false;
    QTest::newRow("two files offered as text too") << uriList(2) << 2 << true;
    QTest::newRow("at the bound, with comments and blank lines")
        << uriList(int(LoadSource::maxEntries), "# a comment\r\n\r\n  \r\n") << int(LoadSource::maxEntries) << true;
    QTest::newRow("one past the bound") << uriList(int(LoadSource::maxEntries) + 1) << 0 << true;
    QTest::newRow("a million") << uriList(1000000) << 0 << true;
}

// A list longer than a load takes is counted in its bytes: not one address is made of it on the
// GUI thread, and nothing else of the data is taken, so that the load can only report it.
void TestLoadSource::uriListsAreBoundedBeforeTheyAreParsed()
{
    QFETCH(QByteArray, list);
    QFETCH(int, urls);
    QFETCH(bool, asTextToo);
    ForeignUriListMime mime(list, asTextToo);
    const LoadSource source = LoadSource::fromMimeData(mime);
    QVERIFY(!mime.parsedByQt);
    QCOMPARE(int(source.urls.size()), urls);
    QVERIFY(!source.isEmpty());
    if (urls > 0) {
        QCOMPARE(source.urls.first(), QUrl(QStringLiteral("file:///no-such-folder/picture-0.png")));
        QCOMPARE(source.urls.last(), QUrl(QStringLiteral("file:///no-such-folder/picture-%1.png").arg(urls - 1)));
    }
    // The list's own text is no note to fall back on.
    QVERIFY(source.text.isEmpty());
}

QTEST_MAIN(TestLoadSource)
#include "tst_loadsource.moc"
