/*
 * Builds small scene files in the legacy format and loads arbitrary bytes as a scene file, using
 * one rig that lives as long as the process. The constructor wires settings, server, serializer,
 * caches and loader together, then moves the loader to its own thread; later calls to it block
 * until that thread has done the work. legacySaveOf makes a scene and has the loader save it, and
 * legacySaveHolding takes such a file apart, swaps the picture section and repairs the offsets and
 * checksum that depend on its length. Input and seed files have fixed names in one temporary
 * directory, so calls must not overlap.
 */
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
#include <QCryptographicHash>
#include <QDataStream>
#include <QFile>
#include <QImage>
#include <QMutex>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>

#include <memory>

// Parts are handed to one another by reference or raw pointer, so the constructor must make each
// one after those it depends on.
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

    // Blocks until work has run in the loader's thread, which is why callers can pass lambdas that
    // capture locals by reference. Calling it from the loader's thread itself would deadlock.
    void onLoaderThread(const std::function<void()>& work)
    {
        QMetaObject::invokeMethod(loader.get(), work, Qt::BlockingQueuedConnection);
    }
};

LegacyLoadRig& LegacyLoadRig::instance()
{
    // Allocated and never deleted: the loader's thread keeps running its event loop, and
    // destroying a QThread that is still running ends the program with a fatal error.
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
    // ImageResources gets raw pointers here; ownership stays with the rig, which is never
    // destroyed.
    ImageResources::setImageCache(d->images.get());
    ImageResources::setMovieCache(d->movies.get());
    ImageResources::setResourceLoader(d->resources.get());
    d->loader = std::make_unique<SaveFileLoader>(&d->pool, d->serializer.get());
    // The loader is also the receiver, and its thread is busy during a load. A direct call empties
    // the caches before the signal returns, where a queued one would wait until the load was over.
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
    // Qt lets an object be moved only from the thread it lives in, so the loader is made and
    // connected here first. After this line it is reached through onLoaderThread.
    d->loader->moveToThread(&d->thread);
}

int LegacyLoadRig::load(const QByteArray& bytes, SaveFileLoader::LoadOptions options)
{
    const QString path = d->dir.filePath(QStringLiteral("input.brw"));
    {
        // The inner scope closes the file, and so flushes it, before the loader opens the same
        // path. A failed or short write counts as no items.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            return 0;
    }
    QList<GraphicsItem*> items;
    QMutex mutex;
    // Called directly in whichever thread emits the signal, hence the mutex around the list.
    const QMetaObject::Connection generated = QObject::connect(
        d->loader.get(), &SaveFileLoader::itemGenerated, d->loader.get(),
        [&](GraphicsItem* item, LoadJob*) {
            QMutexLocker lock(&mutex);
            items << item;
        },
        Qt::DirectConnection);
    LoadJob job;
    d->onLoaderThread([&]() { d->loader->load(path, &job, options | SaveFileLoader::WaitForImages); });
    // The lambda refers to the local list and mutex, so it must be gone before this call returns;
    // the loader outlives them and serves the next load.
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
    // Three images share two pictures, so the first and the third use the same one.
    return legacySaveOf(3);
}

