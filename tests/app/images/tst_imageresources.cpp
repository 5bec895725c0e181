/*
 * Checks how image records become resource handles: which cache takes a record, what image a
 * handle gives, and what happens when a movie is refused, moved or outlived by its handles. Small
 * GIFs are built in memory, passed to cacheImageData() or to the movie cache, and loaded with
 * data() before their pixels or sizes are read. The tests share a fixture that holds the caches
 * and a serializer, whose rows, call counts and failures they read or set directly.
 */
#include "helper_CacheFixture.h"
#include "helper_GifWriter.h"

#include "core/ErrorCodes.h"
#include "core/SoftAssert.h"
#include "images/ImageCache.h"
#include "images/ImageResources.h"
#include "images/MovieCache.h"

#include <QDir>
#include <QtTest>

namespace {

const QList<QRgb> resourcePalette { qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255) };

QByteArray gifOf(int frames)
{
    QList<GifTestFrame> list;
    // Frame i is filled with palette entry i % 3, so frames 0, 1 and 2 are red, green and blue and
    // a pixel's colour tells which frame it came from. With 0 the result is a GIF without frames.
    for (int i = 0; i < frames; ++i)
        list.append(solidFrame(0, 0, 4, 3, quint8(i % 3)));
    return makeGif(QSize(4, 3), resourcePalette, 0, list);
}

ImageData animatedRecord(int frames, const QString& format = QStringLiteral("GIF"))
{
    ImageData data;
    data.format = format;
    data.data = gifOf(frames);
    data.source = QStringLiteral("anim-%1.gif").arg(frames);
    return data;
}

} // namespace

class TestImageResources : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls init() and cleanup() around each data row too, so no row sees resources or
    // stored rows of another.
    void init() { fixture = std::make_unique<CacheFixture>(); }
    void cleanup() { fixture.reset(); }
    void recordsGoToTheRightCache_data();
    void recordsGoToTheRightCache();
    void framesFromMovieHandles_data();
    void framesFromMovieHandles();
    void emptiness();
    void movieRefusals_data();
    void movieRefusals();
    void storedMovieIds();
    void movedLinkedMovie();
    void movieCacheDestroyedWithLiveHandles();

private:
    std::unique_ptr<CacheFixture> fixture;
    // Tells the caches apart by address: a movie's handle points to the resources of the fixture's
    // movie cache.
    bool isMovie(const ResourceHandle& h) { return h.cache() == &fixture->movies->resources(); }
};

void TestImageResources::recordsGoToTheRightCache_data()
{
    QTest::addColumn<int>("frames");
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("movie");
    QTest::newRow("animated") << 3 << "GIF" << true;
    QTest::newRow("lower case") << 2 << "gif" << true;
    // The format alone does not make a movie; a GIF with one frame goes to the other cache.
    QTest::newRow("single frame") << 1 << "GIF" << false;
}

void TestImageResources::recordsGoToTheRightCache()
{
    QFETCH(int, frames);
    QFETCH(QString, format);
    QFETCH(bool, movie);
    ImageData data = animatedRecord(frames, format);
    Result<ResourceHandle> result = cacheImageData(data, {}, DecodeContext());
    QVERIFY2(result.isOk(), qPrintable(result.error().toUntranslatedString()));
    QCOMPARE(isMovie(result.value()), movie);
    ResourceHandle handle = result.value();
    // Loads the resource before its image is read. Without frame options the image is the first
    // frame, which is red in a movie and in a still alike.
    handle.data(DecodeContext());
    const QImage still = imageFromHandle(handle, DecodeContext());
    QCOMPARE(still.size(), QSize(4, 3));
    QCOMPARE(QColor(still.pixel(1, 1)), QColor(Qt::red));
    if (movie)
        QCOMPARE(MovieCache::movieMetadata(handle).size, QSize(4, 3));
}

void TestImageResources::framesFromMovieHandles_data()
{
    QTest::addColumn<int>("frame");
    QTest::addColumn<bool>("gray");
    QTest::addColumn<QRgb>("colour");
    QTest::newRow("second") << 1 << false << qRgb(0, 255, 0);
    // An index past the end gives the first frame and does not wrap: 5 % 3 would be 2, which is
    // blue, but red is expected.
    QTest::newRow("past the end") << 5 << false << qRgb(255, 0, 0);
    QTest::newRow("negative is last") << -1 << false << qRgb(0, 0, 255);
    // Integer division makes this 1275 / 32 = 39, which is what qGray() gives for pure blue, with
    // its weights of 11, 16 and 5 out of 32.
    const int blueGray = (5 * 255) / 32;
    QTest::newRow("gray") << 2 << true << qRgb(blueGray, blueGray, blueGray);
}

void TestImageResources::framesFromMovieHandles()
{
    QFETCH(int, frame);
    QFETCH(bool, gray);
    QFETCH(QRgb, colour);
    ImageData data = animatedRecord(3);
    ResourceHandle handle = cacheImageData(data, {}, DecodeContext()).value();
    // The options carry the frame index and the gray flag as a pair of int and bool. QVariant
    // matches by type, so a pair of other types would not be read as this one.
    handle.options = QVariant::fromValue(qMakePair(frame, gray));
    handle.data(DecodeContext());
    QCOMPARE(QColor(imageFromHandle(handle, DecodeContext()).pixel(2, 2)), QColor(colour));
}

