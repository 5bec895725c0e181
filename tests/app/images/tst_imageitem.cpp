#include "helper_CacheFixture.h"
#include "helper_GifWriter.h"
#include "helper_ProcessMemory.h"

#include "reading/DecodeBudget.h"
#include "core/ErrorCodes.h"
#include "images/GraphicsImageItem.h"
#include "images/ImageCache.h"
#include "images/ImageResources.h"
#include "images/Movie.h"
#include "images/MovieCache.h"
#include "images/ResourceLoader.h"
#include "images/ShownPicturesReadAhead.h"
#include "resources/ApplicationResources.h"
#include "scene/GraphicsScene.h"
#include "scene/GridHandler.h"

#include <Magick++.h>
#include <QGraphicsView>
#include <QPainter>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QStyleOptionGraphicsItem>
#include <QTest>
#include <QThreadPool>

#include <algorithm>
#include <cstring>
#include <malloc.h>
#include <thread>

namespace {

constexpr int LoadTimeout = 30000;

const QColor canvasColor(20, 20, 20);
const QColor placeholderColor(200, 120, 40);
const QColor placeholderTextColor(250, 250, 250);
const QColor selectionColor(255, 0, 255);
// The flat background of the missing and locked placeholders: the mean of the two colours.
const QColor flatColor(110, 70, 30);

ImageData pngRecord(const QImage& image, const QString& source = QStringLiteral("picture.png"))
{
    ImageData data;
    data.source = source;
    data.origin = source;
    data.format = QStringLiteral("PNG");
    data.data = Fixtures::qtEncoded(image, "PNG");
    return data;
}

QImage solid(int w, int h, QColor colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

const QList<QRgb> itemPalette { qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255) };

ImageData gifRecord(int frames)
{
    QList<GifTestFrame> list;
    for (int i = 0; i < frames; ++i)
        list.append(solidFrame(0, 0, 40, 30, quint8(i % 3)));
    ImageData data;
    data.format = QStringLiteral("GIF");
    data.data = makeGif(QSize(40, 30), itemPalette, 0, list);
    data.source = QStringLiteral("anim.gif");
    return data;
}

QPainterPath rectPath(const QRectF& rect)
{
    QPainterPath path;
    path.addRect(rect);
    return path;
}

bool sameColour(QColor a, QColor b, int tolerance = 2)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}

int countColour(const QImage& image, QColor colour, int tolerance = 0)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += sameColour(image.pixelColor(x, y), colour, tolerance);
    return n;
}

// A one-bit picture in stripes of its own width, so that each is a picture of its own.
QByteArray oneBitPng(const QSize& size, int index)
{
    QImage image(size, QImage::Format_Mono);
    image.setColorTable({ qRgb(0, 0, 0), qRgb(255, 255, 255) });
    const uchar pattern = uchar(0x0f << (index % 5));
    for (int y = 0; y < size.height(); ++y)
        memset(image.scanLine(y), (y / (8 + index)) % 2 ? pattern : uchar(~pattern), image.bytesPerLine());
    return Fixtures::qtEncoded(image, "PNG");
}

} // namespace

class TestImageItem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void setImageAdjustsSize_data();
    void setImageAdjustsSize();
    void setImagePlayback_data();
    void setImagePlayback();
    void invalidHandleFinishesOnce();
    void mipLevelFromDetail_data();
    void mipLevelFromDetail();
    void requestsOnlyOnLevelChange();
    void cancelledResultAsksAgain();
    void offscreenItemAsksForSmallestLevel_data();
    void offscreenItemAsksForSmallestLevel();
    void visibilityChecksComeAfterQueuedEvents();
    void leavingTheSceneDropsMipAndMovie();
    void loadingGradientWithoutOutline();
    void placeholdersStayUpright_data();
    void placeholdersStayUpright();
    void placeholderSteps_data();
    void placeholderSteps();
    void uncroppedViewIsDarkened();
    void opacityLearntWhereTheLevelLoads_data();
    void opacityLearntWhereTheLevelLoads();
    void sampling_data();
    void sampling();
    void renderedAnimationFrame_data();
    void renderedAnimationFrame();
    void playbackSettersIgnoreBadValues();
    void infoTextEscapesHtml();
    void savedHandleCarriesPausedFrame();
    void minimisedWindowPausesSilently();
    void newPictureWinsOverPendingLoad();
    void finerLevelWithoutRoomKeepsTheCoarser();
    void leavingTheViewGivesBackTheFinerLevel_data();
    void leavingTheViewGivesBackTheFinerLevel();
    void degenerateSizesStayHarmless_data();
    void degenerateSizesStayHarmless();
    void leavingTheViewBeforeTheSmallestLevelLetsTheFinerGo();
    void boardStaysWithinTheBudget_data();
    void boardStaysWithinTheBudget();
    void finerLevelWithoutRoomToDecodeKeepsTheCoarser();
    void coarserLevelBeingMadeIsNotGivenUp();
    void readAheadLoadsWhatThePaintAsks();
    void levelLetGoBeforeItArrivesIsAskedAgain_data();
    void levelLetGoBeforeItArrivesIsAskedAgain();
    void renderOnTheWindowThreadReadsNoDatabase_data();
    void renderOnTheWindowThreadReadsNoDatabase();

private:
    ResourceHandle still(const QImage& image, const QString& source = QStringLiteral("picture.png"));
    ResourceHandle animation(int frames = 3);
    GraphicsImageItem* newItem(const ResourceHandle& handle);
    void addToScene(GraphicsImageItem* item);
    // Paints the item (or renders it) centred in a canvas of the given size, at scale s.
    QImage paintItem(GraphicsImageItem* item, QSize canvas, double s, bool render = false);
    bool waitForLoad(GraphicsImageItem* item);

    std::unique_ptr<CacheFixture> fixture;
    QThreadPool pool;
    std::unique_ptr<ResourceLoader> loader;
    std::unique_ptr<GridHandler> grid;
    std::unique_ptr<GraphicsScene> scene;
    qint64 nextId = 1;
};

void TestImageItem::initTestCase()
{
    registerApplicationResources();
}

void TestImageItem::init()
{
    fixture = std::make_unique<CacheFixture>();
    loader = std::make_unique<ResourceLoader>(&pool);
    ImageResources::setResourceLoader(loader.get());
    grid = std::make_unique<GridHandler>();
    scene = std::make_unique<GraphicsScene>(nullptr, nullptr, grid.get());
    SceneColors colors;
    colors.canvasColor = canvasColor;
    colors.itemPlaceholderColor = placeholderColor;
    colors.itemPlaceholderTextColor = placeholderTextColor;
    colors.itemSelectionColor = selectionColor;
    colors.itemBorderColor = selectionColor;
    scene->setColors(colors);
    scene->setItemBorderMode(1);
}

void TestImageItem::cleanup()
{
    DecodeBudget::shared().setPhysicalMemory(-1);
    scene.reset();
    pool.waitForDone();
    QCoreApplication::sendPostedEvents();
    ImageResources::setResourceLoader(nullptr);
    loader.reset();
    grid.reset();
    fixture.reset();
}

ResourceHandle TestImageItem::still(const QImage& image, const QString& source)
{
    ImageData data = pngRecord(image, source);
    return fixture->images->cacheImage(data, {}, DecodeContext()).value();
}

ResourceHandle TestImageItem::animation(int frames)
{
    ImageData data = gifRecord(frames);
    return fixture->movies->cacheMovie(data).value();
}

GraphicsImageItem* TestImageItem::newItem(const ResourceHandle& handle)
{
    auto* item = new GraphicsImageItem(QStringLiteral("item"));
    item->setImage(handle);
    addToScene(item);
    return item;
}

void TestImageItem::addToScene(GraphicsImageItem* item)
{
    item->setId(nextId++);
    scene->addItem(item, false);
}

