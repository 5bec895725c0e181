#include "helper_CacheFixture.h"
#include "helper_PngWriter.h"

#include "reading/DecodeBudget.h"
#include "core/ErrorCodes.h"
#include "images/ImageCache.h"
#include "images/ImageStore.h"
#include "images/ImageSizeConvertRule.h"
#include "images/ImageWidthConvertRule.h"
#include "images/ImageDecoding.h"
#include "images/ImageUtils.h"
#include "transfer/LocalServer.h"
#include "images/OnDiskImageStore.h"

#include <QColorSpace>
#include <QDir>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <Magick++.h>

namespace {

ImageData pngRecordOfSize(int w, int h, const QString& source = QString())
{
    ImageData data;
    data.source = source;
    data.origin = source;
    data.format = QStringLiteral("PNG");
    data.data = Fixtures::gradientPng(w, h);
    return data;
}

template <typename Handle>
QImage load(Handle&& handle)
{
    return handle.data(DecodeContext()).template value<QImage>();
}

// The decoder hands out premultiplied pixels; the fixtures are opaque RGB32.
QImage opaque(const QImage& image)
{
    QImage plain = image.convertToFormat(QImage::Format_RGB32);
    plain.setColorSpace(QColorSpace());
    return plain;
}

bool stored(ImageCache& cache, ImageCache::MipId id)
{
    bool found = false;
    cache.withStore([&](ImageStore& store) {
        QImage image;
        found = store.loadMip(id, image);
    });
    return found;
}

bool isGray(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qRed(p) != qGreen(p) || qGreen(p) != qBlue(p))
                return false;
        }
    return true;
}

} // namespace

class TestImageCache : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { fixture = std::make_unique<CacheFixture>(); }
    void cleanup()
    {
        DecodeBudget::shared().setPhysicalMemory(-1);
        fixture.reset();
    }
    void mipCounts_data();
    void mipCounts();
    void mipSizes();
    void imagesAreStoredOnce();
    void firstDisplayNeedsNoSecondDecode();
    void decodedApartFromStoring();
    void pendingImagesDecodeFromTheirBytes_data();
    void pendingImagesDecodeFromTheirBytes();
    void smallestLevelFromTheDecodedPixels_data();
    void smallestLevelFromTheDecodedPixels();
    void newPhotoDecodedOnlyAtItsSmallestLevel_data();
    void newPhotoDecodedOnlyAtItsSmallestLevel();
    void levelsComeFromTheFullImage_data();
    void levelsComeFromTheFullImage();
    void grayscaleComesFromThePlainLevel();
    void jpegLevelsSkipTheFullImage_data();
    void jpegLevelsSkipTheFullImage();
    void largePngHeldOnlyAtTheLevelsShown_data();
    void largePngHeldOnlyAtTheLevelsShown();
    void mipHandlesPointAtTheImage();
    void configurationChanges();
    void refreshExistingRebuildsEntry();
    void undecodableData_data();
    void undecodableData();
    void releasingTheLastHandle();
    void storedIdHandles();
    void failedMetadataReadKeepsTheRow();
    void injectedSerializerFailures_data();
    void injectedSerializerFailures();
    void deleteFailureIsLogged();
    void vanishedCacheFolder();
    void fullImageFileByKind_data();
    void fullImageFileByKind();
    void levelsWithoutFilesAreMadeAgain_data();
    void levelsWithoutFilesAreMadeAgain();
    void movedLinkedFileIsWrittenBack();
    void conversionQuestionsOneAtATime();
    void keptLevelsFollowTheView_data();
    void keptLevelsFollowTheView();

private:
    std::unique_ptr<CacheFixture> fixture;
    ImageCache& cache() { return *fixture->images; }
};

void TestImageCache::mipCounts_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("offered");
    QTest::newRow("31") << QSize(31, 31) << 0 << 1;
    QTest::newRow("32") << QSize(32, 32) << 1 << 1;
    QTest::newRow("53") << QSize(53, 53) << 2 << 2;
    QTest::newRow("100") << QSize(100, 100) << 2 << 2;
    QTest::newRow("1920x1080") << QSize(1920, 1080) << 5 << 5;
    QTest::newRow("4000x3000") << QSize(4000, 3000) << 6 << 6;
    QTest::newRow("100000") << QSize(100000, 100000) << 10 << 10;
}

void TestImageCache::mipCounts()
{
    QFETCH(QSize, size);
    QFETCH(int, count);
    QFETCH(int, offered);
    QCOMPARE(ImageCache::mipCountForSize(size), count);
    ResourceHandle::Id id;
    id.resourceId = 1;
    ResourceHandle handle = cache().resources().createHandle(
        id,
        [&](ResourceHandle& h) {
            ImageCache::ImageMetadata meta;
            meta.mipCount = count;
            ImageCache::setMetadata(h, meta);
        },
        0);
    QCOMPARE(cache().mipCount(handle), offered);
    cache().setMipsEnabled(false);
    QCOMPARE(cache().mipCount(handle), 1);
}

void TestImageCache::mipSizes()
{
    QCOMPARE(ImageCache::mipSize(QSize(4000, 3000), 0), QSize(4000, 3000));
    QCOMPARE(ImageCache::mipSize(QSize(4000, 3000), 1), QSize(2400, 1800));
    QCOMPARE(ImageCache::mipSize(QSize(4000, 3000), 2), QSize(960, 720));
    QCOMPARE(ImageCache::mipSize(QSize(4000, 3000), 4), QSize(153, 116));
    QCOMPARE(ImageCache::mipSize(QSize(53, 53), 1), QSize(32, 32));
    QCOMPARE(ImageCache::levelScale(2), double(0.4f) * double(0.4f));
}

void TestImageCache::imagesAreStoredOnce()
{
    ImageData first = pngRecordOfSize(40, 40, "a.png");
    ImageData second = pngRecordOfSize(40, 40, "b.png");
    Result<ResourceHandle> a = cache().cacheImage(first, {}, DecodeContext());
    Result<ResourceHandle> b = cache().cacheImage(second, {}, DecodeContext());
    QVERIFY(a.isOk() && b.isOk());
    QCOMPARE(a.value().resourceId(), b.value().resourceId());
    QVERIFY(a.value().id() == b.value().id());
    QCOMPARE(cache().resources().entryCount(), 1);
    QCOMPARE(fixture->serializer.rows.size(), 1);
    const ImageCache::ImageMetadata meta = ImageCache::metadata(b.value());
    QCOMPARE(meta.size, QSize(40, 40));
    QCOMPARE(meta.source, QStringLiteral("a.png"));
    QCOMPARE(meta.mipCount, 1);
    QCOMPARE(meta.dataSize, first.data.size());
}

