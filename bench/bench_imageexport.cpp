// Image export: 500 distinct pictures written as separate files. Prints, each as the best of three
// runs: "Original" against copying the same bytes into files (goal: ratio 1.2 or less), PNG against
// encoding the same pictures alone (goal: ratio 1.1 or less), and how long a cancel takes to end the
// export against the time one image's write takes (goal: at most one image's write). The files go
// to a temporary folder (or under the folder given as the first argument), which is removed at the
// end. Second argument: the number of pictures (default 500).
//
// Then a board of photos exported as one PNG at the size the export dialog proposes, through the
// real program (its Application and main window, offscreen, in a child process of its own): the
// time from the export's start until its file is written, beside Qt's own PNG writer writing the
// same pixels in the same run (goal: at most 1.5 times Qt's writer) and the program's PNG writer
// alone on all cores; the peak resident memory the export added to the program's, and the
// program's own peak, against the picture's pixel bytes (goal: at most 1.3 times); how many
// progress steps each of its two jobs showed. Third argument: the number of 3000 x 2000 photos
// (default 100; 0 leaves the board out).
#include "helper_CacheFixture.h"
#include "helper_TestLoadScheduler.h"

#include "BenchPhotoFiles.h"
#include "BenchProgramChild.h"
#include "core/SaveFile.h"
#include "export/ImageExporter.h"
#include "export/PngStreamWriter.h"
#include "images/GraphicsImageItem.h"
#include "images/ImageCache.h"
#include "images/ImageResources.h"
#include "images/ImageUtils.h"
#include "images/LoadJob.h"
#include "scene/GraphicsScene.h"
#include "scene/GridHandler.h"
#include "scene/ToastHandler.h"
#include "shell/MainWindowTestAccess.h"
#include "tools/PlatformHandler.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QMutex>
#include <QPainter>
#include <QProcess>
#include <QSettings>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>

#include <unistd.h>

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
            ResourceHandle handle = cache.images->cacheImage(data, {}, DecodeContext()).value();
            handle.data(DecodeContext());
            pictures.append(imageFromHandle(handle, DecodeContext()));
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


// --- a board exported as one picture ---

constexpr int boardPhotoWidth = 3000;
constexpr int boardPhotoHeight = 2000;

// A field of /proc/self/status in MiB.
double statusMb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith(field))
                return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toDouble() / 1024.0;
        }
    }
    return 0;
}

// Photo-like JPEGs, each file distinct: eight pictures of gradients and noise under different
// tints, their bytes made unique by a comment.
QStringList writeBoardPhotos(const QString& folder, int count)
{
    QDir().mkpath(folder);
    QList<QByteArray> bases;
    for (int i = 0; i < 8; ++i) {
        QImage photo = Fixtures::photo(boardPhotoWidth, boardPhotoHeight);
        QPainter painter(&photo);
        painter.fillRect(photo.rect(), QColor::fromHsv(i * 45, 160, 200, 90));
        painter.end();
        bases.append(Fixtures::qtEncoded(photo, "JPG", 90));
    }
    QStringList files;
    for (int i = 0; i < count; ++i) {
        const QString path = folder + QStringLiteral("/photo%1.jpg").arg(i, 3, 10, QLatin1Char('0'));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)
            || file.write(jpegWithComment(bases.at(i % bases.size()), QByteArray::number(i))) < 0)
            return {};
        files.append(path);
    }
    return files;
}

