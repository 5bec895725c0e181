// Opening a 2 GB scene of 1,000 images, as a plain scene database and behind a "2.1" header:
// the whole load against a plain copy of the file, each phase on its own copy, and the time to the
// first frame (the view state and the top-level items handed out). Our own steps (header and hash,
// copy, head restore) must stay at or below 1.3 x (plain copy + md5sum). The first argument
// chooses the parent of the temporary folder.
#include "BenchSceneFiles.h"
#include "core/SaveFile.h"
#include "core/Setting.h"
#include "core/SettingsHandler.h"
#include "files/SaveFileLoader.h"
#include "images/LoadJob.h"
#include "images/LocalServer.h"
#include "scene/GraphicsItem.h"
#include "storage/SceneStateData.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>

#include <cstdio>

namespace {

bool measure(SaveFileLoader& loader, SceneSerializerSqlite& serializer, const QString& kind, const QString& path,
             const QString& scratch)
{
    md5sumMs(path); // the file into the page cache
    const double md5sum = md5sumMs(path);
    QFile::remove(scratch);
    const double plainCopy = timed([&]() { return QFile::copy(path, scratch); });
    QFile::remove(scratch);

    SaveFileLoader::SaveMetadata header;
    const double headerAndHash = timed([&]() {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        header = loader.readMetadata(&file);
        return !header.error.isSet();
    });
    // The private copy and, behind a header, the head put back, as the load makes them.
    double copy = -1;
    double headRestore = 0;
    {
        SaveFile file(scratch, path);
        copy = timed([&]() { return file.open(QIODevice::ReadWrite); });
        if (SaveFileLoader::canRestoreDatabaseHead(header)) {
            headRestore = timed([&]() {
                return SaveFileLoader::restoreDatabaseHead(&file, header.tableOffset, header.headerEnd).isOk()
                    && file.flush();
            });
        }
        const QString copyName = file.fileName();
        const double integrity = timed([&]() { return serializer.integrityCheckFile(copyName).isOk(); });
        const double migration = timed([&]() { return serializer.migrate(copyName).isOk(); });
        const double cleanup = timed([&]() { return serializer.cleanupFile(copyName, {}).isOk(); });
        file.cancelWriting();
        std::printf("%-16s phases: header+hash %.0f ms, copy %.0f ms, head restore %.0f ms, integrity %.0f ms, "
                    "migration %.0f ms, clean-up %.0f ms\n",
                    qPrintable(kind), headerAndHash, copy, headRestore, integrity, migration, cleanup);
    }

    // The whole load on a thread of its own, as on the loader thread.
    QElapsedTimer timer;
    double firstFrame = -1;
    double stateRead = -1;
    QObject::connect(&loader, &SaveFileLoader::loadedSceneState, &loader,
                     [&]() { stateRead = since(timer); }, Qt::DirectConnection);
    QObject::connect(&loader, &BaseLoader::itemGenerated, &loader, [&](GraphicsItem* item, LoadJob*) {
        if (firstFrame < 0)
            firstFrame = since(timer);
        delete item;
    }, Qt::DirectConnection);
    LoadJob job;
    double total = -1;
    QScopedPointer<QThread> thread(QThread::create([&]() {
        timer.start();
        loader.load(path, &job, {});
        total = since(timer);
    }));
    thread->start();
    thread->wait();
    QObject::disconnect(&loader, nullptr, &loader, nullptr);
    if (!job.errors.isEmpty()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(kind), qPrintable(job.errors.first().toUntranslatedString()));
        return false;
    }
    if (firstFrame < 0)
        firstFrame = total;
    const double own = headerAndHash + copy + headRestore;
    std::printf("%-16s %.2f GB: load %.0f ms, plain copy %.0f ms (load/copy %.2f), first frame %.0f ms "
                "(state at %.0f ms); own steps %.0f ms vs copy + md5sum %.0f ms: ratio %.3f\n",
                qPrintable(kind), QFileInfo(path).size() / 1e9, total, plainCopy, total / plainCopy, firstFrame,
                stateRead, own, plainCopy + md5sum, own / (plainCopy + md5sum));
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    SceneFileBench bench(arguments.value(1), targetSize * 4 + (512 << 20));
    if (!bench.ok)
        return 1;
    QTemporaryDir& dir = bench.dir;
    SceneSerializerSqlite& serializer = *bench.serializer;
    SaveFileLoader& loader = *bench.loader;

    constexpr int images = 1000;
    const QString path = dir.filePath(QStringLiteral("scene.brw"));
    const QString scratch = dir.filePath(QStringLiteral("scratch.db"));
    if (!makeSceneDatabase(serializer, path, images, targetSize / images)
        || !measure(loader, serializer, QStringLiteral("scene database"), path, scratch))
        return 1;
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadWrite) || loader.moveDatabaseHeadBehindHeader(&file, "none").hasError())
            return 1;
    }
    if (!measure(loader, serializer, QStringLiteral("\"2.1\" header"), path, scratch))
        return 1;
    return 0;
}