void TestImageCache::firstDisplayNeedsNoSecondDecode()
{
    for (ImageCache::CacheMode mode : { ImageCache::InMemory, ImageCache::OnDisk }) {
        cache().setCacheMode(mode);
        ImageData data = pngRecordOfSize(300, 200);
        Result<ResourceHandle> handle = cache().cacheImage(data, {}, DecodeContext());
        QVERIFY(handle.isOk());
        const int reads = fixture->serializer.getImageCalls.loadRelaxed();
        QCOMPARE(opaque(load(handle.value())), Fixtures::gradient(300, 200));
        QCOMPARE(fixture->serializer.getImageCalls.loadRelaxed(), reads);
        QCOMPARE(cache().diskUsage() > 0, mode == ImageCache::OnDisk);
    }
    cache().setCacheMode(ImageCache::NoCache);
    QCOMPARE(cache().diskUsage(), 0);
}

// Decoding and storing may run on two threads; a cache that keeps nothing drops the pixels at
// decoding, and a cache that started keeping levels meanwhile makes the level when it is shown.
void TestImageCache::decodedApartFromStoring()
{
    ImageData data = pngRecordOfSize(120, 80);
    const Result<QImage> decoded = cache().decodeForCache(data, {}, DecodeContext());
    QVERIFY(decoded.isOk());
    QVERIFY(decoded.value().isNull());
    QCOMPARE(data.size, QSize(120, 80));
    QVERIFY(fixture->serializer.rows.isEmpty());

    cache().setCacheMode(ImageCache::InMemory);
    Result<ResourceHandle> handle = cache().cacheDecodedImage(data, {}, decoded);
    QVERIFY(handle.isOk());
    QCOMPARE(fixture->serializer.rows.size(), 1);
    QVERIFY(!stored(cache(), ImageCache::MipId { handle.value().resourceId(), 0, 0 }));
    QCOMPARE(ImageCache::metadata(handle.value()).size, QSize(120, 80));
    QCOMPARE(opaque(load(handle.value())), Fixtures::gradient(120, 80));
    QVERIFY(stored(cache(), ImageCache::MipId { handle.value().resourceId(), 0, 0 }));

    // Kept pixels travel from the decoding to the store.
    ImageData kept = pngRecordOfSize(60, 40);
    const Result<QImage> keptDecoded = cache().decodeForCache(kept, {}, DecodeContext());
    QCOMPARE(opaque(keptDecoded.value()), Fixtures::gradient(60, 40));
    Result<ResourceHandle> keptHandle = cache().cacheDecodedImage(kept, {}, keptDecoded);
    QVERIFY(stored(cache(), ImageCache::MipId { keptHandle.value().resourceId(), 0, 0 }));
    cache().setCacheMode(ImageCache::NoCache);
}

void TestImageCache::pendingImagesDecodeFromTheirBytes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("borrowed");
    QTest::newRow("none") << int(ImageCache::NoCache) << false;
    QTest::newRow("none, bytes of a mapping") << int(ImageCache::NoCache) << true;
    QTest::newRow("memory") << int(ImageCache::InMemory) << false;
    QTest::newRow("disk, bytes of a mapping") << int(ImageCache::OnDisk) << true;
}

// A picture shown before its row is written: a cache that keeps no levels holds no pixels for it,
// and every level comes from the record's bytes until the row is there; a failed row leaves
// nothing to decode it from.
void TestImageCache::pendingImagesDecodeFromTheirBytes()
{
    QFETCH(int, mode);
    QFETCH(bool, borrowed);
    cache().setCacheMode(ImageCache::CacheMode(mode));
    const QByteArray png = Fixtures::gradientPng(300, 200);
    QByteArray buffer = png;
    ImageData data = pngRecordOfSize(300, 200);
    if (borrowed)
        data.data = QByteArray::fromRawData(buffer.constData(), buffer.size());
    const qint64 id = 77;
    const Result<QImage> decoded = cache().decodeForCache(data, {}, DecodeContext());
    QVERIFY(decoded.isOk());
    QCOMPARE(decoded.value().isNull(), mode == ImageCache::NoCache);
    Result<ResourceHandle> pending = cache().cachePendingImage(id, data, {}, decoded);
    QVERIFY(pending.isOk());
    QCOMPARE(pending.value().resourceId(), id);
    QVERIFY(fixture->serializer.rows.isEmpty());

    const int reads = fixture->serializer.getImageCalls.loadRelaxed();
    {
        ResourceHandle full = pending.value();
        QCOMPARE(opaque(load(full)), Fixtures::gradient(300, 200));
        ResourceHandle level = cache().getMipHandle(pending.value(), 2, {});
        QCOMPARE(load(level).size(), ImageCache::mipSize(QSize(300, 200), 2));
    }
    QCOMPARE(fixture->serializer.getImageCalls.loadRelaxed(), reads);

    cache().rowWritten(pending.value(), false);
    // The borrowed bytes may go with the row's write.
    buffer.fill('\0');
    ResourceHandle again = pending.value();
    if (mode == ImageCache::NoCache)
        QVERIFY(load(again).isNull());
    else
        QCOMPARE(opaque(load(again)), Fixtures::gradient(300, 200));
    cache().setCacheMode(ImageCache::NoCache);
}

void TestImageCache::smallestLevelFromTheDecodedPixels_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("memory") << int(ImageCache::InMemory);
    QTest::newRow("disk") << int(ImageCache::OnDisk);
}

