// Panning the canvas offscreen over 5,000 image items in a 1920 x 1080 view: the time of one frame
// (a scroll step and the synchronous repaint with the check for images left unpainted), mean and
// 95th percentile; the goal is 16 ms or less. The items show their placeholders, so the figure is
// the view's own cost rather than the decoding of pictures.
#include "BenchImageBoard.h"
#include "helper_ViewFixture.h"

#include "scene/GraphicsScene.h"
#include "view/GraphicsView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The canvas tests' surroundings of a view: settings, action handler, history, grid, window.
    ViewFixture fixture;
    GraphicsScene* scene = fixture.scene;
    GraphicsView* view = fixture.view;
    const QList<GraphicsItem*> items = buildImageBoard(scene, view, *fixture.window, 5000, 1);
    // At zoom 1 about 80 items are on screen.

    const int frames = 600;
    QElapsedTimer timer;
    auto measure = [&](const char* what, bool pan) {
        std::vector<double> samples;
        samples.reserve(frames);
        for (int i = 0; i < frames; ++i) {
            const QPointF step = (i / 150) % 2 == 0 ? QPointF(-13.5, -4.25) : QPointF(13.5, 4.25);
            timer.start();
            if (pan)
                view->scrollBy(step);
            view->viewport()->repaint();
            samples.push_back(double(timer.nsecsElapsed()) / 1e6);
            QCoreApplication::processEvents();
        }
        double sum = 0;
        for (double s : samples)
            sum += s;
        std::sort(samples.begin(), samples.end());
        std::printf("%s over %d image items, 1920x1080: mean %.3f ms, p95 %.3f ms (goal 16 ms)\n", what,
                    int(items.size()), sum / frames, samples[frames * 95 / 100]);
    };
    measure("pan frame at zoom 0.3 (scroll step, full repaint, paint check)", true);
    // The same repaint without a camera move, so without the paint check: the cost of the check
    // is the difference.
    measure("repaint at zoom 0.3 without camera move", false);
    view->scaleAboutAnchor(1 / 0.3, 1 / 0.3);
    QCoreApplication::processEvents();
    measure("pan frame at zoom 1 (scroll step, full repaint, paint check)", true);
    return 0;
}
