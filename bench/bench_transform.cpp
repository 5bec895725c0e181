// Gesture updates of the geometry commands in a scene of 5,000 items: a move of 1,000 selected
// items, one update per pointer move, in each snap mode (grid snapping on), and a scale of the same
// items each about its own origin. Prints the mean time per update (goal: 16 ms or less).
#include "commands/CommandView.h"
#include "commands/MoveCommand.h"
#include "commands/ScaleCommand.h"
#include "history/CommandHandler.h"
#include "scene/GraphicsItem.h"
#include "scene/GraphicsScene.h"
#include "scene/GridHandler.h"

#include "BenchTiming.h"

#include <QApplication>
#include <QTransform>
#include <cstdio>

namespace {

constexpr int SceneItems = 5000;
constexpr int MovedEvery = 5;
constexpr int Updates = 200;

class BenchItem : public GraphicsItem
{
public:
    // Centred on the origin, as images are.
    QRectF boundingRect() const override { return QRectF(-50, -40, 100, 80); }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}
};

class BenchView : public CommandView
{
public:
    QTransform viewTransform() const override { return QTransform::fromScale(0.5, 0.5); }
    int alignmentPadding() const override { return 10; }
};

struct Board
{
    CommandHandler history;
    GridHandler grid;
    GraphicsScene scene{nullptr, &history, &grid};
    BenchView view;
    QList<GraphicsItem*> moved;

    Board()
    {
        grid.setSnapEnabled(true);
        for (int i = 0; i < SceneItems; ++i) {
            auto* item = new BenchItem;
            item->setId(i + 1);
            item->setItemTransform(QTransform::fromTranslate((i % 70) * 130, (i / 70) * 110));
            scene.addItem(item, false);
            if (i % MovedEvery == 0)
                moved.append(item);
        }
        // The board has been painted once before the gesture: the framework's index is built.
        scene.updateSceneRect();
        scene.items(scene.itemsBoundingRect());
    }
};

// The pointer wanders right and down a little at a time, as a hand does.
QPointF pointerAt(const QPointF& start, int i)
{
    return start + QPointF(i * 1.7, i * 0.6 + (i % 7));
}

double moveUpdate(int snapMode)
{
    Board board;
    const QPointF start(200, 200);
    auto* command = new MoveCommand(&board.view, &board.scene, board.moved, start, &board.grid, snapMode);
    const double us = microsecondsPer(Updates, [&](int i) { command->updateInteraction(pointerAt(start, i + 1)); });
    command->recordTransforms();
    board.history.execute(command);
    return us;
}

// The mean over the updates that changed the items: refused steps (no grid line crossed) cost
// next to nothing and would flatter the figure.
double scaleUpdate(int& applied)
{
    Board board;
    ScaleCommand::Anchors anchors;
    anchors.customAnchors = true;
    anchors.opposite = QPointF(-50, -40);
    anchors.pivot = anchors.opposite;
    anchors.handle = QPointF(69 * 130 + 50, 71 * 110 + 40);
    auto* command = new ScaleCommand(&board.view, board.moved, anchors.handle, &board.grid, anchors);
    command->setTransformAboutPivot(false);
    GraphicsItem* first = board.moved.first();
    QTransform last = first->globalTransform();
    applied = 0;
    double appliedUs = 0;
    for (int i = 0; i < Updates; ++i) {
        // Outward along the diagonal.
        const QPointF point = anchors.handle + (anchors.handle - anchors.opposite) * ((i + 1) * 0.005);
        const double us = microsecondsPer(1, [&](int) { command->updateInteraction(point); });
        if (first->globalTransform() != last) {
            ++applied;
            appliedUs += us;
            last = first->globalTransform();
        }
    }
    command->recordTransforms();
    board.history.execute(command);
    return applied ? appliedUs / applied : 0;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::printf("%d selected of %d items, %d updates each, grid snapping on\n", SceneItems / MovedEvery, SceneItems,
                Updates);
    const char* names[] = {"grid", "axis-locked", "neighbours"};
    for (int mode = 0; mode < 3; ++mode)
        std::printf("move, %-12s %8.3f ms per update\n", names[mode], moveUpdate(mode) / 1000.0);
    int applied = 0;
    const double scaleUs = scaleUpdate(applied);
    std::printf("scale, own origins %8.3f ms per update that changed the items (%d of %d)\n", scaleUs / 1000.0,
                applied, Updates);
    return 0;
}