QImage TestImageItem::paintItem(GraphicsImageItem* item, QSize canvas, double s, bool render)
{
    QImage image(canvas, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QPainter painter(&image);
    painter.setWorldTransform(item->globalTransform() * QTransform::fromScale(s, s)
                              * QTransform::fromTranslate(canvas.width() / 2.0, canvas.height() / 2.0));
    QStyleOptionGraphicsItem option;
    option.exposedRect = item->boundingRect();
    if (render)
        item->render(&painter, &option);
    else
        item->paint(&painter, &option, nullptr);
    return image;
}

bool TestImageItem::waitForLoad(GraphicsImageItem* item)
{
    return QTest::qWaitFor([item]() { return !item->isRequestPending(); }, LoadTimeout);
}

void TestImageItem::setImageAdjustsSize_data()
{
    QTest::addColumn<QSize>("second");
    QTest::addColumn<int>("option");
    QTest::addColumn<QTransform>("transform");
    QTest::addColumn<QRectF>("crop");

    const QRectF cropped(-20, -10, 40, 20);
    // An empty second size sets the same resource again; an invalid one an empty handle.
    QTest::newRow("same resource") << QSize(0, 0) << 0 << QTransform() << cropped;
    QTest::newRow("other resource, no adjustment") << QSize(300, 50) << 0 << QTransform() << cropped;
    QTest::newRow("twice as large, keep image size")
        << QSize(200, 100) << 2 << QTransform::fromScale(0.5, 0.5) << QRectF(-40, -20, 80, 40);
    QTest::newRow("keep crop size") << QSize(80, 40) << 1 << QTransform::fromScale(0.5, 0.5)
                                    << QRectF(-40, -20, 80, 40);
    QTest::newRow("missing, keep image size") << QSize(-1, -1) << 2 << QTransform() << cropped;
    QTest::newRow("missing, keep crop size") << QSize(-1, -1) << 1 << QTransform() << cropped;
}

void TestImageItem::setImageAdjustsSize()
{
    QFETCH(QSize, second);
    QFETCH(int, option);
    QFETCH(QTransform, transform);
    QFETCH(QRectF, crop);

    const ResourceHandle first = still(Fixtures::gradient(100, 50), QStringLiteral("first.png"));
    GraphicsImageItem item;
    item.setImage(first);
    QCOMPARE(item.cropPath(), rectPath(QRectF(-50, -25, 100, 50)));
    item.setCropPath(rectPath(QRectF(-20, -10, 40, 20)));
    const QTransform imageTransform = item.imageTransform();
    QSignalSpy spy(&item, &GraphicsImageItem::imageLoadFinished);

    ResourceHandle handle;
    if (second.isEmpty() && second.isValid())
        handle = first;
    else if (second.isValid())
        handle = still(Fixtures::gradient(second.width(), second.height()), QStringLiteral("second.png"));
    item.setImage(handle, GraphicsImageItem::SizeAdjustOption(option));

    QCOMPARE(item.transform(), transform);
    QCOMPARE(item.cropPath().boundingRect(), crop);
    if (second.isEmpty())
        QCOMPARE(item.imageTransform(), imageTransform);
    // Only a missing picture finishes at once; a valid one finishes with its first load.
    QCOMPARE(spy.count(), second.isValid() ? 0 : 1);
}

void TestImageItem::setImagePlayback_data()
{
    QTest::addColumn<bool>("animated");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::newRow("still") << false << 3 << 0;
    QTest::newRow("animated from none") << true << 0 << 3;
    QTest::newRow("animated stays stopped") << true << 1 << 1;
    QTest::newRow("animated stays paused") << true << 2 << 2;
}

void TestImageItem::setImagePlayback()
{
    QFETCH(bool, animated);
    QFETCH(int, before);
    QFETCH(int, after);
    GraphicsImageItem item;
    item.setPlaybackState(GraphicsImageItem::PlaybackState(before));
    item.setImage(animated ? animation() : still(Fixtures::gradient(40, 30)));
    QCOMPARE(int(item.playbackState()), after);
    QCOMPARE(item.iconPath(), after ? QStringLiteral(":/icons/playback_frames.svg") : QStringLiteral(":/icons/image.svg"));
    QCOMPARE(item.size(), QSize(40, 30));
}

void TestImageItem::invalidHandleFinishesOnce()
{
    auto* item = new GraphicsImageItem(QStringLiteral("gone"));
    item->setCropPath(rectPath(QRectF(-150, -150, 300, 300)));
    QSignalSpy spy(item, &GraphicsImageItem::imageLoadFinished);
    item->setImage(ResourceHandle());
    addToScene(item);
    QCOMPARE(spy.count(), 1);
    QVERIFY(item->isLoadFinished());
    QVERIFY(!item->canRenderImage());
    QVERIFY(!item->size().isValid());

    const QImage image = paintItem(item, QSize(300, 300), 1.0);
    QCoreApplication::processEvents();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(item->requestedLevel(), -1);
    QVERIFY(sameColour(image.pixelColor(3, 3), flatColor));
    QVERIFY(countColour(image, placeholderColor, 30) > 50);
}

void TestImageItem::mipLevelFromDetail_data()
{
    QTest::addColumn<double>("detail");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("level");
    QTest::newRow("0.4 with two levels") << 0.4 << 2 << 1;
    QTest::newRow("0.41") << 0.41 << 3 << 0;
    QTest::newRow("0.17") << 0.17 << 3 << 1;
    QTest::newRow("0.16") << 0.16 << 3 << 2;
    QTest::newRow("0.16 with two levels") << 0.16 << 2 << 1;
    QTest::newRow("one level") << 0.001 << 1 << 0;
    QTest::newRow("enlarged") << 3.0 << 10 << 0;
    QTest::newRow("tiny") << 1e-9 << 10 << 9;
}

void TestImageItem::mipLevelFromDetail()
{
    QFETCH(double, detail);
    QFETCH(int, count);
    QFETCH(int, level);
    QCOMPARE(GraphicsImageItem::mipLevelForDetail(detail, count), level);
}

void TestImageItem::requestsOnlyOnLevelChange()
{
    GraphicsImageItem* item = newItem(still(Fixtures::gradient(400, 400)));
    QCOMPARE(item->maxMipCount(), 4);
    paintItem(item, QSize(400, 400), 1.0);
    QCOMPARE(item->requestedLevel(), 0);
    QVERIFY(waitForLoad(item));
    QVERIFY(item->isMipLoaded());
    QVERIFY(item->isLoadFinished());

    // The same zoom asks for nothing more.
    paintItem(item, QSize(400, 400), 1.0);
    QVERIFY(!item->isRequestPending());

    paintItem(item, QSize(200, 200), 0.3);
    QCOMPARE(item->requestedLevel(), 1);
    QVERIFY(item->isRequestPending());
    QVERIFY(waitForLoad(item));
    QCOMPARE(item->mipHandle().data(DecodeContext()).value<QImage>().width(), ImageCache::mipSize(QSize(400, 400), 1).width());

    // A grayscale switch fetches the other variant of the same level.
    item->setImageFlags(item->imageFlags() | GraphicsImageItem::Grayscale);
    QVERIFY(item->needsRequest());
    paintItem(item, QSize(200, 200), 0.3);
    QCOMPARE(item->requestedLevel(), 1);
    QVERIFY(item->isRequestPending());
    QVERIFY(waitForLoad(item));
    const QColor shown = paintItem(item, QSize(200, 200), 0.3).pixelColor(150, 60);
    QCOMPARE(shown.red(), shown.blue());
    QCOMPARE(shown.red(), shown.green());
}

void TestImageItem::cancelledResultAsksAgain()
{
    GraphicsImageItem* item = newItem(still(Fixtures::gradient(400, 400)));
    loader->setBlocked(true);
    // While blocked, painting asks for nothing; a request made all the same ends cancelled.
    paintItem(item, QSize(100, 100), 0.1);
    QCOMPARE(item->requestedLevel(), -1);
    item->requestNewMipLevel(2, true);
    QVERIFY(waitForLoad(item));
    QVERIFY(item->needsRequest());
    QVERIFY(!item->isMipLoaded());
    QVERIFY(!item->isLoadFinished());
    loader->setBlocked(false);

    paintItem(item, QSize(100, 100), 0.1);
    QCOMPARE(item->requestedLevel(), 2);
    QVERIFY(item->isRequestPending());
    QVERIFY(waitForLoad(item));
    QVERIFY(item->isMipLoaded());
    QVERIFY(item->isLoadFinished());
}

void TestImageItem::offscreenItemAsksForSmallestLevel_data()
{
    QTest::addColumn<QPointF>("position");
    QTest::addColumn<int>("level");
    QTest::newRow("out of view") << QPointF(20000, 20000) << 3;
    QTest::newRow("in view") << QPointF(0, 0) << -1;
}

void TestImageItem::offscreenItemAsksForSmallestLevel()
{
    QFETCH(QPointF, position);
    QFETCH(int, level);
    QGraphicsView view(scene.get());
    view.resize(300, 300);
    view.centerOn(0, 0);
    auto* item = new GraphicsImageItem;
    item->setPosition(position);
    addToScene(item);
    item->setImage(still(Fixtures::gradient(400, 400)));
    QCoreApplication::processEvents();
    QCOMPARE(item->requestedLevel(), level);
    QVERIFY(!item->painted());
    if (level < 0)
        return;
    QVERIFY(waitForLoad(item));
    QCOMPARE(item->mipHandle().data(DecodeContext()).value<QImage>().width(), ImageCache::mipSize(QSize(400, 400), 3).width());
    // Already at its smallest level, it asks for nothing more.
    item->notPainted();
    QVERIFY(!item->isRequestPending());
}

// Pictures that enter a scene by the thousand (an opened board) check whether they show only after
// what was queued meanwhile, such as the answer a picture in view waits for.
void TestImageItem::visibilityChecksComeAfterQueuedEvents()
{
    QGraphicsView view(scene.get());
    view.resize(300, 300);
    view.centerOn(0, 0);
    QList<GraphicsImageItem*> items;
    for (int i = 0; i < 20; ++i) {
        auto* item = new GraphicsImageItem;
        item->setPosition(QPointF(20000 + 500 * i, 20000));
        addToScene(item);
        item->setImage(still(Fixtures::gradient(400, 400)));
        items.append(item);
    }
    int checkedBefore = -1;
    QObject receiver;
    QMetaObject::invokeMethod(
        &receiver,
        [&] {
            checkedBefore = int(std::count_if(items.cbegin(), items.cend(),
                                              [](const GraphicsImageItem* item) { return item->requestedLevel() >= 0; }));
        },
        Qt::QueuedConnection);
    QVERIFY(QTest::qWaitFor([&] {
        return std::all_of(items.cbegin(), items.cend(),
                           [](const GraphicsImageItem* item) { return item->requestedLevel() == 3; });
    }));
    QCOMPARE(checkedBefore, 0);
    for (GraphicsImageItem* item : std::as_const(items))
        QVERIFY(!item->painted());
}

void TestImageItem::leavingTheSceneDropsMipAndMovie()
{
    GraphicsImageItem* picture = newItem(still(Fixtures::gradient(100, 100)));
    GraphicsImageItem* movie = newItem(animation());
    for (GraphicsImageItem* item : { picture, movie }) {
        paintItem(item, QSize(100, 100), 1.0);
        QVERIFY(waitForLoad(item));
        QVERIFY(item->isMipLoaded());
    }
    QVERIFY(movie->movie());
    for (GraphicsImageItem* item : { picture, movie }) {
        scene->removeItem(item);
        QVERIFY(!item->isMipLoaded());
        QVERIFY(!item->movie());
        QVERIFY(item->needsRequest());
        addToScene(item);
        paintItem(item, QSize(100, 100), 1.0);
        QVERIFY(waitForLoad(item));
        QVERIFY(item->isMipLoaded());
    }
    QVERIFY(movie->movie());
}

void TestImageItem::loadingGradientWithoutOutline()
{
    // A blocked loader takes no requests: the picture stays loading.
    loader->setBlocked(true);
    GraphicsImageItem* item = newItem(still(Fixtures::gradient(200, 100)));
    item->setSelected(true);
    QVERIFY(item->isSelected());
    const QImage image = paintItem(item, QSize(200, 100), 1.0);
    QVERIFY(item->isRequestPending());
    QCOMPARE(countColour(image, selectionColor, 10), 0);
    // From the canvas colour on the left towards the placeholder colour on the right.
    const QColor left = image.pixelColor(0, 50);
    const QColor right = image.pixelColor(199, 50);
    QVERIFY(sameColour(left, QColor(56, 40, 24), 3));
    QVERIFY(sameColour(right, QColor(128, 80, 32), 3));

    // Once loaded, the selection outline is drawn.
    loader->setBlocked(false);
    paintItem(item, QSize(200, 100), 1.0);
    QVERIFY(waitForLoad(item));
    QVERIFY(countColour(paintItem(item, QSize(200, 100), 1.0), selectionColor, 10) > 100);
}

void TestImageItem::placeholdersStayUpright_data()
{
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QTransform>("transform");
    for (const bool locked : { false, true }) {
        const char* kind = locked ? "locked" : "missing";
        QTest::addRow("%s, quarter turn", kind) << locked << QTransform().rotate(90);
        QTest::addRow("%s, half turn", kind) << locked << QTransform().rotate(180);
        QTest::addRow("%s, mirrored", kind) << locked << QTransform::fromScale(-1, 1);
        QTest::addRow("%s, flipped and turned", kind) << locked << QTransform::fromScale(1, -1).rotate(90);
    }
}

void TestImageItem::placeholdersStayUpright()
{
    QFETCH(bool, locked);
    QFETCH(QTransform, transform);
    ResourceHandle handle;
    if (locked) {
        handle = still(Fixtures::gradient(300, 300));
        handle.setError(Error(Error::Inaccessible, ErrorCodes::cacheinvaliderr));
    }
    auto placeholder = [&](const QTransform& t) {
        auto* item = new GraphicsImageItem(QStringLiteral("lost"));
        item->setCropPath(rectPath(QRectF(-150, -150, 300, 300)));
        item->setItemTransform(t);
        item->setImage(handle);
        addToScene(item);
        return paintItem(item, QSize(300, 300), 1.0);
    };
    const QImage upright = placeholder(QTransform());
    const QImage turned = placeholder(transform);
    QVERIFY(countColour(upright, Qt::black, 60) > 100);
    int differing = 0;
    for (int y = 0; y < upright.height(); ++y)
        for (int x = 0; x < upright.width(); ++x)
            differing += !sameColour(upright.pixelColor(x, y), turned.pixelColor(x, y), 40);
    QVERIFY2(differing < 200, qPrintable(QString::number(differing)));
}

void TestImageItem::placeholderSteps_data()
{
    // The placeholder's layout is about 180 units tall for a 400 unit item, so the effective scale
    // is about twice the painter's.
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("step");
    QTest::newRow("background only") << 0.03 << 0;
    QTest::newRow("plain rectangle for the icon") << 0.075 << 1;
    QTest::newRow("icon and lines") << 0.2 << 2;
    QTest::newRow("icon and text") << 0.6 << 3;
}

void TestImageItem::placeholderSteps()
{
    QFETCH(double, scale);
    QFETCH(int, step);
    auto* item = new GraphicsImageItem(QStringLiteral("lost"));
    item->setCropPath(rectPath(QRectF(-200, -200, 400, 400)));
    item->setImage(ResourceHandle());
    addToScene(item);
    const int side = qCeil(400 * scale);
    const QImage image = paintItem(item, QSize(side, side), scale);

    if (step == 0) {
        QCOMPARE(countColour(image, flatColor, 1), side * side);
        return;
    }
    // Rows holding the icon, and the other rows with anything drawn on the flat background.
    int iconRows = 0;
    int textRows = 0;
    bool iconBlended = false;
    for (int y = 0; y < side; ++y) {
        bool icon = false;
        bool drawn = false;
        bool blended = false;
        for (int x = 0; x < side; ++x) {
            const QColor c = image.pixelColor(x, y);
            if (sameColour(c, flatColor, 1))
                continue;
            drawn = true;
            if (sameColour(c, placeholderColor, 40))
                icon = true;
            if (!sameColour(c, placeholderColor, 2))
                blended = true;
        }
        iconRows += icon;
        textRows += drawn && !icon;
        iconBlended = iconBlended || (icon && blended);
    }
    QVERIFY(iconRows > 2);
    // Below 0.2 a plain block of the icon colour stands for the icon; above, the icon is drawn smoothly.
    QCOMPARE(iconBlended, step >= 2);
    // Below 0.7 each of the three texts is one line.
    if (step < 3)
        QVERIFY2(textRows > 0 && textRows <= 8, qPrintable(QString::number(textRows)));
    else
        QVERIFY2(textRows > 15, qPrintable(QString::number(textRows)));
}

void TestImageItem::uncroppedViewIsDarkened()
{
    GraphicsImageItem* item = newItem(still(solid(100, 100, Qt::white)));
    item->setCropPath(rectPath(QRectF(-25, -25, 50, 50)));
    item->setShowUncropped(true);
    QCOMPARE(item->boundingRect(), QRectF(-50, -50, 100, 100));
    paintItem(item, QSize(100, 100), 1.0);
    QVERIFY(waitForLoad(item));
    const QImage image = paintItem(item, QSize(100, 100), 1.0);
    QVERIFY(sameColour(image.pixelColor(50, 50), Qt::white));
    // White under black of alpha 200: 255 × 55 / 255.
    QVERIFY(sameColour(image.pixelColor(10, 10), QColor(55, 55, 55)));
    QVERIFY(sameColour(image.pixelColor(90, 60), QColor(55, 55, 55)));

    item->setShowUncropped(false);
    QCOMPARE(item->boundingRect(), QRectF(-25, -25, 50, 50));
    const QImage cropped = paintItem(item, QSize(100, 100), 1.0);
    QVERIFY(sameColour(cropped.pixelColor(10, 10), Qt::gray));
    QVERIFY(sameColour(cropped.pixelColor(50, 50), Qt::white));
}

void TestImageItem::opacityLearntWhereTheLevelLoads_data()
{
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<bool>("opaque");
    QImage translucent = Fixtures::gradient(400, 300).convertToFormat(QImage::Format_ARGB32);
    translucent.setPixel(399, 299, qRgba(10, 20, 30, 254));
    QImage clear = translucent;
    clear.fill(Qt::transparent);
    QTest::newRow("no alpha") << Fixtures::gradient(400, 300) << true;
    QTest::newRow("alpha, all opaque") << Fixtures::gradient(400, 300).convertToFormat(QImage::Format_ARGB32) << true;
    QTest::newRow("one pixel a little transparent") << translucent << false;
    QTest::newRow("all transparent") << clear << false;
}

// Whether a level is fully opaque is found by the thread that loads it and carried with the level:
// the view paints nothing under an opaque picture, as before, and the GUI thread never reads the
// level's pixels to learn it.
void TestImageItem::opacityLearntWhereTheLevelLoads()
{
    QFETCH(QImage, picture);
    QFETCH(bool, opaque);
    GraphicsImageItem* item = newItem(still(picture));
    for (const double scale : { 1.0, 0.3 }) {
        paintItem(item, QSize(400, 300), scale);
        QVERIFY(waitForLoad(item));
        QVERIFY(item->isMipLoaded());
        QCOMPARE(ImageCache::metadata(item->mipHandle()).opaque, opaque);
        QCOMPARE(item->opaqueRect().isEmpty(), !opaque);
        if (opaque)
            QCOMPARE(item->opaqueRect(), item->boundingRect());
    }

    // Told nothing of the level, the item takes it as not opaque, whatever its pixels.
    ResourceHandle level = item->mipHandle();
    ImageCache::ImageMetadata meta = ImageCache::metadata(level);
    meta.opaque = false;
    ImageCache::setMetadata(level, meta);
    item->requestAgain();
    QVERIFY(waitForLoad(item));
    QVERIFY(item->isMipLoaded());
    QVERIFY(item->opaqueRect().isEmpty());
}

void TestImageItem::sampling_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("blended");
    QTest::newRow("nearest") << 0 << false;
    QTest::newRow("bilinear") << 1 << true;
}

