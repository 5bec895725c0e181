// Opening a saved scene of 12-megapixel JPEG photos, laid out in a grid, in a real canvas view of
// 1600 x 900 pixels that shows the first few photos at a fifth of their size: what the user waits
// for. From the start of the load: the items in the scene and the first frame painted, the first
// and the last picture in view, every picture's first level (the smallest one for those out of
// sight), and the moment the worker pool falls idle; with the bytes the image cache wrote to disk
// and the peak resident memory of the open. Before that, each step of the file's way into the
// working database on a copy of its own, against a plain copy and md5sum of the file.
// Arguments: the parent of the temporary folder, the number of photos (50), and how many times to
// open it (1). Run in Release with QT_QPA_PLATFORM=offscreen.
#include "BenchSceneFiles.h"
#include "core/SaveFile.h"
#include "files/SaveFileLoader.h"
#include "helper_ViewFixture.h"
#include "images/GraphicsImageItem.h"
#include "images/ImageCache.h"
#include "images/ImageResources.h"
#include "images/LoadJob.h"
#include "images/MovieCache.h"
#include "images/ResourceLoader.h"
#include "scene/GraphicsScene.h"
#include "storage/SceneStateData.h"
#include "view/GraphicsView.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QImageWriter>
#include <QScrollBar>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <sys/resource.h>

