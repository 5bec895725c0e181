// Selecting on the canvas offscreen: one update of a band drag over 5,000 items in a 1920 x 1080
// view (goal 16 ms), the band alternately covering all of them and half of them so that every
// update selects or deselects 2,500 items, and "Select All" over 50,000 items. The pointer goes
// through the window system and the action handler, as a user's drag does. The update is
// measured alone and with what follows it in the same pass: the scene's queued pass over the
// items whose outline changed, and the repaint.
#include "BenchImageGrid.h"
#include "helper_ViewFixture.h"

#include "actions/ActionHandler.h"
#include "scene/GraphicsScene.h"
#include "view/GraphicsView.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    {
        ViewFixture fixture;
        GraphicsView* view = fixture.view;
        view->setActivateSelectedImages(false);
        fixture.window->resize(1920, 1080);
        fixture.scene->addItems(benchImageGrid(5000, 100), false);
        fixture.window->show();
        settle();
        // The whole board of 20,000 x 7,500 units in view.
        view->fitSceneRect(QRectF(-100, -100, 20200, 7700), Qt::KeepAspectRatio);
        settle();

        QWindow* handle = fixture.window->windowHandle();
        auto inWindow = [&](QPointF scenePoint) {
            return view->viewport()->mapTo(fixture.window, view->mapFromSceneF(scenePoint).toPoint());
        };
        const QPoint start = inWindow(QPointF(-50, -50));
        const QPoint all = inWindow(QPointF(20050, 7550));
        const QPoint half = inWindow(QPointF(10050, 7550));
        QTest::mouseMove(handle, start);
        QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, start);
        settle();
        const int updates = 200;
        std::vector<double> updateSamples;
        std::vector<double> frameSamples;
        QElapsedTimer timer;
        for (int i = 0; i < updates; ++i) {
            timer.start();
            QTest::mouseMove(handle, i % 2 == 0 ? all : half);
            // The action handler hands the move on in a queued call: the update alone, without
            // the scene's queued pass over the items to repaint and the repaint itself.
            QCoreApplication::sendPostedEvents(fixture.handler, QEvent::MetaCall);
            updateSamples.push_back(double(timer.nsecsElapsed()) / 1e6);
            QCoreApplication::processEvents();
            frameSamples.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        const qsizetype selected = fixture.scene->selectionCount();
        QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, half);
        settle();
        auto report = [updates](const char* what, std::vector<double> samples) {
            double sum = 0;
            for (double s : samples)
                sum += s;
            std::sort(samples.begin(), samples.end());
            std::printf("%s over 5000 items (2500 change each time), 1920x1080: mean %.3f ms, p95 %.3f ms, "
                        "max %.3f ms (goal 16 ms)\n",
                        what, sum / updates, samples[updates * 95 / 100], samples.back());
        };
        report("band selection update", updateSamples);
        report("band selection update with the repaint of the changed items", frameSamples);
        std::printf("%lld selected at the end\n", qlonglong(selected));
    }
    {
        ViewFixture fixture;
        fixture.view->setActivateSelectedImages(false);
        fixture.window->resize(1920, 1080);
        fixture.scene->addItems(benchImageGrid(50000, 250), false);
        fixture.window->show();
        settle();
        QAction* all = fixture.anyAction(QStringLiteral("Select All"));
        QAction* clear = fixture.anyAction(QStringLiteral("Clear Selection"));
        for (int run = 0; run < 3; ++run) {
            QElapsedTimer timer;
            timer.start();
            all->trigger();
            const double selectMs = double(timer.nsecsElapsed()) / 1e6;
            QCoreApplication::processEvents();
            const double refreshedMs = double(timer.nsecsElapsed()) / 1e6;
            const qsizetype count = fixture.scene->selectionCount();
            timer.start();
            clear->trigger();
            const double clearMs = double(timer.nsecsElapsed()) / 1e6;
            QCoreApplication::processEvents();
            std::printf("Select All of 50000 items: %.1f ms (%.1f ms with the refresh that follows), %lld selected; "
                        "Clear Selection %.1f ms\n",
                        selectMs, refreshedMs, qlonglong(count), clearMs);
        }
    }
    return 0;
}
