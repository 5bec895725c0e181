// Image loader costs: a folder of 12-megapixel JPEG photos through ImageLoader::load into a real
// scene database and onto a board shown in a real view, against decoding the same files alone,
// without cache and with the on-disk cache: the load counts until every picture is shown, as the
// user sees it; and the time each web image costs beyond its transfer, for 100 images from a
// server on 127.0.0.1.
// Each measurement also counts the page faults per photo: on a virtual machine a first touch of
// fresh memory can cost as much as the decoding, so a ratio is read together with them.
// Arguments: [photo count, default 50] [download count, default 100] [cache modes, default
// "NoCache,OnDisk"], so that a profile can take one mode alone.

#include "BenchPhotoFiles.h"
#include "helper_CacheFixture.h"
#include "helper_FakeSceneSerializer.h"
#include "helper_HttpTestServer.h"
#include "helper_ImageFixtures.h"
#include "images/GraphicsImageItem.h"
#include "images/ImageCache.h"
#include "images/ImageData.h"
#include "images/ImageLoader.h"
#include "images/ImageResources.h"
#include "images/ImageDecoding.h"
#include "images/ImageUtils.h"
#include "images/LoadJob.h"
#include "images/ResourceLoader.h"
#include "scene/GraphicsItem.h"
#include "scene/GraphicsScene.h"
#include "scene/GridHandler.h"
#include "scene/ToastHandler.h"
#include "storage/SceneSerializerSqlite.h"
#include "transfer/LocalServer.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGraphicsView>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>

#include <cstdio>
#include <ctime>

#include <sys/resource.h>

namespace {

// Minor page faults of the whole process: each is a first touch of fresh memory, which costs
// about as much as the decoder's own work on a large image.
long pageFaults()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

struct Times
{
    double wallMs = 0;
    double cpuMs = 0;
    long faults = 0;
};

class CountingStore : public FakeSceneSerializer
{
public:
    Result<qint64> storeItems(GraphicsItem*, qint64) override { return ++lastId; }
    std::atomic<qint64> lastId { 0 };
};

struct LoaderRig
{
    CountingStore store;
    QThread toastThread;
    ToastHandler toasts { nullptr, nullptr };
    QThread thread;
    ImageLoader* loader;
    std::atomic<int> items { 0 };
    GraphicsScene* board = nullptr;