// The smallest level of a new photo is made from the decoded pixels while they are in hand, on
// the decoding thread: the most zoomed-out view shows it without the full image, its file or the
// database, and it is the level the full image would give.
void TestImageCache::smallestLevelFromTheDecodedPixels()
{
    QFETCH(int, mode);
    cache().setCacheMode(ImageCache::CacheMode(mode));
    ImageData data = pngRecordOfSize(1100, 1000);
    QImage smallest;
    const Result<QImage> decoded = cache().decodeForCache(data, {}, DecodeContext(), &smallest);
    QVERIFY(decoded.isOk());
    QCOMPARE(ImageCache::mipCountForSize(QSize(1100, 1000)), 5);
    // The level made later from the full image of the same picture, when it is first shown.
    ImageData again = pngRecordOfSize(1100, 1000);
    const Result<QImage> full = cache().decodeForCache(again, {}, DecodeContext());
    ResourceHandle later = cache().cacheDecodedImage(again, {}, full, QImage()).value();
    const QImage expected = load(cache().getMipHandle(later, 4, {}));
    QCOMPARE(smallest, expected);
    // Sampled down rather than averaged over every pixel, it still looks like the full average.
    const QImage averaged = decoded.value().scaled(ImageCache::mipSize(QSize(1100, 1000), 4), Qt::KeepAspectRatio,
                                                   Qt::SmoothTransformation);
    QCOMPARE(smallest.size(), averaged.size());
    const double db = Fixtures::psnr(smallest, averaged);
    QVERIFY2(db >= 38.0, qPrintable(QString::number(db)));

    // A pattern of single pixels averages to its mean grey; a level sampled from some of its
    // pixels would be black or white.
    QImage checker(1600, 1200, QImage::Format_RGB32);
    for (int y = 0; y < checker.height(); ++y) {
        for (int x = 0; x < checker.width(); ++x)
            checker.setPixel(x, y, (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    }
    ImageData pattern;
    pattern.format = QStringLiteral("PNG");
    pattern.data = Fixtures::qtEncoded(checker, "png", -1);
    QImage patternLevel;
    QVERIFY(cache().decodeForCache(pattern, {}, DecodeContext(), &patternLevel).isOk());
    QVERIFY(!patternLevel.isNull());
    for (int y = 0; y < patternLevel.height(); ++y) {
        for (int x = 0; x < patternLevel.width(); ++x)
            QVERIFY2(qAbs(qGray(patternLevel.pixel(x, y)) - 128) <= 4, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
    }
    ResourceHandle image = cache().cacheDecodedImage(data, {}, decoded, smallest).value();
    QVERIFY(stored(cache(), { image.resourceId(), 4, 0 }));
    cache().withStore([&](ImageStore& store) { store.storeMip({ image.resourceId(), 0, 0 }, QImage(), 5); });
    const int reads = fixture->serializer.getImageCalls.loadRelaxed();
    QCOMPARE(load(cache().getMipHandle(image, 4, {})), expected);
    QCOMPARE(fixture->serializer.getImageCalls.loadRelaxed(), reads);

    // A small image is read back cheaply: its level is made when it is first shown.
    ImageData small = pngRecordOfSize(400, 300);
    QImage none;
    QVERIFY(cache().decodeForCache(small, {}, DecodeContext(), &none).isOk());
    QVERIFY(none.isNull());
    cache().setCacheMode(ImageCache::NoCache);
}

void TestImageCache::newPhotoDecodedOnlyAtItsSmallestLevel_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("withRule");
    QTest::addColumn<bool>("reduced");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("pending");
    const QByteArray jpeg = Fixtures::qtEncoded(Fixtures::photo(1600, 1200), "jpeg", 90);
    QTest::newRow("photo") << jpeg << false << true << QSize(1600, 1200) << false;
    QTest::newRow("photo before its row is written") << jpeg << false << true << QSize(1600, 1200) << true;
    QTest::newRow("turned by its orientation tag") << Fixtures::withExifOrientation(jpeg, 6) << false << true
                                                   << QSize(1200, 1600) << false;
    QTest::newRow("a rule acts on it") << jpeg << true << false << QSize(800, 600) << false;
    QTest::newRow("small photo") << Fixtures::qtEncoded(Fixtures::photo(600, 400), "jpeg", 90) << false << false
                                 << QSize(600, 400) << false;
    QTest::newRow("cut short") << jpeg.left(jpeg.size() * 2 / 3) << false << true << QSize(1600, 1200) << false;
}

// A new photo is first shown at its smallest level, which the reduced JPEG decode makes from a
// fraction of the work; the full image comes from the stored bytes when it is first needed.
// Anything the reduced decode would not give as the full decode does goes the full way.
void TestImageCache::newPhotoDecodedOnlyAtItsSmallestLevel()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, withRule);
    QFETCH(bool, reduced);
    QFETCH(QSize, size);
    QFETCH(bool, pending);
    cache().setCacheMode(ImageCache::InMemory);
    ImageCache::CacheOptions options;
    if (withRule)
        options.rules.append(std::make_shared<ImageUtils::ImageWidthConvertRule>(800, ImageUtils::ImageConvertRule::Downscale));
    ImageData data;
    data.format = QStringLiteral("JPG");
    data.data = bytes;
    ImageData fresh = data;
    ImageUtils::ImageConvertOptions convertOptions;
    convertOptions.rules = options.rules;
    const Result<QImage> full = ImageDecoding::decodeImageData(fresh, convertOptions, DecodeContext());
    QVERIFY(full.isOk());

    QImage smallest;
    const Result<QImage> decoded = cache().decodeForCache(data, options, DecodeContext(), &smallest);
    QVERIFY(decoded.isOk());
    QCOMPARE(decoded.value().isNull(), reduced);
    ResourceHandle image = pending ? cache().cachePendingImage(900, data, options, decoded, smallest).value()
                                   : cache().cacheDecodedImage(data, options, decoded, smallest).value();
    // The record says what the full decode would have said.
    QCOMPARE(data.size, size);
    QCOMPARE(data.storedSize, fresh.storedSize);
    QCOMPARE(data.format, fresh.format);
    QCOMPARE(data.hasAlpha, fresh.hasAlpha);
    QCOMPARE(data.data, fresh.data);
    const int levels = cache().mipCount(image);
    QCOMPARE(levels, ImageCache::mipCountForSize(size));
    QCOMPARE(stored(cache(), { image.resourceId(), 0, 0 }), !reduced);
    if (reduced) {
        QVERIFY(stored(cache(), { image.resourceId(), levels - 1, 0 }));
        // Close to the level the full image gives, and shown without reading anything back.
        const QImage fromFull = full.value().scaled(ImageCache::mipSize(size, levels - 1), Qt::KeepAspectRatio,
                                                    Qt::SmoothTransformation);
        const int reads = fixture->serializer.getImageCalls.loadRelaxed();
        const QImage level = load(cache().getMipHandle(image, levels - 1, {}));
        QCOMPARE(fixture->serializer.getImageCalls.loadRelaxed(), reads);
        QCOMPARE(level.size(), fromFull.size());
        const double db = Fixtures::psnr(level, fromFull);
        QVERIFY2(db >= 30.0, qPrintable(QString::number(db)));
        // A larger level comes from a reduced decode too: of the bytes kept for the row until it
        // is written, else of the row.
        const QImage larger = load(cache().getMipHandle(image, 1, {}));
        QCOMPARE(larger.size(), ImageCache::mipSize(size, 1));
        QCOMPARE(fixture->serializer.getImageCalls.loadRelaxed() - reads, pending ? 0 : 1);
    }
    QCOMPARE(opaque(load(image)), opaque(full.value()));
    cache().setCacheMode(ImageCache::NoCache);
}

