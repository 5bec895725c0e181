// The hierarchy panel over 10,000 items: "Select All" on the canvas until the panel shows the
// selection, and opening the panel over 10,000 items in 100 groups.

#include "helper_FakeCanvasView.h"

#include "history/CommandHandler.h"
#include "images/GraphicsItemModel.h"
#include "scene/GraphicsGroupItem.h"
#include "scene/GraphicsScene.h"
#include "scene/GraphicsTextItem.h"
#include "tools/GraphicsItemTreeView.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// Has to be a multiple of groupCount, because the second part puts itemCount / groupCount notes,
// here 100, into each group.
constexpr int itemCount = 10000;
constexpr int groupCount = 100;

// Places notes on a grid of 100 columns, 60 units apart. Id 205 lands in column 5 of row 2, at
// (300, 120).
GraphicsTextItem* newNote(int id)
{
    auto* note = new GraphicsTextItem();
    note->setName(QStringLiteral("note %1").arg(id));
    note->setId(id);
    note->setItemTransform(QTransform::fromTranslate(id % 100 * 60, id / 100 * 60));
    return note;
}

// Sorts its own copy, so the caller's list keeps its order. Five rounds give the third smallest
// time; the list must not be empty.
double median(QList<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    FakeCanvasView canvas;

    QList<double> selectTimes;
    int shown = 0;
    // Each round starts with a new history, scene and panel. The window is declared after the
    // scene, so it and its panel are destroyed first.
    for (int round = 0; round < 5; ++round) {
        CommandHandler history;
        GraphicsScene scene(nullptr, &history, nullptr);
        for (int i = 0; i < itemCount; ++i)
            scene.addItem(newNote(i + 1), false);
        QWidget window;
        window.resize(300, 800);
        auto* panel = new GraphicsItemTreeView(&window, &canvas, &scene, &history, nullptr, nullptr, nullptr);
        panel->resize(300, 800);
        window.show();
        // Handles the events from showing the window now, so that they don't fall into the timed
        // part.
        QCoreApplication::processEvents();

        QElapsedTimer timer;
        timer.start();
        // Selects item by item, so the cost of reacting to 10,000 separate changes is included.
        // Work queued by them runs in processEvents below, and repaint then draws the result at
        // once.
        for (GraphicsItem* item : scene.orderedChildren(nullptr))
            item->setSelected(true);
        QCoreApplication::processEvents();
        panel->viewport()->repaint();
        selectTimes.append(timer.nsecsElapsed() / 1e6);
        shown = int(panel->selectionModel()->selectedRows().size());
    }
    std::printf("select all %d items until the panel shows them: median %.1f ms (%d rows selected; goal 200 ms)\n",
                itemCount, median(selectTimes), shown);

    QList<double> openTimes;
    int rows = 0;
    for (int round = 0; round < 5; ++round) {
        CommandHandler history;
        GraphicsScene scene(nullptr, &history, nullptr);
        int id = 1;
        for (int g = 0; g < groupCount; ++g) {
            auto* group = new GraphicsGroupItem();
            group->setId(id++);
            // The notes join their group before it enters the scene. Ids run on across groups:
            // group 1 holds notes 2 to 101, and the next group is 102.
            for (int i = 0; i < itemCount / groupCount; ++i)
                newNote(id++)->setParentItem(group);
            scene.addItem(group, false);
        }
        QWidget window;
        window.resize(300, 800);
        window.show();
        QCoreApplication::processEvents();

        QElapsedTimer timer;
        timer.start();
        auto* panel = new GraphicsItemTreeView(&window, &canvas, &scene, &history, nullptr, nullptr, nullptr);
        panel->resize(300, 800);
        // A child created after its parent was shown stays hidden until it is shown itself.
        panel->show();
        QCoreApplication::processEvents();
        panel->viewport()->repaint();
        openTimes.append(timer.nsecsElapsed() / 1e6);
        // Counted after the timing and reset each round. One row per group plus its children gives
        // 100 * (1 + 100) = 10,100 when the model holds everything.
        rows = 0;
        for (int g = 0; g < panel->itemModel()->rowCount(); ++g)
            rows += 1 + panel->itemModel()->rowCount(panel->itemModel()->index(g, 0));
    }
    std::printf("open the panel over %d items in %d groups: median %.1f ms (%d rows)\n", itemCount, groupCount,
                median(openTimes), rows);
    return 0;
}
