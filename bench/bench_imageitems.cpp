// Image items: the time per frame of a view of 2,000 loaded image items at far zoom (the goal is
// 16 ms or less), and a zoom sweep over 200 large images that counts the mip requests against the
// level changes (at most one request per item and change) and the time until every level arrived.
#include "helper_CacheFixture.h"

#include "images/GraphicsImageItem.h"
#include "images/ImageCache.h"
#include "images/ImageResources.h"
#include "images/ResourceLoader.h"
#include "scene/GraphicsScene.h"
#include "scene/GridHandler.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QThreadPool>
#include <cstdio>

namespace {

// The picture generator gets just the size, so the seed tells pictures apart by their source name
// alone. The result is unwrapped with value() and no check, so a caller may rely on a handle but
// must pass a size that can be encoded and cached.
ResourceHandle cachePicture(CacheFixture& fixture, QSize size, int seed)
{
    ImageData data;
    data.format = QStringLiteral("PNG");
    data.source = QStringLiteral("picture-%1.png").arg(seed);
    data.data = Fixtures::qtEncoded(Fixtures::photo(size.width(), size.height()), "PNG");
    return fixture.images->cacheImage(data, {}, DecodeContext()).value();
}

// Polls until no item reports a pending request and returns false once timeoutMs has passed. It
// tests for pending requests, not for loaded pictures, so an item that has not asked yet counts as
// done: paint first, then wait. An empty list gives true after the first pass.
bool waitUntilLoaded(const QList<GraphicsImageItem*>& items, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        // Results queued to this thread are delivered only while its events run, so a plain sleep
        // here would hold them back until the timeout. The 5 ms cap returns control to the check
        // below even under a steady flow of events.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        bool pending = false;
        for (GraphicsImageItem* item : items)
            pending = pending || item->isRequestPending();
        if (!pending)
            return true;
    }
    return false;
}

void farZoomFrames(CacheFixture& fixture)
{
    // The scene is given the grid's address, so the grid is declared first and is destroyed after
    // the scene.
    GridHandler grid;
    GraphicsScene scene(nullptr, nullptr, &grid);
    // A few pictures shared by many items, as boards reuse pictures; each item still asks for its own level.
    QList<ResourceHandle> pictures;
    for (int i = 0; i < 20; ++i)
        pictures.append(cachePicture(fixture, QSize(1024, 768), i));
    const int columns = 50;
    QList<GraphicsImageItem*> items;
    for (int i = 0; i < 2000; ++i) {
        auto* item = new GraphicsImageItem(QStringLiteral("item %1").arg(i));
        item->setImage(pictures[i % pictures.size()]);
        // Lays the items out in rows of 50. Item 51, for example, lands in column 1 of row 1, at
        // (1100, 850). The steps are larger than the 1024x768 pictures, which leaves gaps of 76
        // and 82 units between neighbours.
        item->setItemTransform(QTransform::fromTranslate((i % columns) * 1100.0, (i / columns) * 850.0));
        item->setId(i + 1);
        scene.addItem(item, false);
        items.append(item);
    }
    // 2,000 items in 50 columns make 40 rows, so the source is 55000x34000 units. At zoom 0.02 the
    // frame becomes 1100x680 pixels and one picture covers about 20x15 of them. Change the item
    // count or the columns and the 40 must follow.
    const QRectF source(-600, -450, columns * 1100.0, 40 * 850.0);
    const double zoom = 0.02;
    QImage frame((source.size() * zoom).toSize(), QImage::Format_ARGB32_Premultiplied);
    // Frame and source have the same proportions, so render() scales by exactly the zoom in both
    // directions.
    auto paint = [&] {
        QPainter painter(&frame);
        scene.render(&painter, QRectF(frame.rect()), source);
    };
    // Painting makes the items ask for the level they need, so this frame has to come before the
    // wait. The second paint below draws the arrived levels once outside the timing, which keeps
    // first-use costs out of the average.
    paint();
    if (!waitUntilLoaded(items, 120000))
        std::printf("far zoom: levels did not all arrive\n");
    paint();
    const int frames = 30;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < frames; ++i)
        paint();
    std::printf("2,000 loaded image items at zoom %.2f (%dx%d frame): %6.2f ms per frame\n", zoom, frame.width(),
                frame.height(), timer.nsecsElapsed() / 1e6 / frames);
}