void TestImageCache::levelsComeFromTheFullImage_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("none") << int(ImageCache::NoCache);
    QTest::newRow("memory") << int(ImageCache::InMemory);
    QTest::newRow("disk") << int(ImageCache::OnDisk);
}

void TestImageCache::levelsComeFromTheFullImage()
{
    QFETCH(int, mode);
    cache().setCacheMode(ImageCache::CacheMode(mode));
    ImageData data = pngRecordOfSize(400, 300);
    ResourceHandle image = cache().cacheImage(data, {}, DecodeContext()).value();
    QCOMPARE(cache().mipCount(image), 3);
    const QImage full = load(image);
    QCOMPARE(opaque(full), Fixtures::gradient(400, 300));
    for (int level = 1; level < 3; ++level) {
        const QImage expected = full.scaled(ImageCache::mipSize(full.size(), level), Qt::KeepAspectRatio,
                                            Qt::SmoothTransformation);
        QCOMPARE(load(cache().getMipHandle(image, level, {})), expected);
        QCOMPARE(stored(cache(), { image.resourceId(), level, 0 }), mode != ImageCache::NoCache);
    }
    // The stored level is served again, from memory or from its file.
    QCOMPARE(load(cache().getMipHandle(image, 1, {})).size(), QSize(240, 180));
    if (mode == ImageCache::OnDisk) {
        const QString folder = QFileInfo(fixture->server->getTempFolder("imagecache")).absolutePath();
        QVERIFY(cache().diskUsage() > 400 * 300);
        Q_UNUSED(folder);
    }
}

void TestImageCache::grayscaleComesFromThePlainLevel()
{
    cache().setCacheMode(ImageCache::InMemory);
    ImageData data = pngRecordOfSize(200, 100);
    ResourceHandle image = cache().cacheImage(data, {}, DecodeContext()).value();
    ResourceHandle plain = cache().getMipHandle(image, 1, {});
    const QImage colour = load(plain);
    // Without the full image the grey level can only come from the stored plain level.
    cache().withStore([&](ImageStore& store) { store.storeMip({ image.resourceId(), 0, 0 }, QImage(), 2); });
    const int reads = fixture->serializer.getImageCalls.loadRelaxed();
    const QImage gray = load(cache().getMipHandle(image, 1, ImageCache::Grayscale));
    QCOMPARE(fixture->serializer.getImageCalls.loadRelaxed(), reads);
    QCOMPARE(gray.size(), colour.size());
    QVERIFY(isGray(gray));
    QImage expected = colour;
    ImageUtils::toGrayscale(expected, expected);
    QCOMPARE(gray, expected);
}

void TestImageCache::jpegLevelsSkipTheFullImage_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("memory") << int(ImageCache::InMemory);
    QTest::newRow("disk") << int(ImageCache::OnDisk);
}

void TestImageCache::jpegLevelsSkipTheFullImage()
{
    QFETCH(int, mode);
    cache().setCacheMode(ImageCache::CacheMode(mode));
    // A photo of an opened scene: known to the cache by its row, nothing decoded yet.
    ImageData data;
    data.format = QStringLiteral("JPG");
    data.data = Fixtures::qtEncoded(Fixtures::photo(800, 600), "jpeg", 90);
    data.size = QSize(800, 600);
    const qint64 id = fixture->serializer.storeImage(data).value();
    ResourceHandle image = cache().cacheImage(id).value();
    QVERIFY(!ImageCache::metadata(image).storedSize.isValid());

    ResourceHandle level = cache().getMipHandle(image, 3, {});
    const QImage small = load(level);
    const QSize levelSize = QSize(800, 600).scaled(ImageCache::mipSize(QSize(800, 600), 3), Qt::KeepAspectRatio);
    QCOMPARE(small.size(), levelSize);
    // The full image was neither kept nor stored for it; the level was.
    QVERIFY(!image.isLoaded());
    QVERIFY(!stored(cache(), { id, 0, 0 }));
    QVERIFY(stored(cache(), { id, 3, 0 }));
    // The image and its level learnt what a load of the full image tells.
    for (const ResourceHandle& handle : { image, level }) {
        const ImageCache::ImageMetadata meta = ImageCache::metadata(handle);
        QCOMPARE(meta.storedSize, QSize(800, 600));
        QCOMPARE(meta.dataSize, data.data.size());
        QVERIFY(!meta.hasAlpha);
    }
    // The grey variant comes from the stored level without another read.
    const int reads = fixture->serializer.getImageCalls.loadRelaxed();
    QVERIFY(isGray(load(cache().getMipHandle(image, 3, ImageCache::Grayscale))));
    QCOMPARE(fixture->serializer.getImageCalls.loadRelaxed(), reads);

    // Close to the level that the full image gives.
    const QImage full = load(image);
    const QImage expected = full.scaled(ImageCache::mipSize(full.size(), 3), Qt::KeepAspectRatio,
                                        Qt::SmoothTransformation);
    QCOMPARE(expected.size(), small.size());
    const double db = Fixtures::psnr(small, expected);
    QVERIFY2(db >= 38.0, qPrintable(QString::number(db)));
}

