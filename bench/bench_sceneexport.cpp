// Scene export: 1,000 image items over 50 distinct 4096 × 4096 pictures, rendered at 4000 × 4000
// and as the 256 × 256 save thumbnail. Prints the wall time, the longest stall of the GUI thread
// (goal 50 ms or less) and the peak resident memory above the target image (goal: at most twice
// the largest mip level in use). Arguments: the number of pictures and of items (default 50 1000).
#include "BenchStallMeter.h"
#include "helper_CacheFixture.h"
#include "helper_TestLoadScheduler.h"

#include "export/ImageExporter.h"
#include "images/GraphicsImageItem.h"
#include "images/ImageCache.h"
#include "images/LoadJob.h"
#include "scene/GraphicsScene.h"
#include "scene/GridHandler.h"
#include "scene/ToastHandler.h"
#include "tools/PlatformHandler.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QWidget>
#include <cstdio>

namespace {

// A field of /proc/self/status in bytes.
qint64 statusBytes(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').first().toLongLong() * 1024;
    return 0;
}

// Starts a new peak of the resident set from the current size.
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

void measure(const char* name, ImageExporter& exporter, GraphicsScene& scene, const QList<GraphicsItem*>& items,
             ImageExporter::GraphicsItemsRenderOptions options, QSize size, QSize largestLevel)
{
    const qint64 before = statusBytes("VmRSS:");
    resetPeak();
    StallMeter stalls;
    QElapsedTimer clock;
    bool done = false;
    QImage result;
    clock.start();
    stalls.start();
    exporter.exportScene(Tr("ImageExporter", "Rendering scene"), items,
                         [&](LoadJob*, const QImage& image) {
                             done = true;
                             result = image;
                         },
                         options, scene.sceneRect(), size, QSize(20000, 20000), false);
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    stalls.stop();
    const qint64 elapsed = clock.elapsed();
    const qint64 peak = statusBytes("VmHWM:");
    const qint64 target = qint64(result.sizeInBytes());
    const qint64 above = peak - before - target;
    const qint64 level = qint64(largestLevel.width()) * largestLevel.height() * 4;
    std::printf("%s: %d x %d in %lld ms, longest GUI stall %.1f ms (goal <= 50), peak memory above the target "
                "image %.1f MB (goal <= %.1f MB, twice the largest level in use)\n",
                name, result.width(), result.height(), static_cast<long long>(elapsed), stalls.longest,
                above / 1048576.0, 2.0 * level / 1048576.0);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int pictureCount = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    const int itemCount = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1000;

    CacheFixture cache;
    // Levels come from the disk store, as on a board too large for memory.
    cache.images->setCacheMode(ImageCache::OnDisk);
    QList<ResourceHandle> pictures;
    QElapsedTimer prepare;
    prepare.start();
    for (int i = 0; i < pictureCount; ++i) {
        ImageData data;
        data.format = QStringLiteral("JPG");
        data.source = QStringLiteral("photo-%1.jpg").arg(i);
        QImage photo = Fixtures::photo(4096, 4096);
        photo.setPixel(i % 4096, 0, qRgb(i, 0, 0));
        data.data = Fixtures::qtEncoded(photo, "JPG", 85);
        pictures.append(cache.images->cacheImage(data, {}, DecodeContext()).value());
    }
    std::printf("prepared %d pictures in %lld ms\n", pictureCount, static_cast<long long>(prepare.elapsed()));

    QWidget window;
    GridHandler grid;
    GraphicsScene scene(nullptr, nullptr, &grid);
    TestLoadScheduler scheduler;
    ToastHandler toasts(&window, nullptr);
    PlatformHandler platform(&window);
    auto* exporter = new ImageExporter(cache.serializer, &toasts, scheduler, &scene, &window, &platform);
    scheduler.scheduleLoader(exporter, {});

    const int columns = 40;
    const double scale = 0.1;
    QList<GraphicsItem*> items;
    for (int i = 0; i < itemCount; ++i) {
        auto* item = new GraphicsImageItem(QStringLiteral("item %1").arg(i));
        item->setImage(pictures[i % pictures.size()]);
        item->setItemTransform(QTransform::fromScale(scale, scale)
                               * QTransform::fromTranslate((i % columns) * 420.0, (i / columns) * 420.0));
        item->setId(i + 1);
        scene.addItem(item, false);
        items.append(item);
    }
    scene.updateSceneRect();
    const QRectF board = scene.sceneRect();

    // The largest level in use is the one an item draws at the export's scale.
    const auto largestLevel = [&](QSize size) {
        const double s = std::min(size.width() / board.width(), size.height() / board.height());
        const auto* item = static_cast<GraphicsImageItem*>(items.first());
        const int level = item->mipLevelFor(QTransform::fromScale(scale * s, scale * s));
        return ImageCache::mipSize(QSize(4096, 4096), level);
    };
    measure("export 4000 x 4000", *exporter, scene, items, {}, QSize(4000, 4000), largestLevel(QSize(4000, 4000)));
    measure("thumbnail 256 x 256", *exporter, scene, scene.graphicsItems(),
            ImageExporter::Background | ImageExporter::DefaultColors | ImageExporter::FixedSize, QSize(256, 256),
            largestLevel(QSize(256, 256)));

    QMetaObject::invokeMethod(exporter, [exporter] { delete exporter; }, Qt::BlockingQueuedConnection);
    return 0;
}
