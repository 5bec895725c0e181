// Saving a scene of 1,000 images (about 2 GB of PNG) in the legacy stream format: a full rewrite,
// reported per encoded image; then updates in place of that file after deleting the last image
// and after editing a note, each against a plain copy of the file plus md5sum (each must stay at or
// below 1.3 x that); then after deleting the first image, with the share of moving the sections
// down. The first argument chooses the parent of the temporary folder.
#include "BenchSceneFiles.h"
#include "files/SaveFileLoader.h"
#include "images/GraphicsImageItem.h"
#include "images/ImageCache.h"
#include "images/ImageResources.h"
#include "images/LoadJob.h"
#include "images/MovieCache.h"
#include "scene/GraphicsTextItem.h"
#include "storage/SceneStateData.h"

#include <QApplication>
#include <QFileInfo>
#include <QThread>

#include <cstdio>
#include <memory>

namespace {

constexpr int imageCount = 1000;

// One legacy save on a thread of its own, as on the loader thread; the new checksum, empty on
// failure.
QString legacySave(SaveFileLoader& loader, const QString& target, const QString& expected, const SceneStateData& state,
                   double& ms)
{
    LoadJob job;
    QString checksum;
    QMetaObject::Connection saved = QObject::connect(
        &loader, &SaveFileLoader::checksumSaved, [&checksum](const QString& value, LoadJob*) { checksum = value; });
    QElapsedTimer timer;
    timer.start();
    std::unique_ptr<QThread> thread(QThread::create(
        [&]() { loader.save(target, expected, state, &job, SaveFileLoader::LegacyFormat); }));
    thread->start();
    thread->wait();
    ms = since(timer);
    QObject::disconnect(saved);
    if (!job.errors.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(job.errors.first().toUntranslatedString()));
        return QString();
    }
    return checksum;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    SceneFileBench bench(arguments.value(1), targetSize * 6 + (512 << 20));
    if (!bench.ok)
        return 1;
    SceneSerializerSqlite& serializer = *bench.serializer;
    SaveFileLoader& loader = *bench.loader;

    // The scene database holds the pictures (one noise PNG of about 2 MB, 1,000 image rows); the
    // items show them through the image cache, which keeps nothing, so each encode decodes its
    // picture first as a board whose pictures are not all in memory does.
    const QString made = bench.dir.filePath(QStringLiteral("made.db"));
    // Encoded again, the noise takes about a fifth more than the source PNG.
    if (!makeSceneDatabase(serializer, made, imageCount, targetSize / imageCount * 4 / 5, true)) {
        std::fprintf(stderr, "Could not make the scene database.\n");
        return 1;
    }
    const QString working = serializer.tempDbPath();
    serializer.close();
    QFile::remove(working);
    if (!QFile::rename(made, working)) {
        std::fprintf(stderr, "Could not place the working database.\n");
        return 1;
    }
    ImageCache images(*bench.server, serializer);
    MovieCache movies(serializer);
    ImageResources::setImageCache(&images);
    ImageResources::setMovieCache(&movies);

    std::vector<std::unique_ptr<GraphicsItem>> items;
    SceneStateData state;
    bool cached = true;
    for (int i = 1; i <= imageCount && cached; ++i) {
        auto item = std::make_unique<GraphicsImageItem>(QStringLiteral("image %0").arg(i));
        Result<ResourceHandle> handle;
        std::unique_ptr<QThread> thread(QThread::create([&]() { handle = images.cacheImage(i); }));
        thread->start();
        thread->wait();
        cached = handle.isOk();
        if (cached)
            item->setImage(handle.value());
        item->setId(i);
        item->setPos(i * 10.0, 0);
        state.topLevelItems << item.get();
        items.push_back(std::move(item));
    }
    if (!cached) {
        std::fprintf(stderr, "Could not cache the pictures.\n");
        return 1;
    }
    auto* note = new GraphicsTextItem();
    note->setPlainText(QStringLiteral("a note on the board"));
    note->setId(imageCount + 1);
    items.emplace_back(note);
    state.topLevelItems << note;
    state.nextItemId = imageCount + 2;
    state.sceneRect = QRectF(0, 0, 20000, 20000);

    const QString target = bench.dir.filePath(QStringLiteral("scene.brw"));
    const QString scratch = bench.dir.filePath(QStringLiteral("scratch.brw"));
    double full = 0;
    QString checksum = legacySave(loader, target, QString(), state, full);
    if (checksum.isEmpty())
        return 1;
    std::printf("full rewrite of %d images, %.2f GB: %.0f ms, %.1f ms per encoded image\n", imageCount,
                QFileInfo(target).size() / 1e9, full, full / imageCount);

    md5sumMs(target);
    const double md5sum = md5sumMs(target);
    QFile::remove(scratch);
    const double plainCopy = timed([&]() { return QFile::copy(target, scratch); });
    QFile::remove(scratch);
    const double reference = plainCopy + md5sum;
    // The save's check of the target reads its header and hashes the whole file before the writer
    // hashes the new one.
    double check = -1;
    {
        QFile file(target);
        if (file.open(QIODevice::ReadOnly))
            check = timed([&]() { return !loader.readMetadata(&file).error.isSet(); });
    }
    std::printf("plain copy %.0f ms, md5sum %.0f ms; the save's check of the target %.0f ms\n", plainCopy, md5sum,
                check);

    // The last image deleted.
    state.topLevelItems.removeOne(items.at(imageCount - 1).get());
    double lastDeleted = 0;
    checksum = legacySave(loader, target, checksum, state, lastDeleted);
    if (checksum.isEmpty())
        return 1;
    std::printf("in place, last image deleted: %.0f ms, / (copy + md5sum) %.3f\n", lastDeleted,
                lastDeleted / reference);

    // A note edited.
    note->setPlainText(QStringLiteral("a note on the board, edited to be longer than before"));
    double noteEdited = 0;
    checksum = legacySave(loader, target, checksum, state, noteEdited);
    if (checksum.isEmpty())
        return 1;
    std::printf("in place, note edited: %.0f ms, / (copy + md5sum) %.3f\n", noteEdited, noteEdited / reference);

    // The first image deleted: the move on a copy of the file on its own, then the whole save.
    state.topLevelItems.removeOne(items.at(0).get());
    double move = -1;
    {
        if (!QFile::copy(target, scratch))
            return 1;
        QFile file(scratch);
        if (!file.open(QIODevice::ReadWrite))
            return 1;
        SaveFileLoader::SaveMetadata metadata = loader.readMetadata(&file);
        QList<SaveFileLoader::ImageSection> table = metadata.imageSections;
        QList<qint32> ids;
        for (int i = 2; i < imageCount; ++i)
            ids << i;
        move = timed([&]() { return SaveFileLoader::updateImageSectionsInPlace(&file, table, ids) && file.flush(); });
    }
    QFile::remove(scratch);
    double firstDeleted = 0;
    checksum = legacySave(loader, target, checksum, state, firstDeleted);
    if (checksum.isEmpty())
        return 1;
    std::printf("in place, first image deleted: %.0f ms, / (copy + md5sum) %.3f; moving the sections down "
                "%.0f ms, %.0f%% of the save\n",
                firstDeleted, firstDeleted / reference, move, 100.0 * move / firstDeleted);

    items.clear();
    ImageResources::setImageCache(nullptr);
    ImageResources::setMovieCache(nullptr);
    return 0;
}