void TestImageCache::largePngHeldOnlyAtTheLevelsShown_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("alpha");
    QTest::addColumn<bool>("withRule");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qint64>("memory");
    const QSize large(8192, 8192);
    QTest::newRow("memory") << int(ImageCache::InMemory) << false << false << large << qint64(-1);
    QTest::newRow("disk") << int(ImageCache::OnDisk) << false << false << large << qint64(-1);
    QTest::newRow("disk, with alpha") << int(ImageCache::OnDisk) << true << false << large << qint64(-1);
    // The program's default rule asks about files past a size; a PNG past it stays a PNG, so
    // nothing is asked and nothing changes.
    QTest::newRow("past a file size rule") << int(ImageCache::OnDisk) << false << true << large << qint64(-1);
    // On a small machine a picture past the half of the budget that kept levels leave to decodes,
    // decoded whole, would wait for room as long as the pictures in view keep their levels.
    QTest::newRow("past half of a small budget")
        << int(ImageCache::OnDisk) << false << false << QSize(3000, 3000) << (qint64(256) << 20);
}

// A PNG too large to be decoded whole for its levels is read row by row into them: neither its
// import nor a level a view asks for holds the full picture, in the budget that all decodes share.
void TestImageCache::largePngHeldOnlyAtTheLevelsShown()
{
    QFETCH(int, mode);
    QFETCH(bool, alpha);
    QFETCH(bool, withRule);
    QFETCH(QSize, size);
    QFETCH(qint64, memory);
    cache().setCacheMode(ImageCache::CacheMode(mode));
    ImageCache::CacheOptions options;
    if (withRule)
        options.rules.append(
            std::make_shared<ImageUtils::ImageSizeConvertRule>(qint64(1000000), ImageUtils::ImageConvertRule::Ask));
    const qint64 fullBytes = qint64(size.width()) * size.height() * 4;
    ImageData data;
    data.format = QStringLiteral("png");
    data.data = Fixtures::bandedPng(size.width(), size.height(), alpha);
    // Starts the count of what decodes hold at once anew.
    DecodeBudget& budget = DecodeBudget::shared();
    budget.setPhysicalMemory(memory);
    QVERIFY(fullBytes >= std::min(ImageCache::rowReadBytes, budget.capacity() - budget.keptCapacity()));
    QVERIFY(fullBytes <= budget.capacity());

    QImage smallest;
    const Result<QImage> decoded = cache().decodeForCache(data, options, DecodeContext(), &smallest);
    QVERIFY(decoded.isOk());
    QVERIFY(decoded.value().isNull());
    QCOMPARE(data.size, size);
    QCOMPARE(data.storedSize, size);
    QCOMPARE(data.format, QStringLiteral("PNG"));
    QCOMPARE(data.hasAlpha, alpha);
    const int levels = ImageCache::mipCountForSize(size);
    QCOMPARE(smallest.size(), ImageCache::mipSize(size, levels - 1));
    ResourceHandle image = cache().cacheDecodedImage(data, options, decoded, smallest).value();
    QVERIFY(stored(cache(), { image.resourceId(), levels - 1, 0 }));
    QVERIFY(!stored(cache(), { image.resourceId(), 0, 0 }));

    // A view a little closer: the level it shows, and the picture's colours in it.
    const QImage level = load(cache().getMipHandle(image, 2, {}));
    QCOMPARE(level.size(), ImageCache::mipSize(size, 2));
    QVERIFY(!image.isLoaded());
    const QRgb corner = level.pixel(0, 0);
    QVERIFY2(qRed(corner) < 24 && qGreen(corner) > 232, qPrintable(QString::number(corner, 16)));

    const qint64 held = DecodeBudget::shared().highWater();
    QVERIFY2(held > 0 && held < fullBytes / 8,
             qPrintable(QStringLiteral("%1 held at once, the full picture %2").arg(held).arg(fullBytes)));
    // The decodes gave back their room: what stays is the level shown, in the room kept for levels.
    QCOMPARE(DecodeBudget::shared().used(), DecodeBudget::shared().kept());
    QCOMPARE(DecodeBudget::shared().kept(), level.sizeInBytes());
    cache().setCacheMode(ImageCache::NoCache);
}

void TestImageCache::mipHandlesPointAtTheImage()
{
    ImageData data = pngRecordOfSize(200, 100);
    ResourceHandle image = cache().cacheImage(data, {}, DecodeContext()).value();
    QVERIFY(cache().getMipHandle(image, 0, {}).id() == image.id());
    ResourceHandle level = cache().getMipHandle(image, 1, ImageCache::Grayscale);
    QCOMPARE(level.id().subKey, 256 + 1);
    ResourceHandle fromLevel = cache().getMipHandle(level, 2, {});
    QCOMPARE(fromLevel.id().subKey, 2);
    QVERIFY(ImageCache::metadata(fromLevel).sourceHandle.id() == image.id());
    QVERIFY(cache().getMipHandle(level, 0, {}).id() == image.id());
}

void TestImageCache::configurationChanges()
{
    QSignalSpy modes(&cache(), &ImageCache::cacheModeChanged);
    QSignalSpy mips(&cache(), &ImageCache::maxMipCountChanged);
    cache().setCacheMode(ImageCache::InMemory);
    cache().setCacheMode(ImageCache::InMemory);
    QCOMPARE(modes.count(), 1);
    ImageData data = pngRecordOfSize(100, 100);
    ResourceHandle image = cache().cacheImage(data, {}, DecodeContext()).value();
    QVERIFY(stored(cache(), { image.resourceId(), 0, 0 }));
    cache().setMipsEnabled(false);
    cache().setMipsEnabled(false);
    QCOMPARE(mips.count(), 1);
    QCOMPARE(mips.first().first().toInt(), 1);
    QCOMPARE(cache().mipCount(image), 1);
    QVERIFY(stored(cache(), { image.resourceId(), 0, 0 }));
    cache().setCompressOnDisk(false);
    QVERIFY(!stored(cache(), { image.resourceId(), 0, 0 }));
}

