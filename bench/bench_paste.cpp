// Pasting: 100 items of 100 pictures in the copying instance itself (the copied handles are
// reused), and the same across two instances, where every picture travels over the local server
// from the copying instance (the image tests' paste_peer) into this one's cache and scene database,
// beside the local server's own floor (bench_localserver's exchange) in the same run.

#include "BenchLocalStream.h"
#include "helper_SceneLoaderRig.h"

#include "images/GraphicsImageItem.h"
#include "images/ImageCache.h"
#include "images/ImageData.h"
#include "images/ImageRowWriter.h"
#include "images/LoadJob.h"
#include "scene/GraphicsItem.h"
#include "storage/SceneSerializerSqlite.h"
#include "transfer/LocalServer.h"
#include "transfer/PasteLoader.h"

#include <QApplication>
#include <QDataStream>
#include <QElapsedTimer>
#include <QMutex>
#include <QPainterPath>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <sys/resource.h>
#include <cstdio>
#include <thread>

namespace {

constexpr int itemCount = 100;

QList<GraphicsItem*> sourceItems()
{
    QList<GraphicsItem*> items;
    for (int i = 0; i < itemCount; ++i) {
        auto* item = new GraphicsImageItem(QStringLiteral("item %1").arg(i));
        item->setId(i + 1);
        QPainterPath crop;
        crop.addRect(-32, -32, 64, 64);
        item->setCropPath(crop);
        item->setImageTransform(QTransform::fromTranslate(-32, -32));
        item->setItemTransform(QTransform::fromTranslate(i % 10 * 70, i / 10 * 70));
        items.append(item);
    }
    return items;
}

QByteArray clipboard(ItemStreamLoader& stream, const QString& key, const QList<GraphicsItem*>& items)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_5_15);
    out << key << qint32(items.size()) << QRectF(0, 0, 700, 700);
    stream.writeItems(out, items, 0);
    return bytes;
}

// The time until the job ended; shownMs, when given, receives the time until the last item (with
// its picture) was handed to the scene: what the user waits for before every picture shows; and
// receivedMs the time until the last record had arrived.
double pasteOnce(SceneLoaderRig& rig, PasteLoader* loader, const QByteArray& data, int& pasted,
                 double* shownMs = nullptr, double* receivedMs = nullptr)
{
    QElapsedTimer timer;
    QMutex shownMutex;
    double lastShown = 0;
    double lastRecord = 0;
    const QMetaObject::Connection shown = QObject::connect(
        loader, &BaseLoader::itemGenerated, loader,
        [&]() {
            QMutexLocker locker(&shownMutex);
            lastShown = timer.nsecsElapsed() / 1e6;
        },
        Qt::DirectConnection);
    const QMetaObject::Connection progress = QObject::connect(
        loader, &BaseLoader::progressChanged, loader,
        [&]() {
            QMutexLocker locker(&shownMutex);
            lastRecord = timer.nsecsElapsed() / 1e6;
        },
        Qt::DirectConnection);
    timer.start();
    LoadJob* job = nullptr;
    const bool ended = rig.runJob([loader, data](LoadJob* j) { loader->paste(data, QPointF(), j); }, &job, 600000);
    const double ms = timer.nsecsElapsed() / 1e6;
    QObject::disconnect(shown);
    QObject::disconnect(progress);
    if (shownMs) {
        QMutexLocker locker(&shownMutex);
        *shownMs = lastShown;
    }
    if (receivedMs) {
        QMutexLocker locker(&shownMutex);
        *receivedMs = lastRecord;
    }
    const QList<GraphicsItem*> items = rig.takeGenerated();
    pasted = ended ? int(items.size()) : -1;
    qDeleteAll(items);
    return ms;
}

void sameInstance()
{
    SceneLoaderRig rig;
    auto* loader = new PasteLoader(rig.itemStream, *rig.server, *rig.serializer, *rig.toasts);
    rig.adopt(loader);
    QMap<qint64, ResourceHandle> copied;
    for (int i = 0; i < itemCount; ++i) {
        QImage picture(64, 64, QImage::Format_RGB32);
        picture.fill(QColor::fromHsv(i * 3, 200, 200));
        copied.insert(i + 1, rig.cachePicture(picture, QStringLiteral("/p%1.png").arg(i)).value());
    }
    loader->setCopiedImages(copied);
    const QList<GraphicsItem*> items = sourceItems();
    const QByteArray data = clipboard(rig.itemStream, rig.server->serverKey(), items);
    QList<double> times;
    int pasted = 0;
    for (int round = 0; round < 7; ++round)
        times.append(pasteOnce(rig, loader, data, pasted));
    std::sort(times.begin(), times.end());
    std::printf("paste in one instance, %d items of %d pictures: median %.1f ms, best %.1f ms (%d pasted; goal < 200 ms)\n",
                itemCount, itemCount, times[times.size() / 2], times.first(), pasted);
    qDeleteAll(items);
}

