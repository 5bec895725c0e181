// Opening a legacy stream scene of 1,000 images (about 2 GB of PNG): the time until every item is
// handed out (the board's first frame, before any picture) and until the last picture is decoded,
// with 1, 2, 4 and 8 pool threads (4 threads must be at least 3 x faster than 1). Then the image
// recovery scan over 100 MB without a header (at least 200 MB/s). The first argument chooses the
// parent of the temporary folder; a second the thread counts, comma-separated.
#include "BenchSceneFiles.h"
#include "files/SaveFileLoader.h"
#include "images/GraphicsImageItem.h"
#include "images/ImageCache.h"
#include "images/ImageResources.h"
#include "images/LoadJob.h"
#include "images/MovieCache.h"
#include "images/ResourceLoader.h"

#include <QApplication>
#include <QDataStream>
#include <QFileInfo>
#include <QMutex>
#include <QPainterPath>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>

#include <array>
#include <atomic>
#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

constexpr int imageCount = 1000;
constexpr qint64 scanSize = 100 * 1000 * 1000;

quint32 crc32Of(const QByteArray& bytes)
{
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> values {};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            values[n] = c;
        }
        return values;
    }();
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes)
        crc = table[(crc ^ quint8(byte)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// The noise PNG with a text chunk of its own behind the header chunk: the same decoding work, but
// bytes that no cache takes for another picture's.
QByteArray distinctPng(const QByteArray& png, int index)
{
    const QByteArray typeAndData = QByteArrayLiteral("tEXt") + QByteArrayLiteral("Comment") + QByteArray(1, '\0')
        + QByteArray::number(index);
    QByteArray chunk;
    QDataStream out(&chunk, QIODevice::WriteOnly);
    out << quint32(typeAndData.size() - 4);
    out.writeRawData(typeAndData.constData(), int(typeAndData.size()));
    out << crc32Of(typeAndData);
    // Signature (8) and header chunk (25).
    return png.left(33) + chunk + png.mid(33);
}

// A "1.9" file written field by field: header, view state, the sections, one image record per
// section, the folder and the table.
bool writeLegacyScene(const QString& path, const QByteArray& png, QSize dimensions)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    out.setVersion(19);
    out << QStringLiteral("1.9") << qint16(imageCount) << qint16(imageCount);
    const qint64 tableField = file.pos();
    out << qint64(0) << QStringLiteral("2.1.0");
    const int columns = 32;
    out << qint32(imageCount + 1)
        << QRectF(0, 0, columns * (dimensions.width() + 50.0), columns * (dimensions.height() + 50.0))
        << QTransform::fromScale(0.05, 0.05) << qint32(0) << qint32(0);
    QList<std::tuple<qint32, qint64, qint64>> table;
    for (int i = 1; i <= imageCount; ++i) {
        const QByteArray bytes = distinctPng(png, i);
        const qint64 start = file.pos();
        if (out.writeRawData(bytes.constData(), int(bytes.size())) != bytes.size())
            return false;
        table.append({ i, start, file.pos() });
    }
    for (int i = 1; i <= imageCount; ++i) {
        QByteArray body;
        QDataStream fields(&body, QIODevice::WriteOnly);
        fields.setVersion(19);
        const QTransform place = QTransform::fromTranslate((i % columns) * (dimensions.width() + 50.0),
                                                           (i / columns) * (dimensions.height() + 50.0));
        fields << QStringLiteral("GraphicsImageItem") << QString() << QStringLiteral("image %0").arg(i) << float(1)
               << place << qint32(i) << double(i) << QTransform() << QPainterPath() << qint32(0) << false << QSize()
               << qint32(0);
        out << qint64(file.pos() + 8 + body.size());
        out.writeRawData(body.constData(), int(body.size()));
    }
    out << QStringLiteral("/pictures");
    const qint64 tableOffset = file.pos();
    for (const auto& [id, from, to] : table)
        out << id << from << to;
    if (!file.seek(tableField))
        return false;
    out << tableOffset;
    // On the disk before anything is timed: its write-back would otherwise be paid by the floor.
    return out.status() == QDataStream::Ok && file.flush() && ::fsync(file.handle()) == 0;
}

// The floor beside the loads: the same picture bytes written to the same disk as a plain file
// with one sync at the end, and as blobs of a fresh SQLite database in one transaction with the
// scene database's journal and sync settings.
double plainCopyFloor(const QString& path, const QByteArray& png)
{
    return timed([&]() {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        for (int i = 1; i <= imageCount; ++i) {
            const QByteArray bytes = distinctPng(png, i);
            if (file.write(bytes) != bytes.size())
                return false;
        }
        return file.flush() && ::fsync(file.handle()) == 0;
    });
}

double sqliteFloor(const QString& path, const QByteArray& png)
{
    double ms = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("floor"));
        db.setDatabaseName(path);
        QSqlQuery query(db);
        bool ok = db.open() && query.exec(QStringLiteral("PRAGMA journal_mode = DELETE"))
            && query.exec(QStringLiteral("PRAGMA synchronous = EXTRA"))
            && query.exec(QStringLiteral("CREATE TABLE pictures (id INTEGER PRIMARY KEY, data BLOB)"));
        if (ok) {
            ms = timed([&]() {
                if (!db.transaction() || !query.prepare(QStringLiteral("INSERT INTO pictures (id, data) VALUES (?, ?)")))
                    return false;
                for (int i = 1; i <= imageCount; ++i) {
                    query.bindValue(0, i);
                    query.bindValue(1, distinctPng(png, i));
                    if (!query.exec())
                        return false;
                }
                return db.commit();
            });
        }
        query = QSqlQuery();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("floor"));
    QFile::remove(path);
    return ms;
}