    // Items go to the given scene database, else to a counter of ids; onto the board when one is
    // given (in a grid of the photos' size, as the GUI thread takes them), else they are deleted.
    explicit LoaderRig(SceneSerializer* scene = nullptr, GraphicsScene* board = nullptr)
        : loader(new ImageLoader(scene ? *scene : store, toasts))
        , board(board)
    {
        toasts.moveToThread(&toastThread);
        loader->moveToThread(&thread);
        QObject::connect(loader, &BaseLoader::itemGenerated, loader, [this](GraphicsItem* item, LoadJob*) {
            const int index = items++;
            if (!this->board) {
                delete item;
                return;
            }
            item->moveToThread(qApp->thread());
            QMetaObject::invokeMethod(this->board, [board = this->board, item, index] {
                item->setPos((index % 10) * 4200.0, (index / 10) * 3200.0);
                board->addItem(item, false);
            }, Qt::QueuedConnection);
        }, Qt::DirectConnection);
        QObject::connect(&thread, &QThread::finished, loader, &QObject::deleteLater);
        thread.start();
    }
    ~LoaderRig()
    {
        thread.quit();
        thread.wait();
    }
    Times run(const LoadSource& source)
    {
        LoadJob job;
        QEventLoop loop;
        QObject::connect(loader, &BaseLoader::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
        QElapsedTimer timer;
        timer.start();
        const double cpu = processCpuMs();
        const long faults = pageFaults();
        QMetaObject::invokeMethod(loader, [this, source, &job] { loader->load(source, &job); }, Qt::QueuedConnection);
        loop.exec();
        return Times { timer.nsecsElapsed() / 1e6, processCpuMs() - cpu, pageFaults() - faults };
    }
};

void folderOfPhotos(int count, const QStringList& modes)
{
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/photos-XXXXXX"));
    const QByteArray jpeg = Fixtures::qtEncoded(Fixtures::photo(4000, 3000), "JPG", 90);
    for (int i = 0; i < count; ++i) {
        QFile file(dir.filePath(QStringLiteral("photo%1.jpg").arg(i, 4, 10, QLatin1Char('0'))));
        file.open(QIODevice::WriteOnly);
        file.write(jpegWithComment(jpeg, QByteArray::number(i)));
    }
    std::printf("%d JPEG photos of 4000x3000, %.1f MB each\n", count, jpeg.size() / 1e6);

    for (ImageCache::CacheMode mode : { ImageCache::NoCache, ImageCache::OnDisk }) {
        const char* name = mode == ImageCache::NoCache ? "NoCache" : "OnDisk";
        if (!modes.contains(QLatin1String(name)))
            continue;
        // Decoding alone, on this thread and on a worker thread like the loader's: the allocator of
        // a worker thread tends to hand big freed buffers back to the system, so that decoding there
        // touches fresh memory more often.
        Times decode;
        Times workerDecode;
        int loaded = 0;
        for (Times* times : { &decode, &workerDecode }) {
            CacheFixture fixture;
            const auto decodeAll = [&] {
                for (const QFileInfo& info : QDir(dir.path()).entryInfoList(QDir::Files)) {
                    ImageData data;
                    data.loadFile(info.filePath());
                    ImageDecoding::decodeImage(fixture.serializer, data, {}, DecodeContext());
                }
            };
            QElapsedTimer timer;
            timer.start();
            const double cpu = processCpuMs();
            const long faults = pageFaults();
            if (times == &decode) {
                decodeAll();
            } else {
                std::unique_ptr<QThread> worker(QThread::create(decodeAll));
                worker->start();
                worker->wait();
            }
            *times = Times { timer.nsecsElapsed() / 1e6, processCpuMs() - cpu, pageFaults() - faults };
        }
        // The scene database writes the photos out as the program's does; an in-memory table that
        // kept every photo would load the allocator of the loader thread with what the program
        // never keeps.
        CacheFixture fixture;
        SceneSerializerSqlite scene(*fixture.server);
        ImageCache images(*fixture.server, scene);
        images.setCacheMode(mode);
        ImageResources::setImageCache(&images);
        Times load;
        {
            // The board the user looks at: every photo in view, each item asking the resource
            // loader for the level its size on screen needs.
            QThreadPool workers;
            ResourceLoader resources(&workers);
            ImageResources::setResourceLoader(&resources);
            GridHandler grid;
            auto board = std::make_unique<GraphicsScene>(nullptr, nullptr, &grid);
            QGraphicsView view(board.get());
            view.resize(1600, 1000);
            view.fitInView(QRectF(0, 0, 10 * 4200.0, ((count + 9) / 10) * 3200.0), Qt::KeepAspectRatio);
            view.show();
            LoaderRig rig(&scene, board.get());
            LoadSource source;
            source.urls = { QUrl::fromLocalFile(dir.path()) };
            QElapsedTimer timer;
            timer.start();
            const double cpu = processCpuMs();
            const long faults = pageFaults();
            rig.run(source);
            loaded = rig.items.load();
            const auto allShown = [&] {
                int shown = 0;
                for (QGraphicsItem* item : board->items()) {
                    auto* image = dynamic_cast<GraphicsImageItem*>(item);
                    shown += image && image->isMipLoaded() ? 1 : 0;
                }
                return shown >= loaded;
            };
            while (!allShown() && timer.elapsed() < 600000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            load = Times { timer.nsecsElapsed() / 1e6, processCpuMs() - cpu, pageFaults() - faults };
            board.reset();
            workers.waitForDone();
            QCoreApplication::sendPostedEvents();
            ImageResources::setResourceLoader(nullptr);
        }
        ImageResources::setImageCache(fixture.images.get());
        std::printf("%-8s decode alone %8.0f ms (cpu %8.0f ms), ImageLoader::load until all shown %8.0f ms (cpu %8.0f ms) (%d items), "
                    "ratio %.2f (cpu %.2f)\n",
                    name, decode.wallMs, decode.cpuMs, load.wallMs, load.cpuMs, loaded,
                    load.wallMs / decode.wallMs, load.cpuMs / decode.cpuMs);
        std::printf("%-8s decode alone on a worker thread %8.0f ms (cpu %8.0f ms), ratio %.2f (cpu %.2f)\n", name,
                    workerDecode.wallMs, workerDecode.cpuMs, load.wallMs / workerDecode.wallMs,
                    load.cpuMs / workerDecode.cpuMs);
        const double perPhoto = double(qMax(count, 1));
        std::printf("%-8s page faults per photo: decode alone %.0f, on a worker thread %.0f, ImageLoader::load %.0f\n",
                    name, decode.faults / perPhoto, workerDecode.faults / perPhoto, load.faults / perPhoto);
    }
}

void downloads(int count)
{
    HttpTestServer server;
    QStringList addresses;
    for (int i = 0; i < count; ++i) {
        const QString path = QStringLiteral("/img%1.png").arg(i);
        server.add(path, "image/png", Fixtures::gradientPng(256 + i, 192));
        addresses.append(server.url(path));
    }
    // The server answers on this thread, so both measurements run their clients elsewhere.
    QThread clientThread;
    clientThread.start();
    auto* network = new QNetworkAccessManager();
    network->moveToThread(&clientThread);
    double transferMs = 0;
    QMetaObject::invokeMethod(network, [&] {
        QElapsedTimer timer;
        timer.start();
        for (const QString& address : std::as_const(addresses)) {
            QNetworkReply* reply = network->get(QNetworkRequest(QUrl(address)));
            QEventLoop loop;
            QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
            loop.exec();
            reply->readAll();
            reply->deleteLater();
        }
        transferMs = timer.nsecsElapsed() / 1e6;
        network->deleteLater();
    }, Qt::QueuedConnection);
    while (transferMs == 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    clientThread.quit();
    clientThread.wait();

    CacheFixture fixture;
    LoaderRig rig;
    LoadSource source;
    source.text = addresses.join(QLatin1Char('\n'));
    const double loadMs = rig.run(source).wallMs;
    std::printf("%d downloads: transfer alone %.0f ms, ImageLoader::load %.0f ms (%d items), %.2f ms per download "
                "beyond the transfer\n",
                count, transferMs, loadMs, rig.items.load(), (loadMs - transferMs) / count);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int photos = args.size() > 1 ? args.at(1).toInt() : 50;
    const int images = args.size() > 2 ? args.at(2).toInt() : 100;
    const QStringList modes = (args.size() > 3 ? args.at(3) : QStringLiteral("NoCache,OnDisk")).split(QLatin1Char(','));
    if (photos > 0)
        folderOfPhotos(photos, modes);
    if (images > 0)
        downloads(images);
    return 0;
}
