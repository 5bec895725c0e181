// Opening a 2 GB scene of 1,000 image items, as a plain scene database and behind a "2.1" header:
// the whole load against a plain copy of the file, each phase on its own copy, and the time to the
// first frame: the view state applied and every top-level item added to a scene on the GUI thread,
// then the board painted once. Our own steps (header and hash, copy, head restore) must stay at or
// below 1.3 x (plain copy + md5sum). Arguments: the parent of the temporary folder, and how many
// times to measure each form. Run in Release with QT_QPA_PLATFORM=offscreen.
#include "BenchSceneFiles.h"
#include "core/SaveFile.h"
#include "files/SaveFileLoader.h"
#include "images/ImageCache.h"
#include "images/ImageResources.h"
#include "images/LoadJob.h"
#include "images/MovieCache.h"
#include "scene/GraphicsItem.h"
#include "scene/GraphicsScene.h"
#include "scene/GridHandler.h"
#include "storage/SceneStateData.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QPainter>
#include <QThread>

#include <cstdio>

namespace {

constexpr int imageCount = 1000;

struct Phases
{
    double md5sum = 0;
    double plainCopy = 0;
    double headerAndHash = 0;
    double copy = 0;
    double headRestore = 0;
    double integrity = 0;
    double migration = 0;
    double cleanup = 0;
};

// Each step of the load on a copy of its own, as the load takes them.
bool measurePhases(SaveFileLoader& loader, SceneSerializerSqlite& serializer, const QString& path,
                   const QString& scratch, Phases& p)
{
    md5sumMs(path); // the file into the page cache
    p.md5sum = md5sumMs(path);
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
    if (SaveFileLoader::canRestoreDatabaseHead(header)) {
        p.headRestore = timed([&]() {
            return SaveFileLoader::restoreDatabaseHead(&file, header.tableOffset, header.headerEnd).isOk()
                && file.flush();
        });
    }
    const QString copyName = file.fileName();
    p.integrity = timed([&]() { return serializer.integrityCheckFile(copyName).isOk(); });
    p.migration = timed([&]() { return serializer.migrate(copyName).isOk(); });
    p.cleanup = timed([&]() { return serializer.cleanupFile(copyName, {}).isOk(); });
    file.cancelWriting();
    return p.headerAndHash >= 0 && p.copy >= 0 && p.headRestore >= 0 && p.integrity >= 0 && p.migration >= 0
        && p.cleanup >= 0;
}

// Times of one whole load, from its start, in milliseconds.
struct LoadTimes
{
    double copied = -1;       // the private copy made
    double checked = -1;      // ... checked, migrated and cleaned up
    double swapped = -1;      // ... and made the working database
    double stateRead = -1;    // the view state read, handed to the GUI thread
    double stateApplied = -1; // ... and applied there
    double itemsRead = -1;    // the first top-level item handed out: all items read
    double itemsInScene = -1; // every top-level item added to the scene on the GUI thread
    double firstFrame = -1;   // the board painted once
    double total = -1;        // the loader's finished
    double flush = -1;        // the flush after the scene is gone
    int items = 0;
};

// The load on the loader thread, its receivers on the GUI thread as the main window connects them.
bool measureLoad(SaveFileLoader& loader, const QString& path, LoadTimes& t)
{
    GridHandler grid;
    GraphicsScene scene(nullptr, nullptr, &grid);
    QThread* gui = QThread::currentThread();
    QElapsedTimer timer;
    SceneStateData state;
    QList<QMetaObject::Connection> connections;
    connections << QObject::connect(&loader, &BaseLoader::progressChanged, &loader, [&](int value, LoadJob*) {
        if (value == 1)
            t.copied = since(timer);
        else if (value == 2)
            t.checked = since(timer);
        else if (value == 3)
            t.swapped = since(timer);
    }, Qt::DirectConnection);
    connections << QObject::connect(
        &loader, qOverload<bool>(&SaveFileLoader::sceneClearRequested), &scene, [&](bool) { scene.clear(); },
        Qt::BlockingQueuedConnection);
    connections << QObject::connect(&loader, &SaveFileLoader::loadedSceneState, &loader,
                                    [&](const SceneStateData&, LoadJob*) { t.stateRead = since(timer); },
                                    Qt::DirectConnection);
    connections << QObject::connect(&loader, &SaveFileLoader::loadedSceneState, &scene,
                                    [&](const SceneStateData& loaded, LoadJob*) {
                                        state = loaded;
                                        scene.setSceneRect(loaded.sceneRect);
                                        t.stateApplied = since(timer);
                                    },
                                    Qt::BlockingQueuedConnection);
    connections << QObject::connect(&loader, &BaseLoader::itemGenerated, &loader, [&](GraphicsItem* item, LoadJob*) {
        if (t.itemsRead < 0)
            t.itemsRead = since(timer);
        item->moveToThread(gui);
    }, Qt::DirectConnection);
    connections << QObject::connect(&loader, &BaseLoader::itemGenerated, &scene, [&](GraphicsItem* item, LoadJob*) {
        scene.addItem(item, false);
        ++t.items;
    }, Qt::QueuedConnection);
    QEventLoop loop;
    LoadJob job;
    connections << QObject::connect(&loader, &BaseLoader::finished, &scene, [&](LoadJob*) {
        t.total = since(timer);
        t.itemsInScene = t.total;
        // The whole board in one frame: every item paints, none has its picture decoded yet.
        QImage frame(1600, 900, QImage::Format_ARGB32_Premultiplied);
        frame.fill(Qt::white);
        QPainter painter(&frame);
        scene.render(&painter, QRectF(frame.rect()), scene.itemsBoundingRect());
        painter.end();
        t.firstFrame = since(timer);
        loop.quit();
    }, Qt::QueuedConnection);

    timer.start();
    QMetaObject::invokeMethod(&loader, [&]() { loader.load(path, &job, {}); }, Qt::QueuedConnection);
    loop.exec();
    for (const auto& connection : std::as_const(connections))
        QObject::disconnect(connection);
    if (!job.errors.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(job.errors.first().toUntranslatedString()));
        return false;
    }
    return t.items == imageCount;
}

