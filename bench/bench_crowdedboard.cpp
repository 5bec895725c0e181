// Boards that overwhelm a naive canvas: 100,000 image items piled on one spot, and chains of
// groups nested thousands of levels deep. Prints the time of a full frame, of mouse moves over the
// pile (hover), of a click that selects, of "Select All" with the frame after it, and of deleting
// the board. The goal is a frame under 100 ms with 100,000 items; select-all on nested groups should
// take well under a second.
#include "BenchSceneFiles.h"
#include "helper_BoardScene.h"
#include "helper_CacheFixture.h"
#include "helper_ViewFixture.h"

#include "images/GraphicsImageItem.h"
#include "images/ImageCache.h"
#include "images/ImageResources.h"
#include "images/ResourceLoader.h"
#include "scene/GraphicsGroupItem.h"
#include "scene/GraphicsScene.h"
#include "view/GraphicsView.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace {

double msSince(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// A full repaint of the view, done now.
double frameMs(GraphicsView* view)
{
    QElapsedTimer timer;
    timer.start();
    view->viewport()->repaint();
    return msSince(timer);
}

void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

std::pair<double, double> medianAndWorst(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return { times[times.size() / 2], times.back() };
}

// "Select All" with the frame after it and deselecting everything, a few times over, then clearing
// the board.
void selectAllAndClear(ViewFixture& fixture)
{
    std::vector<double> all;
    std::vector<double> frames;
    std::vector<double> none;
    QElapsedTimer timer;
    for (int round = 0; round < 5; ++round) {
        timer.restart();
        fixture.view->selectAll();
        QCoreApplication::processEvents();
        all.push_back(msSince(timer));
        frames.push_back(frameMs(fixture.view));

        timer.restart();
        fixture.scene->clearSelection();
        QCoreApplication::processEvents();
        none.push_back(msSince(timer));
    }
    const auto [allMedian, allWorst] = medianAndWorst(all);
    const auto [frameMedian, frameWorst] = medianAndWorst(frames);
    const auto [noneMedian, noneWorst] = medianAndWorst(none);
    std::printf("  select all: median %.1f ms, worst %.1f ms; frame after it median %.1f ms, worst %.1f ms\n",
                allMedian, allWorst, frameMedian, frameWorst);
    std::printf("  deselect all: median %.1f ms, worst %.1f ms\n", noneMedian, noneWorst);

    timer.restart();
    fixture.scene->clearScene();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::printf("  clearing the board: %.1f ms\n", msSince(timer));
}

// One opaque picture of noise that every item of a pile shows, as in a board of one image pasted
// over and over.
ResourceHandle pilePicture(CacheFixture& cache)
{
    QImage image(180, 130, QImage::Format_RGB32);
    QRandomGenerator random(3);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, random.generate() | 0xff000000u);
    ImageData data;
    data.source = data.origin = QStringLiteral("noise.png");
    data.format = QStringLiteral("PNG");
    QBuffer buffer(&data.data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return cache.images->cacheImage(data, {}, DecodeContext()).value();
}

void crowdedBoardIn(int count, const ResourceHandle& picture);

// With pictures every item shows the same picture once loaded (items under others load when they
// come to show); without, each shows the loading placeholder.
void crowdedBoard(int count, bool pictures)
{
    CacheFixture cache;
    QThreadPool pool;
    ResourceLoader loader(&pool);
    ImageResources::setResourceLoader(&loader);
    const ResourceHandle picture = pictures ? pilePicture(cache) : ResourceHandle();
    crowdedBoardIn(count, picture);
    ImageResources::setResourceLoader(nullptr);
    pool.waitForDone();
}

void crowdedBoardIn(int count, const ResourceHandle& picture)
{
    ViewFixture fixture;
    GraphicsView* view = fixture.view;
    fixture.window->resize(1600, 1000);
    QRandomGenerator random(7);
    QList<GraphicsItem*> items;
    items.reserve(count);
    for (int i = 0; i < count; ++i) {
        auto* item = new GraphicsImageItem(QStringLiteral("image %1").arg(i));
        item->setId(i + 1);
        if (picture.isValid())
            item->setImage(picture);
        // The crop an item gets from its picture: the whole picture, centred on the item's origin.
        QPainterPath crop;
        crop.addRect(-90, -65, 180, 130);
        item->setCropPath(crop);
        // All within a few hundred units: every item overlaps many others.
        item->setItemTransform(QTransform::fromTranslate(random.bounded(400), random.bounded(300)));
        items.append(item);
    }
    QElapsedTimer timer;
    timer.start();
    fixture.scene->addItems(items, false);
    const double added = msSince(timer);
    fixture.window->show();
    settle();
    view->setZoomAnchor(view->mapToSceneF(QPointF(0, 0)));
    settle();
    if (picture.isValid()) {
        timer.restart();
        const bool loaded = QTest::qWaitFor(
            [&]() {
                view->viewport()->repaint();
                return std::none_of(items.begin(), items.end(), [](GraphicsItem* item) {
                    return static_cast<GraphicsImageItem*>(item)->isRequestRunning();
                });
            },
            600000);
        std::printf("%d overlapping items with one picture: adding %.0f ms, %s %.0f ms\n", count, added,
                    loaded ? "all shown after" : "still loading after", msSince(timer));
    } else {
        std::printf("%d overlapping items without pictures: adding %.0f ms\n", count, added);
    }
    std::vector<double> frames;
    for (int i = 0; i < 5; ++i)
        frames.push_back(frameMs(view));
    std::sort(frames.begin(), frames.end());
    std::printf("  full frame: median %.1f ms, worst %.1f ms\n", frames[frames.size() / 2], frames.back());

    // The pointer goes through the window as the platform delivers it, so the action handler sees
    // the moves and the presses as it does a user's.
    QWidget* viewport = view->viewport();
    QWindow* handle = fixture.window->windowHandle();
    const auto inWindow = [&](QPoint at) { return viewport->mapTo(fixture.window, at); };
    std::vector<double> moves;
    for (int i = 0; i < 200; ++i) {
        const QPoint pos(20 + (i * 7) % 700, 20 + (i * 3) % 500);
        timer.restart();
        QTest::mouseMove(handle, inWindow(pos));
        QCoreApplication::processEvents();
        moves.push_back(msSince(timer));
    }
    std::sort(moves.begin(), moves.end());
    std::printf("  hover per mouse move with its repaint: median %.1f ms, worst %.1f ms\n", moves[moves.size() / 2],
                moves.back());

    // A click with the pointer already there: the times until the press and until the release are
    // handled, each with its repaints.
    const auto clickAt = [&](QPoint pos) {
        QTest::mouseMove(handle, inWindow(pos));
        QCoreApplication::processEvents();
        timer.restart();
        QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, inWindow(pos));
        QCoreApplication::processEvents();
        const double press = msSince(timer);
        QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, inWindow(pos));
        QCoreApplication::processEvents();
        return std::pair<double, double>(press, msSince(timer));
    };

    // Clicks on the pile, each selecting the topmost item under the pointer, with the repaints that
    // the press and the release bring.
    std::vector<double> clicks;
    int selected = 0;
    for (int i = 0; i < 10; ++i) {
        const QPoint pos(60 + i * 37, 60 + i * 23);
        clicks.push_back(clickAt(pos).second);
        selected += fixture.scene->selectedItems().size() == 1 ? 1 : 0;
    }
    std::sort(clicks.begin(), clicks.end());
    std::printf("  click that selects, with its repaints: median %.1f ms, worst %.1f ms (%d of %zu selected one item)\n",
                clicks[clicks.size() / 2], clicks.back(), selected, clicks.size());

    timer.restart();
    items.at(count / 2)->setSelected(true);
    QCoreApplication::processEvents();
    const double selectOne = msSince(timer);
    std::printf("  selecting one item: %.1f ms, frame after it %.1f ms\n", selectOne, frameMs(view));

    // A click on the pile after "Select All" leaves the clicked item alone selected at the release.
    std::vector<double> afterAll;
    std::vector<double> presses;
    for (int i = 0; i < 5; ++i) {
        const QPoint pos(80 + i * 41, 70 + i * 29);
        fixture.view->selectAll();
        QCoreApplication::processEvents();
        const auto [press, click] = clickAt(pos);
        presses.push_back(press);
        afterAll.push_back(click);
        if (fixture.scene->selectionCount() != 1)
            std::printf("  the click after select all left %lld items selected\n",
                        static_cast<long long>(fixture.scene->selectionCount()));
    }
    const auto [afterAllMedian, afterAllWorst] = medianAndWorst(afterAll);
    std::printf("  click after select all, with its repaints: median %.1f ms, worst %.1f ms (the press alone median "
                "%.1f ms)\n",
                afterAllMedian, afterAllWorst, medianAndWorst(presses).first);

    selectAllAndClear(fixture);
}