void TestImageItem::sampling()
{
    QFETCH(int, flags);
    QFETCH(bool, blended);
    QImage picture(2, 1, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(0, 0, 0));
    picture.setPixel(1, 0, qRgb(255, 255, 255));
    GraphicsImageItem* item = newItem(still(picture));
    item->setImageFlags(flags);
    // Rendering off the window's thread loads at once: no loader is asked.
    ImageResources::setResourceLoader(nullptr);
    QImage image;
    std::thread renderer([&] { image = paintItem(item, QSize(100, 50), 50.0, true); });
    renderer.join();
    const int value = image.pixelColor(40, 25).red();
    if (blended)
        QVERIFY2(value > 20 && value < 235, qPrintable(QString::number(value)));
    else
        QCOMPARE(value, 0);
    QCOMPARE(image.pixelColor(75, 25).red() > 200, true);
}

void TestImageItem::renderedAnimationFrame_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("paused") << 2 << QColor(0, 255, 0);
    QTest::newRow("playing") << 3 << QColor(255, 0, 0);
    QTest::newRow("stopped") << 1 << QColor(255, 0, 0);
}

void TestImageItem::renderedAnimationFrame()
{
    QFETCH(int, state);
    QFETCH(QColor, colour);
    GraphicsImageItem* item = newItem(animation());
    item->setPlaybackState(GraphicsImageItem::Paused);
    paintItem(item, QSize(40, 30), 1.0);
    QVERIFY(waitForLoad(item));
    QVERIFY(item->movie());
    item->setCurrentFrame(1);
    QCOMPARE(item->currentFrame(), 1);
    item->setPlaybackState(GraphicsImageItem::PlaybackState(state));
    const QImage image = paintItem(item, QSize(40, 30), 1.0, true);
    QVERIFY(sameColour(image.pixelColor(20, 15), colour));
}