// Calls paint() on the items directly, without a view, so that the state of an item can be
// compared just before and just after its own paint. Requests and level changes are counted
// separately, and the two totals are printed side by side for comparison.
void zoomSweep(CacheFixture& fixture)
{
    GridHandler grid;
    GraphicsScene scene(nullptr, nullptr, &grid);
    QList<GraphicsImageItem*> items;
    for (int i = 0; i < 200; ++i) {
        auto* item = new GraphicsImageItem;
        item->setImage(cachePicture(fixture, QSize(2048, 1536), 100 + i));
        item->setId(i + 1);
        scene.addItem(item, false);
        items.append(item);
    }
    // Lets events posted while the items were added run now, so that they don't fall into the
    // first measured step.
    QCoreApplication::processEvents();

    QImage target(256, 256, QImage::Format_ARGB32_Premultiplied);
    QList<double> zooms;
    // Goes from 1.0 down by a factor of 0.6 while above 0.005, which gives 11 zooms ending near
    // 0.006.
    for (double z = 1.0; z > 0.005; z *= 0.6)
        zooms.append(z);
    // Walks back up from the last but one entry, so the smallest zoom isn't repeated: 11 steps
    // down and 10 up make 21. The start index is taken before the list grows, so the appended
    // entries are not visited.
    for (qsizetype i = zooms.size() - 2; i >= 0; --i)
        zooms.append(zooms[i]);

    int requests = 0;
    int levelChanges = 0;
    // With -1 as the start value, the first step counts as a change for any item whose level is 0
    // or higher.
    QList<int> lastLevel(items.size(), -1);
    double waited = 0;
    double longestStep = 0;
    for (const double z : std::as_const(zooms)) {
        QPainter painter(&target);
        // Scales first and moves afterwards, so the scene origin stays at the centre of the target
        // at any zoom. At 0.6 the point (100, 0) lands on (188, 128).
        painter.setWorldTransform(QTransform::fromScale(z, z) * QTransform::fromTranslate(128, 128));
        for (qsizetype i = 0; i < items.size(); ++i) {
            GraphicsImageItem* item = items[i];
            const int before = item->requestedLevel();
            const bool needed = item->needsRequest();
            QStyleOptionGraphicsItem option;
            option.exposedRect = item->boundingRect();
            item->paint(&painter, &option, nullptr);
            // A request shows in one of two ways: the requested level moved, or the item needed a
            // request before the paint and no longer does. The second catches an item that asks
            // for the level number it already held. Either way one paint adds at most one.
            if (item->requestedLevel() != before || (needed && !item->needsRequest()))
                ++requests;
            const int level = item->mipLevelFor(painter.worldTransform());
            if (level != lastLevel[i]) {
                ++levelChanges;
                lastLevel[i] = level;
            }
        }
        // Ends painting before events run in the wait below. The timer starts after this, so the
        // waiting time excludes the painting, and no request of this step is left to blur the next
        // one unless the wait times out.
        painter.end();
        QElapsedTimer timer;
        timer.start();
        if (!waitUntilLoaded(items, 120000))
            std::printf("zoom sweep: levels did not all arrive at zoom %.4f\n", z);
        const double ms = timer.nsecsElapsed() / 1e6;
        waited += ms;
        longestStep = qMax(longestStep, ms);
    }
    std::printf("zoom sweep over 200 images of 2048x1536, %lld zoom steps: %d mip requests for %d level changes\n",
                static_cast<long long>(zooms.size()), requests, levelChanges);
    std::printf("zoom sweep: %.1f ms in all until every level arrived, %.1f ms at the slowest step\n", waited,
                longestStep);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    CacheFixture fixture;
    // Declared before the loader that works with it, so the pool is destroyed last.
    QThreadPool pool;
    ResourceLoader loader(&pool);
    ImageResources::setResourceLoader(&loader);
    farZoomFrames(fixture);
    zoomSweep(fixture);
    // The loader is a local of main, so the shared pointer to it is cleared before it goes out of
    // scope.
    ImageResources::setResourceLoader(nullptr);
    return 0;
}