// bench_imageexport --scene-child <settings> <count> <target> <photo list>: the program opens the
// photos from its command line; once they are all on the board it exports the scene as the export
// dialog does at the size it proposes, and reports when the file is written.
int runSceneChild(int argc, char** argv)
{
    if (argc < 6)
        return 2;
    const int expected = QByteArray(argv[3]).toInt();
    const QString target = QString::fromLocal8Bit(argv[4]);
    QByteArray settingsOption = "--settings";
    QByteArray commandOption = "-c";
    QByteArray load = "load;" + QByteArray(argv[5]);
    std::vector<char*> programArgs { argv[0], settingsOption.data(), argv[2], commandOption.data(), load.data() };
    int programArgc = int(programArgs.size());
    programArgs.push_back(nullptr);

    QImageReader::setAllocationLimit(0);
    prepareProgramIdentity();
    Application application(programArgc, programArgs.data());
    setUpProgramUi(application);

    struct JobSteps
    {
        int progress = 0;
        double endedAt = -1;
    };
    QElapsedTimer clock;
    bool started = false;
    double before = 0;
    QSize size;
    QHash<QString, JobSteps> steps;
    QMutex stepsMutex;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, &application, [&] {
        MainWindow* window = findProgramWindow();
        if (started || !window || window->isLoading())
            return;
        GraphicsScene* scene = MainWindowTestAccess::scene(*window);
        if (scene->graphicsItems().size() < expected)
            return;
        started = true;
        poll.stop();
        // What the dialog proposes: the scene's size, fitted into 20000 x 20000.
        const QSizeF natural = scene->sceneRect().size();
        const double scale = std::min(1.0, 20000.0 / std::max(natural.width(), natural.height()));
        size = QSize(int(std::ceil(natural.width() * scale)), int(std::ceil(natural.height() * scale)));
        ImageExporter* exporter = MainWindowTestAccess::imageExporter(*window);
        QObject::connect(
            exporter, &BaseLoader::progressChanged, exporter,
            [&](int, LoadJob* job) {
                QMutexLocker locker(&stepsMutex);
                ++steps[job->name].progress;
            },
            Qt::DirectConnection);
        QObject::connect(
            exporter, &BaseLoader::finished, exporter,
            [&](LoadJob* job) {
                const double now = double(clock.nsecsElapsed()) / 1e9;
                QMutexLocker locker(&stepsMutex);
                steps[job->name].endedAt = now;
                if (job->name != QLatin1String("Exporting scene") && !job->errors.isEmpty())
                    std::printf("render failed: %s\n", qPrintable(job->errors.first().toUntranslatedString()));
                if (job->name != QLatin1String("Exporting scene") && job->errors.isEmpty())
                    return;
                const JobSteps render = steps.value(QStringLiteral("Rendering scene"));
                const JobSteps write = steps.value(QStringLiteral("Exporting scene"));
                std::printf("RESULT render=%.3f total=%.3f before=%.1f peak=%.1f renderSteps=%d writeSteps=%d "
                            "errors=%d\n",
                            render.endedAt, now, before, statusMb("VmHWM:"),
                            render.progress, write.progress, int(job->errors.size()));
                std::fflush(stdout);
                _exit(0);
            },
            Qt::DirectConnection);
        before = statusMb("VmRSS:");
        // The peak from here on is the export's.
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (clear.open(QIODevice::WriteOnly))
            clear.write("5");
        clock.start();
        exporter->exportScene(target, size.width(), size.height(), ImageExporter::Children, {});
    });
    poll.start();
    return application.exec();
}

ProgramChildResult runSceneExport(const QString& work, const QStringList& files, const QString& target)
{
    const QString settings = work + QStringLiteral("/settings.ini");
    {
        QSettings ini(settings, QSettings::IniFormat);
        ini.setValue(QStringLiteral("Analytics_Settings/AllowAnalytics"), false);
        ini.setValue(QStringLiteral("General_Settings/TemporaryDirectory"), QString(work + QStringLiteral("/temp")));
        ini.sync();
    }
    QProcess child;
    child.setProcessEnvironment(programChildEnvironment(work));
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                { QStringLiteral("--scene-child"), settings, QString::number(files.size()), target,
                  files.join(QLatin1Char(',')) });
    if (!child.waitForFinished(60 * 60 * 1000)) {
        child.kill();
        child.waitForFinished();
        return {};
    }
    return readProgramChildResult(child.readAllStandardOutput(), true);
}