void TestImageItem::playbackSettersIgnoreBadValues()
{
    GraphicsImageItem* item = newItem(animation(4));
    item->setPlaybackState(GraphicsImageItem::Paused);
    item->setPlaybackSpeed(2.5f);
    item->setPlaybackSpeed(0.0f);
    item->setPlaybackSpeed(-1.0f);
    QCOMPARE(item->playbackSpeed(), 2.5f);
    item->setCurrentFrame(2);
    item->setCurrentFrame(-1);
    paintItem(item, QSize(40, 30), 1.0);
    QVERIFY(waitForLoad(item));
    QSignalSpy frames(item, &GraphicsImageItem::currentFrameChanged);
    // The frame asked for before the movie existed is where it starts.
    QCOMPARE(item->currentFrame(), 2);
    QCOMPARE(item->movie()->currentFrameNumber(), 2);
    QCOMPARE(item->movie()->playbackSpeed(), 2.5f);
    QVERIFY(item->movie()->state() != Movie::Running);
    item->stepFrame(true);
    QCOMPARE(item->currentFrame(), 3);
    QCOMPARE(frames.count(), 1);
    const std::unique_ptr<MovieFrames> thumbnails = item->frameThumbnails();
    QVERIFY(thumbnails);
    QCOMPARE(thumbnails->frameCount(), 4);
    QCOMPARE(thumbnails->thumbnailSize().width(), 70);
    QSignalSpy thumbnail(thumbnails.get(), &MovieFrames::frameReady);
    QTRY_VERIFY(thumbnails->isFinished());
    QCOMPARE(thumbnail.count(), 4);
    QCOMPARE(thumbnail.first().at(1).value<QImage>().width(), 70);
}

