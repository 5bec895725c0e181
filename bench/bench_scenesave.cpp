// Saving a 2 GB scene of 1,000 images over an existing file, with no compaction due: the whole save
// against a plain copy of the file plus md5sum (the save must stay at or below 1.3 x that), each
// phase on its own (flush, copy, clean-up, header and hash, commit), and the longest stall of item
// writes on the GUI thread while the save runs on a thread of its own. The first argument chooses
// the parent of the temporary folder.
#include "BenchSceneFiles.h"
#include "core/SaveFile.h"
#include "files/SaveFileLoader.h"
#include "images/LoadJob.h"
#include "storage/SceneStateData.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    SceneFileBench bench(arguments.value(1), targetSize * 5 + (512 << 20));
    if (!bench.ok)
        return 1;
    SceneSerializerSqlite& serializer = *bench.serializer;
    SaveFileLoader& loader = *bench.loader;
    const QString made = bench.dir.filePath(QStringLiteral("made.db"));
    const QString target = bench.dir.filePath(QStringLiteral("scene.brw"));
    const QString scratch = bench.dir.filePath(QStringLiteral("scratch.brw"));
    constexpr int images = 1000;
    if (!makeWorkingScene(serializer, made, images))
        return 1;
    const QString working = serializer.tempDbPath();
    if (!QFile::copy(working, target)) {
        std::fprintf(stderr, "Could not place the scene file.\n");
        return 1;
    }

    md5sumMs(working);
    const double md5sum = md5sumMs(working);
    QFile::remove(scratch);
    const double plainCopy = timed([&]() { return QFile::copy(working, scratch); });
    QFile::remove(scratch);

    // Each phase on its own.
    const double flush = timed([&]() { return serializer.sync(true).isOk(); });
    double copy = -1;
    double cleanup = -1;
    double header = -1;
    double commit = -1;
    {
        SaveFile file(scratch, working);
        copy = timed([&]() { return file.open(QIODevice::ReadWrite); });
        const QString copyName = file.fileName();
        cleanup = timed([&]() { return serializer.cleanupFile(copyName, {}).isOk(); });
        header = timed([&]() { return loader.moveDatabaseHeadBehindHeader(&file, "none").isOk(); });
        commit = timed([&]() { return file.commit(1000); });
    }
    QFile::remove(scratch);

    // The whole save on a thread of its own while the GUI thread keeps writing an item.
    LoadJob job;
    std::atomic<bool> done { false };
    double total = -1;
    QScopedPointer<QThread> thread(QThread::create([&]() {
        QElapsedTimer timer;
        timer.start();
        loader.save(target, QString(), SceneStateData(), &job, {});
        total = timer.nsecsElapsed() / 1e6;
        done = true;
    }));
    // A write that meets the save's lock is refused at once (the command saver keeps it for later):
    // what the GUI thread feels is the longest call, and how long writes stay refused.
    double longestStall = 0;
    int writes = 0;
    int refused = 0;
    double firstRefused = -1;
    double lastRefused = -1;
    QElapsedTimer clock;
    clock.start();
    thread->start();
    while (!done) {
        QElapsedTimer timer;
        timer.start();
        const auto written = serializer.setItemIdDeleted(1);
        longestStall = std::max(longestStall, since(timer));
        ++writes;
        if (written.hasError()) {
            if (written.error().kind() != Error::Inaccessible) {
                std::fprintf(stderr, "Item write: %s\n", qPrintable(written.error().toUntranslatedString()));
                return 1;
            }
            ++refused;
            lastRefused = since(clock);
            if (firstRefused < 0)
                firstRefused = lastRefused;
        }
        QThread::msleep(5);
    }
    thread->wait();
    if (!job.errors.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(job.errors.first().toUntranslatedString()));
        return 1;
    }
    std::printf("phases: flush %.0f ms, copy %.0f ms, clean-up %.0f ms, header and hash %.0f ms, commit %.0f ms\n",
                flush, copy, cleanup, header, commit);
    std::printf("%.2f GB save: %.0f ms; plain copy %.0f ms, md5sum %.0f ms: save / (copy + md5sum) %.3f\n",
                QFileInfo(target).size() / 1e9, total, plainCopy, md5sum, total / (plainCopy + md5sum));
    std::printf("GUI thread: %d item writes during the save, longest stall %.1f ms; %d refused while the save held "
                "the database, over %.0f ms\n",
                writes, longestStall, refused, refused ? lastRefused - firstRefused : 0.0);
    return 0;
}