struct LoadTimes
{
    double lastItem = -1;
    double firstPicture = -1;
    double lastPicture = -1;
    double finished = -1;
    int items = 0;
    int pictures = 0;
    int errors = 0;
};

// One load on a loader thread of its own with an event loop, as the program runs it.
LoadTimes openScene(SaveFileLoader& loader, SceneSerializerSqlite& serializer, ImageCache& images, MovieCache& movies,
                    const QString& path, SaveFileLoader::LoadOptions options)
{
    LoadTimes times;
    QMutex mutex;
    QList<GraphicsItem*> items;
    QElapsedTimer timer;
    std::atomic<bool> done { false };
    QList<QMetaObject::Connection> connections;
    connections << QObject::connect(
        &loader, &SaveFileLoader::sceneClearRequested, &loader,
        [&](bool clear) {
            images.clear();
            movies.clear();
            if (clear)
                serializer.discard();
        },
        Qt::DirectConnection);
    connections << QObject::connect(
        &loader, &SaveFileLoader::itemGenerated, &loader,
        [&](GraphicsItem* item, LoadJob*) {
            QMutexLocker lock(&mutex);
            items << item;
            ++times.items;
            times.lastItem = since(timer);
        },
        Qt::DirectConnection);
    connections << QObject::connect(
        &loader, &SaveFileLoader::itemImageLoaded, &loader,
        [&](GraphicsImageItem*, const ResourceHandle&, LoadJob*) {
            QMutexLocker lock(&mutex);
            if (times.pictures++ == 0)
                times.firstPicture = since(timer);
            times.lastPicture = since(timer);
        },
        Qt::DirectConnection);
    LoadJob job;
    QObject::connect(
        &job, &LoadJob::finished, &job,
        [&]() {
            times.finished = since(timer);
            done = true;
        },
        Qt::DirectConnection);
    QThread thread;
    thread.start();
    loader.moveToThread(&thread);
    timer.start();
    QMetaObject::invokeMethod(&loader, [&]() { loader.load(path, &job, options); }, Qt::QueuedConnection);
    while (!done)
        QThread::msleep(1);
    QMetaObject::invokeMethod(&loader, [&]() { loader.moveToThread(qApp->thread()); }, Qt::BlockingQueuedConnection);
    thread.quit();
    thread.wait();
    for (const auto& connection : std::as_const(connections))
        QObject::disconnect(connection);
    times.errors = int(job.errors.size());
    if (!job.errors.isEmpty() && !options.testFlag(SaveFileLoader::BruteForce))
        std::fprintf(stderr, "%s\n", qPrintable(job.errors.first().toUntranslatedString()));
    for (GraphicsItem* item : std::as_const(items))
        delete item;
    return times;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    QList<int> threadCounts { 1, 2, 4, 8 };
    if (arguments.size() > 2) {
        threadCounts.clear();
        for (const QString& count : arguments.at(2).split(QLatin1Char(',')))
            threadCounts << count.toInt();
    }
    SceneFileBench bench(arguments.value(1), targetSize + scanSize + (512 << 20));
    if (!bench.ok)
        return 1;
    SceneSerializerSqlite& serializer = *bench.serializer;
    ImageCache images(*bench.server, serializer);
    MovieCache movies(serializer);
    QThreadPool pool;
    ResourceLoader resources(&pool);
    ImageResources::setImageCache(&images);
    ImageResources::setMovieCache(&movies);
    ImageResources::setResourceLoader(&resources);

    QSize dimensions;
    const QByteArray png = noisePng(targetSize / imageCount, dimensions);
    const QString scene = bench.dir.filePath(QStringLiteral("scene.brw"));
    double written = timed([&]() { return writeLegacyScene(scene, png, dimensions); });
    if (written < 0) {
        std::fprintf(stderr, "Could not write the scene file.\n");
        return 1;
    }
    std::printf("legacy scene of %d images of %dx%d, %.2f GB, written in %.0f ms\n", imageCount, dimensions.width(),
                dimensions.height(), QFileInfo(scene).size() / 1e9, written);

    const QString copy = bench.dir.filePath(QStringLiteral("copy.bin"));
    const double copied = plainCopyFloor(copy, png);
    QFile::remove(copy);
    const double blobs = sqliteFloor(bench.dir.filePath(QStringLiteral("floor.db")), png);
    std::printf("floor: the same %.2f GB copied with one fsync in %.0f ms (%.0f MB/s), written by SQLite in one "
                "transaction in %.0f ms (%.0f MB/s)\n",
                QFileInfo(scene).size() / 1e9, copied, QFileInfo(scene).size() / 1e6 / (copied / 1000), blobs,
                QFileInfo(scene).size() / 1e6 / (blobs / 1000));
    std::fflush(stdout);

    QMap<int, double> decode;
    // From the first frame on: the pictures' own part of the wait, without reading the file's
    // checksum and items before it.
    QMap<int, double> decodeAfterItems;
    for (int threads : std::as_const(threadCounts)) {
        QThreadPool runners;
        runners.setMaxThreadCount(threads);
        SaveFileLoader loader(&runners, &serializer);
        // Every count opens into an empty board, as the first does: the previous count's scene
        // database and pictures go before the clock starts.
        images.clear();
        movies.clear();
        serializer.discard();
        const LoadTimes times = openScene(loader, serializer, images, movies, scene, {});
        decode.insert(threads, times.lastPicture);
        decodeAfterItems.insert(threads, times.lastPicture - times.lastItem);
        std::printf("%d pool thread(s): %d items out after %.0f ms (first frame), first picture %.0f ms, "
                    "%d pictures decoded and shown after %.0f ms, all stored and the load done after %.0f ms%s\n",
                    threads, times.items, times.lastItem, times.firstPicture, times.pictures, times.lastPicture,
                    times.finished, times.errors ? ", with errors" : "");
        std::fflush(stdout);
    }
    if (decode.contains(1) && decode.contains(4)) {
        std::printf("4 threads against 1: total decode %.2f x faster (goal at least 3)\n", decode.value(1) / decode.value(4));
        std::printf("4 threads against 1: the pictures after the first frame %.2f x faster (%.0f ms against %.0f ms)\n",
                    decodeAfterItems.value(1) / decodeAfterItems.value(4), decodeAfterItems.value(4),
                    decodeAfterItems.value(1));
    }
    QFile::remove(scene);

    // The scan: garbage whose first bytes read as no header, one picture at its very end.
    const QString damaged = bench.dir.filePath(QStringLiteral("damaged.brw"));
    {
        QFile file(damaged);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        QByteArray block = randomBlock(blockSize);
        block.replace(0, 4, QByteArrayLiteral("xxxx"));
        QSize small;
        const QByteArray last = noisePng(3000, small);
        qint64 left = scanSize - last.size();
        while (left > 0) {
            const qint64 count = std::min<qint64>(left, block.size());
            if (file.write(block.constData(), count) != count)
                return 1;
            left -= count;
        }
        file.write(last);
    }
    SaveFileLoader loader(&pool, &serializer);
    double best = -1;
    int recovered = 0;
    for (int round = 0; round < 3; ++round) {
        const LoadTimes times = openScene(loader, serializer, images, movies, damaged,
                                          SaveFileLoader::Recover | SaveFileLoader::BruteForce);
        recovered = times.items;
        if (best < 0 || times.finished < best)
            best = times.finished;
    }
    std::printf("scan over %.0f MB: %.0f ms, %.0f MB/s (goal at least 200), %d picture(s) recovered\n",
                scanSize / 1e6, best, scanSize / 1e6 / (best / 1000), recovered);

    ImageResources::setResourceLoader(nullptr);
    ImageResources::setImageCache(nullptr);
    ImageResources::setMovieCache(nullptr);
    return 0;
}