void TestImageCache::refreshExistingRebuildsEntry()
{
    cache().setCacheMode(ImageCache::InMemory);
    ImageData data = pngRecordOfSize(100, 100, "same.png");
    ResourceHandle image = cache().cacheImage(data, {}, DecodeContext()).value();
    ResourceHandle level = cache().getMipHandle(image, 1, {});
    load(level);
    QVERIFY(stored(cache(), { image.resourceId(), 1, 0 }));

    ImageData again = pngRecordOfSize(100, 100, "same.png");
    again.origin = QStringLiteral("elsewhere");
    cache().cacheImage(again, {}, DecodeContext());
    QCOMPARE(ImageCache::metadata(image).origin, QStringLiteral("same.png"));
    QVERIFY(stored(cache(), { image.resourceId(), 1, 0 }));

    ImageCache::CacheOptions refresh;
    refresh.refreshExisting = true;
    ResourceHandle refreshed = cache().cacheImage(again, refresh, DecodeContext()).value();
    QVERIFY(refreshed.id() == image.id());
    QCOMPARE(ImageCache::metadata(image).origin, QStringLiteral("elsewhere"));
    QVERIFY(!stored(cache(), { image.resourceId(), 1, 0 }));
    QVERIFY(!stored(cache(), { image.resourceId(), 0, 0 }));
}

void TestImageCache::undecodableData_data()
{
    QTest::addColumn<bool>("keep");
    QTest::newRow("dropped") << false;
    QTest::newRow("kept") << true;
}

void TestImageCache::undecodableData()
{
    QFETCH(bool, keep);
    cache().setCacheMode(ImageCache::InMemory);
    ImageData data;
    data.format = QStringLiteral("PNG");
    data.data = QByteArray("\x89PNG\r\n\x1a\nthis is not a picture");
    ImageCache::CacheOptions options;
    options.keepUndecodable = keep;
    Result<ResourceHandle> result = cache().cacheImage(data, options, DecodeContext());
    QCOMPARE(fixture->serializer.rows.size(), keep ? 1 : 0);
    QCOMPARE(result.isOk(), keep);
    if (!keep) {
        QVERIFY(result.error().isSet());
        return;
    }
    QVERIFY(result.value().error().isSet());
    QVERIFY(!stored(cache(), { result.value().resourceId(), 0, 0 }));
}

void TestImageCache::releasingTheLastHandle()
{
    cache().setCacheMode(ImageCache::InMemory);
    ImageData data = pngRecordOfSize(100, 100);
    auto image = std::make_unique<ResourceHandle>(cache().cacheImage(data, {}, DecodeContext()).value());
    const qint64 id = image->resourceId();
    {
        ResourceHandle level = cache().getMipHandle(*image, 1, {});
        load(level);
    }
    QVERIFY(fixture->serializer.deleted.isEmpty());
    QVERIFY(stored(cache(), { id, 1, 0 }));
    image.reset();
    QCOMPARE(fixture->serializer.deleted, QList<qint64> { id });
    QVERIFY(!stored(cache(), { id, 0, 0 }));
    QVERIFY(!stored(cache(), { id, 1, 0 }));
    QCOMPARE(cache().resources().entryCount(), 0);
}

void TestImageCache::storedIdHandles()
{
    ImageData data = pngRecordOfSize(64, 64, "x.png");
    data.size = QSize(64, 64);
    const qint64 id = fixture->serializer.storeImage(data).value();
    Result<ResourceHandle> first = cache().cacheImage(id);
    Result<ResourceHandle> second = cache().cacheImage(id);
    QVERIFY(first.isOk());
    QCOMPARE(fixture->serializer.metadataCalls.loadRelaxed(), 1);
    ImageCache::ImageMetadata meta = ImageCache::metadata(second.value());
    QCOMPARE(meta.dataSize, 0);
    QVERIFY(!meta.storedSize.isValid());
    QCOMPARE(opaque(load(first.value())), Fixtures::gradient(64, 64));
    meta = ImageCache::metadata(second.value());
    QCOMPARE(meta.storedSize, QSize(64, 64));
    QCOMPARE(meta.dataSize, data.data.size());

    Result<ResourceHandle> negative = cache().cacheImage(qint64(-1));
    QCOMPARE(negative.error().kind(), 2);
    QVERIFY(negative.error().code() == ErrorCodes::cacheinvaliderr);
}

void TestImageCache::failedMetadataReadKeepsTheRow()
{
    ImageData data = pngRecordOfSize(64, 64);
    const qint64 id = fixture->serializer.storeImage(data).value();
    fixture->serializer.failing = { "getImageMetadata" };
    Result<ResourceHandle> result = cache().cacheImage(id);
    QVERIFY(result.hasError());
    QVERIFY(fixture->serializer.deleted.isEmpty());
    QCOMPARE(cache().resources().entryCount(), 0);
}

void TestImageCache::injectedSerializerFailures_data()
{
    QTest::addColumn<QString>("operation");
    QTest::newRow("store") << "storeImage";
    QTest::newRow("read") << "getImage";
}

void TestImageCache::injectedSerializerFailures()
{
    QFETCH(QString, operation);
    ImageData data = pngRecordOfSize(64, 64);
    if (operation == "storeImage") {
        fixture->serializer.failing = { operation };
        Result<ResourceHandle> result = cache().cacheImage(data, {}, DecodeContext());
        QVERIFY(result.error().code() == ImageTableSerializer::injected().code());
        QCOMPARE(cache().resources().entryCount(), 0);
        return;
    }
    const qint64 id = fixture->serializer.storeImage(data).value();
    ResourceHandle handle = cache().cacheImage(id).value();
    fixture->serializer.failing = { operation };
    QVERIFY(load(handle).isNull());
    QVERIFY(handle.error().code() == ImageTableSerializer::injected().code());
    QVERIFY(!handle.isLoaded());
    fixture->serializer.failing.clear();
    QCOMPARE(opaque(load(handle)), Fixtures::gradient(64, 64));
}

