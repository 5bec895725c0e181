#include "helper_LegacyLoad.h"

#include "core/Setting.h"
#include "core/SettingsHandler.h"
#include "images/GraphicsImageItem.h"
#include "images/ImageCache.h"
#include "images/ImageData.h"
#include "images/ImageResources.h"
#include "images/LoadJob.h"
#include "images/MovieCache.h"
#include "images/ResourceLoader.h"
#include "scene/GraphicsTextItem.h"
#include "storage/SceneSerializerSqlite.h"
#include "storage/SceneStateData.h"
#include "transfer/LocalServer.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QMutex>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>

#include <memory>

struct LegacyLoadRig::Parts
{
    QTemporaryDir dir;
    std::unique_ptr<SettingsHandler> settings;
    QThreadPool pool;
    std::unique_ptr<LocalServer> server;
    std::unique_ptr<SceneSerializerSqlite> serializer;
    std::unique_ptr<ImageCache> images;
    std::unique_ptr<MovieCache> movies;
    std::unique_ptr<ResourceLoader> resources;
    std::unique_ptr<SaveFileLoader> loader;
    // The loader's thread: loading is refused on the GUI thread.
    QThread thread;

    void onLoaderThread(const std::function<void()>& work)
    {
        QMetaObject::invokeMethod(loader.get(), work, Qt::BlockingQueuedConnection);
    }
};

LegacyLoadRig& LegacyLoadRig::instance()
{
    static LegacyLoadRig* rig = new LegacyLoadRig;
    return *rig;
}

LegacyLoadRig::LegacyLoadRig()
    : d(new Parts)
{
    SettingsHandler::setSettingsFilePath(d->dir.filePath(QStringLiteral("settings.ini")));
    d->settings = std::make_unique<SettingsHandler>(QStringLiteral("2.1.0"));
    Setting(QStringLiteral("TemporaryDirectory"), QString(), 2, 1, QStringLiteral("General Settings"))
        .setValue(d->dir.path());
    d->pool.setMaxThreadCount(2);
    d->server = std::make_unique<LocalServer>(d->pool);
    d->serializer = std::make_unique<SceneSerializerSqlite>(*d->server);
    d->images = std::make_unique<ImageCache>(*d->server, *d->serializer);
    d->images->setCacheMode(ImageCache::InMemory);
    d->movies = std::make_unique<MovieCache>(*d->serializer);
    d->resources = std::make_unique<ResourceLoader>(&d->pool);
    ImageResources::setImageCache(d->images.get());
    ImageResources::setMovieCache(d->movies.get());
    ImageResources::setResourceLoader(d->resources.get());
    d->loader = std::make_unique<SaveFileLoader>(&d->pool, d->serializer.get());
    QObject::connect(
        d->loader.get(), &SaveFileLoader::sceneClearRequested, d->loader.get(),
        [this](bool clear) {
            // As the main window does: the new database numbers its pictures afresh.
            d->images->clear();
            d->movies->clear();
            if (clear)
                d->serializer->discard();
        },
        Qt::DirectConnection);
    d->thread.start();
    d->loader->moveToThread(&d->thread);
}

int LegacyLoadRig::load(const QByteArray& bytes, SaveFileLoader::LoadOptions options)
{
    const QString path = d->dir.filePath(QStringLiteral("input.brw"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            return 0;
    }
    QList<GraphicsItem*> items;
    QMutex mutex;
    const QMetaObject::Connection generated = QObject::connect(
        d->loader.get(), &SaveFileLoader::itemGenerated, d->loader.get(),
        [&](GraphicsItem* item, LoadJob*) {
            QMutexLocker lock(&mutex);
            items << item;
        },
        Qt::DirectConnection);
    LoadJob job;
    d->onLoaderThread([&]() { d->loader->load(path, &job, options | SaveFileLoader::WaitForImages); });
    QObject::disconnect(generated);
    // Children go with their parents.
    for (GraphicsItem* item : std::as_const(items)) {
        if (!item->parentGraphicsItem())
            delete item;
    }
    return int(items.size());
}

QByteArray LegacyLoadRig::legacySave()
{
    const auto png = [](int width, int height, QColor color) {
        QImage image(width, height, QImage::Format_ARGB32);
        image.fill(color);
        image.setPixelColor(0, 0, Qt::white);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    };
    QList<ResourceHandle> pictures;
    d->onLoaderThread([&]() {
        int index = 0;
        for (const QColor color : { QColor(Qt::red), QColor(Qt::blue) }) {
            ImageData data;
            data.source = data.origin = QStringLiteral("picture%0.png").arg(index++);
            data.format = QStringLiteral("PNG");
            data.data = png(6 + index, 4, color);
            data.size = QSize(6 + index, 4);
            const Result<ResourceHandle> cached = cacheImageData(data, {});
            if (cached.isOk())
                pictures << cached.value();
        }
    });
    SceneStateData state;
    std::vector<std::unique_ptr<GraphicsItem>> owned;
    qint64 id = 1;
    for (int i = 0; i < 3 && !pictures.isEmpty(); ++i) {
        auto* image = new GraphicsImageItem(QStringLiteral("image %0").arg(id));
        image->setImage(pictures.at(i % pictures.size()));
        image->setPos(30.0 * i, 10.0 * i);
        owned.emplace_back(image);
    }
    auto* note = new GraphicsTextItem();
    note->setPlainText(QStringLiteral("a note"));
    note->setTextColor(QColor(10, 20, 30));
    note->setBackgroundColor(QColor(40, 50, 60, 70));
    note->setPos(-20, 40);
    owned.emplace_back(note);
    for (const auto& item : owned) {
        item->setId(id);
        item->setZValue(double(id));
        ++id;
        state.topLevelItems << item.get();
    }
    state.nextItemId = id;
    state.sceneRect = QRectF(-10, -20, 400, 300);
    state.viewTransform = QTransform::fromScale(2, 2);

    const QString path = d->dir.filePath(QStringLiteral("seed.brw"));
    QFile::remove(path);
    LoadJob job;
    d->onLoaderThread([&]() { d->loader->save(path, QString(), state, &job, SaveFileLoader::LegacyFormat); });
    QFile file(path);
    if (!job.errors.isEmpty() || !file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}
