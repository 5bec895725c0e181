// The hover update of one mouse move over a board of 5,000 image items: the move event as the
// viewport receives it (hover, cursor shape over notes, the framework's own move handling), with
// one item selected so that the gizmo's hover test runs too. The goal is 1 ms per move.
#include "BenchImageBoard.h"
#include "helper_ViewFixture.h"

#include "view/GraphicsView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ViewFixture fixture;
    GraphicsView* view = fixture.view;
    const QList<GraphicsItem*> items = buildImageBoard(fixture.scene, view, *fixture.window, 5000, 100);
    items.at(150)->setSelected(true);
    view->updateOverlays();
    QCoreApplication::processEvents();

    QWidget* viewport = view->viewport();
    const int moves = 4000;
    std::vector<double> samples;
    samples.reserve(moves);
    int hoveredMoves = 0;
    for (int i = 0; i < moves; ++i) {
        // A sweep over items and the gaps between them.
        const QPointF pos(40 + (i * 7) % 1800, 40 + (i * 3) % 950);
        QMouseEvent move(QEvent::MouseMove, pos, QPointF(viewport->mapToGlobal(pos.toPoint())), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QElapsedTimer timer;
        timer.start();
        QApplication::sendEvent(viewport, &move);
        samples.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (view->hoveredItemId() != GraphicsItem::InvalidId)
            ++hoveredMoves;
    }
    std::sort(samples.begin(), samples.end());
    double mean = 0;
    for (double s : samples)
        mean += s;
    mean /= double(samples.size());
    // A check that the moves reached the hover test at all.
    std::printf("moves that found an item: %d of %d\n", hoveredMoves, moves);
    std::printf("hover update per mouse move over 5000 items: mean %.4f ms, median %.4f ms, p95 %.4f ms (goal <= 1 ms)\n",
                mean, samples[samples.size() / 2], samples[samples.size() * 95 / 100]);
    return 0;
}