void TestImageItem::infoTextEscapesHtml()
{
    GraphicsImageItem* item = newItem(still(Fixtures::gradient(40, 30), QStringLiteral("/tmp/a<b>&c.png")));
    item->setName(QStringLiteral("<i>name"));
    const QString html = item->infoHtml();
    QVERIFY2(html.contains(QStringLiteral("/tmp/a&lt;b&gt;&amp;c.png")), qPrintable(html));
    QVERIFY(html.contains(QStringLiteral("<b>&lt;i&gt;name</b>")));
    QVERIFY(!html.contains(QStringLiteral("<i>")));
    QVERIFY(html.contains(QStringLiteral("40x30")));
    QVERIFY(html.contains(QStringLiteral("PNG")));

    GraphicsImageItem outside;
    QVERIFY(outside.infoHtml().isEmpty());
}

void TestImageItem::savedHandleCarriesPausedFrame()
{
    GraphicsImageItem* item = newItem(animation());
    item->setPlaybackState(GraphicsImageItem::Paused);
    paintItem(item, QSize(40, 30), 1.0);
    QVERIFY(waitForLoad(item));
    item->setCurrentFrame(2);
    using Options = GraphicsImageItem::FrameOptions;
    QCOMPARE(item->imageHandle().options.value<Options>(), Options(2, false));
    item->setPlaybackState(GraphicsImageItem::Playing);
    QCOMPARE(item->imageHandle().options.value<Options>(), Options(0, false));

    GraphicsImageItem* picture = newItem(still(Fixtures::gradient(40, 30)));
    QVERIFY(!picture->imageHandle().options.isValid());
}

void TestImageItem::minimisedWindowPausesSilently()
{
    QGraphicsView view(scene.get());
    GraphicsImageItem* item = newItem(animation(4));
    paintItem(item, QSize(40, 30), 1.0);
    QVERIFY(waitForLoad(item));
    QCOMPARE(item->movie()->state(), Movie::Running);
    view.showMinimized();
    QVERIFY(view.window()->isMinimized());
    QSignalSpy states(item, &GraphicsImageItem::playbackStateChanged);
    item->stepFrame(true);
    QCOMPARE(item->movie()->state(), Movie::Paused);
    QCOMPARE(item->playbackState(), GraphicsImageItem::Playing);
    QCOMPARE(states.count(), 0);
    // A change the user makes is reported again.
    item->setPlaybackState(GraphicsImageItem::Stopped);
    QCOMPARE(states.count(), 1);
    QCOMPARE(states.first().first().value<GraphicsImageItem::PlaybackState>(), GraphicsImageItem::Stopped);
}

void TestImageItem::newPictureWinsOverPendingLoad()
{
    GraphicsImageItem* item = newItem(still(solid(64, 64, Qt::red), QStringLiteral("red.png")));
    paintItem(item, QSize(64, 64), 1.0);
    QVERIFY(item->isRequestPending());
    // Replaced before the first picture's result is delivered.
    item->setImage(still(solid(64, 64, Qt::blue), QStringLiteral("blue.png")));
    pool.waitForDone();
    QCoreApplication::processEvents();
    paintItem(item, QSize(64, 64), 1.0);
    QVERIFY(waitForLoad(item));
    QCOMPARE(item->source(), QStringLiteral("blue.png"));
    QVERIFY(sameColour(paintItem(item, QSize(64, 64), 1.0).pixelColor(32, 32), Qt::blue));
}

void TestImageItem::degenerateSizesStayHarmless_data()
{
    // Sizes a damaged images row may claim for a picture that decodes all the same.
    QTest::addColumn<QSize>("claimed");
    QTest::newRow("empty") << QSize(0, 0);
    QTest::newRow("negative width") << QSize(-5, 10);
    QTest::newRow("one pixel tall") << QSize(100000, 1);
}

void TestImageItem::degenerateSizesStayHarmless()
{
    QFETCH(QSize, claimed);
    ResourceHandle handle = still(Fixtures::gradient(40, 30));
    ImageCache::ImageMetadata meta = ImageCache::metadata(handle);
    meta.size = claimed;
    ImageCache::setMetadata(handle, meta);

    GraphicsImageItem* item = newItem(still(Fixtures::gradient(40, 30), QStringLiteral("other.png")));
    const QTransform before = item->transform();
    item->setImage(handle, GraphicsImageItem::KeepImageSize);
    const QTransform after = item->transform();
    QVERIFY(qIsFinite(after.m11()) && qIsFinite(after.m22()) && qIsFinite(after.dx()));
    if (claimed.isEmpty())
        QCOMPARE(after, before);
    paintItem(item, QSize(64, 64), 1.0);
    QVERIFY(waitForLoad(item));
    paintItem(item, QSize(64, 64), 1.0);
    paintItem(item, QSize(64, 64), 1.0, true);
    item->setShowUncropped(true);
    paintItem(item, QSize(64, 64), 1.0);
    QVERIFY(!item->infoHtml().isEmpty());
}

// The levels shown share half the decode budget: a finer level that finds no room there is not
// made, and the picture shows the coarser level it can have, never a placeholder; once room comes
// back, the finer level is asked for again.
void TestImageItem::finerLevelWithoutRoomKeepsTheCoarser()
{
    GraphicsImageItem* item = newItem(still(Fixtures::gradient(400, 400)));
    QCOMPARE(item->maxMipCount(), 4);
    const QSize coarser = ImageCache::mipSize(QSize(400, 400), 1);
    // Room kept for levels: the second level (240 x 240) and not the full one (400 x 400).
    const qint64 keptRoom = qint64(400) * 300 * 4;
    DecodeBudget::shared().setPhysicalMemory(4 * 2 * keptRoom);
    QCOMPARE(DecodeBudget::shared().keptCapacity(), keptRoom);

    paintItem(item, QSize(400, 400), 1.0);
    QCOMPARE(item->requestedLevel(), 0);
    QVERIFY(waitForLoad(item));
    QVERIFY(item->isMipLoaded());
    QCOMPARE(item->mipHandle().data(DecodeContext()).value<QImage>().size(), coarser);
    QCOMPARE(item->mipHandle().error().code(), Error::Code());
    const QImage shown = paintItem(item, QSize(400, 400), 1.0);
    QVERIFY(!item->isRequestPending());
    const QColor centre = shown.pixelColor(200, 200);
    QVERIFY2(!sameColour(centre, placeholderColor, 30) && centre != QColor(Qt::gray), qPrintable(centre.name()));
    QVERIFY(DecodeBudget::shared().kept() <= keptRoom);

    DecodeBudget::shared().setPhysicalMemory(-1);
    QTest::qWait(1100);
    paintItem(item, QSize(400, 400), 1.0);
    QCOMPARE(item->requestedLevel(), 0);
    QVERIFY(waitForLoad(item));
    QCOMPARE(item->mipHandle().data(DecodeContext()).value<QImage>().size(), QSize(400, 400));
}

void TestImageItem::leavingTheViewGivesBackTheFinerLevel_data()
{
    QTest::addColumn<bool>("grayscaleSince");
    QTest::newRow("same picture") << false;
    // The smallest level held is of the plain picture: it is not the one to show any more.
    QTest::newRow("turned grayscale") << true;
}