void TestImageResources::emptiness()
{
    ImageData gif = animatedRecord(2);
    ImageData png;
    png.format = QStringLiteral("PNG");
    png.data = Fixtures::gradientPng(10, 10);
    // Both kinds of resource follow the same cycle: empty when just cached, filled by data(), and
    // empty again after unload(), while the handle stays in use.
    for (ImageData* data : { &gif, &png }) {
        ResourceHandle handle = cacheImageData(*data, {}, DecodeContext()).value();
        QVERIFY(isResourceEmpty(handle));
        handle.data(DecodeContext());
        QVERIFY(!isResourceEmpty(handle));
        handle.unload();
        QVERIFY(isResourceEmpty(handle));
    }
    QVERIFY(isResourceEmpty(ResourceHandle()));
}

void TestImageResources::movieRefusals_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("code");
    QTest::newRow("not a gif") << Fixtures::gradientPng(4, 4) << "cachenotamovie";
    QTest::newRow("one frame") << gifOf(1) << "cachetoofewframes";
    QTest::newRow("no frames") << gifOf(0) << "cachetoofewframes";
    QTest::newRow("empty") << QByteArray("") << "cachenotamovie";
}

void TestImageResources::movieRefusals()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, code);
    ImageData data;
    data.format = QStringLiteral("GIF");
    data.data = bytes;
    Result<ResourceHandle> result = fixture->movies->cacheMovie(data);
    QCOMPARE(result.error().codeName(), code);
    // A refusal has to come before anything is stored, so the serializer must have no rows.
    QVERIFY(fixture->serializer.rows.isEmpty());

    // The cast picks the overload for stored ids. An id below zero is refused by its value alone,
    // whatever the row's bytes are.
    Result<ResourceHandle> negative = fixture->movies->cacheMovie(qint64(-3));
    QCOMPARE(negative.error().kind(), 2);
    QVERIFY(negative.error().code() == ErrorCodes::cacheinvaliderr2);
}

void TestImageResources::storedMovieIds()
{
    ImageData data = animatedRecord(2);
    data.size = QSize(4, 3);
    const qint64 id = fixture->serializer.storeImage(data).value();
    Result<ResourceHandle> first = fixture->movies->cacheMovie(id);
    Result<ResourceHandle> second = fixture->movies->cacheMovie(id);
    QVERIFY(first.isOk() && second.isOk());
    QVERIFY(first.value().id() == second.value().id());
    // The second request finds the resource of the first, so the metadata is asked for once.
    QCOMPARE(fixture->serializer.metadataCalls.loadRelaxed(), 1);
    // Caching by id reads no bytes, so the size is 0 until data() runs. The load through the first
    // handle then shows in the second, because both share one resource.
    QCOMPARE(MovieCache::movieMetadata(second.value()).dataSize, 0);
    ResourceHandle handle = first.value();
    QCOMPARE(handle.data(DecodeContext()).toByteArray(), data.data);
    QCOMPARE(MovieCache::movieMetadata(second.value()).dataSize, data.data.size());

    fixture->serializer.failing = { "getImageMetadata" };
    // The id has to be a new one: a cached id is answered without asking for metadata, and the
    // failure set here would not be met.
    QVERIFY(fixture->movies->cacheMovie(id + 1).hasError());
}

void TestImageResources::movedLinkedMovie()
{
    QTemporaryDir scene;
    QDir(scene.path()).mkpath("now/here");
    QFile file(scene.filePath("now/here/anim.gif"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(gifOf(2));
    file.close();
    ImageData data;
    data.linked = 1;
    data.format = QStringLiteral("GIF");
    // The record holds no bytes, only a path that does not exist. The file lies in "here" beside
    // the board, so the load has to find it from the end of the old path and the folder of
    // lastLoadPath.
    data.source = QStringLiteral("/gone/here/anim.gif");
    const qint64 id = fixture->serializer.storeImage(data).value();
    fixture->serializer.lastLoadPath = scene.filePath("now/board.brw");
    ResourceHandle handle = fixture->movies->cacheMovie(id).value();
    QCOMPARE(handle.data(DecodeContext()).toByteArray(), gifOf(2));
    // The path that was found replaces the old one both in the stored row and in the metadata of
    // the handle.
    QCOMPARE(fixture->serializer.rows.value(id).source, file.fileName());
    QCOMPARE(MovieCache::movieMetadata(handle).source, file.fileName());
}

void TestImageResources::movieCacheDestroyedWithLiveHandles()
{
    QStringList asserts;
    setAssertHook([&](const QString& text) { asserts.append(text); });
    ImageData data = animatedRecord(2);
    ResourceHandle handle = fixture->movies->cacheMovie(data).value();
    handle.data(DecodeContext());
    // The global pointer is cleared first, so that it does not point to a destroyed cache.
    ImageResources::setMovieCache(nullptr);
    fixture->movies.reset();
    QVERIFY(!handle.isValid());
    QCOMPARE(handle.error().toUntranslatedString(), QStringLiteral("Invalid resource."));
    // The handle is released while the hook is still set, so an assert raised by letting go of a
    // resource whose cache is gone would be recorded too.
    handle = ResourceHandle();
    setAssertHook({});
    QVERIFY(asserts.isEmpty());
}

QTEST_GUILESS_MAIN(TestImageResources)
#include "tst_imageresources.moc"
