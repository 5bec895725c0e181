// The main window's close sequence up to the window's destruction, with an empty scene and with
// 1,000 items and worker jobs still queued; and the images decoded again after the monitor's
// colour profile changed.
#include "BenchTempRoot.h"
#include "actions/ActionHandler.h"
#include "core/LoggingHandler.h"
#include "core/Setting.h"
#include "images/GraphicsImageItem.h"
#include "images/LoadSource.h"
#include "scene/GraphicsScene.h"
#include "scene/GraphicsTextItem.h"
#include "shell/MainWindow.h"
#include "shell/MainWindowTestAccess.h"
#include "transfer/LocalServer.h"
#include "view/GraphicsView.h"

#include <QApplication>
#include <QColorSpace>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QImage>
#include <QMimeData>
#include <QPointer>
#include <QStandardPaths>
#include <QThread>
#include <QThreadPool>
#include <QUrl>

#include <cstdio>
#include <memory>

// Times a real main window from outside, with a new Run for each measurement that supplies the
// server, thread pool and action handler the window is built on. The helpers here fill the scene,
// load images and switch the colour profile through MainWindowTestAccess, while closeTime closes a
// window and waits until it is destroyed. A window has to be gone before its Run ends. The program
// averages five empty and five crowded closes, then loads the same hundred files before and after
// a profile change.
struct WindowCloseBench
{
    static void addNotes(MainWindow& window, int count)
    {
        QList<GraphicsItem*> notes;
        for (int i = 0; i < count; ++i) {
            auto* note = new GraphicsTextItem();
            note->setPlainText(QStringLiteral("note %1").arg(i));
            // Lays the notes out 40 to a row: note 85 is in column 5 of row 2, at (600, 160).
            note->setPos((i % 40) * 120, (i / 40) * 80);
            notes << note;
        }
        MainWindowTestAccess::scene(window)->addItems(notes, false);
    }

    // Drops the files on the window and waits until every image has loaded; the time taken.
    static double loadImages(MainWindow& window, const QList<QUrl>& files)
    {
        // Images already in the scene are counted first, so a second call waits for its own: with
        // 100 present and 100 files dropped, it waits for 200 finished images.
        int before = 0;
        for (GraphicsItem* item : MainWindowTestAccess::scene(window)->graphicsItems())
            if (qobject_cast<GraphicsImageItem*>(item))
                ++before;
        QElapsedTimer timer;
        timer.start();
        QMimeData mime;
        mime.setUrls(files);
        MainWindowTestAccess::dropAt(window, LoadSource::fromMimeData(mime), QPointF(10, 10));
        // Both conditions must hold: the window reports no loading, and enough image items have
        // finished. Each file therefore has to produce one image item.
        auto loaded = [&window, &files, before] {
            if (window.isLoading())
                return false;
            int done = 0;
            for (GraphicsItem* item : MainWindowTestAccess::scene(window)->graphicsItems())
                if (auto* image = qobject_cast<GraphicsImageItem*>(item); image && image->isLoadFinished())
                    ++done;
            return done >= before + files.size();
        };
        // Loading proceeds through events on this thread, so the wait has to process them; each
        // pass is limited to about 10 ms before the check is repeated.
        while (!loaded())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return double(timer.nsecsElapsed()) / 1e6;
    }

    // The window moved to a monitor with this profile.
    static void changeProfile(MainWindow& window, const QByteArray& profile)
    {
        // The replacement source is installed before the setting is switched on, so an update from
        // either of the next two lines already sees the new profile. It holds its own copy of the
        // bytes and returns them for every window.
        MainWindowTestAccess::monitorProfileSource(window) = [profile](QWindow*) { return profile; };
        MainWindowTestAccess::applicationSetting(window, QStringLiteral("UseScreenColorProfile"))->setValue(true);
        MainWindowTestAccess::updateColorProfile(window);
    }
};

namespace {

// Holds what a MainWindow is built on. Only one can exist at a time, because it sets the global
// ActionHandler instance and clears it again.
struct Run
{
    // Declared first: the settings and the temporary root outlive everything else of the run.
    BenchTempRoot root;
    LoggingHandler logging;
    QThreadPool pool;
    QCommandLineParser parser;
    std::unique_ptr<ActionHandler> actions;
    std::unique_ptr<LocalServer> server;

