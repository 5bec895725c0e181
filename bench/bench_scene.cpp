// Registering items in a scene: prints the time for 10k, 20k and 50k items, per item and relative
// to n log n, for items appended at the top level and for items entering one parent in random key
// order (bisection into the sibling list). Then deleting a selection of 12.5k, 25k and 50k items one
// by one, first to last and last to first, per item (linear work keeps the per-item time flat).
#include "scene/GraphicsItem.h"
#include "scene/GraphicsScene.h"
#include "scene/GridHandler.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

class BenchItem : public GraphicsItem
{
public:
    QRectF boundingRect() const override { return QRectF(0, 0, 10, 10); }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}
};

double registerTopLevel(int count)
{
    GridHandler grid;
    GraphicsScene scene(nullptr, nullptr, &grid);
    QList<GraphicsItem*> items;
    items.reserve(count);
    for (int i = 0; i < count; ++i) {
        auto* item = new BenchItem;
        item->setId(i + 1);
        item->setItemTransform(QTransform::fromTranslate((i % 300) * 12, (i / 300) * 12));
        items.append(item);
    }
    QElapsedTimer timer;
    timer.start();
    for (GraphicsItem* item : items)
        scene.addItem(item, false);
    return timer.nsecsElapsed() / 1e6;
}

double registerChildrenInRandomOrder(int count)
{
    GridHandler grid;
    GraphicsScene scene(nullptr, nullptr, &grid);
    auto* parent = new BenchItem;
    parent->setId(count + 1);
    scene.addItem(parent, false);
    QRandomGenerator random(4242);
    QList<GraphicsItem*> items;
    items.reserve(count);
    for (int i = 0; i < count; ++i) {
        auto* item = new BenchItem;
        item->setId(i + 1);
        item->setOrderValue(BigRational(int(random.bounded(1, 1 << 30))));
        items.append(item);
    }
    QElapsedTimer timer;
    timer.start();
    for (GraphicsItem* item : items) {
        item->setParentItem(parent);
    }
    return timer.nsecsElapsed() / 1e6;
}

// Deletes every selected item one by one, as removing a large selection does; the framework's
// polish queue is emptied first, as the event loop would have done long before.
double deleteSelection(int count, bool reversed)
{
    GridHandler grid;
    GraphicsScene scene(nullptr, nullptr, &grid);
    for (int i = 0; i < count; ++i) {
        auto* item = new BenchItem;
        item->setId(i + 1);
        item->setItemTransform(QTransform::fromTranslate((i % 300) * 12, (i / 300) * 12));
        scene.addItem(item, false);
    }
    QCoreApplication::processEvents();
    for (GraphicsItem* item : scene.graphicsItems())
        item->setSelected(true);
    QList<GraphicsItem*> selection = scene.selection();
    if (reversed)
        std::reverse(selection.begin(), selection.end());
    QElapsedTimer timer;
    timer.start();
    for (GraphicsItem* item : selection)
        delete item;
    const double ms = timer.nsecsElapsed() / 1e6;
    return scene.graphicsItems().isEmpty() && scene.selection().isEmpty() ? ms : -1;
}

void reportDeletion(const char* label, bool reversed)
{
    std::printf("%s\n", label);
    std::printf("%8s %12s %12s\n", "items", "ms", "us/item");
    for (int count : {12500, 25000, 50000}) {
        double ms = deleteSelection(count, reversed);
        for (int repeat = 0; repeat < 2; ++repeat)
            ms = std::min(ms, deleteSelection(count, reversed));
        std::printf("%8d %12.1f %12.2f\n", count, ms, ms * 1000.0 / count);
    }
    std::fflush(stdout);
}

void report(const char* label, double (*run)(int))
{
    std::printf("%s\n", label);
    std::printf("%8s %12s %12s %18s\n", "items", "ms", "us/item", "ns/(n log2 n)");
    for (int count : {10000, 20000, 50000}) {
        // Best of three runs, to keep allocator and cache noise out of the growth figures.
        double ms = run(count);
        for (int repeat = 0; repeat < 2; ++repeat)
            ms = std::min(ms, run(count));
        const double nlogn = count * std::log2(double(count));
        std::printf("%8d %12.1f %12.2f %18.2f\n", count, ms, ms * 1000.0 / count, ms * 1e6 / nlogn);
    }
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    report("Top-level items appended", registerTopLevel);
    report("Children of one parent, random keys", registerChildrenInRandomOrder);
    reportDeletion("Selection deleted first to last", false);
    reportDeletion("Selection deleted last to first", true);
    return 0;
}