int benchBoardExport(const QString& root, int photos)
{
    const QString work = root + QStringLiteral("/board");
    std::printf("board of %d photos of %dx%d exported as one PNG, %d cores\n", photos, boardPhotoWidth,
                boardPhotoHeight, QThread::idealThreadCount());
    const QStringList files = writeBoardPhotos(work + QStringLiteral("/photos"), photos);
    if (files.size() != photos) {
        std::printf("could not write the photos\n");
        return 1;
    }
    const QString target = work + QStringLiteral("/board.png");
    const ProgramChildResult run = runSceneExport(work, files, target);
    if (!run.ok || run.values.value(QStringLiteral("errors")) > 0) {
        std::printf("the export failed\n");
        return 1;
    }
    // The same pixels, as the render made them, read back from the file.
    QImageReader::setAllocationLimit(0);
    QImageReader reader(target);
    QImage pixels = reader.read();
    if (pixels.isNull()) {
        std::printf("the file cannot be read: %s\n", qPrintable(reader.errorString()));
        return 1;
    }
    const QSize size = pixels.size();
    const double pixelMb = double(size.width()) * size.height() * 4 / (1024.0 * 1024.0);
    pixels.convertTo(QImage::Format_ARGB32_Premultiplied);
    const qint64 exportedBytes = QFileInfo(target).size();
    QFile::remove(target);

    QElapsedTimer clock;
    const QString qtFile = work + QStringLiteral("/qt.png");
    clock.start();
    {
        QImageWriter writer(qtFile, "png");
        if (!writer.write(pixels)) {
            std::printf("Qt's writer failed\n");
            return 1;
        }
    }
    const double qtSeconds = double(clock.nsecsElapsed()) / 1e9;
    const qint64 qtBytes = QFileInfo(qtFile).size();
    QFile::remove(qtFile);

    const QString ownFile = work + QStringLiteral("/own.png");
    clock.restart();
    {
        QFile file(ownFile);
        if (!file.open(QIODevice::WriteOnly)
            || PngStreamWriter(QThreadPool::globalInstance()->maxThreadCount()).write(pixels, file, {}).isSet()) {
            std::printf("the program's writer failed\n");
            return 1;
        }
    }
    const double ownSeconds = double(clock.nsecsElapsed()) / 1e9;
    QFile::remove(ownFile);

    const double total = run.values.value(QStringLiteral("total"));
    const double render = run.values.value(QStringLiteral("render"));
    const double before = run.values.value(QStringLiteral("before"));
    const double peak = run.values.value(QStringLiteral("peak"));
    std::printf("  picture %dx%d, %.0f MiB of pixels; the file %.0f MB (Qt's writer: %.0f MB)\n", size.width(),
                size.height(), pixelMb, exportedBytes / 1e6, qtBytes / 1e6);
    std::printf("  export until the file is written  %7.2f s  (render %.2f s, writing %.2f s)\n", total, render,
                total - render);
    std::printf("  Qt's PNG writer, same pixels      %7.2f s  ratio %.2f (goal <= 1.5)\n", qtSeconds,
                total / qtSeconds);
    std::printf("  the program's PNG writer alone    %7.2f s  on %d threads\n", ownSeconds,
                QThreadPool::globalInstance()->maxThreadCount());
    std::printf("  peak memory the export added      %7.0f MiB  %.2f x the pixels (goal <= 1.3)\n", peak - before,
                (peak - before) / pixelMb);
    std::printf("  the program's peak during it      %7.0f MiB  %.2f x the pixels (%.0f MiB before it)\n", peak,
                peak / pixelMb, before);
    std::printf("  progress steps shown: rendering %.0f, writing %.0f\n",
                run.values.value(QStringLiteral("renderSteps")), run.values.value(QStringLiteral("writeSteps")));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 2 && QByteArray(argv[1]) == "--scene-child")
        return runSceneChild(argc, argv);
    QApplication app(argc, argv);
    QTemporaryDir temporary;
    const QString root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path();
    const int count = argc > 2 ? std::max(1, std::atoi(argv[2])) : 500;
    const int boardPhotos = argc > 3 ? std::max(0, std::atoi(argv[3])) : 100;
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
    int failed = 0;
    if (boardPhotos > 0)
        failed = benchBoardExport(root, boardPhotos);
    QDir(root).removeRecursively();
    return failed;
}