// CPU time of every thread of this process, the receiving instance, in milliseconds.
double processCpuMs()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Page faults of this process so far: fresh memory touched for the first time.
double processFaults()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_minflt + usage.ru_majflt);
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0.0 : values[values.size() / 2];
}

// The pictures the paste stored, read back from the scene database: the floors below work on
// the very bytes that travelled.
QList<ImageData> storedRecords(SceneSerializerSqlite& serializer)
{
    QList<ImageData> records;
    // Off the main thread, where the program never reads the database either.
    std::thread reader([&]() {
        for (qint64 id = 0; id < 10 * itemCount && records.size() < itemCount; ++id) {
            Result<ImageData> read = serializer.getImage(id);
            if (read.isOk() && !read.value().data.isEmpty())
                records.append(read.value());
        }
    });
    reader.join();
    return records;
}

// Decoding the records in parallel on as many threads as the paste uses, nothing stored.
double decodeAlone(ImageCache& cache, const QList<ImageData>& records)
{
    QThreadPool pool;
    pool.setMaxThreadCount(qMax(1, QThread::idealThreadCount()));
    QElapsedTimer timer;
    timer.start();
    for (const ImageData& record : records) {
        pool.start([&cache, &record]() {
            ImageData copy = record;
            ImageCache::CacheOptions options;
            QImage smallest;
            cache.decodeForCache(copy, options, DecodeContext(), &smallest);
        });
    }
    pool.waitForDone();
    return timer.nsecsElapsed() / 1e6;
}

// Storing the records, already decoded, into a fresh scene database from many threads at once:
// the database's own floor, commits shared as the paste shares them.
double storeAlone(const QList<ImageData>& records)
{
    SceneLoaderRig rig;
    QThreadPool pool;
    pool.setMaxThreadCount(32);
    QElapsedTimer timer;
    timer.start();
    for (const ImageData& record : records)
        pool.start([&rig, &record]() { rig.serializer->storeImage(record); });
    pool.waitForDone();
    return timer.nsecsElapsed() / 1e6;
}

// Decoding the records and showing them under reserved ids as the paste does, their rows written
// by a row writer into a fresh scene database, without the exchange: what the receiving side does
// with the bytes once they are in. shownMs receives the time until every picture was in the cache.
double receiveAlone(const QList<ImageData>& records, double& shownMs)
{
    SceneLoaderRig rig;
    QThreadPool pool;
    pool.setMaxThreadCount(qMax(1, QThread::idealThreadCount()));
    ImageRowWriter rows(*rig.serializer);
    QElapsedTimer timer;
    timer.start();
    for (const ImageData& record : records) {
        pool.start([&rig, &rows, &record]() {
            ImageData copy = record;
            ImageCache::CacheOptions options;
            const qint64 id = rig.serializer->reserveImageId();
            QImage smallest;
            const Result<QImage> decoded = rig.images->decodeForCache(copy, options, DecodeContext(), &smallest);
            const Result<ResourceHandle> handle = rig.images->cachePendingImage(id, copy, options, decoded, smallest);
            if (handle.hasError())
                return;
            const qint64 held = decoded.isOk() ? decoded.value().sizeInBytes() : 0;
            ImageCache* cache = rig.images.get();
            rows.write(std::move(copy), id, held,
                       [cache, shown = handle.value()](const Error& error) { cache->rowWritten(shown, !error.isSet()); });
        });
    }
    pool.waitForDone();
    shownMs = timer.nsecsElapsed() / 1e6;
    rows.waitForDone();
    return timer.nsecsElapsed() / 1e6;
}

