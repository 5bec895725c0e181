// Opening a legacy stream scene of 1,000 images (about 2 GB of PNG): the time until every item is
// handed out (the board's first frame, before any picture), until the last picture is decoded and
// shown, and until every row is stored, with 1, 2, 4 and 8 pool threads (4 threads must be at least
// 3 x faster than 1). Each count opens the scene in a process of its own, after the previous one's
// writes are on the disk, in an order that changes from round to round; the figures are the
// medians of the rounds. Beside each: the floor, the same sections decoded by as many plain
// threads straight from the mapping, without and with an MD5 of each. Then the image recovery scan
// over 100 MB without a header (at least 200 MB/s). The first argument chooses the parent of the
// temporary folder; a second the thread counts, comma-separated; a third the number of rounds.
// "--write scene sections" only writes the scene, and "--count parent scene sections threads" runs
// one count on it, for profiling.
#include "BenchSceneFiles.h"
#include "files/SaveFileLoader.h"
#include "images/GraphicsImageItem.h"
#include "images/ImageCache.h"
#include "images/ImageResources.h"
#include "images/LoadJob.h"
#include "images/MovieCache.h"
#include "images/ResourceLoader.h"

#include <QApplication>
#include <QBuffer>
#include <QCryptographicHash>
#include <QDataStream>
#include <QFileInfo>
#include <QImageReader>
#include <QMutex>
#include <QPainterPath>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <memory>
#include <thread>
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
bool writeLegacyScene(const QString& path, const QByteArray& png, QSize dimensions,
                      QList<std::pair<qint64, qint64>>& sections)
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
        sections.append({ start, file.pos() });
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

// The caches a load hands its pictures to, published for the items while they live.
struct PublishedCaches
{
    explicit PublishedCaches(SceneFileBench& bench)
        : images(*bench.server, *bench.serializer)
        , movies(*bench.serializer)
    {
        ImageResources::setImageCache(&images);
        ImageResources::setMovieCache(&movies);
        ImageResources::setResourceLoader(&resources);
    }
    ~PublishedCaches()
    {
        images.clear();
        movies.clear();
        ImageResources::setResourceLoader(nullptr);
        ImageResources::setImageCache(nullptr);
        ImageResources::setMovieCache(nullptr);
    }

    ImageCache images;
    MovieCache movies;
    QThreadPool pool;
    ResourceLoader resources { &pool };
};

// The floor of the pictures' part: the sections decoded by plain threads straight from the
// mapping into the pixels every decode hands out, each thread taking the next section; with md5,
// each section's bytes hashed as well, as a stored picture's row needs.
double decodeFloor(const uchar* data, const QList<std::pair<qint64, qint64>>& sections, int threads, bool md5)
{
    std::atomic<qsizetype> next { 0 };
    std::atomic<int> failures { 0 };
    QElapsedTimer timer;
    timer.start();
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&]() {
            for (qsizetype i = next++; i < sections.size(); i = next++) {
                const auto [from, to] = sections.at(i);
                QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data + from), to - from);
                if (md5)
                    QCryptographicHash::hash(bytes, QCryptographicHash::Md5);
                QBuffer buffer(&bytes);
                buffer.open(QIODevice::ReadOnly);
                QImageReader reader(&buffer, "png");
                QImage image;
                if (!reader.read(&image))
                    ++failures;
                image.convertTo(QImage::Format_ARGB32_Premultiplied);
            }
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    return failures ? -1 : since(timer);
}

// One count's run in a process of its own: the load into an empty board, then the floor. Prints
// one line of figures for the parent.
int runCount(const QString& parent, const QString& scene, const QString& sectionList, int threads)
{
    QList<std::pair<qint64, qint64>> sections;
    {
        QFile list(sectionList);
        if (!list.open(QIODevice::ReadOnly))
            return 1;
        QDataStream in(&list);
        in >> sections;
    }
    double floor = -1;
    double floorMd5 = -1;
    LoadTimes times;
    {
        SceneFileBench bench(parent, 512 << 20);
        if (!bench.ok)
            return 1;
        SceneSerializerSqlite& serializer = *bench.serializer;
        PublishedCaches caches(bench);
        QThreadPool runners;
        runners.setMaxThreadCount(threads);
        SaveFileLoader loader(&runners, &serializer);
        times = openScene(loader, serializer, caches.images, caches.movies, scene, {});
    }
    // The rows go to the disk before the floor runs beside nothing.
    ::sync();
    QFile file(scene);
    const uchar* data = file.open(QIODevice::ReadOnly) ? file.map(0, file.size()) : nullptr;
    if (data) {
        floor = decodeFloor(data, sections, threads, false);
        floorMd5 = decodeFloor(data, sections, threads, true);
    }
    std::printf("result %d %.1f %.1f %.1f %.1f %d %d %.1f %.1f\n", threads, times.lastItem, times.lastPicture,
                times.finished, times.firstPicture, times.pictures, times.errors, floor, floorMd5);
    return times.pictures == imageCount && !times.errors ? 0 : 1;
}

struct CountFigures
{
    QList<double> firstFrame;
    QList<double> shown;
    QList<double> stored;
    QList<double> floor;
    QList<double> floorMd5;
};

double median(QList<double> values)
{
    if (values.isEmpty())
        return -1;
    std::sort(values.begin(), values.end());
    const qsizetype middle = values.size() / 2;
    return values.size() % 2 ? values.at(middle) : (values.at(middle - 1) + values.at(middle)) / 2;
}

