// The 3D mouse through libspnav: the GUI thread's time per motion event from a stand-in spacenavd
// daemon (the socket read, the camera and extents accessors, the camera move and the repaint),
// over 1,000 events; and what the 3D-mouse handler adds to making a canvas view when no daemon
// runs. The goals are 1 ms or less for both.
#include "helper_FakeNavigationDaemon.h"
#include "helper_ViewFixture.h"

#include "actions/ActionHandler.h"
#include "scene/GraphicsScene.h"
#include "view/GraphicsView.h"
#include "view/SpaceMouseHandler.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

void report(const char* what, std::vector<double> samples, const char* goal = " (goal 1 ms)")
{
    double sum = 0;
    for (double s : samples)
        sum += s;
    std::sort(samples.begin(), samples.end());
    std::printf("%s: mean %.4f ms, p95 %.4f ms, max %.4f ms over %zu%s\n", what, sum / samples.size(),
                samples[samples.size() * 95 / 100], samples.back(), samples.size(), goal);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString socket = dir.filePath(QStringLiteral("spnav.sock"));
    qputenv("SPNAV_SOCKET", QFile::encodeName(socket));

    {
        FakeNavigationDaemon daemon(socket);
        ViewFixture fixture;
        fixture.window->resize(1280, 720);
        fixture.show();
        for (int i = 0; i < 40; ++i)
            fixture.scene->addItem(new RectItem(i + 1, QRectF((i % 8) * 120, (i / 8) * 120, 100, 100)), false);
        QElapsedTimer wait;
        wait.start();
        while (daemon.clientName().isEmpty() && wait.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (daemon.clientName().isEmpty()) {
            std::printf("the view did not connect to the stand-in daemon\n");
            return 1;
        }
        GraphicsView* view = fixture.view;
        std::vector<double> samples;
        const int events = 1000;
        samples.reserve(events);
        QElapsedTimer timer;
        for (int i = 0; i < events; ++i) {
            // A push sideways and down, then back, at a usual device rate of 16 ms.
            const int sign = (i / 10) % 2 == 0 ? 1 : -1;
            const QPoint offset = view->scrollOffset();
            const QTransform transform = view->transform();
            daemon.sendMotion(sign * 300, sign * 150, sign * 100, 20, -10, 5, 16);
            timer.start();
            while (view->scrollOffset() == offset && view->transform() == transform && timer.elapsed() < 2000)
                QCoreApplication::processEvents();
            // The repaint that the move asked for.
            QCoreApplication::processEvents();
            samples.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        report("motion event from the daemon to the moved and repainted 1280x720 view, 40 items", samples);
    }

    // No daemon listens on the socket now.
    {
        ViewFixture fixture;
        ActionState* navigating = fixture.state(QStringLiteral("Navigating"));
        std::vector<double> handler;
        QElapsedTimer timer;
        for (int i = 0; i < 200; ++i) {
            timer.start();
            auto* made = new SpaceMouseHandler(fixture.view, navigating);
            handler.push_back(double(timer.nsecsElapsed()) / 1e6);
            delete made;
        }
        report("3D-mouse handler made without a daemon", handler);
    }
    std::vector<double> views;
    QElapsedTimer timer;
    for (int i = 0; i < 20; ++i) {
        timer.start();
        ViewFixture fixture;
        views.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    report("for scale, a whole view fixture made (settings, action handler, window, view)", views, "");
    return 0;
}