// One paste of a copy of itemCount pictures from a copying instance started for it into a fresh
// scene database; the stored records are read back when records is given. Negative when the
// copying instance did not start.
double pasteFromPeer(int pictureSide, const QList<GraphicsItem*>& items, int& pasted, QList<ImageData>* records,
                     QList<double>& decodes, QList<double>& cpu, QList<double>& faults, double& shownMs,
                     double& receivedMs, QList<double>& streams)
{
    SceneLoaderRig rig;
    auto* loader = new PasteLoader(rig.itemStream, *rig.server, *rig.serializer, *rig.toasts);
    rig.adopt(loader);

    QStringList arguments { rig.temporaryRoot(), QStringLiteral("serve") };
    QStringList pictures;
    for (int i = 0; i < itemCount; ++i)
        pictures.append(QStringLiteral("noise%1x%1").arg(pictureSide));
    arguments.append(pictures.join(QLatin1Char(',')));
    for (int i = 0; i < itemCount; ++i)
        arguments.append(QStringLiteral("%1:%2").arg(i + 1).arg(i));
    QProcess peer;
    // Beside this program: a copy of both kept from an earlier build compares with it.
    peer.start(QCoreApplication::applicationDirPath() + QStringLiteral("/paste_peer"), arguments);
    QString key;
    QByteArray out;
    while (key.isEmpty() && peer.waitForReadyRead(600000)) {
        out += peer.readAllStandardOutput();
        if (out.startsWith("key "))
            key = QString::fromLatin1(out.mid(4, 32));
    }
    if (key.isEmpty()) {
        std::printf("the copying instance did not start: %s\n", peer.readAllStandardError().constData());
        return -1;
    }
    const QByteArray data = clipboard(rig.itemStream, key, items);
    // The local server's own floor beside each paste, before it in every other round, so that
    // neither has the machine to itself more often.
    const BenchLocalStream::Peer streamPeer(rig.temporaryRoot());
    const auto streamOnce = [&]() {
        qint64 bytes = 0;
        const double seconds =
            streamPeer.key().isEmpty() ? -1.0 : BenchLocalStream::streamSeconds(*rig.server, streamPeer.key(), &bytes);
        if (seconds > 0)
            streams.append(double(bytes) / 1e6 / seconds);
    };
    const bool streamFirst = streams.size() % 2 == 0;
    if (streamFirst)
        streamOnce();
    const double cpuBefore = processCpuMs();
    const double faultsBefore = processFaults();
    const double ms = pasteOnce(rig, loader, data, pasted, &shownMs, &receivedMs);
    cpu.append(processCpuMs() - cpuBefore);
    faults.append(processFaults() - faultsBefore);
    if (!streamFirst)
        streamOnce();
    if (records && records->isEmpty())
        *records = storedRecords(*rig.serializer);
    if (records)
        decodes.append(decodeAlone(*rig.images, *records));
    peer.closeWriteChannel();
    if (!peer.waitForFinished(30000))
        peer.kill();
    return ms;
}

// floors: whether the floors run after the pastes; without them a profile of the run shows the
// pastes alone.
void acrossInstances(int pictureSide, bool floors)
{
    // Each record carries the PNG of the noise, stored without compression.
    const double megabytes = double(itemCount) * pictureSide * pictureSide * 4 / 1e6;
    const QList<GraphicsItem*> items = sourceItems();
    QList<double> pastes;
    QList<double> shows;
    QList<double> arrivals;
    QList<double> decodes;
    QList<double> cpu;
    QList<double> faults;
    QList<double> streams;
    QList<ImageData> records;
    int pasted = 0;
    for (int round = 0; round < 5; ++round) {
        double shownMs = 0;
        double receivedMs = 0;
        const double ms = pasteFromPeer(pictureSide, items, pasted, floors ? &records : nullptr, decodes, cpu, faults,
                                        shownMs, receivedMs, streams);
        if (ms < 0)
            return;
        pastes.append(ms);
        shows.append(shownMs);
        arrivals.append(receivedMs);
    }
    QList<double> stores;
    QList<double> receives;
    QList<double> receivesShown;
    for (int round = 0; floors && round < 5; ++round) {
        stores.append(storeAlone(records));
        double shownMs = 0;
        receives.append(receiveAlone(records, shownMs));
        receivesShown.append(shownMs);
    }
    const auto rate = [megabytes](double ms) { return megabytes / (ms / 1000.0); };
    std::printf("paste across two instances, %d pictures of %dx%d noise (%.0f MB), medians of %d: every picture shown "
                "%.0f ms, %.1f MB/s (%d pasted; goal within 1 s on 4 cores); every row written, job ended "
                "%.0f ms, %.1f MB/s; the receiving process's CPU %.0f ms, page faults %.0f\n",
                itemCount, pictureSide, pictureSide, megabytes, int(pastes.size()), median(shows), rate(median(shows)),
                pasted, median(pastes), rate(median(pastes)), median(cpu), median(faults));
    std::printf("  the last record arrived after %.0f ms (%.1f MB/s): the exchange alone, both instances' serving and "
                "reading\n",
                median(arrivals), rate(median(arrivals)));
    if (!streams.isEmpty())
        std::printf("  the local server's own exchange in the same run, bench_localserver's 100 frames of 1 MiB: "
                    "median %.0f MB/s of %d; the paste reaches %.2fx of it until every picture shows, %.2fx for the "
                    "exchange alone\n",
                    median(streams), int(streams.size()), rate(median(shows)) / median(streams),
                    rate(median(arrivals)) / median(streams));
    if (floors)
        std::printf("  floors for the same %d records: decoding alone %.0f ms (%.0f MB/s); storing alone %.0f ms "
                "(%.0f MB/s); decoding and showing, no exchange, %.0f ms (%.0f MB/s), with every row written %.0f ms "
                "(%.0f MB/s)\n",
                int(records.size()), median(decodes), rate(median(decodes)), median(stores), rate(median(stores)),
                median(receivesShown), rate(median(receivesShown)), median(receives), rate(median(receives)));
    qDeleteAll(items);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // "pastes": the pastes across instances alone, for profiling them.
    const bool pastesOnly = app.arguments().contains(QStringLiteral("pastes"));
    if (!pastesOnly)
        sameInstance();
    acrossInstances(512, !pastesOnly);
    return 0;
}
