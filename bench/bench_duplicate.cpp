// Duplicating 1,000 items (notes and groups, some groups holding a note) through the item stream
// into the scene as one undo step.

#include "helper_FakeCanvasView.h"
#include "helper_FakeSceneSerializer.h"

#include "history/CommandHandler.h"
#include "scene/GraphicsGroupItem.h"
#include "scene/GraphicsScene.h"
#include "scene/GraphicsTextItem.h"
#include "scene/GridHandler.h"
#include "tools/ItemDuplication.h"
#include "transfer/ItemStreamLoader.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int itemCount = 1000;

// Stands in for the scene file: nothing is written, and each call just hands out the next id.
class CountingRows : public FakeSceneSerializer
{
public:
    Result<qint64> storeItems(GraphicsItem*, qint64) override { return nextId++; }
    // Starts far above the ids 1 to 1000 given to the originals, so a copy's id can't equal one of
    // theirs.
    qint64 nextId = 100000;
};

} // namespace

int main(int argc, char** argv)
{
    // Must be set before the QApplication is made, which picks its platform plugin then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QList<double> times;
    int added = 0;
    for (int round = 0; round < 5; ++round) {
        // Made anew each round, so every round duplicates the same 1,000 items, not earlier copies
        // too.
        CommandHandler history;
        GridHandler grid;
        GraphicsScene scene(nullptr, &history, &grid);
        QList<GraphicsItem*> items;
        for (int i = 0; i < itemCount; ++i) {
            GraphicsItem* item = nullptr;
            if (i % 2 == 0) {
                auto* note = new GraphicsTextItem();
                note->setPlainText(QStringLiteral("note %1").arg(i));
                item = note;
            } else {
                item = new GraphicsGroupItem();
            }
            item->setId(i + 1);
            // Rows of 40, 60 units apart; the integer division picks the row: i = 85 lands at
            // (300, 120).
            item->setItemTransform(QTransform::fromTranslate(i % 40 * 60, i / 40 * 60));
            scene.addItem(item, false);
            items.append(item);
        }
        CountingRows rows;
        FakeCanvasView canvas;
        ItemStreamLoader loader;
        DuplicateItemOptions options;
        options.keepParents = true;
        QElapsedTimer timer;
        timer.start();
        duplicateItems(loader, scene, canvas, rows, items, options);
        times.append(timer.nsecsElapsed() / 1e6);
        added = int(scene.graphicsItems().size()) - itemCount;
        // Locals go in reverse order, the scene before the history, so the undo entries are
        // dropped while the scene still exists.
        history.clear();
    }
    // Once sorted, index 2 of the five times is the median and the first the best.
    std::sort(times.begin(), times.end());
    std::printf("duplicate %d items: median %.1f ms, best %.1f ms (%d copies added; goal < 200 ms)\n", itemCount,
                times[times.size() / 2], times.first(), added);
    return 0;
}