bool measure(SaveFileLoader& loader, SceneSerializerSqlite& serializer, const QString& kind,
             const QString& path, const QString& scratch)
{
    Phases p;
    if (!measurePhases(loader, serializer, path, scratch, p))
        return false;
    LoadTimes t;
    if (!measureLoad(loader, path, t))
        return false;
    // The scene's end releases every image, which marks its row deleted; the flush that deletes
    // 2 GB of rows runs now, not by the flush timer in the middle of the next round, where it would
    // hold the database while the next load waits for it.
    bool flushed = false;
    std::unique_ptr<QThread> flusher(QThread::create([&]() {
        QElapsedTimer flushTimer;
        flushTimer.start();
        flushed = serializer.sync(true).isOk();
        t.flush = since(flushTimer);
    }));
    flusher->start();
    flusher->wait();
    if (!flushed)
        return false;
    const double own = p.headerAndHash + p.copy + p.headRestore;
    std::printf("%-13s phases: header+hash %5.0f ms, copy %5.0f ms, head restore %3.0f ms, integrity %5.0f ms, "
                "migration %4.0f ms, clean-up %4.0f ms\n",
                qPrintable(kind), p.headerAndHash, p.copy, p.headRestore, p.integrity, p.migration, p.cleanup);
    std::printf("%-13s load: copy at %5.0f ms, checks at %5.0f ms, swap at %5.0f ms, state %3.0f ms, items %4.0f ms (%d); on the GUI thread: state at %5.0f "
                "ms, items at %5.0f ms, first frame at %5.0f ms; then a flush deleting the image rows that the scene's end released: %5.0f ms\n",
                qPrintable(kind), t.copied, t.checked, t.swapped, t.stateRead - t.swapped, t.itemsRead - t.stateRead, t.items,
                t.stateApplied, t.itemsInScene, t.firstFrame, t.flush);
    std::printf("%-13s %.2f GB: load %5.0f ms, plain copy %5.0f ms (load/copy %.2f); own steps %5.0f ms vs copy + "
                "md5sum %5.0f ms (md5sum %5.0f ms): ratio %.3f\n",
                qPrintable(kind), QFileInfo(path).size() / 1e9, t.total, p.plainCopy, t.total / p.plainCopy, own,
                p.plainCopy + p.md5sum, p.md5sum, own / (p.plainCopy + p.md5sum));
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const int rounds = std::max(1, arguments.value(2, QStringLiteral("1")).toInt());
    SceneFileBench bench(arguments.value(1), targetSize * 4 + (512 << 20));
    if (!bench.ok)
        return 1;
    QTemporaryDir& dir = bench.dir;
    SceneSerializerSqlite& serializer = *bench.serializer;
    SaveFileLoader& loader = *bench.loader;
    ImageCache images(*bench.server, serializer);
    MovieCache movies(serializer);
    ImageResources::setImageCache(&images);
    ImageResources::setMovieCache(&movies);
    QThread loaderThread;
    loaderThread.start();
    loader.moveToThread(&loaderThread);

    const QString path = dir.filePath(QStringLiteral("scene.brw"));
    const QString scratch = dir.filePath(QStringLiteral("scratch.db"));
    bool ok = makeSceneDatabase(serializer, path, imageCount, targetSize / imageCount, true);
    for (int i = 0; ok && i < rounds; ++i)
        ok = measure(loader, serializer, QStringLiteral("database"), path, scratch);
    if (ok) {
        QFile file(path);
        ok = file.open(QIODevice::ReadWrite) && loader.moveDatabaseHeadBehindHeader(&file, "none").isOk();
    }
    for (int i = 0; ok && i < rounds; ++i)
        ok = measure(loader, serializer, QStringLiteral("\"2.1\" header"), path, scratch);

    // The loader goes back to this thread to be destroyed with the bench.
    QMetaObject::invokeMethod(&loader, [&]() { loader.moveToThread(app.thread()); }, Qt::BlockingQueuedConnection);
    loaderThread.quit();
    loaderThread.wait();
    ImageResources::setImageCache(nullptr);
    ImageResources::setMovieCache(nullptr);
    return ok ? 0 : 1;
}