void TestImageCache::deleteFailureIsLogged()
{
    ImageData data = pngRecordOfSize(40, 40);
    auto handle = std::make_unique<ResourceHandle>(cache().cacheImage(data, {}, DecodeContext()).value());
    fixture->serializer.failing = { "setImagesDeleted" };
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("ImageCache::doDestroy\\(const ResourceHandle&\\): $"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Failed to remove image from the database: "));
    handle.reset();
    QCOMPARE(cache().resources().entryCount(), 0);
}

void TestImageCache::vanishedCacheFolder()
{
    cache().setCacheMode(ImageCache::OnDisk);
    ImageData data = pngRecordOfSize(300, 300);
    ResourceHandle image = cache().cacheImage(data, {}, DecodeContext()).value();
    const QString folder = QFileInfo(fixture->server->getTempFolder("imagecache")).absolutePath();
    for (const QString& entry : QDir(folder).entryList({ "*imagecache*" }, QDir::Dirs))
        QVERIFY(QDir(folder + "/" + entry).removeRecursively());
    // The full image's file is gone: it is decoded again and filed in a new folder.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Failed to open file: "));
    QTest::ignoreMessage(QtWarningMsg, "Failed to query temporary cache directories storage info.");
    QTest::ignoreMessage(QtWarningMsg, "Trying to recreate cache...");
    QCOMPARE(opaque(load(image)), Fixtures::gradient(300, 300));
    QCOMPARE(load(cache().getMipHandle(image, 1, {})).size(), QSize(180, 180));
    QVERIFY(cache().diskUsage() > 0);
}

void TestImageCache::fullImageFileByKind_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("linked");
    QTest::addColumn<bool>("written");
    const QImage picture = Fixtures::photo(640, 480);
    const QByteArray jpeg = Fixtures::qtEncoded(picture, "jpeg", 90);
    QByteArray profile("ICC_PROFILE\0\x01\x01", 14);
    profile.append(QColorSpace(QColorSpace::DisplayP3).iccProfile());
    QTest::newRow("plain JPEG") << jpeg << "JPG" << false << false;
    QTest::newRow("plain JPEG without a name") << jpeg << "" << false << false;
    QTest::newRow("plain JPEG, linked file") << jpeg << "JPG" << true << true;
    QTest::newRow("JPEG with a colour profile") << Fixtures::withSegment(jpeg, 0xE2, profile) << "JPG" << false << true;
    QTest::newRow("CMYK JPEG") << Fixtures::libraryEncoded({ picture }, "JPEG", [](Magick::Image& image) {
        image.colorSpace(MagickCore::CMYKColorspace);
        image.quality(90);
    }) << "JPG" << false << false;
    QTest::newRow("PNG") << Fixtures::qtEncoded(picture, "png") << "PNG" << false << true;
}

// The full image of a JPEG whose colours need no conversion is kept in memory only: it is decoded
// again from the scene's bytes once the memory budget lets it go. Every other full image goes to
// its file, as does a linked photo, whose file may be gone by then.
void TestImageCache::fullImageFileByKind()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, format);
    QFETCH(bool, linked);
    QFETCH(bool, written);
    cache().setCacheMode(ImageCache::OnDisk);
    ImageData data;
    data.format = format;
    data.data = bytes;
    if (linked) {
        data.source = fixture->folder.filePath("linked.jpg");
        data.origin = data.source;
        data.linked = 1;
        QVERIFY(Fixtures::writeFile(data.source, bytes));
    }
    ImageData fresh = data;
    const QImage expected = ImageDecoding::decodeImageData(fresh, {}, DecodeContext()).value();
    QVERIFY(!expected.isNull());

    ResourceHandle image = cache().cacheImage(data, {}, DecodeContext()).value();
    const qint64 id = image.resourceId();
    OnDiskImageStore* store = nullptr;
    cache().withStore([&](ImageStore& current) { store = dynamic_cast<OnDiskImageStore*>(&current); });
    QVERIFY(store);
    store->waitForWrites();
    const QString file = QStringLiteral("%1/%2-0-0").arg(store->folderPath()).arg(id);
    QCOMPARE(QFileInfo::exists(file), written);
    QVERIFY(stored(cache(), { id, 0, 0 }));

    // No room left for kept levels: a level without a file is forgotten and decoded again.
    store->setMemoryBudgets(qint64(64) << 20, 0);
    QCOMPARE(stored(cache(), { id, 0, 0 }), written);
    const int reads = fixture->serializer.getImageCalls.loadRelaxed();
    QCOMPARE(opaque(load(image)), opaque(expected));
    QCOMPARE(fixture->serializer.getImageCalls.loadRelaxed() - reads, written ? 0 : 1);
    store->waitForWrites();
    QCOMPARE(QFileInfo::exists(file), written);
    cache().setCacheMode(ImageCache::NoCache);
}

void TestImageCache::levelsWithoutFilesAreMadeAgain_data()
{
    QTest::addColumn<bool>("linked");
    QTest::newRow("kept in the scene") << false;
    QTest::newRow("linked file") << true;
}

// Levels that the disk cache cannot write (too large for a file, or no file can be made) are not
// held in memory for good: once the memory budget lets them go they are made again, from the
// scene's bytes, when next shown. A linked file may be gone by then, so its full image stays.
void TestImageCache::levelsWithoutFilesAreMadeAgain()
{
    QFETCH(bool, linked);
    cache().setCacheMode(ImageCache::OnDisk);
    OnDiskImageStore* store = nullptr;
    cache().withStore([&](ImageStore& current) { store = dynamic_cast<OnDiskImageStore*>(&current); });
    QVERIFY(store);
    store->setMemoryBudgets(qint64(64) << 20, 0);
    // The temporary folder is taken away and a file put in its place: no folder can be made again.
    const QString root = QFileInfo(fixture->server->getTempFolder("imagecache")).absolutePath();
    QVERIFY(QDir(root).removeRecursively());
    QVERIFY(Fixtures::writeFile(root, "not a folder"));

    const QSize size(1100, 1000);
    ImageData data = pngRecordOfSize(size.width(), size.height());
    if (linked) {
        data.source = fixture->folder.filePath("linked.png");
        data.origin = data.source;
        data.linked = 1;
        QVERIFY(Fixtures::writeFile(data.source, data.data));
    }
    ResourceHandle image = cache().cacheImage(data, {}, DecodeContext()).value();
    const qint64 id = image.resourceId();
    store->waitForWrites();
    QVERIFY(store->folderPath().isEmpty() || !QFileInfo(store->folderPath()).isDir());
    QCOMPARE(stored(cache(), { id, 0, 0 }), linked);
    QVERIFY(stored(cache(), { id, ImageCache::mipCountForSize(size) - 1, 0 }));

    const int reads = fixture->serializer.getImageCalls.loadRelaxed();
    QCOMPARE(opaque(load(image)), Fixtures::gradient(size.width(), size.height()));
    QCOMPARE(fixture->serializer.getImageCalls.loadRelaxed() - reads, linked ? 0 : 1);
    QCOMPARE(load(cache().getMipHandle(image, 1, {})).size(), ImageCache::mipSize(size, 1));
    store->waitForWrites();
    QVERIFY(!stored(cache(), { id, 1, 0 }));
    cache().setCacheMode(ImageCache::NoCache);
}