    Run()
    {
        // The handler is made the instance before the server is constructed.
        actions = std::make_unique<ActionHandler>(nullptr);
        ActionHandler::setInstance(actions.get());
        server = std::make_unique<LocalServer>(pool);
    }
    ~Run()
    {
        // The order is explicit: the server goes while its pool still exists, then the remaining
        // jobs finish, and only then is the handler removed. Left to member order, the handler
        // would be deleted before the pool had waited for its jobs.
        server.reset();
        pool.waitForDone();
        ActionHandler::setInstance(nullptr);
        actions.reset();
    }

    MainWindow* window()
    {
        auto* window = new MainWindow(*server, pool, parser, logging);
        window->completeWindow();
        window->show();
        // Handles the events from showing the window here, so they don't count towards the
        // caller's timing.
        QCoreApplication::processEvents();
        return window;
    }
};

// From the close request until the window is gone, in milliseconds.
double closeTime(MainWindow* window)
{
    // Becomes null when the window is destroyed, which ends the loop below. The window must be on
    // the heap and delete itself on closing.
    QPointer<MainWindow> guard(window);
    QElapsedTimer timer;
    timer.start();
    window->close();
    // No event loop is running, so deferred deletions have to be sent explicitly; a plain
    // processEvents would leave them waiting.
    while (guard)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Sends the standard locations to Qt's test directories, before the first Run can use them.
    QStandardPaths::setTestModeEnabled(true);
    constexpr int rounds = 5;

    double empty = 0;
    double crowded = 0;
    for (int r = 0; r < rounds; ++r) {
        {
            // The argument is evaluated first, so creating and showing the window is not part of
            // the time. The block ends the Run before the next one sets the global instance.
            Run run;
            empty += closeTime(run.window());
        }
        {
            Run run;
            MainWindow* window = run.window();
            WindowCloseBench::addNotes(*window, 1000);
            // Work the close waits for: background jobs of about 10 ms each, more than threads.
            for (int j = 0; j < 16; ++j)
                run.pool.start([] { QThread::msleep(10); });
            crowded += closeTime(window);
        }
    }
    std::printf("close to exit, empty scene: %.1f ms\n", empty / rounds);
    // run.pool is gone by now, so a new pool supplies the default thread count. With 4 threads,
    // the 16 jobs take four rounds, about 40 ms from their start.
    std::printf("close to exit, 1,000 items and 16 queued worker jobs of 10 ms on %d threads: %.1f ms\n",
                QThreadPool().maxThreadCount(), crowded / rounds);

    {
        Run run;
        QList<QUrl> files;
        for (int i = 0; i < 100; ++i) {
            QImage image(400, 300, QImage::Format_RGB32);
            // Steps of 37 degrees share no factor with 360, so all 100 images get different hues;
            // image 10 wraps from 370 to 10.
            image.fill(QColor::fromHsv((i * 37) % 360, 200, 200));
            const QString path = run.root.path() + QStringLiteral("/image%1.png").arg(i);
            image.save(path);
            files << QUrl::fromLocalFile(path);
        }
        MainWindow* window = run.window();
        window->resize(1200, 900);
        const double first = WindowCloseBench::loadImages(*window, files);

        QElapsedTimer timer;
        timer.start();
        WindowCloseBench::changeProfile(*window, QColorSpace(QColorSpace::DisplayP3).iccProfile());
        const double change = double(timer.nsecsElapsed()) / 1e6;
        // Drops the same files again beside the first hundred, which stay in the scene. The time
        // of the profile switch itself is already taken and not included.
        const double again = WindowCloseBench::loadImages(*window, files);
        std::printf("100 images of 400 x 300: first decode %.1f ms; profile change %.2f ms; decoded again for the "
                    "new profile %.1f ms\n",
                    first, change, again);
        // The result is ignored: this call makes sure the window is destroyed before run takes
        // down the server and handler.
        closeTime(window);
    }
    return 0;
}