// The counts in an order that favours none: forwards, backwards, then rotated.
QList<int> roundOrder(const QList<int>& counts, int round)
{
    QList<int> order = counts;
    if (round % 2)
        std::reverse(order.begin(), order.end());
    if (!order.isEmpty())
        std::rotate(order.begin(), order.begin() + (round / 2) % order.size(), order.end());
    return order;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    // One count's run: --count parent scene sections threads.
    if (arguments.value(1) == QLatin1String("--count") && arguments.size() == 6)
        return runCount(arguments.at(2), arguments.at(3), arguments.at(4), arguments.at(5).toInt());

    // Only the scene and its list of sections, for profiling a count's run by hand:
    // --write scene sections.
    if (arguments.value(1) == QLatin1String("--write") && arguments.size() == 4) {
        QSize dimensions;
        QList<std::pair<qint64, qint64>> sections;
        QFile list(arguments.at(3));
        if (!writeLegacyScene(arguments.at(2), noisePng(targetSize / imageCount, dimensions), dimensions, sections)
            || !list.open(QIODevice::WriteOnly))
            return 1;
        QDataStream out(&list);
        out << sections;
        return 0;
    }

    QList<int> threadCounts { 1, 2, 4, 8 };
    if (arguments.size() > 2) {
        threadCounts.clear();
        for (const QString& count : arguments.at(2).split(QLatin1Char(',')))
            threadCounts << count.toInt();
    }
    const int rounds = arguments.size() > 3 ? qMax(1, arguments.at(3).toInt()) : 3;
    SceneFileBench bench(arguments.value(1), targetSize + scanSize + (512 << 20));
    if (!bench.ok)
        return 1;
    SceneSerializerSqlite& serializer = *bench.serializer;
    PublishedCaches caches(bench);
    ImageCache& images = caches.images;
    MovieCache& movies = caches.movies;
    QThreadPool& pool = caches.pool;

    QSize dimensions;
    const QByteArray png = noisePng(targetSize / imageCount, dimensions);
    const QString scene = bench.dir.filePath(QStringLiteral("scene.brw"));
    QList<std::pair<qint64, qint64>> sections;
    double written = timed([&]() { return writeLegacyScene(scene, png, dimensions, sections); });
    const QString sectionList = bench.dir.filePath(QStringLiteral("sections.bin"));
    {
        QFile list(sectionList);
        if (list.open(QIODevice::WriteOnly)) {
            QDataStream out(&list);
            out << sections;
        }
    }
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

    QMap<int, CountFigures> figures;
    for (int round = 0; round < rounds; ++round) {
        for (int threads : roundOrder(threadCounts, round)) {
            // Nothing the previous count wrote is still on its way to the disk.
            ::sync();
            QProcess child;
            child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            child.start(QCoreApplication::applicationFilePath(),
                        { QStringLiteral("--count"), bench.dir.path(), scene, sectionList, QString::number(threads) });
            if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit) {
                std::fprintf(stderr, "The run of %d thread(s) did not end.\n", threads);
                return 1;
            }
            const QString output = QString::fromLocal8Bit(child.readAllStandardOutput());
            const qsizetype at = output.lastIndexOf(QLatin1String("result "));
            const QStringList fields = at < 0 ? QStringList() : output.mid(at).trimmed().split(QLatin1Char(' '));
            if (fields.size() != 10 || child.exitCode() != 0) {
                std::fprintf(stderr, "The run of %d thread(s) failed:\n%s\n", threads, qPrintable(output));
                return 1;
            }
            CountFigures& count = figures[threads];
            count.firstFrame << fields.at(2).toDouble();
            count.shown << fields.at(3).toDouble();
            count.stored << fields.at(4).toDouble();
            count.floor << fields.at(8).toDouble();
            count.floorMd5 << fields.at(9).toDouble();
            std::printf("round %d, %d pool thread(s): first frame %s ms, every picture shown %s ms, every row stored "
                        "%s ms; floor %s ms, with an MD5 per section %s ms\n",
                        round + 1, threads, qPrintable(fields.at(2)), qPrintable(fields.at(3)),
                        qPrintable(fields.at(4)), qPrintable(fields.at(8)), qPrintable(fields.at(9)));
            std::fflush(stdout);
        }
    }
    std::printf("medians of %d round(s):\n", rounds);
    for (auto it = figures.cbegin(); it != figures.cend(); ++it) {
        std::printf("%d pool thread(s): first frame %.0f ms, every picture shown %.0f ms, every row stored %.0f ms; "
                    "floor %.0f ms, with an MD5 per section %.0f ms\n",
                    it.key(), median(it->firstFrame), median(it->shown), median(it->stored), median(it->floor),
                    median(it->floorMd5));
    }
    if (figures.contains(1) && figures.contains(4)) {
        const CountFigures& one = figures[1];
        const CountFigures& four = figures[4];
        std::printf("4 threads against 1: every picture shown %.2f x faster (goal at least 3), every row stored "
                    "%.2f x; the floor %.2f x, with an MD5 per section %.2f x\n",
                    median(one.shown) / median(four.shown), median(one.stored) / median(four.stored),
                    median(one.floor) / median(four.floor), median(one.floorMd5) / median(four.floorMd5));
    }
    std::fflush(stdout);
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

    return 0;
}
