// A move drag of 1,000 selected image items among 5,000, fed through the "Move Item" control as the
// action handler feeds it: the time of one update as a whole, the move command's own share (the same
// pointer path given to the command directly) and the view's share beyond it (overlay refresh with
// the gizmo placement, and the test for a group to drop into); the goal for the view's share is 2 ms.
#include "BenchImageBoard.h"
#include "helper_ViewFixture.h"

#include "actions/ActionState.h"
#include "commands/TransformCommand.h"
#include "scene/GraphicsGroupItem.h"
#include "scene/GraphicsScene.h"
#include "view/GraphicsView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Figures
{
    double mean = 0;
    double p95 = 0;
};

Figures summarise(std::vector<double> samples)
{
    Figures figures;
    for (double s : samples)
        figures.mean += s;
    figures.mean /= double(samples.size());
    std::sort(samples.begin(), samples.end());
    figures.p95 = samples[samples.size() * 95 / 100];
    return figures;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ViewFixture fixture;
    GraphicsScene* scene = fixture.scene;
    GraphicsView* view = fixture.view;
    const QList<GraphicsItem*> items = buildImageBoard(scene, view, *fixture.window, 5000, 100);

    // The first ten rows selected, as a band over the top of the board selects them.
    QList<GraphicsItem*> selection = items.mid(0, 1000);
    for (GraphicsItem* item : selection)
        item->setSelected(true);
    fixture.setState(QStringLiteral("Has Selection"), true);
    view->updateItemToolbars(false);
    view->updateOverlays();
    QCoreApplication::processEvents();

    Action* move = fixture.action(QStringLiteral("Move Item"));
    QWidget* viewport = view->viewport();
    // One drag from a scene point, back and forth along a diagonal a few pixels a step, as a hand
    // drags: the whole updates, then the command alone along the same path, then the overlay
    // refresh alone.
    auto drag = [&](const char* what, QPointF sceneStart) {
        const QPointF origin = viewport->mapToGlobal(view->mapFromSceneF(sceneStart));
        Action::ContinuousUpdateData data;
        data.startPos = origin;
        data.lastPos = origin;
        data.pos = origin;
        Q_EMIT move->continuousBegin(data, nullptr);
        TransformCommand* command = view->activeCommand();
        if (!command) {
            std::printf("no move command began\n");
            return false;
        }
        const int updates = 400;
        auto pointerAt = [&](int i) {
            const int phase = i % 100;
            const double t = phase < 50 ? phase : 100 - phase;
            return origin + QPointF(t * 6, t * 2.5);
        };
        QElapsedTimer timer;
        std::vector<double> whole;
        int overGroup = 0;
        for (int i = 1; i <= updates; ++i) {
            data.lastPos = data.pos;
            data.pos = pointerAt(i);
            timer.start();
            Q_EMIT move->continuousUpdate(data);
            whole.push_back(double(timer.nsecsElapsed()) / 1e6);
            if (view->dropTargetGroupId() != GraphicsItem::InvalidId)
                ++overGroup;
        }
        std::vector<double> own;
        for (int i = 1; i <= updates; ++i) {
            const QPointF scenePoint = view->mapToSceneF(viewport->mapFromGlobal(pointerAt(i)));
            timer.start();
            command->updateInteraction(scenePoint);
            own.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        std::vector<double> overlays;
        for (int i = 0; i < updates; ++i) {
            timer.start();
            view->updateOverlays(false, nullptr);
            overlays.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        Q_EMIT move->continuousEnd(data, nullptr);

        const Figures w = summarise(whole);
        const Figures c = summarise(own);
        const Figures o = summarise(overlays);
        std::printf("move drag %s, %d of %d image items selected, %d updates (%d with a drop target):\n", what,
                    int(selection.size()), int(items.size()), updates, overGroup);
        std::printf("  whole update:            mean %.3f ms, p95 %.3f ms\n", w.mean, w.p95);
        std::printf("  move command alone:      mean %.3f ms, p95 %.3f ms\n", c.mean, c.p95);
        std::printf("  view's share (difference of the means): %.3f ms (goal 2 ms)\n", w.mean - c.mean);
        std::printf("  overlay refresh alone:   mean %.3f ms, p95 %.3f ms\n", o.mean, o.p95);
        return true;
    };
    if (!drag("over ungrouped items", QPointF(90, 65)))
        return 1;
    // Row 11 becomes a group under the pointer's path: the drop-target test then asks the scene's
    // index at every update.
    auto* group = new GraphicsGroupItem;
    group->setId(1);
    scene->addItem(group, false);
    for (int i = 0; i < 10; ++i)
        items[1000 + i]->move(BigRational(i + 1), group);
    group->updateBounds();
    QCoreApplication::processEvents();
    if (!drag("over a group", QPointF(90, 1515)))
        return 1;
    return 0;
}