// A picture that leaves the view gives its finer level back at once for the smallest one it holds,
// with no load that would wait behind those of the pictures in view; back in view, it shows that
// smallest level until the finer one is ready, never a placeholder.
void TestImageItem::leavingTheViewGivesBackTheFinerLevel()
{
    QFETCH(bool, grayscaleSince);
    const QSize size(400, 400);
    GraphicsImageItem* item = newItem(still(Fixtures::gradient(size.width(), size.height())));
    QCOMPARE(item->maxMipCount(), 4);
    const QSize smallest = ImageCache::mipSize(size, 3);
    paintItem(item, QSize(64, 64), 0.05);
    QCOMPARE(item->requestedLevel(), 3);
    QVERIFY(waitForLoad(item));
    paintItem(item, size, 1.0);
    QCOMPARE(item->requestedLevel(), 0);
    QVERIFY(waitForLoad(item));
    QCOMPARE(item->mipHandle().data(DecodeContext()).value<QImage>().size(), size);
    const qint64 keptShown = DecodeBudget::shared().kept();
    if (grayscaleSince)
        item->setImageFlags(item->imageFlags() | GraphicsImageItem::Grayscale);

    item->notPainted();
    if (grayscaleSince) {
        QVERIFY(item->isRequestPending());
        QVERIFY(waitForLoad(item));
        const QColor pixel = item->mipHandle().data(DecodeContext()).value<QImage>().pixelColor(smallest.width() - 1, 0);
        QVERIFY2(pixel.red() == pixel.green() && pixel.green() == pixel.blue(), qPrintable(pixel.name()));
    } else {
        QVERIFY(!item->isRequestPending());
        QVERIFY(item->isMipLoaded());
        QVERIFY2(DecodeBudget::shared().kept() <= keptShown - qint64(size.width()) * size.height() * 4,
                 qPrintable(QStringLiteral("%1 of %2 bytes kept").arg(DecodeBudget::shared().kept()).arg(keptShown)));
    }
    QCOMPARE(item->requestedLevel(), 3);
    QCOMPARE(item->mipHandle().data(DecodeContext()).value<QImage>().size(), smallest);

    // Back in view while the loader takes nothing: the finer level is not ready.
    loader->setBlocked(true);
    const QImage shown = paintItem(item, size, 1.0);
    const QColor centre = shown.pixelColor(shown.width() / 2, shown.height() / 2);
    QVERIFY2(!sameColour(centre, placeholderColor, 30) && centre != QColor(Qt::gray), qPrintable(centre.name()));
    loader->setBlocked(false);
    paintItem(item, size, 1.0);
    QCOMPARE(item->requestedLevel(), 0);
    QVERIFY(waitForLoad(item));
    QCOMPARE(item->mipHandle().data(DecodeContext()).value<QImage>().size(), size);
}

// A picture that leaves the view before it has its smallest level lets its finer level go at once,
// while the load of the smallest waits for a worker that pictures in view keep busy.
void TestImageItem::leavingTheViewBeforeTheSmallestLevelLetsTheFinerGo()
{
    const QSize size(400, 400);
    GraphicsImageItem* item = newItem(still(Fixtures::gradient(size.width(), size.height())));
    QCOMPARE(item->maxMipCount(), 4);
    paintItem(item, size, 1.0);
    QCOMPARE(item->requestedLevel(), 0);
    QVERIFY(waitForLoad(item));
    QCOMPARE(item->mipHandle().data(DecodeContext()).value<QImage>().size(), size);
    const qint64 keptShown = DecodeBudget::shared().kept();

    // Every worker busy with the pictures in view.
    const int workers = pool.maxThreadCount();
    pool.setMaxThreadCount(1);
    QSemaphore started;
    QSemaphore open;
    pool.start([&] {
        started.release();
        open.acquire();
    });
    started.acquire();
    // A failed check returns at once: the worker must not hold the pool's end for good.
    bool opened = false;
    const auto reopen = qScopeGuard([&] {
        if (!opened)
            open.release();
        pool.setMaxThreadCount(workers);
    });
    item->notPainted();
    QVERIFY(item->isRequestPending());
    QCOMPARE(item->requestedLevel(), 3);
    QVERIFY2(DecodeBudget::shared().kept() <= keptShown - qint64(size.width()) * size.height() * 4,
             qPrintable(QStringLiteral("%1 of %2 bytes kept").arg(DecodeBudget::shared().kept()).arg(keptShown)));
    opened = true;
    open.release();
    QVERIFY(waitForLoad(item));
    QCOMPARE(item->mipHandle().data(DecodeContext()).value<QImage>().size(), ImageCache::mipSize(size, 3));
}

void TestImageItem::boardStaysWithinTheBudget_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("oneBit");
    QTest::addColumn<bool>("overlapping");
    // Large pictures whose files are small, side by side; and photos each placed on the same point.
    QTest::newRow("six large one-bit pictures") << 6 << QSize(3000, 3000) << true << false;
    QTest::newRow("100 overlapping photos") << 100 << QSize(1024, 768) << false << true;
}

// Everything the pictures of a board hold, the levels being made and those kept, stays within the
// decode budget, however many pictures all ask for their full level at once: the levels kept take
// at most half of it, a finer level that does not fit is not made, and every picture still shows.
// The process's memory grows by no more than the budget and a few fixed blocks.
void TestImageItem::boardStaysWithinTheBudget()
{
    QFETCH(int, count);
    QFETCH(QSize, size);
    QFETCH(bool, oneBit);
    QFETCH(bool, overlapping);
    // Every block of pixels comes straight from the system and goes back to it, so that the peak
    // of this process's memory shows what the pictures held, not blocks freed and kept for reuse.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024);
    const QImage photo = oneBit ? QImage() : Fixtures::photo(size.width(), size.height());
    QList<GraphicsImageItem*> items;
    for (int i = 0; i < count; ++i) {
        ImageData data;
        data.source = QStringLiteral("picture%1.%2").arg(i).arg(oneBit ? "png" : "jpg");
        data.origin = data.source;
        if (oneBit) {
            data.format = QStringLiteral("PNG");
            data.data = oneBitPng(size, i);
        } else {
            QImage own = photo;
            own.setPixel(i % size.width(), 0, qRgb(i, 255 - i, 0));
            data.format = QStringLiteral("JPEG");
            data.data = Fixtures::qtEncoded(own, "JPEG", 85);
        }
        GraphicsImageItem* item = newItem(fixture->images->cacheImage(data, {}, DecodeContext()).value());
        item->setPos(overlapping ? 0 : i * size.width(), 0);
        items.append(item);
    }
    // Far less than the levels all these pictures would keep at their full size.
    const qint64 capacity = qint64(64) << 20;
    QVERIFY(qint64(count) * size.width() * size.height() * 4 > 3 * capacity);
    DecodeBudget& budget = DecodeBudget::shared();
    budget.setPhysicalMemory(4 * capacity);
    QCOMPARE(budget.capacity(), capacity);
    const bool measured = ProcessMemory::resetPeak() && ProcessMemory::statusBytes("VmHWM") >= 0;
    const qint64 before = ProcessMemory::statusBytes("VmRSS");

    qint64 mostKept = 0;
    const auto withinBudget = [&] {
        mostKept = qMax(mostKept, budget.kept());
        return budget.used() <= capacity && budget.kept() <= capacity / 2;
    };
    // Each picture seen at scale 1 asks for its full level; those refused ask again after a second.
    for (int round = 0; round < 3; ++round) {
        if (round > 0)
            QTest::qWait(1100);
        for (GraphicsImageItem* item : items)
            paintItem(item, QSize(64, 64), 1.0);
        bool within = true;
        // A bound on the wait only against a hang.
        QVERIFY(QTest::qWaitFor([&] {
            within = within && withinBudget();
            return std::none_of(items.begin(), items.end(), [](auto* item) { return item->isRequestPending(); });
        }, LoadTimeout * 4));
        QVERIFY2(within && withinBudget(), qPrintable(QStringLiteral("used %1, kept %2 of %3 bytes")
                                                          .arg(budget.used()).arg(budget.kept()).arg(capacity)));
    }
    const qint64 peak = ProcessMemory::statusBytes("VmHWM") - before;
    qInfo("kept at most %lld, held at most %lld of %lld bytes; the process grew by at most %lld", mostKept,
          budget.highWater(), capacity, measured ? peak : -1);
#if !defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer's allocator keeps freed blocks resident: there the peak tells nothing.
    // Beside the budget: the decoders' fixed state, the painting, blocks the allocator keeps.
    const qint64 fixed = qint64(48) << 20;
    if (measured)
        QVERIFY2(peak <= capacity + fixed, qPrintable(QStringLiteral("grew by %1 bytes").arg(peak)));
#endif
    QVERIFY(budget.highWater() <= capacity);
    QVERIFY(mostKept > 0);
    for (GraphicsImageItem* item : items) {
        QVERIFY(item->isMipLoaded());
        const QColor centre = paintItem(item, QSize(64, 64), 1.0).pixelColor(32, 32);
        QVERIFY2(centre != QColor(Qt::gray) && !sameColour(centre, placeholderColor, 30), qPrintable(centre.name()));
    }
}

