// Image export: 500 distinct pictures written as separate files. Prints, each as the best of three
// runs: "Original" against copying the same bytes into files (goal: ratio 1.2 or less), PNG against
// encoding the same pictures alone (goal: ratio 1.1 or less), and how long a cancel takes to end the
// export against the time one image's write takes (goal: at most one image's write). The files go
// to a temporary folder (or under the folder given as the first argument), which is removed at the
// end. Second argument: the number of pictures (default 500).
#include "helper_CacheFixture.h"
#include "helper_TestLoadScheduler.h"

#include "core/SaveFile.h"
#include "export/ImageExporter.h"
#include "images/GraphicsImageItem.h"
#include "images/ImageCache.h"
#include "images/ImageResources.h"
#include "images/ImageUtils.h"
#include "images/LoadJob.h"
#include "scene/GraphicsScene.h"
#include "scene/GridHandler.h"
#include "scene/ToastHandler.h"
#include "tools/PlatformHandler.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>

namespace {

struct ExportRun
{
    qint64 elapsedNs = 0;
    // From the cancel to the end of the job, and the longest single image before it.
    qint64 cancelNs = 0;
    qint64 longestImageNs = 0;
};

class Bench
{
public:
    explicit Bench(const QString& root)
        : root(root)
        , scene(nullptr, nullptr, &grid)
        , toasts(&window, nullptr)
        , platform(&window)
    {
        exporter = new ImageExporter(cache.serializer, &toasts, scheduler, &scene, &window, &platform);
        scheduler.scheduleLoader(exporter, {});
    }

    ~Bench()
    {
        ImageExporter* doomed = exporter;
        QMetaObject::invokeMethod(doomed, [doomed] { delete doomed; }, Qt::BlockingQueuedConnection);
    }

    void addPictures(int count)
    {
        // Pictures stay decoded in memory, so that the PNG export and the bare encoding start from
        // the same pixels.
        cache.images->setCacheMode(ImageCache::InMemory);
        for (int i = 0; i < count; ++i) {
            ImageData data;
            data.format = QStringLiteral("JPG");
            data.source = QStringLiteral("photo-%1.jpg").arg(i);
            QImage photo = Fixtures::photo(320, 240);
            photo.setPixel(i % 320, 0, qRgb(i % 256, i / 256, 0));
            data.data = Fixtures::qtEncoded(photo, "JPG", 85);
            ResourceHandle handle = cache.images->cacheImage(data, {}).value();
            handle.data();
            pictures.append(imageFromHandle(handle));
            auto* item = new GraphicsImageItem(QStringLiteral("photo"));
            item->setImage(handle);
            item->setId(i + 1);
            scene.addItem(item, false);
            items.append(item);
            handles.append(handle);
        }
    }

    QString freshFolder(const QString& name)
    {
        const QString folder = root + QLatin1Char('/') + name;
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        return folder;
    }

    ExportRun runExport(const QString& format, int cancelAfterMs = -1)
    {
        ImageExporter::ExportSettings settings;
        settings.valid = true;
        settings.exportCropping = false;
        settings.exportPath = freshFolder(QStringLiteral("export"));
        settings.nameOverride = QStringLiteral("%1 - %0");
        settings.format = format;
        ExportRun run;
        QElapsedTimer clock;
        QElapsedTimer cancelClock;
        qint64 lastProgressNs = 0;
        bool done = false;
        auto* job = new LoadJob;
        QObject context;
        QObject::connect(
            exporter, &BaseLoader::progressChanged, &context,
            [&](int, LoadJob*) {
                const qint64 now = clock.nsecsElapsed();
                run.longestImageNs = std::max(run.longestImageNs, now - lastProgressNs);
                lastProgressNs = now;
            },
            Qt::DirectConnection);
        // Cancelled from the GUI thread at some moment, as the user does, usually while an image
        // is being encoded.
        if (cancelAfterMs >= 0) {
            QTimer::singleShot(cancelAfterMs, &context, [&cancelClock, job] {
                cancelClock.start();
                job->cancel();
            });
        }
        QObject::connect(
            job, &LoadJob::finished, &context,
            [&] {
                if (cancelClock.isValid())
                    run.cancelNs = cancelClock.nsecsElapsed();
            },
            Qt::DirectConnection);
        QObject::connect(job, &QObject::destroyed, &context, [&] { done = true; });
        clock.start();
        const QList<GraphicsImageItem*> images = items;
        scheduler.runJob(exporter, job, [this, images, settings, job] {
            exporter->exportImages(Tr("ImageExporter", "Exporting images"), images, settings, job);
        });
        while (!done)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        run.elapsedNs = clock.nsecsElapsed();
        return run;
    }