void nestedGroups(int depth)
{
    ViewFixture fixture;
    GraphicsView* view = fixture.view;
    fixture.window->resize(1600, 1000);
    auto* top = new GraphicsGroupItem();
    top->setId(1);
    GraphicsItem* deepest = top;
    for (int i = 1; i < depth; ++i) {
        auto* group = new GraphicsGroupItem();
        group->setId(i + 1);
        group->setParentItem(deepest);
        deepest = group;
    }
    auto* image = new GraphicsImageItem(QStringLiteral("inside"));
    image->setId(depth + 1);
    QPainterPath crop;
    crop.addRect(0, 0, 180, 130);
    image->setCropPath(crop);
    image->setParentItem(deepest);

    QElapsedTimer timer;
    timer.start();
    fixture.scene->addItem(top, false);
    const double added = msSince(timer);
    fixture.window->show();
    settle();
    std::printf("%d nested groups: adding %.0f ms, frame %.1f ms\n", depth, added, frameMs(view));

    selectAllAndClear(fixture);
}

// Scene files for trying the program by hand: "nested.brw" (3,000 groups, each inside the one
// before), "chain.brw" (100,000 of them) and "crowded.brw" (100,000 image items of a few small
// pictures piled on one spot).
bool writeScene(const QString& path, int count, bool nested)
{
    QFile::remove(path);
    QRandomGenerator random(11);
    std::vector<BoardRow> rows(static_cast<size_t>(count));
    for (int i = 1; i <= count; ++i) {
        BoardRow& row = rows[size_t(i - 1)];
        row.picture = !nested;
        row.parent = nested ? i - 1 : 0;
        row.place = nested ? QTransform::fromTranslate(i == 1 ? 100 : 0.05, 0.05)
                           : QTransform::fromTranslate(random.bounded(400), random.bounded(300));
    }
    return writeBoardScene(path, rows);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QApplication app(argc, argv);
    if (argc > 2 && std::strcmp(argv[1], "--write-scenes") == 0) {
        const QString dir = QString::fromLocal8Bit(argv[2]);
        const bool ok = writeScene(dir + QStringLiteral("/nested.brw"), 3000, true)
            && writeScene(dir + QStringLiteral("/chain.brw"), 100000, true)
            && writeScene(dir + QStringLiteral("/crowded.brw"), 100000, false);
        std::printf("%s\n", ok ? "scene files written" : "could not write the scene files");
        return ok ? 0 : 1;
    }
    // "--only N" runs a pile of N items with pictures alone, "--placeholders N" one without.
    if (argc > 2 && std::strcmp(argv[1], "--only") == 0) {
        crowdedBoard(std::atoi(argv[2]), true);
        return 0;
    }
    if (argc > 2 && std::strcmp(argv[1], "--placeholders") == 0) {
        crowdedBoard(std::atoi(argv[2]), false);
        return 0;
    }
    // "--nested" runs the nested groups alone.
    if (argc > 1 && std::strcmp(argv[1], "--nested") == 0) {
        for (int depth : { 2000, 4000 })
            nestedGroups(depth);
        return 0;
    }
    for (int count : { 30000, 100000 })
        crowdedBoard(count, true);
    for (int depth : { 2000, 4000 })
        nestedGroups(depth);
    return 0;
}
