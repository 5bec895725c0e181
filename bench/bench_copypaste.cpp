// Ctrl+C of 1 and 100 images until the clipboard holds the copy, with the longest stall of the GUI
// thread meanwhile; then Ctrl+V of the 100 copied items until the paste is in the history, beside
// the floor of dropping the same files fresh from disk.
#include "helper_MainWindowFixture.h"

#include "BenchStallMeter.h"

#include "history/CommandHandler.h"
#include "imagemanagement/CopyPasteHandler.h"
#include "scene/GraphicsItem.h"
#include "scene/GraphicsScene.h"
#include "shell/MainWindow.h"
#include "view/GraphicsView.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include <cstdio>

struct CopyPasteBench
{
    MainWindow& window;

    void waitIdle()
    {
        while (window.isLoading())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    // Milliseconds from the drop to the end of its loading.
    double drop(const QString& folder)
    {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(folder)});
        QElapsedTimer clock;
        clock.start();
        Q_EMIT window.view->dropRequested(&data, QPointF(450, 350));
        waitIdle();
        return clock.nsecsElapsed() / 1e6;
    }

    // Milliseconds from Ctrl+C to the clipboard holding the copy, and the longest stall.
    std::pair<double, double> copy(int count)
    {
        window.scene->clearSelection();
        const QList<GraphicsItem*> items = window.scene->graphicsItems();
        for (int i = 0; i < count && i < items.size(); ++i)
            items[i]->setSelected(true);
        QGuiApplication::clipboard()->clear();
        StallMeter stalls;
        QElapsedTimer clock;
        double done = -1;
        QEventLoop loop;
        QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, &loop, [&] {
            const QMimeData* data = QGuiApplication::clipboard()->mimeData();
            if (done < 0 && data && data->hasFormat(CopyPasteHandler::clipboardFormat)) {
                done = clock.nsecsElapsed() / 1e6;
                loop.quit();
            }
        });
        stalls.start();
        clock.start();
        window.copyPasteHandler->copy();
        if (done < 0)
            loop.exec();
        stalls.stop();
        waitIdle();
        return {done, stalls.longest};
    }

    double paste()
    {
        QElapsedTimer clock;
        clock.start();
        window.copyPasteHandler->paste(QPointF(window.view->mapToGlobal(window.view->rect().center())));
        waitIdle();
        return clock.nsecsElapsed() / 1e6;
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
    CopyPasteBench bench{*window};

    const QString folder = dir.filePath(QStringLiteral("pictures"));
    QDir().mkpath(folder);
    for (int i = 0; i < 100; ++i) {
        QImage picture(400 + i, 300 + i % 37, QImage::Format_RGB32);
        picture.fill(QColor::fromHsv((i * 7) % 360, 180, 200));
        if (!picture.save(QDir(folder).filePath(QStringLiteral("p%1.png").arg(i, 3, 10, QLatin1Char('0')))))
            return 1;
    }
    const double floor = bench.drop(folder);
    for (int count : {1, 100}) {
        // The first copy also starts the render path; not measured.
        bench.copy(count);
        const auto [toClipboard, stall] = bench.copy(count);
        std::printf("Copy of %3d images: %8.1f ms to the clipboard, longest stall %6.1f ms (goal <= 50)\n", count,
                    toClipboard, stall);
        std::fflush(stdout);
    }
    const double pasted = bench.paste();
    std::printf("Paste of 100 copied items in one instance: %8.1f ms, %6.2f ms per image; floor (drop of the "
                "100 files): %8.1f ms, %6.2f ms per image\n",
                pasted, pasted / 100, floor, floor / 100);
    delete window;
    fixture.tearDown();
    return 0;
}