QByteArray LegacyLoadRig::legacySaveHolding(const QByteArray& picture)
{
    const QByteArray file = legacySaveOf(1);
    QByteArray copy = file;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    SaveFileLoader::SaveMetadata metadata;
    d->onLoaderThread([&]() { metadata = d->loader->readMetadata(&buffer); });
    // The splice below handles exactly one picture section, and it needs the start of the
    // checksummed range.
    if (metadata.error.isSet() || metadata.imageSections.size() != 1 || metadata.checkedStart <= 0)
        return QByteArray();
    const SaveFileLoader::ImageSection section = metadata.imageSections.first();
    if (section.end > metadata.tableOffset)
        return QByteArray();

    // The header's fields up to the checksum: where the table offset and the checksum lie.
    QDataStream header(file);
    QString version;
    qint16 itemCount = 0;
    qint16 imageCount = 0;
    qint64 tableOffset = 0;
    QString applicationVersion;
    header >> version >> itemCount >> imageCount;
    // Positions are noted while reading because both fields are overwritten in place at the end.
    // The strings before them have variable length, so the offsets cannot be constants.
    const qint64 tableOffsetAt = header.device()->pos();
    header >> tableOffset >> applicationVersion;
    const qint64 checksumAt = header.device()->pos();
    // The fields read here must agree with what the loader itself read, or the noted positions
    // mean nothing.
    if (header.status() != QDataStream::Ok || tableOffset != metadata.tableOffset)
        return QByteArray();

    // For example, with a section from 200 to 500, a table at 900 and a picture of 120 bytes, the
    // section now ends at 320, the shift is -180 and the table moves to 720.
    QByteArray out = file.left(section.start) + picture;
    const qint64 sectionEnd = out.size();
    out += file.mid(section.end, metadata.tableOffset - section.end);
    const qint64 newTableOffset = out.size();
    QBuffer outBuffer(&out);
    outBuffer.open(QIODevice::ReadWrite);
    QDataStream stream(&outBuffer);
    // Each item record starts with where it ends in the file: they move with the section's end.
    const qint64 shift = sectionEnd - section.end;
    // The first item record follows the picture section directly, and each later one starts where
    // the one before it ends.
    qint64 record = sectionEnd;
    for (int i = 0; i < itemCount; ++i) {
        qint64 end = 0;
        outBuffer.seek(record);
        stream >> end;
        // A moved end must lie beyond its record's start and not past the table; this also keeps
        // the walk going forward.
        if (stream.status() != QDataStream::Ok || end + shift <= record || end + shift > newTableOffset)
            return QByteArray();
        // Reading moved the position on by eight bytes; going back overwrites the old end with a
        // value of the same width.
        outBuffer.seek(record);
        stream << end + shift;
        record = end + shift;
    }
    // The old table was not copied, so this entry is appended at the end of the buffer. The
    // section's start is unchanged because nothing before it moved.
    outBuffer.seek(newTableOffset);
    stream << section.itemId << section.start << sectionEnd;
    outBuffer.seek(tableOffsetAt);
    stream << newTableOffset;
    outBuffer.seek(checksumAt);
    // Hashed last, since the record ends and the table written above lie in the checked range. The
    // checksum itself lies before that range.
    stream << QString::fromLatin1(QCryptographicHash::hash(out.mid(metadata.checkedStart), QCryptographicHash::Md5).toHex());
    // The new checksum must end exactly where the checked range begins; a string of another length
    // would have left a gap or overwritten hashed bytes.
    if (stream.status() != QDataStream::Ok || outBuffer.pos() != metadata.checkedStart)
        return QByteArray();
    return out;
}

QByteArray LegacyLoadRig::legacySaveOf(int pictureCount)
{
    // One white pixel keeps the picture from being a single flat colour.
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
        // index has already been raised when the size is chosen, so the two pictures are 7 x 4 and
        // 8 x 4 unless a single one was asked for. A picture that cannot be cached is left out.
        for (const QColor color : { QColor(Qt::red), QColor(Qt::blue) }) {
            ImageData data;
            data.source = data.origin = QStringLiteral("picture%0.png").arg(index++);
            data.format = QStringLiteral("PNG");
            // A picture put in afterwards is of the sample pictures' size, as the records say.
            const QSize size = pictureCount == 1 ? QSize(16, 16) : QSize(6 + index, 4);
            data.data = png(size.width(), size.height(), color);
            data.size = size;
            const Result<ResourceHandle> cached = cacheImageData(data, {}, DecodeContext());
            if (cached.isOk())
                pictures << cached.value();
        }
    });
    SceneStateData state;
    // Owns the items until the function returns; the state holds plain pointers to them, which the
    // save needs to stay valid.
    std::vector<std::unique_ptr<GraphicsItem>> owned;
    qint64 id = 1;
    for (int i = 0; i < pictureCount && !pictures.isEmpty(); ++i) {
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
    // Ids run from 1 in list order and double as the stacking order: three images get 1 to 3, the
    // note 4, and the next free id is 5.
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
    // A file left by an earlier call must not be taken for the result of this save.
    QFile::remove(path);
    LoadJob job;
    d->onLoaderThread([&]() { d->loader->save(path, QString(), state, &job, SaveFileLoader::LegacyFormat); });
    QFile file(path);
    if (!job.errors.isEmpty() || !file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}
