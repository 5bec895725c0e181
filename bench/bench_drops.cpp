// Drops of many small image files on the main window's canvas, with "SelectNew" on and off: the
// time from the drop to the drop's entry in the history, and the longest stall of the GUI thread
// meanwhile (the live arrangement of the arriving items is the part that grows with their number).
#include "helper_MainWindowFixture.h"

#include "BenchStallMeter.h"

#include "core/Setting.h"
#include "history/CommandHandler.h"
#include "shell/MainWindow.h"
#include "shell/MainWindowTestAccess.h"
#include "view/GraphicsView.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include <cstdio>

struct DropBench
{
    MainWindow& window;

    void setSelectNew(bool on) { MainWindowTestAccess::applicationSetting(window, QStringLiteral("SelectNew"))->setValue(on); }

    // Milliseconds from the drop to its history entry, and the longest stall.
    std::pair<double, double> drop(const QString& folder)
    {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(folder)});
        StallMeter stalls;
        QElapsedTimer clock;
        double toHistory = -1;
        QEventLoop loop;
        QObject::connect(MainWindowTestAccess::commandHandler(window), &CommandHandler::changed, &loop, [&] {
            if (toHistory < 0 && MainWindowTestAccess::commandHandler(window)->canUndo())
                toHistory = clock.nsecsElapsed() / 1e6;
        });
        QObject::connect(&window, &MainWindow::loaderDone, &loop, [&] {
            if (!window.isLoading())
                loop.quit();
        });
        stalls.start();
        clock.start();
        Q_EMIT MainWindowTestAccess::view(window)->dropRequested(&data, QPointF(450, 350));
        loop.exec();
        stalls.stop();
        return {toHistory, stalls.longest};
    }

    void clear()
    {
        window.clearForRestart();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    MainWindowFixture fixture;
    if (!dir.isValid() || !fixture.setUp())
        return 1;
    MainWindow* window = fixture.createWindow();
    window->resize(1200, 800);
    window->show();
    DropBench bench{*window};

    // Writes count pictures of their own into a new folder: the same files dropped twice would
    // meet the image cache the second time.
    int folders = 0;
    auto writeFolder = [&dir, &folders](int count) {
        const QString folder = dir.filePath(QString::number(++folders));
        QDir().mkpath(folder);
        for (int i = 0; i < count; ++i) {
            QImage picture(16 + i % 17, 12 + i % 13, QImage::Format_RGB32);
            picture.fill(QColor::fromHsv((i * 7 + folders * 13) % 360, 180, 200));
            if (!picture.save(QDir(folder).filePath(QStringLiteral("p%1.png").arg(i, 4, 10, QLatin1Char('0')))))
                return QString();
        }
        return folder;
    };

    // The first drop also loads the image plugins; not measured.
    bench.drop(writeFolder(2));
    bench.clear();
    for (int count : {10, 100, 1000}) {
        for (bool selectNew : {false, true}) {
            const QString folder = writeFolder(count);
            if (folder.isEmpty())
                return 1;
            bench.setSelectNew(selectNew);
            const auto [toHistory, stall] = bench.drop(folder);
            std::printf("Drop of %4d images, SelectNew %-3s: %8.1f ms to the history entry, longest stall %6.1f ms\n",
                        count, selectNew ? "on" : "off", toHistory, stall);
            std::fflush(stdout);
            bench.clear();
        }
    }
    delete window;
    fixture.tearDown();
    return 0;
}
