// Deleting and restoring many items as one command: n items, half of them in groups of ten, deleted
// by one delete command through the history and brought back by its undo. Prints the time per item
// at 1,000 and 10,000 items and their ratio (the work per item should stay flat), and the time of a
// redo right after the undo, before the framework had an event loop turn to settle the restored
// items.
#include "commands/DeleteCommand.h"
#include "commands/ItemTreeFunctions.h"
#include "history/CommandHandler.h"
#include "scene/GraphicsGroupItem.h"
#include "scene/GraphicsItem.h"
#include "scene/GraphicsScene.h"
#include "scene/GridHandler.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

class BenchItem : public GraphicsItem
{
public:
    QRectF boundingRect() const override { return QRectF(0, 0, 10, 10); }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}
};

struct Figures
{
    double deleteMs = 0;
    double undoMs = 0;
    double redoMs = 0;
};

Figures run(int count)
{
    CommandHandler history;
    GridHandler grid;
    GraphicsScene scene(nullptr, &history, &grid);
    QList<GraphicsItem*> all;
    qint64 id = 1;
    GraphicsGroupItem* group = nullptr;
    for (int i = 0; i < count; ++i) {
        auto* item = new BenchItem;
        item->setId(id++);
        item->setItemTransform(QTransform::fromTranslate((i % 100) * 12, (i / 100) * 12));
        if (i < count / 2) {
            if (i % 10 == 0) {
                group = new GraphicsGroupItem;
                group->setId(id++);
                scene.addItem(group, false);
            }
            scene.addItem(item, false);
            item->move(BigRational(), group);
        } else {
            scene.addItem(item, false);
        }
        all.append(item);
    }
    // As in the program, the board is painted between building it and the delete: the framework
    // indexes new items only when it is asked for items in an area (or after a timer).
    scene.updateSceneRect();
    scene.items(scene.itemsBoundingRect());
    Figures figures;
    QElapsedTimer timer;
    timer.start();
    history.execute(new DeleteCommand(&scene, all));
    figures.deleteMs = timer.nsecsElapsed() / 1e6;
    timer.restart();
    history.undo();
    figures.undoMs = timer.nsecsElapsed() / 1e6;
    timer.restart();
    history.redo();
    figures.redoMs = timer.nsecsElapsed() / 1e6;
    return figures;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    double perItem[2] = {};
    const int counts[2] = {1000, 10000};
    for (int k = 0; k < 2; ++k) {
        // The best of several rounds: on a shared machine a single round of a millisecond says little.
        Figures best{1e300, 1e300, 1e300};
        for (int repeat = 0; repeat < 9; ++repeat) {
            const Figures f = run(counts[k]);
            best.deleteMs = std::min(best.deleteMs, f.deleteMs);
            best.undoMs = std::min(best.undoMs, f.undoMs);
            best.redoMs = std::min(best.redoMs, f.redoMs);
        }
        perItem[k] = (best.deleteMs + best.undoMs) * 1000.0 / counts[k];
        std::printf("%6d items: delete %8.2f ms, undo %8.2f ms, %6.2f us per item (delete + undo); "
                    "redo at once %8.2f ms\n",
                    counts[k], best.deleteMs, best.undoMs, perItem[k], best.redoMs);
    }
    std::printf("per-item ratio 10,000 / 1,000: %.2f (at most 1.5)\n", perItem[1] / perItem[0]);
    return 0;
}