// A finer level of a picture that is only ever decoded whole, when that decode finds no room beside
// the levels kept, is refused as a level that does not fit the kept room is: the coarser level
// stays shown rather than the picture turning into a failure, and the finer one comes once there
// is room.
void TestImageItem::finerLevelWithoutRoomToDecodeKeepsTheCoarser()
{
    // Each level is made from a decode of the whole picture, never kept in between.
    fixture->images->setCacheMode(ImageCache::NoCache);
    const qint64 capacity = qint64(64) << 20;
    DecodeBudget& budget = DecodeBudget::shared();
    budget.setPhysicalMemory(4 * capacity);
    QCOMPARE(budget.capacity(), capacity);
    const QSize size(3000, 3000);
    const qint64 wholeBytes = qint64(size.width()) * size.height() * DecodeBudget::bytesPerPixel;
    QVERIFY(wholeBytes > capacity - budget.keptCapacity());
    ImageData data;
    data.source = QStringLiteral("interlaced.png");
    data.origin = data.source;
    data.format = QStringLiteral("PNG");
    // Interlaced, so that its rows cannot be read one by one into a level.
    data.data = Fixtures::libraryEncoded({ Fixtures::quadrants(size.width(), size.height()) }, "PNG",
                                         [](Magick::Image& picture) { picture.interlaceType(Magick::PNGInterlace); });
    GraphicsImageItem* item = newItem(fixture->images->cacheImage(data, {}, DecodeContext()).value());
    const auto shownLevel = [item] { return ImageCache::metadata(item->mipHandle()).level; };
    const int smallest = item->maxMipCount() - 1;
    const double coarseScale = ImageCache::levelScale(smallest) * 0.9;
    // Between the scales of levels 3 and 4: the view asks for level 3.
    const double finerScale = ImageCache::levelScale(3) * 0.9;
    QVERIFY(finerScale > ImageCache::levelScale(4));
    paintItem(item, QSize(64, 64), coarseScale);
    QVERIFY(waitForLoad(item));
    QVERIFY(item->isMipLoaded());
    QCOMPARE(shownLevel(), smallest);

    // The levels of other pictures leave room for the finer level among those kept, but not for the
    // whole decode it is made from.
    const QSize finer = ImageCache::mipSize(size, 3);
    const qint64 finerBytes = qint64(finer.width()) * finer.height() * DecodeBudget::bytesPerPixel;
    DecodeBudget::Reservation others = budget.keep(budget.keptCapacity() - budget.kept() - 2 * finerBytes);
    QVERIFY(others.isHeld());
    QVERIFY(budget.wouldKeep(finerBytes));
    QVERIFY(budget.used() + wholeBytes > capacity);
    paintItem(item, QSize(64, 64), finerScale);
    QCOMPARE(item->requestedLevel(), 3);
    QVERIFY(waitForLoad(item));
    QVERIFY2(!item->loadError().isSet(), qPrintable(item->loadError().toString()));
    QVERIFY(item->isMipLoaded());
    QCOMPARE(shownLevel(), smallest);
    // Top left is red.
    const QColor shown = paintItem(item, QSize(64, 64), coarseScale).pixelColor(25, 25);
    QVERIFY2(sameColour(shown, Qt::red, 30), qPrintable(shown.name()));

    // Room comes back: the next paint after a while asks for the finer level again and shows it.
    others.release();
    QTest::qWait(1100);
    paintItem(item, QSize(64, 64), finerScale);
    QVERIFY(QTest::qWaitFor([&] { return !item->isRequestPending() && shownLevel() == 3; }, LoadTimeout));
    QVERIFY(!item->loadError().isSet());
}

// A coarser level asked for because a finer one found no room is not given up for that finer one
// while it is still being made: asked again each second in its place, a level that takes longer
// than that to make was started over and over, and the picture never showed.
void TestImageItem::coarserLevelBeingMadeIsNotGivenUp()
{
    // Every level is decoded from the picture's row, so the row reads count the loads started.
    fixture->images->setCacheMode(ImageCache::NoCache);
    const qint64 capacity = qint64(64) << 20;
    DecodeBudget& budget = DecodeBudget::shared();
    budget.setPhysicalMemory(4 * capacity);
    const QSize size(1000, 750);
    ImageData data;
    data.source = QStringLiteral("photo.jpg");
    data.origin = data.source;
    data.format = QStringLiteral("JPEG");
    data.data = Fixtures::qtEncoded(Fixtures::photo(size.width(), size.height()), "JPEG", 85);
    GraphicsImageItem* item = newItem(fixture->images->cacheImage(data, {}, DecodeContext()).value());

    // The full level finds no room among the levels kept; the next one does, but its decode waits
    // for a decode in flight on another thread to give back its room.
    const QSize finer = ImageCache::mipSize(size, 1);
    DecodeBudget::Reservation others = budget.keep(budget.keptCapacity() - budget.kept() - 2 * qint64(finer.width()) * finer.height() * 4);
    QVERIFY(others.isHeld());
    QVERIFY(!budget.wouldKeep(qint64(size.width()) * size.height() * 4));
    // Held by a thread that lives until it gives the room back: another thread given the same id
    // would count as holding that room and never wait.
    QSemaphore held;
    QSemaphore giveBack;
    std::thread decoding([&] {
        Error refused;
        // Room is left for the level, but not for the decode it is read with.
        DecodeBudget::Reservation room =
            budget.reserve(1024, (capacity - budget.used() - (qint64(2) << 20)) / 4096, DecodeContext(), &refused);
        held.release(room.isHeld() ? 1 : 2);
        giveBack.acquire();
    });
    const auto join = qScopeGuard([&] {
        giveBack.release();
        decoding.join();
    });
    held.acquire();
    QVERIFY(!held.tryAcquire());

    const int readsBefore = fixture->serializer.getImageCalls.loadRelaxed();
    paintItem(item, QSize(64, 64), 1.0);
    QVERIFY(QTest::qWaitFor([&] { return item->requestedLevel() == 1 && budget.waiting() == 1; }, LoadTimeout));
    // The view goes on painting the picture for longer than a refusal lasts.
    QElapsedTimer painting;
    painting.start();
    while (painting.elapsed() < 2500) {
        paintItem(item, QSize(64, 64), 1.0);
        QTest::qWait(100);
    }
    QCOMPARE(fixture->serializer.getImageCalls.loadRelaxed() - readsBefore, 1);
    QCOMPARE(item->requestedLevel(), 1);

    giveBack.release();
    QVERIFY(QTest::qWaitFor([&] { return item->isMipLoaded() && !item->isRequestPending(); }, LoadTimeout));
    QCOMPARE(ImageCache::metadata(item->mipHandle()).level, 1);
    QVERIFY(!item->loadError().isSet());
    QCOMPARE(fixture->serializer.getImageCalls.loadRelaxed() - readsBefore, 1);
}