void TestImageCache::movedLinkedFileIsWrittenBack()
{
    QTemporaryDir scene;
    QDir(scene.path()).mkpath("new/pics");
    QFile file(scene.filePath("new/pics/shot.png"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(Fixtures::gradientPng(50, 40));
    file.close();
    ImageData data;
    data.linked = 1;
    data.source = QStringLiteral("/nowhere/old/pics/shot.png");
    data.format = QStringLiteral("PNG");
    data.size = QSize(50, 40);
    const qint64 id = fixture->serializer.storeImage(data).value();
    fixture->serializer.lastLoadPath = scene.filePath("new/board.brw");
    ResourceHandle handle = cache().cacheImage(id).value();
    QCOMPARE(opaque(load(handle)), Fixtures::gradient(50, 40));
    QCOMPARE(fixture->serializer.rows.value(id).source, file.fileName());
    QCOMPARE(ImageCache::metadata(handle).source, file.fileName());
}

void TestImageCache::conversionQuestionsOneAtATime()
{
    auto rule = std::make_shared<ImageUtils::ImageWidthConvertRule>(20, ImageUtils::ImageConvertRule::Ask);
    QAtomicInt asking, overlaps;
    connect(
        &cache(), &ImageCache::confirmImageConvertRequested, this,
        [&](ImageData question, ImageUtils::ImageConvertRule*, ImageUtils::ImageConvertRule::ImageConvertMetrics,
            ImageUtils::ImageConvertRule::ImageConvertMetrics) {
            if (asking.fetchAndAddOrdered(1) != 0)
                overlaps.ref();
            QThread::yieldCurrentThread();
            if (question.source.startsWith("yes"))
                cache().acceptImageConvert();
            asking.deref();
        },
        Qt::DirectConnection);
    QList<QThread*> threads;
    QList<QSize> storedSizes(8);
    for (int i = 0; i < 8; ++i) {
        threads.append(QThread::create([&, i] {
            ImageData data = pngRecordOfSize(60 + i, 40, QString::fromLatin1(i % 2 ? "no-%1" : "yes-%1").arg(i));
            ImageCache::CacheOptions options;
            options.rules = { rule };
            cache().cacheImage(data, options, DecodeContext());
            storedSizes[i] = data.storedSize;
        }));
        threads.last()->start();
    }
    for (QThread* thread : threads) {
        thread->wait();
        delete thread;
    }
    QCOMPARE(overlaps.loadRelaxed(), 0);
    for (int i = 0; i < 8; ++i)
        QCOMPARE(storedSizes[i].width() == 20, i % 2 == 0);
}

void TestImageCache::keptLevelsFollowTheView_data()
{
    QTest::addColumn<int>("level");
    // A photo's full level stays in memory only, since it is decoded again sooner than read back;
    // its next level is written to a file and kept in memory after the write.
    QTest::newRow("full levels") << 0;
    QTest::newRow("written levels") << 1;
}

// A pan across many photos: each one's level shows while the photo is in view and is given up as
// the view moves on, while the photos stay on the board. What the store keeps of those levels to
// spare a read or a decode goes once all kept levels pass what a view of the window's size needs,
// and only then.
void TestImageCache::keptLevelsFollowTheView()
{
    QFETCH(int, level);
    cache().setCacheMode(ImageCache::OnDisk);
    const QSize window(1280, 800);
    cache().setViewSize(window);
    const qint64 bound = cache().keptBound();
    QCOMPARE(bound, ImageCache::keptBoundForView(window));
    QVERIFY(ImageCache::keptBoundForView(window * 2) > bound);

    const QSize size(2000, 1500);
    const QSize levelSize = ImageCache::mipSize(size, level);
    const qint64 levelBytes = qint64(levelSize.width()) * levelSize.height() * 4;
    // Twice the bound: more than the view needs, and past what the store keeps by its own budgets.
    const int count = int(2 * bound / levelBytes) + 2;
    const QByteArray jpeg = Fixtures::qtEncoded(Fixtures::photo(size.width(), size.height()), "JPEG", 85);
    const auto waitForWrites = [this] {
        cache().withStore([](ImageStore& store) {
            if (auto* onDisk = dynamic_cast<OnDiskImageStore*>(&store))
                onDisk->waitForWrites();
        });
    };
    DecodeBudget& budget = DecodeBudget::shared();
    const qint64 before = budget.kept();
    QList<ResourceHandle> board;
    for (int i = 0; i < count; ++i) {
        ImageData data;
        data.format = QStringLiteral("JPEG");
        data.data = Fixtures::withSegment(jpeg, 0xfe, QByteArray::number(i));
        board.append(cache().cacheImage(data, {}, DecodeContext()).value());
        {
            ResourceHandle shown = cache().getMipHandle(board.last(), level, {});
            QCOMPARE(load(shown).size(), levelSize);
            waitForWrites();
            QVERIFY2(budget.kept() - before <= bound,
                     qPrintable(QStringLiteral("photo %1: %2 bytes kept").arg(i).arg(budget.kept() - before)));
        }
        waitForWrites();
    }
    const qint64 kept = budget.kept() - before;
    QVERIFY2(kept <= bound, qPrintable(QString::number(kept)));
    // Within the bound the store still spares the photos last seen a read or a decode.
    QVERIFY2(kept >= bound - 2 * levelBytes, qPrintable(QString::number(kept)));
    QCOMPARE(load(cache().getMipHandle(board.last(), level, {})).size(), levelSize);
    QCOMPARE(load(cache().getMipHandle(board.first(), level, {})).size(), levelSize);
}

QTEST_MAIN(TestImageCache)
#include "tst_imagecache.moc"