namespace {

constexpr QSize photoSize(4000, 3000);
constexpr double gap = 200;
// At this scale a photo covers 800 x 600 pixels and a grid cell 840 x 640, so a window of 1600 x
// 900 reaches into two columns and two rows: up to four photos in view.
constexpr double viewScale = 0.2;
const QSize windowSize(1600, 900);

// A photo-like picture: soft light and colour over the frame, a few smooth shapes, sensor noise.
QByteArray photoJpeg(int variant)
{
    QImage image(photoSize, QImage::Format_RGB32);
    // A fixed seed per variant makes the same noise, and so the same pixels, on every run.
    QRandomGenerator random(quint32(variant + 1));
    const double phase = variant * 0.7;
    for (int y = 0; y < image.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        const double fy = double(y) / image.height();
        for (int x = 0; x < image.width(); ++x) {
            const double fx = double(x) / image.width();
            const double light = 0.5 + 0.35 * std::sin(3.1 * fx + phase) * std::cos(2.3 * fy - phase);
            const double shape = std::sin(17 * fx * fy + phase) > 0.6 ? 0.25 : 0.0;
            const int noise = int(random.bounded(7)) - 3;
            // Light lies between 0.15 and 0.85 and shape adds up to 0.25, so red may approach 255
            // x 1.1 = 280. qRgb keeps only the low eight bits, which would turn 280 into a dark
            // 24; the clamp keeps it at 255.
            row[x] = qRgb(qBound(0, int(255 * (light + shape * fx)) + noise, 255),
                          qBound(0, int(255 * (0.8 * light + 0.2 * fy)) + noise, 255),
                          qBound(0, int(255 * (1.0 - light) * (0.6 + shape)) + noise, 255));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(90);
    writer.write(image);
    return bytes;
}

// The scene database of the photos, each shown by a top-level item, with the view state that
// shows the top left corner of the grid at viewScale.
bool makePhotoScene(SceneSerializerSqlite& serializer, const QString& path, int photos, qint64& bytes)
{
    // Leaves an empty file, closed again at the end of the statement. SQLite takes a file of zero
    // length as an empty database, in which migrate() then sets up the tables filled below.
    QFile(path).open(QIODevice::WriteOnly);
    if (serializer.migrate(path).hasError())
        return false;
    // Encoding is slow, so only four pictures are made and the photos take them in turn.
    QList<QByteArray> variants;
    for (int i = 0; i < 4; ++i)
        variants << photoJpeg(i);
    // A grid as near to square as the count allows: 50 photos give 8 columns and 7 rows, and so a
    // scene rectangle of 33600 x 22400.
    const int columns = int(std::ceil(std::sqrt(double(photos))));
    const double cellW = photoSize.width() + gap, cellH = photoSize.height() + gap;
    bool ok = true;
    bytes = 0;
    {
        // The connection and its queries live in a block of their own, because removeDatabase()
        // below requires that no object still uses the connection.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("photos"));
        db.setDatabaseName(path);
        ok = db.open();
        QSqlQuery query(db);
        // Without a journal a failed run cannot be rolled back, which is acceptable for a
        // throwaway file. The single transaction spares a commit for each row.
        ok = ok && query.exec(QStringLiteral("PRAGMA journal_mode = OFF"));
        ok = ok && query.exec(QStringLiteral("BEGIN"));
        query.prepare(QStringLiteral("INSERT INTO metadata (id, application_version, scene_rect, view_transform, "
                                     "horizontal_scroll, vertical_scroll) VALUES (0, '2.1.0', ?, ?, 0, 0)"));
        query.bindValue(0, variantToString(QVariant(QRectF(0, 0, columns * cellW, std::ceil(double(photos) / columns) * cellH))));
        query.bindValue(1, variantToString(QVariant(QTransform::fromScale(viewScale, viewScale))));
        ok = ok && query.exec();
        QSqlQuery items(db), kinds(db), images(db);
        items.prepare(QStringLiteral("INSERT INTO items (id, name, transform, sort_order, z, parent) VALUES (?, ?, ?, ?, ?, -1)"));
        kinds.prepare(QStringLiteral("INSERT INTO items_images (id, image, image_transform, flags) VALUES (?, ?, 'invalid', 1)"));
        images.prepare(QStringLiteral("INSERT INTO images (id, source, format, source_type, data, width, height) "
                                      "VALUES (?, ?, 'JPG', 1, ?, ?, ?)"));
        for (int i = 0; ok && i < photos; ++i) {
            // Centred on its cell: an image item's picture is centred on the item's origin.
            const QTransform place = QTransform::fromTranslate((i % columns) * cellW + cellW / 2, (i / columns) * cellH + cellH / 2);
            // Item ids count from 0 and image ids from 1, so the row in items_images ties item i
            // to image i + 1. Sort order and z both rise with i.
            items.bindValue(0, i);
            items.bindValue(1, QStringLiteral("photo %0").arg(i));
            items.bindValue(2, variantToString(QVariant(place)));
            items.bindValue(3, variantToString(QVariant::fromValue(BigRational(double(i + 1)))));
            items.bindValue(4, double(i));
            kinds.bindValue(0, i);
            kinds.bindValue(1, i + 1);
            // Each photo's bytes its own, as a camera's files are.
            QByteArray data = variants[i % variants.size()];
            // The digits come after the JPEG's end marker and leave the picture unchanged, yet
            // photos 0 and 4, both from variant 0, now differ in their bytes. The append detaches
            // this copy, so the shared variant stays as it was.
            data.append(QByteArray::number(i));
            images.bindValue(0, i + 1);
            images.bindValue(1, QStringLiteral("/photos/IMG_%0.jpg").arg(1000 + i));
            images.bindValue(2, data);
            images.bindValue(3, photoSize.width());
            images.bindValue(4, photoSize.height());
            bytes += data.size();
            // The first failing insert ends the loop through ok, and the COMMIT is then skipped as
            // well.
            ok = items.exec() && kinds.exec() && images.exec();
        }
        ok = ok && query.exec(QStringLiteral("COMMIT"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("photos"));
    return ok;
}

// Milliseconds for each step. A negative value marks a step that failed; md5sum and plainCopy
// serve only for comparison and do not decide the result of measurePhases().
struct Phases
{
    double md5sum = 0;
    double plainCopy = 0;
    double headerAndHash = 0;
    double copy = 0;
    double integrity = 0;
    double migration = 0;
    double cleanup = 0;
};

// Each step of the file's way into the working database, on a copy of its own.
bool measurePhases(SaveFileLoader& loader, SceneSerializerSqlite& serializer, const QString& path,
                   const QString& scratch, Phases& p)
{
    // The first run only brings the file into the page cache; the second is the one kept, so that
    // disk reads do not weigh on the comparison.
    md5sumMs(path);
    p.md5sum = md5sumMs(path);
    // QFile::copy() refuses to overwrite, so a leftover has to go first. The plain copy is removed
    // again before the same name serves the measured steps.
    QFile::remove(scratch);
    p.plainCopy = timed([&]() { return QFile::copy(path, scratch); });
    QFile::remove(scratch);
    SaveFileLoader::SaveMetadata header;
    p.headerAndHash = timed([&]() {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        header = loader.readMetadata(&file);
        return !header.error.isSet();
    });
    SaveFile file(scratch, path);
    p.copy = timed([&]() { return file.open(QIODevice::ReadWrite); });
    // Check, migration and clean-up run one after the other on this same file, so each finds it as
    // the step before left it.
    const QString copyName = file.fileName();
    p.integrity = timed([&]() { return serializer.integrityCheckFile(copyName).isOk(); });
    p.migration = timed([&]() { return serializer.migrate(copyName).isOk(); });
    p.cleanup = timed([&]() { return serializer.cleanupFile(copyName, {}).isOk(); });
    file.cancelWriting();
    return p.headerAndHash >= 0 && p.copy >= 0 && p.integrity >= 0 && p.migration >= 0 && p.cleanup >= 0;
}

// Peak resident memory from now on: Linux resets the high-water mark on request.
void resetPeakMemory()
{
    // If the file cannot be opened the reset is skipped silently, and the peak read later then
    // covers the whole life of the process, the making of the photos included.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

double peakMemoryMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        // The kernel gives the value in kB after a label of six characters: "VmHWM: 204800 kB"
        // becomes 200. If the line is not found the result is -1.
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
        }
    }
    return -1;
}

// Times from the start of one open, in milliseconds.
struct OpenTimes
{
    // A time of -1 means the event has not happened. measureOpen() relies on that to record the
    // first visible picture just once and to tell whether all first levels arrived, so each open
    // needs a fresh OpenTimes.
    double itemsInScene = -1;
    double firstFrame = -1;
    double firstVisible = -1;
    double allVisible = -1;
    double allFirstLevels = -1;
    double idle = -1;
    int items = 0;
    int visible = 0;
    QSize viewport;
    double scale = 0;
    qint64 diskBytes = 0;
    double peakMb = -1;
};

// Must run on the GUI thread with the loader living on another one. It starts the load there and
// spins a local event loop until the workers fall idle, the load reports errors, or the time limit
// passes; the slots fill in t along the way.
bool measureOpen(ViewFixture& v, SaveFileLoader& loader, ImageCache& images, QThreadPool& workers,
                 const QString& path, int photos, OpenTimes& t)
{
    // Pictures cached by an earlier round would make this open look faster than a first one.
    images.clear();
    QElapsedTimer timer;
    // The loader outlives this call while the slots capture its locals by reference, so every
    // connection made to it is kept here and cut at the end. Otherwise the next round would also
    // run the old slots on dead variables.
    QList<QMetaObject::Connection> connections;
    connections << QObject::connect(&loader, &SaveFileLoader::sceneClearRequested, v.scene, [&](bool) {
        v.history->clear();
        v.scene->clearScene();
    }, Qt::BlockingQueuedConnection);
    connections << QObject::connect(&loader, &SaveFileLoader::loadedSceneState, v.view, [&](const SceneStateData& state, LoadJob*) {
        v.scene->setSceneRect(state.sceneRect);
        v.view->setViewTransform(state.viewTransform, false);
    }, Qt::BlockingQueuedConnection);
    QThread* gui = QThread::currentThread();
    // An object can only be pushed to another thread from the one it lives in, so this slot runs
    // directly in the emitting thread. It is connected before the queued slot below and slots run
    // in connection order, so the item has moved before its insertion is posted.
    connections << QObject::connect(&loader, &BaseLoader::itemGenerated, &loader,
                                    [gui](GraphicsItem* item, LoadJob*) { item->moveToThread(gui); },
                                    Qt::DirectConnection);
    int finishedItems = 0;
    int finishedVisible = 0;
    QEventLoop loop;
    QTimer idleCheck;
    // The pool is polled, so the idle time can be late by about one interval of 5 ms.
    idleCheck.setInterval(5);
    connections << QObject::connect(&loader, &BaseLoader::itemGenerated, v.scene, [&](GraphicsItem* item, LoadJob*) {
        v.scene->addItem(item, false);
        ++t.items;
        auto* image = dynamic_cast<GraphicsImageItem*>(item);
        if (!image)
            return;
        QObject::connect(image, &GraphicsImageItem::imageLoadFinished, v.scene, [&, image]() {
            const double now = since(timer);
            const QRectF shown = v.view->mapToScene(v.view->viewport()->rect()).boundingRect();
            if (shown.intersects(image->globalBoundingRect())) {
                // The first time is set once, while allVisible is overwritten by each later
                // picture in view and so ends up as the last one's time.
                if (t.firstVisible < 0)
                    t.firstVisible = now;
                ++finishedVisible;
                t.allVisible = now;
            }
            // Polling starts only with the last photo: before that the pool may be empty for a
            // moment between two pictures, which would end the measurement too early.
            if (++finishedItems == photos) {
                t.allFirstLevels = now;
                idleCheck.start();
            }
        });
    }, Qt::QueuedConnection);
    connections << QObject::connect(&idleCheck, &QTimer::timeout, &loop, [&]() {
        if (workers.activeThreadCount() == 0) {
            t.idle = since(timer);
            loop.quit();
        }
    });
    LoadJob job;
    // Queued to the same receiver as the items, so the insertions posted earlier by the loader's
    // thread have already run and the scene is complete here.
    connections << QObject::connect(&loader, &BaseLoader::finished, v.scene, [&](LoadJob*) {
        t.itemsInScene = since(timer);
        // The grid's top left corner in the window's top left corner, where the user left it.
        v.view->centerOn(v.view->viewport()->width() / 2.0 / viewScale, v.view->viewport()->height() / 2.0 / viewScale);
        // repaint() paints before it returns, whereas update() would only schedule it, so the time
        // taken next includes the frame. For a 1600 x 900 viewport the centre set above is (4000,
        // 2250), which puts the scene's origin in the corner.
        v.view->viewport()->repaint();
        t.firstFrame = since(timer);
        // After an error the pictures may never all finish, and the idle check would then never
        // start, so the loop has to end here.
        if (!job.errors.isEmpty())
            loop.quit();
    }, Qt::QueuedConnection);

    resetPeakMemory();
    timer.start();
    // Runs load() in the loader's thread. The captured references stay valid because this function
    // waits in the loop below.
    QMetaObject::invokeMethod(&loader, [&]() { loader.load(path, &job, {}); }, Qt::QueuedConnection);
    // Gives up after ten minutes; allFirstLevels is then still -1 if pictures are missing, and the
    // open counts as failed. With the loop as its context, the timer cannot fire into a later
    // round.
    QTimer::singleShot(600000, &loop, &QEventLoop::quit);
    loop.exec();
    t.peakMb = peakMemoryMb();
    t.viewport = v.view->viewport()->size();
    t.scale = v.view->transform().m11();
    t.diskBytes = images.diskUsage();
    const QRectF shown = v.view->mapToScene(v.view->viewport()->rect()).boundingRect();
    // Counted afresh from the final view, regardless of which pictures reported while loading.
    for (QGraphicsItem* item : v.scene->items())
        if (auto* image = dynamic_cast<GraphicsImageItem*>(item); image && shown.intersects(image->globalBoundingRect()))
            ++t.visible;
    for (const auto& connection : std::as_const(connections))
        QObject::disconnect(connection);
    if (!job.errors.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(job.errors.first().toUntranslatedString()));
        return false;
    }
    return t.items == photos && t.allFirstLevels >= 0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    // Text that is not a number converts to 0, which the lower bound turns into 1.
    const int photos = std::max(1, arguments.value(2, QStringLiteral("50")).toInt());
    const int rounds = std::max(1, arguments.value(3, QStringLiteral("1")).toInt());
    ViewFixture v;
    v.window->resize(windowSize);
    v.show();
    QTemporaryDir dir(arguments.value(1).isEmpty() ? QString() : arguments.value(1) + QStringLiteral("/bench-XXXXXX"));
    if (!dir.isValid()) {
        std::fprintf(stderr, "No temporary folder.\n");
        return 1;
    }
    Setting(QStringLiteral("TemporaryDirectory"), QString(), 2, 1, QStringLiteral("General Settings")).setValue(dir.path());
    QThreadPool serverPool;
    LocalServer server(serverPool);
    SceneSerializerSqlite serializer(server);
    // The application's worker pool, as large as the machine allows.
    QThreadPool workers;
    SaveFileLoader loader(&workers, &serializer);
    ImageCache images(server, serializer);
    images.setCacheMode(ImageCache::OnDisk);
    MovieCache movies(serializer);
    ResourceLoader resources(&workers);
    ImageResources::setImageCache(&images);
    ImageResources::setMovieCache(&movies);
    ImageResources::setResourceLoader(&resources);
    // The loader needs a thread of its own: measureOpen() connects to it with blocking
    // connections, which would deadlock if it emitted from the GUI thread.
    QThread loaderThread;
    loaderThread.start();
    loader.moveToThread(&loaderThread);

    const QString path = dir.filePath(QStringLiteral("photos.brw"));
    const QString scratch = dir.filePath(QStringLiteral("scratch.db"));
    qint64 photoBytes = 0;
    QElapsedTimer making;
    making.start();
    bool ok = makePhotoScene(serializer, path, photos, photoBytes);
    std::printf("%d photos of %dx%d, %.1f MB of JPEG (%.2f MB each), made in %.1f s; %d workers\n", photos,
                photoSize.width(), photoSize.height(), photoBytes / 1e6, photoBytes / 1e6 / photos,
                making.elapsed() / 1000.0, workers.maxThreadCount());
    Phases p;
    ok = ok && measurePhases(loader, serializer, path, scratch, p);
    if (ok)
        std::printf("file steps: header+hash %.0f ms, copy %.0f ms, integrity %.0f ms, migration %.0f ms, "
                    "clean-up %.0f ms; plain copy %.0f ms, md5sum %.0f ms\n",
                    p.headerAndHash, p.copy, p.integrity, p.migration, p.cleanup, p.plainCopy, p.md5sum);
    for (int i = 0; ok && i < rounds; ++i) {
        OpenTimes t;
        ok = measureOpen(v, loader, images, workers, path, photos, t);
        if (!ok)
            break;
        std::printf("view of %dx%d at scale %.2f; ", t.viewport.width(), t.viewport.height(), t.scale);
        std::printf("open: items in the scene at %.0f ms, first frame at %.0f ms; first picture in view at %.0f ms "
                    "(%.0f ms after the frame), all %d in view at %.0f ms; every picture's first level at %.0f ms "
                    "(%.0f ms after the frame); workers idle at %.0f ms; %.1f MB written to the image cache's disk; "
                    "peak resident memory %.0f MB\n",
                    t.itemsInScene, t.firstFrame, t.firstVisible, t.firstVisible - t.firstFrame, t.visible,
                    t.allVisible, t.allFirstLevels, t.allFirstLevels - t.firstFrame, t.idle, t.diskBytes / 1e6,
                    t.peakMb);
        std::fflush(stdout);
        v.scene->clearScene();
        // deleteLater() takes effect only through the event loop, and none is running here, so
        // pending deletions are carried out by hand before the next round.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Only the loader's current thread may hand it back, so the move runs there while main waits.
    // It has to happen before the thread quits, as nothing would process the call afterwards.
    QMetaObject::invokeMethod(&loader, [&]() { loader.moveToThread(app.thread()); }, Qt::BlockingQueuedConnection);
    loaderThread.quit();
    loaderThread.wait();
    resources.setBlocked(true);
    v.scene->clearScene();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    resources.setBlocked(false);
    // These global pointers refer to locals of main, so they are reset before those are destroyed,
    // and only after the scene's items are gone.
    ImageResources::setResourceLoader(nullptr);
    ImageResources::setImageCache(nullptr);
    ImageResources::setMovieCache(nullptr);
    return ok ? 0 : 1;
}
