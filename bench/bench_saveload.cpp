// Saving and opening 2 GB scenes of 1,000 images through the save and load workflow, as the
// "Save" and "Open" actions do: the longest stall of the GUI thread's event loop from the call to
// the end signal, and the thumbnail render of 1,000 items over the scene rectangle. The image
// exporter lives above the scene files; this renders the scene's own items (plain rectangles
// standing for the images) with the scene's painter, as the exporter's stand-in. The first
// argument chooses the parent of the temporary folder.
#include "BenchSceneFiles.h"
#include "BenchStallMeter.h"
#include "files/SaveLoadHandler.h"
#include "files/SceneExporter.h"
#include "helper_TestLoadScheduler.h"
#include "helper_ViewFixture.h"
#include "core/Setting.h"
#include "history/CommandHandler.h"
#include "images/LoadJob.h"
#include "scene/GraphicsScene.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>

namespace {

// The whole render runs inside exportScene on the calling thread, so a caller on the GUI thread is
// held up for all of it; only the callback is put off to a later turn of the event loop.
class RenderingExporter : public SceneExporter
{
public:
    explicit RenderingExporter(GraphicsScene& scene)
        : scene(scene)
    {
    }

    void exportScene(const QList<GraphicsItem*>& items, const QRectF& rect, const QString&, QSize targetSize, QSize,
                     int, RenderCallback callback) override
    {
        QElapsedTimer timer;
        timer.start();
        // Fits the rectangle into the target without distortion: 2000 x 1250 into 256 x 256 gives
        // 256 x 160. A very flat one, say 10000 x 10, would scale to a height of 0 and leave a
        // null image that cannot be painted on, hence the minimum of one pixel.
        const QSize size = rect.size().toSize().scaled(targetSize, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        scene.render(&painter, QRectF(QPointF(), QSizeF(size)), rect);
        // Painting has to be over before the image is copied into the lambda below, and the time
        // taken next then covers the finished picture.
        painter.end();
        renderMs = since(timer);
        renderedItems = int(items.size());
        // The job lives just long enough for the callback, which must not keep the pointer.
        // Queuing on the application object means the callback never runs before exportScene has
        // returned; the lambda holds its own reference to the image data.
        auto* job = new LoadJob;
        QMetaObject::invokeMethod(
            qApp,
            [job, image, callback]() {
                callback(job, image);
                delete job;
            },
            Qt::QueuedConnection);
    }

    GraphicsScene& scene;
    double renderMs = -1;
    int renderedItems = 0;
};

} // namespace

int main(int argc, char** argv)
{
    // The platform plugin is chosen while QApplication is constructed, so the variable has to be
    // set first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    ViewFixture v;
    // A missing argument reads as an empty string and selects the system's temporary location. The
    // folder is declared before the server, serializer and handler, so it is removed only after
    // they are destroyed.
    QTemporaryDir dir(arguments.value(1).isEmpty() ? QString() : arguments.value(1) + QStringLiteral("/bench-XXXXXX"));
    if (!dir.isValid() || QStorageInfo(dir.path()).bytesAvailable() < targetSize * 5 + (512 << 20)) {
        std::fprintf(stderr, "No folder with enough free space.\n");
        return 1;
    }
    Setting(QStringLiteral("TemporaryDirectory"), QString(), 2, 1, QStringLiteral("General Settings")).setValue(dir.path());
    QThreadPool pool;
    LocalServer server(pool);
    SceneSerializerSqlite serializer(server);
    const QString made = dir.filePath(QStringLiteral("made.db"));
    constexpr int images = 1000;
    if (!makeWorkingScene(serializer, made, images))
        return 1;
    // Lays the items out 40 to a row, 50 units apart; the integer division gives the row. Item 85
    // gets id 95 and stands in column 5 of row 2, at (250, 100).
    for (int i = 0; i < images; ++i)
        v.scene->addItem(new RectItem(i + 10, QRectF((i % 40) * 50, (i / 40) * 50, 40, 40)), false);
    v.scene->setSceneRect(v.scene->itemsBoundingRect());

    TestLoadScheduler scheduler;
    SaveFileLoader loader(&pool, &serializer);
    RenderingExporter exporter(*v.scene);
    SaveLoadHandler handler(nullptr, &loader, *v.history, &scheduler, *v.scene, nullptr, nullptr, &exporter, *v.view,
                            serializer);
    handler.setNonInteractive(true);
    // The loader waits until history, scene and save path are reset before it goes on. A blocking
    // connection deadlocks when both ends share a thread, so the signal has to come from a thread
    // other than the handler's.
    QObject::connect(
        &loader, &SaveFileLoader::sceneClearRequested, &handler,
        [&](bool) {
            v.history->clear();
            v.scene->clearScene();
            handler.resetSavePath();
        },
        Qt::BlockingQueuedConnection);
    // The loaded items are only collected, not added to the scene, so this list has to free them
    // at the end.
    QList<GraphicsItem*> loaded;
    scheduler.scheduleLoader(&loader, [&](LoadJob* job) {
        QObject::connect(job, &LoadJob::itemGenerated, &handler, [&](GraphicsItem* item) { loaded << item; });
    });

    const QString target = dir.filePath(QStringLiteral("scene.brw"));
    StallMeter meter;
    bool success = false;
    double total = -1;
    QEventLoop loop;
    // quit() acts only on a running loop, so the end signal has to arrive after save() has
    // returned and exec() has begun.
    QObject::connect(&handler, &SaveLoadHandler::saveFinished, &loop, [&](const QString&, qint64 ms, bool ok) {
        success = ok;
        total = double(ms);
        loop.quit();
    });
    meter.start();
    QElapsedTimer call;
    call.start();
    handler.save(target, SaveLoadHandler::SaveAs);
    // Taken before the loop runs, so it holds just the time the call itself kept the GUI thread,
    // as opposed to the total reported by the signal.
    const double saveCall = since(call);
    loop.exec();
    meter.stop();
    if (!success) {
        std::fprintf(stderr, "The save failed.\n");
        return 1;
    }
    std::printf("save of %.2f GB through the workflow: %.0f ms; the save call %.1f ms, longest GUI stall %.1f ms\n",
                QFileInfo(target).size() / 1e9, total, saveCall, meter.longest);
    std::printf("thumbnail render of %d items: %.1f ms\n", exporter.renderedItems, exporter.renderMs);

    // The random bytes stand for images only as long as no item shows them: the file opened holds
    // the same images without items.
    QFile::remove(target);
    const QString opened = dir.filePath(QStringLiteral("open.brw"));
    if (!makeSceneDatabase(serializer, opened, images, targetSize / images)) {
        std::fprintf(stderr, "Could not make the scene file to open.\n");
        return 1;
    }
    QObject::connect(&handler, &SaveLoadHandler::loadFinished, &loop,
                     [&](const QString&, qint64 ms, bool ok, bool) {
                         success = ok;
                         total = double(ms);
                         loop.quit();
                     });
    meter.start();
    call.restart();
    handler.load(opened);
    const double loadCall = since(call);
    loop.exec();
    meter.stop();
    if (!success) {
        std::fprintf(stderr, "The load failed.\n");
        return 1;
    }
    std::printf("open of a %.2f GB scene file through the workflow: %.0f ms; the load call %.1f ms, longest GUI "
                "stall %.1f ms\n",
                QFileInfo(opened).size() / 1e9, total, loadCall, meter.longest);
    qDeleteAll(loaded);
    return 0;
}