    // Writes each picture's stored bytes into a file of its own: plainly, or through a safe save
    // as the export does.
    qint64 copyBytes(bool safe)
    {
        const QString folder = freshFolder(QStringLiteral("copy"));
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < handles.size(); ++i) {
            const ImageData data = cache.serializer.getImage(handles.at(i).resourceId()).value();
            const QString path = folder + QStringLiteral("/%1.jpg").arg(i);
            if (safe) {
                // The replacement the export itself makes: beside the target, renamed over it.
                SaveFile file(path);
                file.setDurable(false);
                if (file.open(QIODevice::WriteOnly))
                    file.write(data.data);
                file.commit();
            } else {
                QFile file(path);
                if (file.open(QIODevice::WriteOnly))
                    file.write(data.data);
            }
        }
        return clock.nsecsElapsed();
    }

    qint64 encodeAlone()
    {
        QElapsedTimer clock;
        clock.start();
        for (const QImage& picture : std::as_const(pictures))
            (void)ImageUtils::encodeImage(picture, QStringLiteral("png"), {}, -1);
        return clock.nsecsElapsed();
    }

    QString root;
    CacheFixture cache;
    QWidget window;
    GridHandler grid;
    GraphicsScene scene;
    TestLoadScheduler scheduler;
    ToastHandler toasts;
    PlatformHandler platform;
    ImageExporter* exporter = nullptr;
    QList<GraphicsImageItem*> items;
    QList<ResourceHandle> handles;
    QList<QImage> pictures;
};

double ms(qint64 ns)
{
    return ns / 1e6;
}

qint64 bestOf(int runs, const std::function<qint64()>& measure)
{
    qint64 best = std::numeric_limits<qint64>::max();
    for (int i = 0; i < runs; ++i)
        best = std::min(best, measure());
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir temporary;
    const QString root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path();
    const int count = argc > 2 ? std::max(1, std::atoi(argv[2])) : 500;
    if (!QDir().mkpath(root)) {
        std::printf("cannot create %s\n", qPrintable(root));
        return 1;
    }
    {
        Bench bench(root);
        bench.addPictures(count);

        const qint64 original = bestOf(3, [&] { return bench.runExport(QStringLiteral("Original")).elapsedNs; });
        const qint64 plainCopy = bestOf(3, [&] { return bench.copyBytes(false); });
        const qint64 safeCopy = bestOf(3, [&] { return bench.copyBytes(true); });
        std::printf("%d pictures as \"Original\": %.1f ms; copying the bytes through a safe save %.1f ms, ratio %.2f "
                    "(goal <= 1.2); plain copy into the target %.1f ms, ratio %.2f\n",
                    count, ms(original), ms(safeCopy), double(original) / safeCopy, ms(plainCopy),
                    double(original) / plainCopy);

        const qint64 png = bestOf(3, [&] { return bench.runExport(QStringLiteral("PNG")).elapsedNs; });
        const qint64 encoding = bestOf(3, [&] { return bench.encodeAlone(); });
        std::printf("%d pictures as PNG: %.1f ms; encoding alone %.1f ms, ratio %.2f (goal <= 1.1)\n", count, ms(png),
                    ms(encoding), double(png) / encoding);

        // The worst of five cancels at different moments of the export's first half.
        ExportRun worst;
        for (int i = 0; i < 5; ++i) {
            const ExportRun run = bench.runExport(QStringLiteral("PNG"), int(ms(png) * (i + 1) / 10));
            if (run.cancelNs > worst.cancelNs)
                worst = run;
        }
        std::printf("cancel during the PNG export: the job ended at most %.2f ms after the cancel (removing the files "
                    "written so far); one image's write took %.2f ms on average, %.2f ms at most "
                    "(goal: at most one image's write)\n",
                    ms(worst.cancelNs), ms(png) / count, ms(worst.longestImageNs));
    }
    QDir(root).removeRecursively();
    return 0;
}
