// The round trip of an empty load job through the main window: from runJob on the GUI thread,
// over the loader thread's blocking start and its finish, to the window's loaderDone. Prints the
// median and the 90th percentile over many jobs, each waited for on its own.
#include "helper_MainWindowFixture.h"

#include "core/TrString.h"
#include "images/BaseLoader.h"
#include "images/LoadJob.h"
#include "shell/MainWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

class EmptyLoader : public BaseLoader
{
public:
    void run(LoadJob* job) { finishJob(startJob(job, Tr("EmptyLoader", "Nothing"))); }
};

double percentile(std::vector<double> values, double share)
{
    std::sort(values.begin(), values.end());
    return values[size_t(share * double(values.size() - 1))];
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The window as the program builds it, so that the job meets the real collaborators.
    MainWindowFixture fixture;
    if (!fixture.setUp())
        return 1;
    MainWindow& window = *fixture.createWindow();
    auto* loader = new EmptyLoader();
    window.scheduleLoader(loader, {});

    constexpr int warmUp = 200;
    constexpr int rounds = 5000;
    std::vector<double> micros;
    micros.reserve(rounds);
    QEventLoop loop;
    QObject::connect(&window, &MainWindow::loaderDone, &loop, &QEventLoop::quit);
    for (int i = 0; i < warmUp + rounds; ++i) {
        auto* job = new LoadJob();
        QElapsedTimer timer;
        timer.start();
        window.runJob(loader, job, [loader, job]() { loader->run(job); });
        loop.exec();
        if (i >= warmUp)
            micros.push_back(double(timer.nsecsElapsed()) / 1000.0);
        // The finished job is deleted by the event loop; not part of the round trip.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::printf("Empty load job, runJob to loaderDone (%d jobs): median %.1f us, p90 %.1f us\n", rounds,
                percentile(micros, 0.5), percentile(micros, 0.9));
    delete &window;
    fixture.tearDown();
    return 0;
}