QTEST_MAIN(TestImageItem)
// A read board's pictures in view start loading before the items reach a scene, first where the
// window is expected to look as the reading makes them, then where it looks once the board is read:
// at most as many as the loader runs at once, the topmost first. Each item's own request takes the
// level loaded, and once the read-ahead lets go the level goes with the last item holding it.
void TestImageItem::readAheadLoadsWhatThePaintAsks()
{
    // Every level is decoded from the picture's row, so the row reads count the decodes.
    fixture->images->setCacheMode(ImageCache::NoCache);
    pool.setMaxThreadCount(2);
    const QTransform scaled = QTransform::fromScale(0.3, 0.3);
    const QRectF area(-50, -50, 1000, 800);
    struct Placed
    {
        const char* name;
        QPointF at;
        double z;
        bool movie;
    };
    const Placed placed[] = {
        { "low", { 0, 0 }, 1, false },        { "top", { 200, 100 }, 3, false }, { "middle", { 400, 200 }, 2, false },
        { "outside", { 5000, 0 }, 5, false }, { "animation", { 100, 100 }, 4, true },
    };
    QHash<QString, GraphicsImageItem*> items;
    QList<GraphicsItem*> board;
    int width = 400;
    const qint64 keptBefore = DecodeBudget::shared().kept();
    ShownPicturesReadAhead readAhead;
    // Expected to look where only "outside" lies.
    readAhead.begin(QRectF(4900, -50, 1000, 800), scaled);
    for (const Placed& each : placed) {
        auto* item = new GraphicsImageItem(QString::fromLatin1(each.name));
        // Pictures of their own: the table shares the row of equal bytes.
        item->setImage(each.movie ? animation() : still(Fixtures::gradient(width++, 300)));
        item->setId(nextId++);
        item->setTransform(QTransform::fromTranslate(each.at.x(), each.at.y()));
        item->setZValue(each.z);
        items.insert(QString::fromLatin1(each.name), item);
        board.append(item);
        readAhead.offer(item);
    }
    QCOMPARE(readAhead.size(), 1);

    readAhead.settle(board, area, scaled);
    QCOMPARE(readAhead.size(), 2);
    pool.waitForDone();
    const int readsAhead = fixture->serializer.getImageCalls.loadRelaxed();
    const qint64 keptAhead = DecodeBudget::shared().kept() - keptBefore;

    for (GraphicsItem* item : std::as_const(board))
        addToScene(static_cast<GraphicsImageItem*>(item));
    qint64 shownBytes = 0;
    for (const char* name : { "top", "middle" }) {
        GraphicsImageItem* item = items.value(QString::fromLatin1(name));
        // The level loaded ahead shows in the paint that asks for it, with no answer to wait for
        // behind what the window has queued.
        const QImage painted = paintItem(item, QSize(400, 300), scaled.m11());
        QCOMPARE(item->requestedLevel(), 1);
        QVERIFY2(item->isMipLoaded() && !item->isRequestPending(), name);
        QCOMPARE(countColour(painted, placeholderColor, 30), 0);
        shownBytes += item->mipHandle().data(DecodeContext()).value<QImage>().sizeInBytes();
    }
    QCOMPARE(fixture->serializer.getImageCalls.loadRelaxed(), readsAhead);
    // The very levels the paints asked for, not finer ones to scale down from, and nothing kept of
    // the picture the window did not show after all.
    QCOMPARE(keptAhead, shownBytes);
    QCOMPARE(DecodeBudget::shared().kept() - keptBefore, shownBytes);
    // A level nobody holds is decoded by the workers, never by the paint.
    GraphicsImageItem* low = items.value(QStringLiteral("low"));
    paintItem(low, QSize(400, 300), scaled.m11());
    QVERIFY(!low->isMipLoaded() && low->isRequestPending());
    QVERIFY(waitForLoad(low));
    QCOMPARE(fixture->serializer.getImageCalls.loadRelaxed(), readsAhead + 1);

    // Out of the scene the items drop their levels; without the read-ahead nothing keeps them.
    readAhead.release();
    GraphicsImageItem* top = items.value(QStringLiteral("top"));
    scene->removeItem(top);
    addToScene(top);
    paintItem(top, QSize(400, 300), scaled.m11());
    QVERIFY(waitForLoad(top));
    QVERIFY(top->isMipLoaded());
    QCOMPARE(fixture->serializer.getImageCalls.loadRelaxed(), readsAhead + 2);
}

// The loader sends a loaded level to the window and keeps it until its request goes; a loader
// blocked meanwhile (a board loaded or cleared) lets go of it first. Taking it must not read the
// picture from the scene database on the window's thread: it is asked for again.
void TestImageItem::levelLetGoBeforeItArrivesIsAskedAgain_data()
{
    QTest::addColumn<bool>("animated");
    QTest::addColumn<int>("level");
    QTest::newRow("full level") << false << 0;
    QTest::newRow("smaller level") << false << 2;
    QTest::newRow("animation") << true << 0;
}

void TestImageItem::levelLetGoBeforeItArrivesIsAskedAgain()
{
    QFETCH(bool, animated);
    QFETCH(int, level);
    // The store keeps nothing, so that a level not kept loaded can only be read from the database.
    fixture->images->setCacheMode(ImageCache::NoCache);
    GraphicsImageItem* item = newItem(animated ? animation() : still(Fixtures::gradient(400, 400)));
    item->requestNewMipLevel(level, true);
    pool.waitForDone();
    loader->setBlocked(true);
    loader->setBlocked(false);
    QThread* window = QThread::currentThread();
    QVERIFY(!fixture->serializer.getImageThreads().contains(window));

    QVERIFY(waitForLoad(item));
    QVERIFY(!fixture->serializer.getImageThreads().contains(window));
    QVERIFY(item->needsRequest());
    QVERIFY(!item->isMipLoaded());
    QVERIFY(!item->isLoadFinished());

    // The next paint asks for it again, and the loader's thread reads it.
    item->requestNewMipLevel(level, true);
    QVERIFY(waitForLoad(item));
    QVERIFY(item->isMipLoaded());
    QVERIFY(item->isLoadFinished());
    QVERIFY(!fixture->serializer.getImageThreads().contains(window));
}

// Rendering into an image (an export, a copy, a board's thumbnail) draws on the window's thread
// what the exporter's thread loaded; a level it could not load is not read there from the scene
// database, where a query holds the window up: the level the item shows stands in for it, or the
// loading placeholder. Any other thread loads the level at once.
void TestImageItem::renderOnTheWindowThreadReadsNoDatabase_data()
{
    QTest::addColumn<bool>("onWindowThread");
    QTest::addColumn<bool>("holdsCoarser");
    QTest::addColumn<bool>("picture");
    QTest::newRow("window thread, coarser level shown") << true << true << true;
    QTest::newRow("window thread, nothing shown") << true << false << false;
    QTest::newRow("other thread") << false << false << true;
}

void TestImageItem::renderOnTheWindowThreadReadsNoDatabase()
{
    QFETCH(bool, onWindowThread);
    QFETCH(bool, holdsCoarser);
    QFETCH(bool, picture);
    fixture->images->setCacheMode(ImageCache::NoCache);
    GraphicsImageItem* item = newItem(still(solid(400, 400, QColor(0, 200, 0))));
    if (holdsCoarser) {
        paintItem(item, QSize(100, 100), 0.1);
        QVERIFY(waitForLoad(item));
        QVERIFY(item->isMipLoaded());
        QVERIFY(item->requestedLevel() > 0);
    }
    QThread* window = QThread::currentThread();
    QImage image;
    if (onWindowThread) {
        image = paintItem(item, QSize(400, 400), 1.0, true);
    } else {
        std::thread other([&] { image = paintItem(item, QSize(400, 400), 1.0, true); });
        other.join();
    }
    QVERIFY(!fixture->serializer.getImageThreads().contains(window));
    // The placeholder is the loading gradient from the canvas colour to the placeholder colour.
    QCOMPARE(sameColour(image.pixelColor(200, 200), QColor(0, 200, 0), 8), picture);
}

#include "tst_imageitem.moc"
