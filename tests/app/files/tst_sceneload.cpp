#include "helper_FullDiskCopy.h"
#include "helper_ItemFixture.h"
#include "helper_StorageTest.h"

#include "core/ErrorCodes.h"
#include "core/FileUtils.h"
#include "core/SaveCopyRecord.h"
#include "core/Setting.h"
#include "files/BackgroundChecksum.h"
#include "files/SaveFileLoader.h"
#include "images/GraphicsImageItem.h"
#include "images/ImageData.h"
#include "images/ImageDecoding.h"
#include "images/ImageUtils.h"
#include "images/LoadJob.h"
#include "images/ResourceHandle.h"
#include "images/ResourceLoader.h"
#include "transfer/LocalServer.h"
#include "platform/LinuxFileLayer.h"
#include "scene/BigRational.h"
#include "storage/SceneStateData.h"
#include "storage/SceneThumbnail.h"
#include "helper_KillMoment.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QMutex>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <cstdlib>
#include <cstring>
#include <cerrno>
#include <functional>
#include <memory>
#include <sys/stat.h>

namespace {

QString md5(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

// The item and its descendants, parents first.
QList<GraphicsItem*> withDescendants(GraphicsItem* item)
{
    QList<GraphicsItem*> result { item };
    for (QGraphicsItem* child : item->childItems()) {
        if (auto* graphicsItem = dynamic_cast<GraphicsItem*>(child))
            result += withDescendants(graphicsItem);
    }
    return result;
}

// What a load must keep of an item: everything but the z values and order keys that the clean-up
// renumbers (their order is compared apart).
QVariantMap keptProperties(const GraphicsItem* item)
{
    QVariantMap map = describe(item);
    map.remove(QStringLiteral("z"));
    map.remove(QStringLiteral("order"));
    map.remove(QStringLiteral("image"));
    return map;
}

// How saves lay the file out (a stream header or the plain database; tidied or not), put back to
// the defaults when it goes.
struct SaveLayout
{
    Setting useHeader { QStringLiteral("UseCustomSaveFileHeader"), true, 2, 0, QStringLiteral("Dev Settings") };
    Setting skip { QStringLiteral("SkipCleanupOnSave"), false, 2, 0, QStringLiteral("General Settings") };
    SaveLayout(bool header, bool skipCleanup)
    {
        useHeader.setValue(header);
        skip.setValue(skipCleanup);
    }
    ~SaveLayout()
    {
        useHeader.setValue(true);
        skip.setValue(false);
    }
};

// Everything one load told its receivers, in order. The load runs on a thread of its own as on
// the loader thread; the receivers are called on that thread while the test thread waits.
struct LoadRecord
{
    ~LoadRecord() { deleteLoadedItems(items); }
    QStringList events;
    QList<GraphicsItem*> items;
    QList<Error> errors;
    QStringList warnings;
    SceneStateData state;
    bool resourcesBlockedWhileReplacing = false;
    bool canceled = false;
    QStringList progressTexts;

    QStringList errorCodes() const
    {
        QStringList codes;
        for (const Error& error : errors)
            codes << error.codeName();
        return codes;
    }
    bool has(const QString& event) const { return events.contains(event); }
};

struct LoadHooks
{
    bool cancelOnMismatch = false;
    // Cancels the job once a recovery progress text has been seen.
    bool cancelOnRecoveryProgress = false;
    // What a check before the load found in the file's pictures.
    SceneSerializer::CheckedPictures checked {};
};

std::unique_ptr<LoadRecord> runLoad(SaveFileLoader& loader, const QString& path, SaveFileLoader::LoadOptions options,
                                    LoadHooks hooks = {})
{
    auto record = std::make_unique<LoadRecord>();
    LoadRecord* r = record.get();
    LoadJob job;
    QThread* testThread = QThread::currentThread();
    QList<QMetaObject::Connection> connections;
    auto on = [&](auto signal, auto slot) { connections << QObject::connect(&loader, signal, slot); };
    on(&SaveFileLoader::sceneClearRequested, [r](bool) { r->events << QStringLiteral("clear"); });
    on(&SaveFileLoader::loadedSceneState, [r](const SceneStateData& state, LoadJob*) {
        r->events << QStringLiteral("state");
        r->state = state;
    });
    on(&SaveFileLoader::itemGenerated, [r, testThread](GraphicsItem* item, LoadJob*) {
        r->events << QStringLiteral("item %0").arg(item->getId());
        item->moveToThread(testThread);
        r->items << item;
    });
    on(&SaveFileLoader::partialItemGenerated,
       [r](GraphicsItem* item, LoadJob*) { r->events << QStringLiteral("partial %0").arg(item->getId()); });
    on(&SaveFileLoader::brokenItemMetadataDetected,
       [r](LoadJob*, bool sqlite) { r->events << QStringLiteral("broken %0").arg(sqlite); });
    on(&SaveFileLoader::checksumMismatchDetected, [r, hooks](LoadJob* j, bool sqlite) {
        r->events << QStringLiteral("mismatch %0").arg(sqlite);
        if (hooks.cancelOnMismatch)
            j->cancel();
    });
    on(&SaveFileLoader::loadWarning, [r](const QString& warning) { r->warnings << warning; });
    on(&SaveFileLoader::progressChanged, [r, &loader](int value, LoadJob*) {
        Q_UNUSED(loader);
        if (value == 3 && ImageResources::resourceLoader())
            r->resourcesBlockedWhileReplacing = ImageResources::resourceLoader()->isBlocked();
    });
    on(&SaveFileLoader::progressMessage, [r, hooks](const QString& text, bool, LoadJob* j) {
        if (!text.isEmpty())
            r->progressTexts << text;
        if (hooks.cancelOnRecoveryProgress && !text.isEmpty())
            j->cancel();
    });
    int finishedCount = 0;
    QObject::connect(&job, &LoadJob::finished, [&finishedCount]() { ++finishedCount; });
    QObject::connect(&job, &LoadJob::picturesMoved, [r]() { r->events << QStringLiteral("moved"); });
    runOnThread([&]() { loader.load(path, &job, options, hooks.checked); });
    for (const auto& connection : std::as_const(connections))
        QObject::disconnect(connection);
    record->errors = job.errors;
    record->canceled = job.isCanceled();
    if (finishedCount != 1)
        record->events << QStringLiteral("finished %0 times").arg(finishedCount);
    return record;
}

// The real scene database, with a clean-up that can be made to fail and a record of the ids its
// recovery reports.
class SaveTestSerializer : public SceneSerializerSqlite
{
public:
    using SceneSerializerSqlite::SceneSerializerSqlite;
    bool failCleanup = false;
    std::function<void()> beforeCleanup;

    Result<EmptyResultType> cleanupFile(const QString& path, std::function<void(const QString&)> progress) override
    {
        if (beforeCleanup)
            beforeCleanup();
        if (failCleanup)
            return Error(ErrorCodes::saveerrdetail, QList<QVariant> { QStringLiteral("clean-up refused") });
        return SceneSerializerSqlite::cleanupFile(path, std::move(progress));
    }

    Result<EmptyResultType>
    recoverFromFile(const QString& path,
                    std::function<bool(int, int, qint64, RecoverStepType, const QString&)> progress,
                    const DecodeContext& context) override
    {
        return SceneSerializerSqlite::recoverFromFile(
            path, [this, progress](int value, int maximum, qint64 id, RecoverStepType type, const QString& text) {
                if (type == RecoverStepType::ImageRestored)
                    imagesRestored << id;
                else if (type == RecoverStepType::ItemRestored)
                    itemsRestored << id;
                return progress(value, maximum, id, type, text);
            },
            context);
    }

    Result<PictureCheck> checkPictures(const QString& path, bool clearDamaged,
                                       const std::function<bool(int, int)>& progress) override
    {
        ++pictureChecks;
        return SceneSerializerSqlite::checkPictures(path, clearDamaged, progress);
    }

    // The ids the recovery reports: image items made from image data alone (partly recovered) and
    // items rebuilt from a kind row whose items row was lost.
    QList<qint64> imagesRestored;
    QList<qint64> itemsRestored;
    // How often every picture of a file was hashed.
    std::atomic<int> pictureChecks = 0;
};

// The system's file layer with a full disk, a storage of a chosen size, a refused replacement, and a
// hook called at each step of a save's file work.
class SaveTestFileLayer : public LinuxFileLayer
{
public:
    bool fullDisk = false;
    qint64 bytesAvailable = -1;
    bool refuseReplace = false;
    std::function<void(const char*)> onStep;

    void step(const char* name) const
    {
        if (onStep)
            onStep(name);
    }
    int createExclusive(const QString& path, unsigned mode, QString* createdPath, int* error) override
    {
        step("create");
        if (!fullDisk)
            return LinuxFileLayer::createExclusive(path, mode, createdPath, error);
        // Every write into the copy fails as on a full disk.
        *createdPath = path;
        return fullDiskCopyDescriptor(error);
    }
    int syncFile(int fd) override
    {
        step("sync");
        return LinuxFileLayer::syncFile(fd);
    }
    int moveFile(const QString& from, const QString& to) override
    {
        step("replace");
        return refuseReplace ? EIO : LinuxFileLayer::moveFile(from, to);
    }
    int syncFolder(const QString& folder) override
    {
        step("replaced");
        return LinuxFileLayer::syncFolder(folder);
    }
    bool storageSpace(const QString& folder, qint64* available, QString* displayName) const override
    {
        if (bytesAvailable < 0)
            return LinuxFileLayer::storageSpace(folder, available, displayName);
        *available = bytesAvailable;
        *displayName = QStringLiteral("tinydisk");
        return true;
    }
};

// What one save told its receivers, in order: the questions, "saved" and "finished".
struct SaveRecord
{
    QStringList events;
    QList<Error> errors;
    QString checksum;
    bool canceled = false;
};

struct SaveHooks
{
    // The job is cancelled at the first event starting with this text.
    QString cancelAt;
    // The receiver of the old-format question switches back to the scene database.
    bool switchBack = false;
};

SaveRecord runSave(SaveFileLoader& loader, const QString& path, const QString& expectedChecksum,
                   const SceneStateData& state, SaveHooks hooks = {})
{
    SaveRecord record;
    SaveRecord* r = &record;
    LoadJob job;
    QList<QMetaObject::Connection> connections;
    auto note = [r, hooks](const QString& event, LoadJob* j) {
        r->events << event;
        if (!hooks.cancelAt.isEmpty() && event.startsWith(hooks.cancelAt))
            j->cancel();
    };
    auto on = [&](auto signal, auto slot) { connections << QObject::connect(&loader, signal, slot); };
    on(&SaveFileLoader::checksumLoadedBeforeSave,
       [note](const QString&, const QString&, LoadJob* j) { note(QStringLiteral("checksum"), j); });
    on(&SaveFileLoader::aboutToOverwriteBrokenFile, [note](LoadJob* j) { note(QStringLiteral("broken"), j); });
    on(&SaveFileLoader::aboutToOverwriteSaveFromNewerVersion,
       [note](const QString& version, LoadJob* j) { note(QStringLiteral("newer ") + version, j); });
    on(&SaveFileLoader::aboutToOverwriteOldFormat, [note, hooks, &loader](LoadJob* j) {
        note(QStringLiteral("old"), j);
        if (hooks.switchBack)
            loader.setConvertToNewFormat(true);
    });
    on(&SaveFileLoader::checksumSaved, [r](const QString& checksum, LoadJob*) {
        r->events << QStringLiteral("saved");
        r->checksum = checksum;
    });
    on(&BaseLoader::finished, [r](LoadJob*) { r->events << QStringLiteral("finished"); });
    runOnThread([&]() { loader.save(path, expectedChecksum, state, &job, {}); });
    for (const auto& connection : std::as_const(connections))
        QObject::disconnect(connection);
    record.errors = job.errors;
    record.canceled = job.isCanceled();
    return record;
}

QImage thumbnailImage()
{
    QImage image(64, 48, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(image.rect(), Qt::darkCyan);
    painter.fillRect(QRect(10, 10, 30, 20), Qt::yellow);
    return image;
}

// The bytes of the database behind a "2.1" header, put back in front.
QByteArray databaseBehindHeader(const QByteArray& file, qint64 tableOffset, qint64 headerEnd)
{
    return file.mid(tableOffset, headerEnd) + file.mid(headerEnd, tableOffset - headerEnd);
}

// The stored values of one column of the items table, by id.
QVariantList itemColumn(const QString& databasePath, const QString& column)
{
    PlainDb plain(databasePath, true);
    QVariantList values;
    for (const QString& value : plain.column(QStringLiteral("SELECT hex(%0) FROM items ORDER BY id").arg(column)))
        values << value;
    return values;
}

const char saveChildFlag[] = "--save-child";

const char childFlag[] = "--load-child";

// Loads the scene file into a working database that holds something else, killing itself without
// any clean-up at the load's killAt-th notice (0: never).
int runChild(const QString& root, const QString& path, int killAt)
{
    useTemporaryRoot(root);
    QThreadPool pool;
    LocalServer server(pool);
    SceneSerializerSqlite serializer(server);
    ImageCache images(server, serializer);
    MovieCache movies(serializer);
    ImageResources::setImageCache(&images);
    ImageResources::setMovieCache(&movies);
    {
        std::unique_ptr<GraphicsItem> other(makeItem(QStringLiteral("note"), 9));
        if (storeWithId(serializer, other.get(), 40).hasError() || syncOffThread(serializer).hasError())
            return 2;
    }
    std::printf("path %s\n", qPrintable(serializer.tempDbPath()));
    std::fflush(stdout);

    SaveFileLoader loader(nullptr, &serializer);
    int notices = 0;
    auto notice = [&notices, killAt]() {
        if (++notices == killAt)
            std::raise(SIGKILL);
    };
    QObject::connect(&loader, &BaseLoader::progressRangeChanged, notice);
    QObject::connect(&loader, &BaseLoader::progressChanged, notice);
    QObject::connect(&loader, &BaseLoader::progressMessage, notice);
    QObject::connect(&loader, &SaveFileLoader::sceneClearRequested, notice);
    QObject::connect(&loader, &SaveFileLoader::loadedSceneState, notice);
    QList<GraphicsItem*> items;
    QObject::connect(&loader, &BaseLoader::itemGenerated, [&](GraphicsItem* item, LoadJob*) {
        items << item;
        notice();
    });
    LoadJob job;
    runOnThread([&]() { loader.load(path, &job, {}); });
    deleteLoadedItems(items);
    std::printf("notices %d errors %d\n", notices, int(job.errors.size()));
    std::fflush(stdout);
    ImageResources::setImageCache(nullptr);
    ImageResources::setMovieCache(nullptr);
    return job.errors.isEmpty() ? 0 : 1;
}

// A working database of about 200 MB: a note holding an image of random bytes, so that the clean-up
// keeps it.
bool storeLargeScene(SceneSerializerSqlite& serializer)
{
    std::unique_ptr<GraphicsItem> note(makeItem(QStringLiteral("note"), 1));
    QByteArray bytes(200 * 1024 * 1024, Qt::Uninitialized);
    QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
    if (storeImageOffThread(serializer, embeddedImage(bytes, QStringLiteral("big.png"))).hasError()
        || storeWithId(serializer, note.get(), 1).hasError() || syncOffThread(serializer).hasError())
        return false;
    PlainDb plain(serializer.tempDbPath());
    return plain.exec(QStringLiteral("INSERT INTO items_images (id, image) VALUES (1, 0)"));
}

// Takes the scene database as its working database, as a load leaves it, and saves it over the
// target, killing itself without any clean-up at the named step of the save ("" never; "random"
// waits for the parent's kill).
int runSaveChild(const QString& root, const QString& scene, const QString& target, const QString& killAt)
{
    useTemporaryRoot(root);
    SaveCopyRecord::setFolder(root + QStringLiteral("/notes"));
    QThreadPool pool;
    LocalServer server(pool);
    SaveTestSerializer serializer(server);
    serializer.close();
    QFile::remove(serializer.tempDbPath());
    if (!QFile::copy(scene, serializer.tempDbPath()))
        return 2;
    SaveFileLoader loader(nullptr, &serializer);
    SaveTestFileLayer layer;
    layer.onStep = [killAt](const char* step) {
        if (killAt == QLatin1String(step))
            std::raise(SIGKILL);
    };
    loader.setFileLayer(&layer);
    serializer.beforeCleanup = [&layer]() { layer.step("clean-up"); };
    QObject::connect(&loader, &BaseLoader::progressMessage, [&layer](const QString& text, bool, LoadJob*) {
        if (text.isEmpty())
            layer.step("cleaned");
    });
    QFile old(target);
    if (!old.open(QIODevice::ReadOnly))
        return 2;
    const QString expected = md5Hex(&old);
    old.close();
    std::printf("saving\n");
    std::fflush(stdout);
    LoadJob job;
    QString checksum;
    QObject::connect(&loader, &SaveFileLoader::checksumSaved, [&checksum](const QString& saved) { checksum = saved; });
    runOnThread([&]() { loader.save(target, expected, SceneStateData(), &job, {}); });
    std::printf("saved %s errors %d\n", qPrintable(checksum), int(job.errors.size()));
    std::fflush(stdout);
    return job.errors.isEmpty() ? 0 : 1;
}

} // namespace

class TestSceneLoad : public QObject
{
    Q_OBJECT

    // A working database with an image and items of every kind, nested, with its view state,
    // made a scene file: the plain database, or behind a stream header. The originals stay with
    // the caller for comparing.
    struct SceneFixture
    {
        StorageFixture f;
        SaveTestSerializer* serializer { useSaveTestSerializer(f) };
        SaveTestSerializer* recorder { serializer };
        std::unique_ptr<PublishedCaches> caches { std::make_unique<PublishedCaches>(f) };
        ResourceLoader resources { &f.pool };
        SaveFileLoader loader { nullptr, f.serializer.get() };
        QList<std::shared_ptr<GraphicsItem>> originals;
        QByteArray imageBytes = pngOf(4, 3, Qt::red);
        SceneStateData state;

        SceneFixture() { ImageResources::setResourceLoader(&resources); }
        ~SceneFixture()
        {
            ImageResources::setResourceLoader(nullptr);
            originals.clear();
        }

        bool storeScene()
        {
            if (storeImageOffThread(*f.serializer, embeddedImage(imageBytes, QStringLiteral("a.png"))).value() != 0)
                return false;
            // Top level in order: a group holding an image and a drawing, then a note. Keys are
            // far apart and z values odd, so that a renumbering shows.
            auto* group = makeItem(QStringLiteral("group"), 1);
            GraphicsItem* image = makeItem(QStringLiteral("image"), 2);
            GraphicsItem* drawing = makeItem(QStringLiteral("drawing"), 3);
            GraphicsItem* note = makeItem(QStringLiteral("note"), 4);
            group->setOrderValue(BigRational(10.0));
            note->setOrderValue(BigRational(250.5));
            image->setOrderValue(BigRational(7.0));
            drawing->setOrderValue(BigRational(3.0));
            image->setParentItem(group);
            drawing->setParentItem(group);
            originals << std::shared_ptr<GraphicsItem>(group) << std::shared_ptr<GraphicsItem>(note);
            for (GraphicsItem* item : { group, image, drawing, note }) {
                if (storeWithId(*f.serializer, item).hasError())
                    return false;
            }
            state.sceneRect = QRectF(-50.5, 20, 300, 200.25);
            state.viewTransform = QTransform(2, 0.5, -0.5, 2, 10, -20);
            state.horizontalScroll = -120;
            state.verticalScroll = 400;
            return f.serializer->storeSceneState(state).isOk() && syncOffThread(*f.serializer).isOk();
        }

        // The working database as a scene file.
        QString makeSceneFile(bool withHeader)
        {
            const QString path = f.dir.filePath(withHeader ? QStringLiteral("header.brw") : QStringLiteral("plain.brw"));
            QFile::remove(path);
            if (!QFile::copy(f.serializer->tempDbPath(), path))
                return {};
            if (withHeader && !addHeader(path))
                return {};
            return path;
        }

        bool addHeader(const QString& path)
        {
            QFile file(path);
            return file.open(QIODevice::ReadWrite) && loader.moveDatabaseHeadBehindHeader(&file, "thumb").isOk();
        }

        // Something else in the working database, which a load must replace.
        // An autosave of the stored scene, which was loaded from /scenes/board.brw; empty when it
        // could not be made.
        QString makeAutoSave()
        {
            if (!storeScene())
                return QString();
            Result<EmptyResultType> stored;
            runOnThread([&]() { stored = f.serializer->setLastLoadPath(QStringLiteral("/scenes/board.brw")); });
            if (stored.hasError() || syncOffThread(*f.serializer).hasError())
                return QString();
            return makeSceneFile(false);
        }

        // Zeroes bytes inside the stored picture, as a crash of the system may tear a page;
        // returns where the picture's bytes begin in the file, -1 when they are not found.
        qint64 tearPicture(const QString& path)
        {
            QFile file(path);
            if (!file.open(QIODevice::ReadWrite))
                return -1;
            const qint64 at = file.readAll().indexOf(imageBytes);
            if (at <= 0 || !file.seek(at + imageBytes.size() / 2) || file.write(QByteArray(16, '\0')) != 16)
                return -1;
            return at;
        }

        bool changeWorkingDatabase()
        {
            auto other = std::unique_ptr<GraphicsItem>(makeItem(QStringLiteral("note"), 9));
            return storeWithId(*f.serializer, other.get(), 40).isOk() && syncOffThread(*f.serializer).isOk();
        }

        QString storedLastLoadPath()
        {
            Result<QString> result;
            runOnThread([&]() { result = f.serializer->getLastLoadPath(); });
            return result.value();
        }
        QString storedLastLoadChecksum()
        {
            Result<QString> result;
            runOnThread([&]() { result = f.serializer->getLastLoadChecksum(); });
            return result.value();
        }
        bool savedMark()
        {
            if (syncOffThread(*f.serializer).hasError())
                return false;
            PlainDb plain(f.serializer->tempDbPath(), true);
            return plain.scalar(QStringLiteral("SELECT saved FROM metadata")).toBool();
        }
        QStringList workingIntegrity()
        {
            PlainDb plain(f.serializer->tempDbPath(), true);
            return plain.column(QStringLiteral("PRAGMA integrity_check"));
        }
        QByteArray imageData(qint64 id)
        {
            Result<ImageData> result;
            runOnThread([&]() { result = f.serializer->getImage(id); });
            return result.value().data;
        }
    };

    static SaveTestSerializer* useSaveTestSerializer(StorageFixture& f)
    {
        f.serializer.reset();
        auto* serializer = new SaveTestSerializer(*f.server);
        f.serializer.reset(serializer);
        return serializer;
    }

    // The loaded scene against the stored one: view state and items field for field, children with
    // their parents; z values and keys renumbered but in their order; the image's bytes.
    static void compareLoaded(SceneFixture& s, const LoadRecord& r)
    {
        QCOMPARE(r.state.sceneRect, s.state.sceneRect);
        QCOMPARE(r.state.viewTransform, s.state.viewTransform);
        QCOMPARE(r.state.horizontalScroll, s.state.horizontalScroll);
        QCOMPARE(r.state.verticalScroll, s.state.verticalScroll);
        QCOMPARE(r.items.size(), 2);
        for (int i = 0; i < 2; ++i) {
            const QList<GraphicsItem*> loaded = withDescendants(r.items[i]);
            const QList<GraphicsItem*> original = withDescendants(s.originals[i].get());
            QCOMPARE(loaded.size(), original.size());
            for (int k = 0; k < loaded.size(); ++k)
                QCOMPARE(keptProperties(loaded[k]), keptProperties(original[k]));
        }
        // By key the group is below the note and the drawing below the image; by z the other way
        // round.
        QVERIFY(r.items[0]->orderValue() < r.items[1]->orderValue());
        QVERIFY(r.items[0]->zValue() > r.items[1]->zValue());
        QCOMPARE(r.items[1]->zValue(), std::round(r.items[1]->zValue()));
        GraphicsItem* loadedImage = nullptr;
        GraphicsItem* loadedDrawing = nullptr;
        for (GraphicsItem* child : withDescendants(r.items[0])) {
            if (child->getId() == 1)
                loadedImage = child;
            else if (child->getId() == 2)
                loadedDrawing = child;
        }
        QVERIFY(loadedImage && loadedDrawing);
        QVERIFY(loadedDrawing->orderValue() < loadedImage->orderValue());
        QVERIFY(loadedDrawing->zValue() < loadedImage->zValue());
        auto* image = qobject_cast<GraphicsImageItem*>(loadedImage);
        QVERIFY(image);
        QCOMPARE(image->imageHandle().resourceId(), 0);
        QCOMPARE(s.imageData(0), s.imageBytes);
    }

    // The same scene with a user version of its own.
    static bool setUserVersion(const QString& path, int version)
    {
        PlainDb plain(path);
        return plain.exec(QStringLiteral("PRAGMA user_version = %0").arg(version));
    }

private Q_SLOTS:
    void roundTrip_data()
    {
        QTest::addColumn<bool>("withHeader");
        QTest::newRow("plain database") << false;
        QTest::newRow("behind a stream header") << true;
    }

    void roundTrip()
    {
        QFETCH(bool, withHeader);
        SceneFixture s;
        QVERIFY(s.storeScene());
        const QString path = s.makeSceneFile(withHeader);
        QVERIFY(!path.isEmpty());
        const QByteArray fileBefore = fileBytes(path);
        QVERIFY(s.changeWorkingDatabase());

        auto r = runLoad(s.loader, path, {});
        QVERIFY2(r->errors.isEmpty(), qPrintable(r->errors.value(0).toUntranslatedString()));
        QCOMPARE(r->events, QStringList({ "clear", "state", "item 0", "item 3" }));
        QVERIFY(r->resourcesBlockedWhileReplacing);
        QVERIFY(!s.resources.isBlocked());

        compareLoaded(s, *r);
        if (QTest::currentTestFailed())
            return;

        // The file is untouched; path, checksum and saved mark are stored.
        QCOMPARE(fileBytes(path), fileBefore);
        QCOMPARE(s.loader.loadedPath(), path);
        QVERIFY(!s.loader.loadedChecksum().isEmpty());
        if (!withHeader)
            QCOMPARE(s.loader.loadedChecksum(), md5(fileBefore));
        QCOMPARE(s.storedLastLoadPath(), path);
        QCOMPARE(s.storedLastLoadChecksum(), s.loader.loadedChecksum());
        QVERIFY(s.savedMark());
        QCOMPARE(s.workingIntegrity(), QStringList({ "ok" }));
    }

    void restoreAutoSaveTakesPathAndChecksumFromTheFile()
    {
        SceneFixture s;
        QVERIFY(s.storeScene());
        Result<EmptyResultType> stored;
        runOnThread([&]() {
            stored = s.f.serializer->setLastLoadPath(QStringLiteral("/scenes/board.brw"));
            if (stored.isOk())
                stored = s.f.serializer->setLastLoadChecksum(QStringLiteral("0123abcd"));
        });
        QVERIFY(stored.isOk());
        QVERIFY(syncOffThread(*s.f.serializer).isOk());
        const QString path = s.makeSceneFile(false);
        QVERIFY(s.changeWorkingDatabase());

        auto r = runLoad(s.loader, path, SaveFileLoader::RestoreAutoSave);
        QVERIFY(r->errors.isEmpty());
        QCOMPARE(r->items.size(), 2);
        QCOMPARE(s.loader.loadedPath(), QStringLiteral("/scenes/board.brw"));
        QCOMPARE(s.loader.loadedChecksum(), QStringLiteral("0123abcd"));
        QCOMPARE(s.storedLastLoadPath(), QStringLiteral("/scenes/board.brw"));
        QVERIFY(!s.savedMark());
    }

    // A crash of the system may tear a page inside a stored picture while the pages still hold
    // together: the picture's bytes are checked against the checksum stored with them, a damaged
    // one is never handed on as whole, and the board no longer points at its scene file, which
    // may hold the picture whole.
    void restoreAutoSaveChecksItsPictures_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("warning");
        QTest::newRow("whole") << "none" << QString();
        QTest::newRow("bytes zeroed inside the picture")
            << "zeroed" << "1 of the 1 pictures in this autosave are damaged";
        QTest::newRow("no checksum stored") << "unrecorded" << "were stored without a checksum";
    }

    void restoreAutoSaveChecksItsPictures()
    {
        QFETCH(QString, damage);
        QFETCH(QString, warning);
        SceneFixture s;
        const QString path = s.makeAutoSave();
        QVERIFY(!path.isEmpty());
        if (damage == QLatin1String("zeroed")) {
            QVERIFY(s.tearPicture(path) > 0);
        } else if (damage == QLatin1String("unrecorded")) {
            PlainDb plain(path, false);
            QVERIFY(plain.exec(QStringLiteral("UPDATE images SET checksum=NULL")));
        }
        QVERIFY(s.changeWorkingDatabase());

        auto r = runLoad(s.loader, path, SaveFileLoader::RestoreAutoSave);
        QVERIFY(r->errors.isEmpty());
        QCOMPARE(r->items.size(), 2);
        if (warning.isEmpty()) {
            QVERIFY(r->warnings.isEmpty());
            QCOMPARE(s.loader.loadedPath(), QStringLiteral("/scenes/board.brw"));
            QCOMPARE(s.imageData(0), s.imageBytes);
            return;
        }
        QCOMPARE(r->warnings.size(), 1);
        QVERIFY2(r->warnings.first().contains(warning), qPrintable(r->warnings.first()));
        // The sentence that ends with the pictures' names ends with its full stop.
        QVERIFY2(r->warnings.first().contains(QStringLiteral(": a.\n")), qPrintable(r->warnings.first()));
        QVERIFY(r->warnings.first().contains(QStringLiteral("/scenes/board.brw")));
        QVERIFY(s.loader.loadedPath().isEmpty());
        if (damage == QLatin1String("zeroed")) {
            QVERIFY(s.imageData(0).isEmpty());
            // Its emptied bytes are no link: a file at its source is not shown in its place.
            const QString source = s.f.dir.filePath(QStringLiteral("a.png"));
            QFile file(source);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(s.imageBytes) == s.imageBytes.size());
            file.close();
            Result<QImage> decoded;
            runOnThread([&]() {
                Result<ImageData> row = s.f.serializer->getImage(0);
                if (row.isOk()) {
                    row.value().source = source;
                    decoded = ImageDecoding::decodeImage(*s.f.serializer, row.value(), ImageUtils::ImageConvertOptions(), DecodeContext());
                }
            });
            QVERIFY(decoded.hasError());
        } else
            QCOMPARE(s.imageData(0), s.imageBytes);
        QCOMPARE(s.workingIntegrity(), QStringList({ "ok" }));
    }

    // The recovery offer checks an autosave's pictures before it is restored: the restore takes
    // what that check found and hashes no picture again, as long as the file is provably the one
    // checked; a file changed since is checked again, its progress shown.
    void restoreAfterCheckHashesOnlyAChangedFile_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("hashed");
        QTest::addColumn<bool>("damagedAfter");
        QTest::newRow("unchanged since the check") << "none" << 0 << true;
        QTest::newRow("mended after the check, same size") << "mended" << 1 << false;
        QTest::newRow("replaced by another file") << "replaced" << 1 << false;
    }

    void restoreAfterCheckHashesOnlyAChangedFile()
    {
        QFETCH(QString, change);
        QFETCH(int, hashed);
        QFETCH(bool, damagedAfter);
        SceneFixture s;
        const QString path = s.makeAutoSave();
        QVERIFY(!path.isEmpty());
        const qint64 at = s.tearPicture(path);
        QVERIFY(at > 0);
        // A check stands only for a file that was last changed well before it.
        QTest::qSleep(1100);
        Result<SceneSerializer::CheckedPictures> checked;
        runOnThread([&]() { checked = s.f.serializer->checkPicturesOfFile(path, {}); });
        QVERIFY(checked.isOk());
        QVERIFY(checked.value().file.valid);
        QCOMPARE(checked.value().pictures.damaged, QList<qint64>({ 0 }));

        if (change == QLatin1String("mended")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.seek(at));
            QCOMPARE(file.write(s.imageBytes), s.imageBytes.size());
        } else if (change == QLatin1String("replaced")) {
            QByteArray whole = fileBytes(path);
            whole.replace(at, s.imageBytes.size(), s.imageBytes);
            const QString other = path + QStringLiteral(".other");
            QFile file(other);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(whole) == whole.size());
            file.close();
            QVERIFY(QFile::remove(path));
            QVERIFY(QFile::rename(other, path));
        }
        QVERIFY(s.changeWorkingDatabase());
        s.serializer->pictureChecks = 0;

        LoadHooks hooks;
        hooks.checked = checked.value();
        auto r = runLoad(s.loader, path, SaveFileLoader::RestoreAutoSave, hooks);
        QVERIFY(r->errors.isEmpty());
        QCOMPARE(r->items.size(), 2);
        QCOMPARE(s.serializer->pictureChecks.load(), hashed);
        QCOMPARE(r->progressTexts.contains(QStringLiteral("Checking pictures... 0%")), hashed > 0);
        if (damagedAfter) {
            QCOMPARE(r->warnings.size(), 1);
            QVERIFY2(r->warnings.first().contains(QStringLiteral("1 of the 1 pictures in this autosave are damaged: "
                                                                 "their bytes differ from what was stored. They show "
                                                                 "as missing pictures, to relink to a whole copy: a.")),
                     qPrintable(r->warnings.first()));
            QVERIFY(s.loader.loadedPath().isEmpty());
            QVERIFY(s.imageData(0).isEmpty());
        } else {
            QVERIFY2(r->warnings.isEmpty(), qPrintable(r->warnings.join(QLatin1Char('\n'))));
            QCOMPARE(s.loader.loadedPath(), QStringLiteral("/scenes/board.brw"));
            QCOMPARE(s.imageData(0), s.imageBytes);
        }
        QCOMPARE(s.workingIntegrity(), QStringList({ "ok" }));
    }

    void saveThenOpen_data()
    {
        QTest::addColumn<bool>("header");
        QTest::addColumn<bool>("thumbnail");
        QTest::addColumn<bool>("skipCleanup");
        QTest::addColumn<QString>("name");
        const QString name = QStringLiteral("saved.brw");
        QTest::newRow("header with thumbnail") << true << true << false << name;
        QTest::newRow("header without thumbnail") << true << false << false << name;
        QTest::newRow("plain database") << false << true << false << name;
        QTest::newRow("plain database, no clean-up") << false << false << true << name;
        // The longest name the file system takes: the copy written and cleaned up beside it, and
        // the database's journal beside that copy, have shorter names.
        const QString longest = QStringLiteral("n").repeated(251) + QStringLiteral(".brw");
        QTest::newRow("header, a name of 255 bytes") << true << true << false << longest;
        QTest::newRow("plain database, a name of 255 bytes") << false << true << false << longest;
    }

    void saveThenOpen()
    {
        QFETCH(bool, header);
        QFETCH(bool, thumbnail);
        QFETCH(bool, skipCleanup);
        QFETCH(QString, name);
        SceneFixture s;
        const SaveLayout layout(header, skipCleanup);
        QVERIFY(s.storeScene());
        const QVariantList storedZ = itemColumn(s.f.serializer->tempDbPath(), QStringLiteral("z"));
        const QVariantList storedKeys = itemColumn(s.f.serializer->tempDbPath(), QStringLiteral("sort_order"));
        SceneStateData state = s.state;
        if (thumbnail)
            state.thumbnail = thumbnailImage();
        const QString path = s.f.dir.filePath(name);

        const SaveRecord r = runSave(s.loader, path, QString(), state);
        QVERIFY2(r.errors.isEmpty(), qPrintable(r.errors.value(0).toUntranslatedString()));
        QCOMPARE(r.events, QStringList({ "saved", "finished" }));
        const QByteArray bytes = fileBytes(path);
        QByteArray database = bytes;
        if (header) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const SaveFileLoader::SaveMetadata metadata = s.loader.readMetadata(&file);
            QVERIFY(!metadata.error.isSet());
            QCOMPARE(metadata.version, QStringLiteral("2.1"));
            // version, counts, table offset, application version, checksum field
            const qint64 checkedStart = (4 + 6) + 4 + 8 + (4 + 10) + (4 + 64);
            QCOMPARE(r.checksum, md5(bytes.mid(checkedStart)));
            QCOMPARE(metadata.loadedChecksum, r.checksum);
            QDataStream stream(bytes.mid(checkedStart));
            QByteArray extra;
            stream >> extra;
            database = databaseBehindHeader(bytes, metadata.tableOffset, metadata.headerEnd);
            const QString restored = s.f.dir.filePath(QStringLiteral("restored.db"));
            QVERIFY(putBytes(restored, database));
            if (thumbnail) {
                // The JPEG of the thumbnail, the same that the database keeps.
                QCOMPARE(QImage::fromData(extra, "JPEG").size(), state.thumbnail.size());
                PlainDb plain(restored, true);
                QCOMPARE(plain.scalar(QStringLiteral("SELECT thumbnail FROM metadata")).toByteArray(), extra);
            } else {
                QCOMPARE(extra, QByteArray("none"));
            }
        } else {
            QVERIFY(r.checksum.isEmpty());
            QProcess cli;
            cli.start(QStringLiteral("sqlite3"), { path, QStringLiteral("PRAGMA integrity_check; SELECT count(*) FROM items;") });
            QVERIFY(cli.waitForFinished(60000));
            QCOMPARE(QString::fromUtf8(cli.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts),
                     QStringList({ "ok", "4" }));
            // Without the clean-up the file keeps z and keys as stored; with it they are renumbered.
            QCOMPARE(itemColumn(path, QStringLiteral("z")) == storedZ, skipCleanup);
            QCOMPARE(itemColumn(path, QStringLiteral("sort_order")) == storedKeys, skipCleanup);
        }
        QVERIFY(database.startsWith("SQLite format 3"));

        // The working database knows the file as saved.
        QCOMPARE(s.storedLastLoadPath(), path);
        QCOMPARE(s.storedLastLoadChecksum(), r.checksum);
        Result<QString> folder;
        runOnThread([&]() { folder = s.f.serializer->getLastSavePath(); });
        QCOMPARE(folder.value(), s.f.dir.path());
        QVERIFY(s.savedMark());

        QVERIFY(s.changeWorkingDatabase());
        auto loaded = runLoad(s.loader, path, {});
        QVERIFY2(loaded->errors.isEmpty(), qPrintable(loaded->errors.value(0).toUntranslatedString()));
        compareLoaded(s, *loaded);
    }

    // A board whose path takes 4,000 bytes of folders named in Chinese characters, far past the
    // 512 bytes SQLite's own file layer takes, is saved, saved over, shown in a thumbnail, opened,
    // recovered and restored as anywhere else.
    void boardOnALongPath_data()
    {
        QTest::addColumn<bool>("header");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("options");
        const QString board = QStringLiteral("板.brw");
        const QString longest = QStringLiteral("长").repeated(83) + QStringLiteral(".brw");
        QTest::newRow("behind a header") << true << board << 0;
        QTest::newRow("plain database") << false << board << 0;
        QTest::newRow("a name of 253 bytes") << true << longest << 0;
        QTest::newRow("recovered") << true << board << int(SaveFileLoader::Recover);
        QTest::newRow("restored as an autosave") << false << board << int(SaveFileLoader::RestoreAutoSave);
    }

    void boardOnALongPath()
    {
        QFETCH(bool, header);
        QFETCH(QString, name);
        QFETCH(int, options);
        SceneFixture s;
        const SaveLayout layout(header, false);
        QVERIFY(s.storeScene());
        const QString folder = makeDeepFolder(s.f.dir.filePath(QStringLiteral("deep")),
                                              4000 - int(QFile::encodeName(name).size()) - 1);
        QVERIFY(!folder.isEmpty());
        const QString path = folder + QLatin1Char('/') + name;
        QCOMPARE(QFile::encodeName(path).size(), 4000);
        SceneStateData state = s.state;
        state.thumbnail = thumbnailImage();

        const SaveRecord saved = runSave(s.loader, path, QString(), state);
        QVERIFY2(saved.errors.isEmpty(), qPrintable(saved.errors.value(0).toUntranslatedString()));
        QCOMPARE(saved.events, QStringList({ "saved", "finished" }));
        // Saved again over itself: the file is read as the board it is, not as a broken one.
        const SaveRecord again = runSave(s.loader, path, saved.checksum, state);
        QVERIFY2(again.errors.isEmpty(), qPrintable(again.errors.value(0).toUntranslatedString()));
        QVERIFY(!again.events.contains(QStringLiteral("broken")));
        QCOMPARE(again.events.mid(again.events.size() - 2), QStringList({ "saved", "finished" }));
        QCOMPARE(readSceneThumbnail(path).size(), state.thumbnail.size());
        // Nothing is left beside the board but the board.
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList({ name }));

        QVERIFY(s.changeWorkingDatabase());
        const QByteArray fileBefore = fileBytes(path);
        auto r = runLoad(s.loader, path, SaveFileLoader::LoadOptions(options));
        QVERIFY2(r->errors.isEmpty(), qPrintable(r->errors.value(0).toUntranslatedString()));
        QCOMPARE(r->items.size(), 2);
        QCOMPARE(s.imageData(0), s.imageBytes);
        if (options == 0) {
            compareLoaded(s, *r);
            QCOMPARE(s.loader.loadedPath(), path);
            QCOMPARE(s.storedLastLoadPath(), path);
        }
        QCOMPARE(fileBytes(path), fileBefore);
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList({ name }));
    }

    // A board this program saved is shown as read from the file itself, before its copy is checked
    // and tidied; any other is read from its checked copy. Either way the file stays as it was and
    // the scene and the working database end the same.
    void savedBoardShowsBeforeItsCopy_data()
    {
        QTest::addColumn<bool>("header");
        QTest::addColumn<bool>("skipCleanup");
        QTest::addColumn<bool>("inPlace");
        QTest::newRow("saved behind a header") << true << false << true;
        QTest::newRow("saved as a plain database") << false << false << false;
        QTest::newRow("saved without clean-up, keys to renumber") << true << true << false;
    }

    void savedBoardShowsBeforeItsCopy()
    {
        QFETCH(bool, header);
        QFETCH(bool, skipCleanup);
        QFETCH(bool, inPlace);
        SceneFixture s;
        const SaveLayout layout(header, skipCleanup);
        QVERIFY(s.storeScene());
        const QString path = s.f.dir.filePath(QStringLiteral("board.brw"));
        const SaveRecord saved = runSave(s.loader, path, QString(), s.state);
        QVERIFY2(saved.errors.isEmpty(), qPrintable(saved.errors.value(0).toUntranslatedString()));
        const QByteArray fileBefore = fileBytes(path);
        QVERIFY(s.changeWorkingDatabase());

        // The items out when the copy is tidied, and the image as read while they came.
        std::atomic<int> itemsSeen { 0 };
        int itemsAtCleanup = -1;
        QByteArray imageWhileShown;
        const auto counted = QObject::connect(&s.loader, &SaveFileLoader::itemGenerated,
                                              [&](GraphicsItem*, LoadJob*) { ++itemsSeen; });
        s.serializer->beforeCleanup = [&]() {
            itemsAtCleanup = itemsSeen;
            if (itemsSeen > 0)
                imageWhileShown = s.f.serializer->getImage(0).value().data;
        };
        auto r = runLoad(s.loader, path, {});
        QObject::disconnect(counted);
        s.serializer->beforeCleanup = nullptr;
        QVERIFY2(r->errors.isEmpty(), qPrintable(r->errors.value(0).toUntranslatedString()));
        // Pictures read from the file are read from the copy after the swap.
        QStringList events { "clear", "state", "item 0", "item 3" };
        if (inPlace)
            events << "moved";
        QCOMPARE(r->events, events);
        QCOMPARE(itemsAtCleanup, inPlace ? 2 : 0);
        QCOMPARE(imageWhileShown, inPlace ? s.imageBytes : QByteArray());
        QVERIFY(!s.resources.isBlocked());
        compareLoaded(s, *r);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(fileBytes(path), fileBefore);
        QCOMPARE(s.storedLastLoadPath(), path);
        QCOMPARE(s.storedLastLoadChecksum(), s.loader.loadedChecksum());
        QVERIFY(s.savedMark());
        QCOMPARE(s.workingIntegrity(), QStringList({ "ok" }));
        // New items take ids above those of the file.
        Result<qint64> stored;
        auto note = std::unique_ptr<GraphicsItem>(makeItem(QStringLiteral("note"), 9));
        runOnThread([&]() { stored = s.f.serializer->storeItems(note.get(), -1); });
        QVERIFY(stored.isOk());
        QVERIFY(stored.value() > 3);
    }

    // A board of several blocks of its copy, read in place or from its copy: the checksum the open
    // records is that of the file's bytes behind its header field, the one the save wrote there,
    // whichever block holds them; a byte changed in any block is found, and the file stays as it
    // was.
    void openChecksumIsTheFiles_data()
    {
        QTest::addColumn<bool>("inPlace");
        QTest::addColumn<QString>("changed");
        QTest::newRow("read in place") << true << QString();
        QTest::newRow("read from the copy") << false << QString();
        QTest::newRow("read in place, a byte of the first block changed") << true << "first";
        QTest::newRow("read in place, a byte of the middle block changed") << true << "middle";
        QTest::newRow("read in place, a byte of the last block changed") << true << "last";
        QTest::newRow("read from the copy, a byte of the middle block changed") << false << "middle";
    }

    void openChecksumIsTheFiles()
    {
        QFETCH(bool, inPlace);
        QFETCH(QString, changed);
        SceneFixture s;
        // Left untidy by a save without clean-up, the board is read from its checked copy.
        const SaveLayout layout(true, !inPlace);
        // A picture of random bytes spreads the file over several blocks.
        s.imageBytes = QByteArray(3 * 1024 * 1024 + 4321, Qt::Uninitialized);
        QRandomGenerator(131).fillRange(reinterpret_cast<quint32*>(s.imageBytes.data()), s.imageBytes.size() / 4);
        QVERIFY(s.storeScene());
        const QString path = s.f.dir.filePath(QStringLiteral("board.brw"));
        const SaveRecord saved = runSave(s.loader, path, QString(), s.state);
        QVERIFY2(saved.errors.isEmpty(), qPrintable(saved.errors.value(0).toUntranslatedString()));
        QByteArray bytes = fileBytes(path);
        QVERIFY(bytes.size() > 3 * 1024 * 1024);
        qint64 checkedStart = 0;
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const SaveFileLoader::SaveMetadata metadata = s.loader.readMetadata(&file);
            QVERIFY(!metadata.error.isSet());
            checkedStart = metadata.checkedStart;
        }
        QCOMPARE(md5(bytes.mid(checkedStart)), saved.checksum);
        if (!changed.isEmpty()) {
            // The first is a byte of the header's extra data behind its length, the middle one of
            // the picture, the last one of the last page: the load reads none of them but the
            // checksum's hash.
            const qsizetype at = changed == "first"    ? qsizetype(checkedStart) + 4
                : changed == "middle" ? bytes.indexOf(s.imageBytes.mid(1536 * 1024, 64)) + 10
                                      : bytes.size() - 2000;
            QVERIFY(at >= checkedStart);
            bytes[at] = char(bytes[at] ^ 0x01);
            QVERIFY(putBytes(path, bytes));
        }
        QVERIFY(s.changeWorkingDatabase());

        auto r = runLoad(s.loader, path, {}, LoadHooks { true, false });
        QCOMPARE(fileBytes(path), bytes);
        if (!changed.isEmpty()) {
            QCOMPARE(r->events.filter(QStringLiteral("mismatch")), QStringList({ "mismatch 1" }));
            QVERIFY(r->canceled);
            return;
        }
        QVERIFY2(r->errors.isEmpty(), qPrintable(r->errors.value(0).toUntranslatedString()));
        QCOMPARE(r->has("moved"), inPlace);
        QVERIFY(!r->has("mismatch 1"));
        QCOMPARE(s.loader.loadedChecksum(), saved.checksum);
        QCOMPARE(s.storedLastLoadChecksum(), saved.checksum);
        QCOMPARE(s.imageData(0), s.imageBytes);
    }

    // A cancel while the board is read from the file itself: nothing of it stays, the file is as it
    // was, and the scene's database is the program's own again, empty and writable.
    void cancelWhileReadingInPlace()
    {
        SceneFixture s;
        QVERIFY(s.storeScene());
        const QString path = s.f.dir.filePath(QStringLiteral("board.brw"));
        const SaveRecord saved = runSave(s.loader, path, QString(), s.state);
        QVERIFY(saved.errors.isEmpty());
        const QByteArray fileBefore = fileBytes(path);

        // Cancelled as the last item comes: the copy stops at its first block.
        bool cleanedUp = false;
        const auto seen = QObject::connect(&s.loader, &SaveFileLoader::itemGenerated, [&](GraphicsItem* item, LoadJob* job) {
            if (item->getId() == 3)
                job->cancel();
        });
        s.serializer->beforeCleanup = [&]() { cleanedUp = true; };
        auto r = runLoad(s.loader, path, {});
        QObject::disconnect(seen);
        s.serializer->beforeCleanup = nullptr;
        QVERIFY(!cleanedUp);
        QVERIFY(r->canceled);
        QCOMPARE(r->items.size(), 2);
        QCOMPARE(fileBytes(path), fileBefore);
        QVERIFY(!s.resources.isBlocked());
        QVERIFY(s.imageData(0).isEmpty());
        QVERIFY(s.changeWorkingDatabase());
        QVERIFY(!s.savedMark());
    }

    void overwriteChecks_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("expectedChecksum");
        QTest::addColumn<QString>("cancelAt");
        QTest::addColumn<bool>("switchBack");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("written");

        const QStringList saved { "saved", "finished" };
        QTest::newRow("no expected checksum") << "database" << "" << "" << false << saved << "" << true;
        QTest::newRow("vanished target") << "missing" << "1234" << "" << false << QStringList({ "finished" })
                                         << "saveopenerr" << false;
        // A writer holding the board: neither asked about as broken nor replaced under the writer.
        QTest::newRow("target locked by a writer") << "locked" << "1234" << "" << false << QStringList({ "finished" })
                                                   << "saveopenerr" << false;
        QTest::newRow("unreadable header") << "garbage" << "1234" << "" << false
                                           << (QStringList { "broken" } + saved) << "" << true;
        QTest::newRow("unreadable header, cancelled") << "garbage" << "1234" << "broken" << false
                                                      << QStringList({ "broken", "finished" }) << "" << false;
        QTest::newRow("checksum, cancelled") << "database" << "1234" << "checksum" << false
                                             << QStringList({ "checksum", "finished" }) << "" << false;
        QTest::newRow("2.1 database") << "database" << "1234" << "" << false
                                      << (QStringList { "checksum", "newer 2.1.0" } + saved) << "" << true;
        QTest::newRow("2.1 database, cancelled") << "database" << "1234" << "newer" << false
                                                 << QStringList({ "checksum", "newer 2.1.0", "finished" }) << ""
                                                 << false;
        QTest::newRow("newer database") << "newer" << "1234" << "" << false
                                        << (QStringList { "checksum", "newer 3.0.0" } + saved) << "" << true;
        // Keeping the old format writes a legacy stream file.
        QTest::newRow("legacy file") << "legacy" << "1234" << "" << false
                                     << (QStringList { "checksum", "old" } + saved) << "" << true;
        QTest::newRow("legacy file, switched back") << "legacy" << "1234" << "" << true
                                                    << (QStringList { "checksum", "old" } + saved) << "" << true;
        QTest::newRow("legacy file, cancelled") << "legacy" << "1234" << "old" << false
                                                << QStringList({ "checksum", "old", "finished" }) << "" << false;
    }

    void overwriteChecks()
    {
        QFETCH(QString, target);
        QFETCH(QString, expectedChecksum);
        QFETCH(QString, cancelAt);
        QFETCH(bool, switchBack);
        QFETCH(QStringList, events);
        QFETCH(QString, error);
        QFETCH(bool, written);
        SceneFixture s;
        QVERIFY(s.storeScene());
        QString path = s.f.dir.filePath(QStringLiteral("target.brw"));
        std::unique_ptr<PlainDb> locker;
        if (target == "database" || target == "newer") {
            path = s.makeSceneFile(true);
            if (target == "newer") {
                // A plain database of a later version, as a newer program writes it.
                path = s.makeSceneFile(false);
                QVERIFY(setUserVersion(path, 300000));
                PlainDb plain(path);
                QVERIFY(plain.exec(QStringLiteral("UPDATE metadata SET application_version = '3.0.0'")));
            }
        } else if (target == "locked") {
            path = s.makeSceneFile(false);
        } else if (target == "garbage") {
            QVERIFY(putBytes(path, QByteArray(300, 'g')));
        } else if (target == "legacy") {
            QByteArray bytes;
            QDataStream stream(&bytes, QIODevice::WriteOnly);
            stream.setVersion(19);
            stream << QStringLiteral("1.2") << qint32(0);
            QVERIFY(putBytes(path, bytes));
        }
        const bool existed = QFile::exists(path);
        const QByteArray before = fileBytes(path);
        const QStringList entriesBefore = QDir(s.f.dir.path()).entryList(QDir::Files);
        SceneStateData state = s.state;
        state.thumbnail = thumbnailImage();

        // Taken last: closing any descriptor of the file, as reading it does, drops the process's locks.
        if (target == "locked") {
            locker = std::make_unique<PlainDb>(path);
            QVERIFY(locker->exec(QStringLiteral("BEGIN EXCLUSIVE")));
        }
        const SaveRecord r = runSave(s.loader, path, expectedChecksum, state, { cancelAt, switchBack });
        QCOMPARE(r.events, events);
        QStringList codes;
        for (const Error& e : r.errors)
            codes << e.codeName();
        QCOMPARE(codes, error.isEmpty() ? QStringList() : QStringList { error });
        QCOMPARE(r.canceled, !cancelAt.isEmpty());
        QCOMPARE(QFile::exists(path), existed || written);
        if (written) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const SaveFileLoader::SaveMetadata metadata = s.loader.readMetadata(&file);
            QVERIFY(!metadata.error.isSet());
            QCOMPARE(metadata.version, target == "legacy" && !switchBack ? QStringLiteral("1.10") : QStringLiteral("2.1"));
            QCOMPARE(metadata.actualChecksum, r.checksum);
        } else {
            QCOMPARE(fileBytes(path), before);
            // No copy is left beside the target.
            QCOMPARE(QDir(s.f.dir.path()).entryList(QDir::Files), entriesBefore);
        }
    }

    void failedSaveKeepsTarget_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<bool>("targetExists");
        QTest::addColumn<QString>("error");

        QTest::newRow("full disk") << "full disk" << true << "savenospaceerr";
        QTest::newRow("full disk, space unknown") << "full disk, space unknown" << true << "saveopenerr";
        QTest::newRow("commit over a file") << "commit" << true << "savecommiterr2";
        QTest::newRow("commit of a new file") << "commit" << false << "savecommiterr";
        QTest::newRow("clean-up") << "clean-up" << true << "savecleanerr";
        QTest::newRow("missing folder") << "missing folder" << false << "saveopenerr";
    }

    void failedSaveKeepsTarget()
    {
        QFETCH(QString, failure);
        QFETCH(bool, targetExists);
        QFETCH(QString, error);
        SceneFixture s;
        QVERIFY(s.storeScene());
        const QString path = s.f.dir.filePath(failure == "missing folder" ? QStringLiteral("gone/target.brw")
                                                                          : QStringLiteral("target.brw"));
        // Where the scene was last loaded from and saved to, as a recovery would offer it.
        const QString earlier = s.f.dir.filePath(QStringLiteral("earlier/scene.brw"));
        Result<EmptyResultType> recorded;
        runOnThread([&]() {
            recorded = s.f.serializer->setLastLoadPath(earlier);
            if (recorded.isOk())
                recorded = s.f.serializer->setLastSavePath(QFileInfo(earlier).absolutePath());
        });
        QVERIFY(recorded.isOk());
        const QByteArray old("the old scene file");
        if (targetExists)
            QVERIFY(putBytes(path, old));
        SaveTestFileLayer layer;
        layer.fullDisk = failure.startsWith("full disk");
        layer.bytesAvailable = failure == "full disk" ? 1000 : -1;
        layer.refuseReplace = failure == "commit";
        s.serializer->failCleanup = failure == "clean-up";
        s.loader.setFileLayer(&layer);
        const QString checksumBefore = s.storedLastLoadChecksum();
        const QStringList entriesBefore = QDir(s.f.dir.path()).entryList(QDir::Files);

        const SaveRecord r = runSave(s.loader, path, QString(), s.state);
        s.loader.setFileLayer(nullptr);
        QCOMPARE(r.events, QStringList({ "finished" }));
        QCOMPARE(r.errors.size(), 1);
        QCOMPARE(r.errors[0].codeName(), error);
        if (error == "savenospaceerr") {
            const Error detail = r.errors[0].details().value(0);
            QCOMPARE(detail.codeName(), QStringLiteral("savenospaceerr2"));
            const qint64 size = QFileInfo(s.f.serializer->tempDbPath()).size();
            QCOMPARE(detail.args(), QList<QVariant>({ formatDataSize(size), QStringLiteral("tinydisk") }));
            QVERIFY(!detail.details().isEmpty());
        } else {
            QVERIFY(!r.errors[0].details().isEmpty());
        }
        QCOMPARE(QFile::exists(path), targetExists);
        if (targetExists)
            QCOMPARE(fileBytes(path), old);
        QCOMPARE(QDir(s.f.dir.path()).entryList(QDir::Files), entriesBefore);
        QCOMPARE(s.storedLastLoadChecksum(), checksumBefore);
        // A file that was never written is not named as the scene's.
        QCOMPARE(s.storedLastLoadPath(), earlier);
        Result<QString> folder;
        Result<SceneSerializer::FileInfo> autosave;
        runOnThread([&]() {
            folder = s.f.serializer->getLastSavePath();
            autosave = s.f.serializer->getFileInfo(s.f.serializer->tempDbPath());
        });
        QCOMPARE(folder.value(), QFileInfo(earlier).absolutePath());
        QVERIFY(autosave.isOk());
        QCOMPARE(autosave.value().lastLoadPath, earlier);
    }

    // Where nothing can be created, the system's reason is told: a pseudo file system has no free
    // space to speak of.
    void pseudoFileSystemsTellTheSystemsReason_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("/proc") << QStringLiteral("/proc/brimlow-test.brw");
        QTest::newRow("/sys") << QStringLiteral("/sys/brimlow-test.brw");
    }

    void pseudoFileSystemsTellTheSystemsReason()
    {
        QFETCH(QString, path);
        if (!QFileInfo(QFileInfo(path).absolutePath()).isDir())
            QSKIP("The pseudo file system is not mounted here.");
        SceneFixture s;
        QVERIFY(s.storeScene());
        const SaveRecord r = runSave(s.loader, path, QString(), s.state);
        QCOMPARE(r.events, QStringList({ "finished" }));
        QCOMPARE(r.errors.size(), 1);
        QCOMPARE(r.errors[0].codeName(), QStringLiteral("saveopenerr"));
        const QString text = r.errors[0].toUntranslatedString();
        QVERIFY2(!text.contains(QLatin1String("space")), qPrintable(text));
        QVERIFY2(text.contains(QString::fromLocal8Bit(std::strerror(ENOENT)))
                     || text.contains(QString::fromLocal8Bit(std::strerror(EACCES)))
                     || text.contains(QString::fromLocal8Bit(std::strerror(EROFS))),
                 qPrintable(text));
        QVERIFY(!QFileInfo::exists(path));
    }

    void badFiles_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<int>("warnings");
        QTest::addColumn<BackgroundChecksum::Pace>("pace");
        const auto free = BackgroundChecksum::Pace::Free;
        const auto first = BackgroundChecksum::Pace::HashFirst;
        const auto last = BackgroundChecksum::Pace::HashLast;

        // A refusal before the copy is checked leaves the scene alone: no clear.
        QTest::newRow("missing") << "missing" << "loadopenerr" << QStringList() << 0 << free;
        QTest::newRow("user version 300000") << "major" << "loadtoonewerr2" << QStringList() << 0 << free;
        // The header says "2.1"; only the migration finds the newer database. Too new is no damage.
        // The header names this very version as the writer, which the message must not call newer.
        QTest::newRow("user version 300000 behind a header") << "major header" << "loadtoonewerr" << QStringList()
                                                             << 0 << free;
        // Hashed beside the load, whether before the refusal or after it: the refusal is all, and
        // no question about the checksum follows it (recovery would migrate the newer file down).
        QTest::newRow("user version 300000 behind a header, byte changed, hashed first")
            << "major header checksum" << "loadtoonewerr" << QStringList() << 0 << first;
        QTest::newRow("user version 300000 behind a header, byte changed, hashed last")
            << "major header checksum" << "loadtoonewerr" << QStringList() << 0 << last;
        // A newer format from a writer that is no newer than this program (a beta of this release)
        // names no version: the message would call that writer newer.
        QTest::newRow("user version 300000 from a beta of this release")
            << "major beta" << "loadtoonewerr" << QStringList() << 0 << free;
        QTest::newRow("newer minor") << "minor" << QString() << QStringList({ "clear", "state", "item 0", "item 3" })
                                     << 1 << free;
        QTest::newRow("newer minor from a newer release")
            << "minor newer" << QString() << QStringList({ "clear", "state", "item 0", "item 3" }) << 1 << free;
        QTest::newRow("truncated") << "truncated" << "*" << QStringList({ "broken 1" }) << 0 << free;
        QTest::newRow("first page zeroed") << "zeroed" << "*" << QStringList({ "broken 1" }) << 0 << free;
        // Hashed beside the load, the file's items come before the question, which cancels it.
        QTest::newRow("byte changed behind a header, cancelled")
            << "checksum" << QString() << QStringList({ "clear", "state", "item 0", "item 3", "mismatch 1" }) << 0
            << free;
        // A lock says nothing about what the file holds: it is not called corrupt.
        QTest::newRow("locked elsewhere") << "locked" << "loadopenerr" << QStringList() << 0 << free;
        QTest::newRow("zero bytes") << "empty" << QString() << QStringList({ "clear" }) << 0 << free;
        // The oldest stream generation without items opens as an empty scene; older ones are
        // refused as unknown.
        QTest::newRow("legacy stream 1.2") << "stream 1.2" << QString() << QStringList() << 0 << free;
        QTest::newRow("legacy stream 1.1") << "stream 1.1" << "loadunknown" << QStringList() << 0 << free;
    }

    void badFiles()
    {
        QFETCH(QString, damage);
        QFETCH(QString, error);
        QFETCH(QStringList, events);
        QFETCH(int, warnings);
        QFETCH(BackgroundChecksum::Pace, pace);
        SceneFixture s;
        QVERIFY(s.storeScene());
        QString path = s.makeSceneFile(damage == "checksum");
        QByteArray bytes = fileBytes(path);
        if (damage == "missing") {
            QFile::remove(path);
        } else if (damage.startsWith("major")) {
            QVERIFY(setUserVersion(path, 300000));
            const QString writer = damage == "major beta" ? QStringLiteral("2.1.0.beta6") : QStringLiteral("3.0.0");
            QVERIFY(PlainDb(path).exec(QStringLiteral("UPDATE metadata SET application_version = '%1'").arg(writer)));
            if (damage.startsWith("major header"))
                QVERIFY(s.addHeader(path));
            if (damage.endsWith("checksum")) {
                bytes = fileBytes(path);
                bytes[bytes.size() - 2000] = char(bytes[bytes.size() - 2000] ^ 0x5a);
                QVERIFY(putBytes(path, bytes));
            }
        } else if (damage.startsWith("minor")) {
            QVERIFY(setUserVersion(path, 200201));
            const QString writer = damage == "minor newer" ? QStringLiteral("2.2.0") : QStringLiteral("2.1.0");
            QVERIFY(PlainDb(path).exec(QStringLiteral("UPDATE metadata SET application_version = '%1'").arg(writer)));
        } else if (damage == "truncated") {
            QVERIFY(putBytes(path, bytes.left(bytes.size() / 2 + 100)));
        } else if (damage == "zeroed") {
            bytes.replace(0, 4096, QByteArray(4096, '\0'));
            QVERIFY(putBytes(path, bytes));
        } else if (damage == "checksum") {
            // A byte of the last page, well behind the header.
            bytes[bytes.size() - 2000] = char(bytes[bytes.size() - 2000] ^ 0x5a);
            QVERIFY(putBytes(path, bytes));
        } else if (damage.startsWith("stream ")) {
            QByteArray stream;
            QDataStream out(&stream, QIODevice::WriteOnly);
            out.setVersion(19);
            out << damage.mid(7) << qint32(0);
            QVERIFY(putBytes(path, stream));
        } else if (damage == "empty") {
            QVERIFY(putBytes(path, QByteArray()));
        }
        const QByteArray fileBefore = fileBytes(path);
        QVERIFY(s.changeWorkingDatabase());
        const QByteArray workingBefore = fileBytes(s.f.serializer->tempDbPath());

        std::unique_ptr<LoadRecord> r;
        if (damage == "locked") {
            PlainDb locker(path);
            QVERIFY(locker.exec(QStringLiteral("BEGIN EXCLUSIVE")));
            r = runLoad(s.loader, path, {});
            locker.exec(QStringLiteral("ROLLBACK"));
            QCOMPARE(r->errors.value(0).kind(), int(Error::Inaccessible));
        } else {
            BackgroundChecksum::setPace(pace);
            r = runLoad(s.loader, path, {}, LoadHooks { true, false });
            BackgroundChecksum::setPace(BackgroundChecksum::Pace::Free);
        }

        QCOMPARE(r->events, events);
        QCOMPARE(r->warnings.size(), warnings);
        if (error.isEmpty())
            QVERIFY2(r->errors.isEmpty(), qPrintable(r->errors.value(0).toUntranslatedString()));
        else if (error == "*")
            QVERIFY2(r->errors.size() == 1, qPrintable(r->errorCodes().join(' ')));
        else
            QCOMPARE(r->errorCodes(), QStringList({ error }));
        // The file is never written, and a refusal leaves the working database alone.
        QCOMPARE(fileBytes(path), fileBefore);
        if (!r->has("clear"))
            QCOMPARE(fileBytes(s.f.serializer->tempDbPath()), workingBefore);
        // The version that the file's header names, then ours.
        if (damage == "major")
            QCOMPARE(r->errors[0].args(), QList<QVariant>({ QStringLiteral("3.0.0"), QStringLiteral("2.1.0") }));
        if (damage == "major beta")
            QVERIFY2(!r->errors[0].toUntranslatedString().contains(QLatin1String("beta6")),
                     qPrintable(r->errors[0].toUntranslatedString()));
        // A newer writer is named; one that is not newer is not.
        if (damage.startsWith("minor")) {
            const QString warning = r->warnings.value(0);
            QVERIFY2(warning.startsWith(QLatin1String("This Brimlow file is from a newer version of Brimlow")),
                     qPrintable(warning));
            QCOMPARE(warning.contains(QLatin1String("(2.2.0)")), damage == "minor newer");
            QVERIFY2(!warning.contains(QLatin1String("2.1.0")), qPrintable(warning));
        }
    }

    // What is no regular file is refused before it is opened: a pipe would block the loader
    // thread until someone writes, and a device has no end to copy or hash.
    void nonFilesAreRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("folder") << "folder";
        QTest::newRow("named pipe") << "pipe";
        QTest::newRow("endless device") << "device";
        // It reports no size, so it passes as an empty file, and yields hundreds of gigabytes.
        QTest::newRow("link to a system file without size") << "pagemap";
    }

    void nonFilesAreRefused()
    {
        QFETCH(QString, kind);
        SceneFixture s;
        QVERIFY(s.changeWorkingDatabase());
        const QByteArray workingBefore = fileBytes(s.f.serializer->tempDbPath());
        QString path = s.f.dir.filePath(QStringLiteral("scene.brw"));
        if (kind == "folder")
            QVERIFY(QDir().mkdir(path));
        else if (kind == "pipe")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (kind == "pagemap")
            QVERIFY(QFile::link(QStringLiteral("/proc/self/pagemap"), path));
        else
            path = QStringLiteral("/dev/zero");

        auto r = runLoad(s.loader, path, {});
        QCOMPARE(r->errorCodes(), QStringList({ "loadopenerr" }));
        QCOMPARE(r->errors[0].details().value(0).code(), ErrorCodes::filerr);
        QCOMPARE(r->events, QStringList());
        QCOMPARE(fileBytes(s.f.serializer->tempDbPath()), workingBefore);
    }

    // Receivers on the GUI thread take the queued notices with their arguments, and the scene
    // clearing may be taken without its argument.
    void noticesReachTheGuiThread()
    {
        SceneFixture s;
        GraphicsImageItem item { QString() };
        QList<qint64> images;
        int partials = 0;
        int clears = 0;
        connect(
            &s.loader, &SaveFileLoader::itemImageLoaded, this,
            [&](GraphicsImageItem* loaded, const ResourceHandle& handle, LoadJob*) {
                QCOMPARE(loaded, &item);
                images << handle.resourceId();
            },
            Qt::QueuedConnection);
        connect(
            &s.loader, &SaveFileLoader::partialItemGenerated, this, [&]() { ++partials; }, Qt::QueuedConnection);
        QVERIFY(s.loader.metaObject()->indexOfSignal("sceneClearRequested()") >= 0);
        connect(
            &s.loader, qOverload<bool>(&SaveFileLoader::sceneClearRequested), this, [&](bool) { ++clears; },
            Qt::QueuedConnection);
        runOnThread([&]() {
            Q_EMIT s.loader.itemImageLoaded(&item, ResourceHandle(), nullptr);
            Q_EMIT s.loader.partialItemGenerated(&item, nullptr);
            Q_EMIT s.loader.sceneClearRequested();
        });
        QCoreApplication::processEvents();
        QCOMPARE(images, QList<qint64>({ ResourceHandle().resourceId() }));
        QCOMPARE(partials, 1);
        QCOMPARE(clears, 1);
    }

    void cancelledLoadLogsItsErrors()
    {
        SceneFixture s;
        LoadJob job;
        Error failure(ErrorCodes::loaderr, QList<Error> { Error(ErrorCodes::filerr, QList<QVariant> { "Disk gone" }) });
        job.addError(failure);
        job.addError(Error(Error::Cancelled, ErrorCodes::loaderr, QList<Error> {
            Error(ErrorCodes::filerr, QList<QVariant> { "not to be logged" }) }));
        job.cancel();
        QTest::ignoreMessage(QtWarningMsg, "Errors encountered during cancelled load: ");
        QTest::ignoreMessage(QtWarningMsg, "\tOpen failed.\n\t\tDisk gone");
        QTest::failOnWarning(QRegularExpression("not to be logged"));
        int finished = 0;
        connect(&job, &LoadJob::finished, this, [&finished]() { ++finished; });
        s.loader.finishLoad(&job);
        QCOMPARE(finished, 1);
    }

    void recovery_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("partial");
        QTest::newRow("first page zeroed") << "zeroed" << false << QString() << true;
        QTest::newRow("intact") << "none" << false << QString() << false;
        // An image no item shows comes back as a new, partly recovered image item; a note and an
        // image whose items rows were lost are rebuilt whole, and are not partial.
        QTest::newRow("orphaned rows") << "orphans" << false << QString() << true;
        QTest::newRow("cancelled in its progress") << "zeroed" << true << "recovererror" << false;
        QTest::newRow("nothing to recover") << "zeros" << false << "recovererror" << false;
    }

    void recovery()
    {
        QFETCH(QString, damage);
        QFETCH(bool, cancel);
        QFETCH(QString, error);
        QFETCH(bool, partial);
        SceneFixture s;
        QVERIFY(s.storeScene());
        const QString path = s.makeSceneFile(false);
        QByteArray bytes = fileBytes(path);
        if (damage == "zeroed")
            bytes.replace(0, 4096, QByteArray(4096, '\0'));
        else if (damage == "zeros")
            bytes = QByteArray(8192, '\0');
        QVERIFY(putBytes(path, bytes));
        if (damage == "orphans") {
            PlainDb plain(path);
            QVERIFY(plain.exec(QStringLiteral("INSERT INTO images (id, source, data) SELECT 5, '/pics/unused.png', data "
                                              "FROM images WHERE id = 0")));
            QVERIFY(plain.exec(QStringLiteral("DELETE FROM items WHERE id IN (1, 3)")));
        }
        bytes = fileBytes(path);
        QVERIFY(s.changeWorkingDatabase());

        auto r = runLoad(s.loader, path, SaveFileLoader::Recover, LoadHooks { false, cancel });
        // The scene file is never written, not even by recovery.
        QCOMPARE(fileBytes(path), bytes);
        QCOMPARE(r->events.value(0), QStringLiteral("clear"));
        QVERIFY(!r->events.contains(QStringLiteral("broken 1")));
        if (!error.isEmpty()) {
            QCOMPARE(r->errorCodes(), QStringList({ error }));
            // The database's failure under the file's name under the step's.
            QCOMPARE(r->errors[0].details().value(0).code(), ErrorCodes::recovererror2);
            QCOMPARE(r->errors[0].details().value(0).args(), QList<QVariant>({ path }));
            // A stopped recovery says so, not that something unknown failed.
            QVERIFY2(!r->errors[0].toUntranslatedString().contains(QLatin1String("Unknown error")),
                     qPrintable(r->errors[0].toUntranslatedString()));
            QCOMPARE(r->events, QStringList({ "clear" }));
            return;
        }
        QVERIFY2(r->errors.isEmpty(), qPrintable(r->errors.value(0).toUntranslatedString()));
        QCOMPARE(s.imageData(0), s.imageBytes);
        QCOMPARE(s.workingIntegrity(), QStringList({ "ok" }));
        QCOMPARE(s.loader.loadedPath(), path);
        // Exactly the items that the recovery reported as partly recovered, each right after its
        // own itemGenerated; rebuilt items are whole.
        QList<qint64> partials;
        for (int i = 0; i < r->events.size(); ++i) {
            if (!r->events[i].startsWith(QStringLiteral("partial ")))
                continue;
            partials << r->events[i].mid(8).toLongLong();
            QCOMPARE(r->events.value(i - 1), QStringLiteral("item ") + r->events[i].mid(8));
        }
        QList<qint64> reported = s.recorder->imagesRestored;
        std::sort(partials.begin(), partials.end());
        std::sort(reported.begin(), reported.end());
        QCOMPARE(partials, reported);
        QCOMPARE(!partials.isEmpty(), partial);
        for (qint64 id : std::as_const(s.recorder->itemsRestored))
            QVERIFY(r->has(QStringLiteral("item %0").arg(id)));
        QCOMPARE(s.recorder->itemsRestored.size(), damage == "orphans" ? 2 : 0);
    }

    // A child saving a 200 MB scene over an old file is killed at each step of the save (the copy,
    // the clean-up, the header, the commit) and at random moments: the target is then the old file
    // or the whole new one.
    void killedSaveLeavesOldOrNewFile()
    {
        SceneFixture s;
        QVERIFY(s.storeScene());
        const QString target = s.makeSceneFile(true);
        const QByteArray old = fileBytes(target);
        const QString scene = s.f.dir.filePath(QStringLiteral("large.db"));
        {
            StorageFixture large;
            QVERIFY(storeLargeScene(*large.serializer));
            QVERIFY(QFile::copy(large.serializer->tempDbPath(), scene));
        }
        const QStringList steps { "", "create", "clean-up", "cleaned", "sync", "replace", "replaced", "random",
                                  "random" };
        KillMoment killMoment;
        qint64 cleanRunMs = 0;
        for (const QString& step : steps) {
            QVERIFY(putBytes(target, old));
            QTemporaryDir root;
            QProcess child;
            child.setStandardErrorFile(QProcess::nullDevice());
            QElapsedTimer timer;
            timer.start();
            child.start(QCoreApplication::applicationFilePath(), { saveChildFlag, root.path(), scene, target, step });
            if (step == "random") {
                // Where the kill lands varies; what must hold does not depend on it.
                QVERIFY(child.waitForReadyRead(120000));
                QThread::msleep(killMoment.delayBelow(cleanRunMs));
                child.kill();
            }
            QVERIFY(child.waitForFinished(300000));
            const QString output = QString::fromUtf8(child.readAllStandardOutput());
            if (step.isEmpty()) {
                cleanRunMs = timer.elapsed();
                QCOMPARE(child.exitCode(), 0);
                QVERIFY2(output.contains(QStringLiteral("saved ")), qPrintable(output));
            } else if (step != "random") {
                QVERIFY2(child.exitStatus() == QProcess::CrashExit,
                         qPrintable(QStringLiteral("%0: %1 %2").arg(step, output).arg(child.exitCode())));
            }
            QFile file(target);
            QVERIFY(file.open(QIODevice::ReadOnly));
            if (file.size() == old.size() && file.readAll() == old) {
                QVERIFY2(!step.isEmpty() && step != "replaced",
                         qPrintable(QStringLiteral("the target is still the old file after %0").arg(step)));
                continue;
            }
            QVERIFY2(step.isEmpty() || step == "replaced" || step == "random",
                     qPrintable(QStringLiteral("the target changed after a kill at %0").arg(step)));
            // The new file whole: its checksum covers every byte after the header's field.
            const SaveFileLoader::SaveMetadata metadata = s.loader.readMetadata(&file);
            QVERIFY(!metadata.error.isSet());
            QCOMPARE(metadata.version, QStringLiteral("2.1"));
            QCOMPARE(metadata.loadedChecksum, metadata.actualChecksum);
            QVERIFY(metadata.fileSize > 200 * 1024 * 1024);
            file.close();
            // A killed save leaves its copy beside the target; the next save replaces it.
            for (const QString& left : QDir(s.f.dir.path()).entryList({ QStringLiteral("header.*.brw") }))
                QFile::remove(s.f.dir.filePath(left));
        }
    }

private:
    // The fixture's scene as a board, its working database beside it for a saving child, and a
    // folder that keeps the saves' notes while it lives.
    struct BoardWithNotes
    {
        SceneFixture s;
        QTemporaryDir root;
        QString board;
        QString scene;
        bool ready = false;

        BoardWithNotes()
        {
            if (!s.storeScene())
                return;
            board = s.makeSceneFile(true);
            scene = s.f.dir.filePath(QStringLiteral("working.db"));
            ready = QFile::copy(s.f.serializer->tempDbPath(), scene);
            SaveCopyRecord::setFolder(root.filePath(QStringLiteral("notes")));
        }
        ~BoardWithNotes() { SaveCopyRecord::setFolder(QString()); }
    };

    // Saves the scene database over the board in a child killed at the step, keeping the save's
    // note under the root; the copy the save left beside the board, or empty when the child was not
    // killed or left no single new file.
    static QString copyLeftByKilledSave(const QString& root, const QString& scene, const QString& board,
                                        const QString& step)
    {
        const QDir folder = QFileInfo(board).dir();
        const QStringList before = folder.entryList(QDir::Files);
        QProcess child;
        child.setStandardErrorFile(QProcess::nullDevice());
        child.start(QCoreApplication::applicationFilePath(), { saveChildFlag, root, scene, board, step });
        if (!child.waitForFinished(60000) || child.exitStatus() != QProcess::CrashExit)
            return QString();
        QStringList left = folder.entryList(QDir::Files);
        for (const QString& name : before)
            left.removeOne(name);
        return left.size() == 1 ? folder.filePath(left.first()) : QString();
    }

private Q_SLOTS:
    // Whatever their names, the files beside a board are the user's: only the copy that a killed
    // save's note proves its own goes.
    void filesBesideTheBoardSurviveOpenAndSave()
    {
        BoardWithNotes b;
        QVERIFY(b.ready);
        SceneFixture& s = b.s;
        const QString& board = b.board;
        const QString& scene = b.scene;
        const QTemporaryDir& root = b.root;

        // A save killed once its copy beside the board was made.
        const QStringList before = QDir(s.f.dir.path()).entryList(QDir::Files);
        const QString copy = copyLeftByKilledSave(root.path(), scene, board, QStringLiteral("clean-up"));
        QVERIFY(!copy.isEmpty());

        QProcess ended;
        ended.start(QStringLiteral("/bin/true"), QStringList());
        QVERIFY(ended.waitForFinished(10000));
        QMap<QString, QByteArray> userFiles;
        userFiles.insert(QStringLiteral("header.20241216.brw"), fileBytes(board));
        userFiles.insert(QStringLiteral("header.17.brw"), fileBytes(board));
        userFiles.insert(QStringLiteral("header.7777777.brw"), "a text file of the user's");
        userFiles.insert(QStringLiteral("header.%1.brw").arg(ended.processId()), "ended process, no note");
        for (auto it = userFiles.cbegin(); it != userFiles.cend(); ++it) {
            const QString path = s.f.dir.filePath(it.key());
            QVERIFY(putBytes(path, it.value()));
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(QDateTime::currentDateTime().addDays(-3), QFileDevice::FileModificationTime));
        }
        const auto userFilesKept = [&] {
            for (auto it = userFiles.cbegin(); it != userFiles.cend(); ++it) {
                if (fileBytes(s.f.dir.filePath(it.key())) != it.value())
                    return false;
            }
            return true;
        };

        QVERIFY(s.changeWorkingDatabase());
        QTest::ignoreMessage(QtInfoMsg, qPrintable(QStringLiteral("Removed the copy of an unfinished save: ") + copy));
        auto opened = runLoad(s.loader, board, {});
        QVERIFY2(opened->errors.isEmpty(), qPrintable(opened->errors.value(0).toUntranslatedString()));
        QCOMPARE(opened->items.size(), 2);
        QVERIFY(!QFile::exists(copy));
        QVERIFY(userFilesKept());

        const SaveRecord saved = runSave(s.loader, board, s.loader.loadedChecksum(), s.state);
        QVERIFY2(saved.errors.isEmpty(), qPrintable(saved.errors.value(0).toUntranslatedString()));
        QVERIFY2(saved.events.contains(QStringLiteral("saved")), qPrintable(saved.events.join(QLatin1Char(','))));
        QVERIFY(userFilesKept());
        QStringList expected = before;
        expected << userFiles.keys();
        expected.sort();
        QCOMPARE(QDir(s.f.dir.path()).entryList(QDir::Files, QDir::Name), expected);
        QCOMPARE(QDir(root.filePath(QStringLiteral("notes"))).entryList(QDir::Files), QStringList());
    }

    // The copy a killed save leaves may be the only whole copy of the newest work: opened by its
    // name it stays, loads, and stays through a later open of the board beside it.
    void openedCopyOfAKilledSaveStays()
    {
        BoardWithNotes b;
        QVERIFY(b.ready);
        SceneFixture& s = b.s;
        const QString& board = b.board;
        const QString notes = b.root.filePath(QStringLiteral("notes"));

        // Killed once the copy was written whole, before it was synced and took the board's place.
        const QString copy = copyLeftByKilledSave(b.root.path(), b.scene, board, QStringLiteral("sync"));
        QVERIFY(!copy.isEmpty());
        const QByteArray bytes = fileBytes(copy);
        QCOMPARE(QDir(notes).entryList(QDir::Files).size(), 1);

        QVERIFY(s.changeWorkingDatabase());
        auto opened = runLoad(s.loader, copy, {});
        QVERIFY2(opened->errors.isEmpty(), qPrintable(opened->errors.value(0).toUntranslatedString()));
        QCOMPARE(opened->items.size(), 2);
        QCOMPARE(fileBytes(copy), bytes);
        // Its note is forgotten: the copy is the user's now.
        QCOMPARE(QDir(notes).entryList(QDir::Files), QStringList());

        auto reopened = runLoad(s.loader, board, {});
        QVERIFY2(reopened->errors.isEmpty(), qPrintable(reopened->errors.value(0).toUntranslatedString()));
        QCOMPARE(fileBytes(copy), bytes);
    }

    // Side files planted beside a board hold another board's pages: a journal to roll back, a
    // write-ahead log to read. Neither is applied or created; the board opens as it is.
    void sideFilesBesideTheBoardAreLeftAlone_data()
    {
        QTest::addColumn<QStringList>("planted");
        QTest::newRow("hot journal of another board") << QStringList { "plain.brw-journal" };
        QTest::newRow("write-ahead log of another board") << QStringList { "plain.brw-wal" };
        QTest::newRow("both") << QStringList { "plain.brw-journal", "plain.brw-wal" };
        // Beside the name a save gives its copy, which the save then opens as a database.
        QTest::newRow("hot journal beside the save's copy") << QStringList { "plain.%1.brw-journal" };
    }

    void sideFilesBesideTheBoardAreLeftAlone()
    {
        QFETCH(QStringList, planted);
        SceneFixture s;
        QVERIFY(s.storeScene());
        const QString board = s.makeSceneFile(false);
        QCOMPARE(QFileInfo(board).fileName(), QStringLiteral("plain.brw"));
        QTemporaryDir other;
        for (QString& name : planted) {
            name.replace(QStringLiteral("%1"), QString::number(QCoreApplication::applicationPid()));
            const bool wal = name.endsWith(QLatin1String("-wal"));
            const QString source = other.filePath(wal ? QStringLiteral("wal.brw") : QStringLiteral("journal.brw"));
            PlainDb db(source);
            QVERIFY(db.isOpen());
            QVERIFY(db.exec(wal ? QStringLiteral("PRAGMA journal_mode=WAL") : QStringLiteral("PRAGMA journal_mode=DELETE")));
            QVERIFY(db.exec(QStringLiteral("PRAGMA wal_autocheckpoint=0")));
            QVERIFY(db.exec(QStringLiteral("CREATE TABLE items(id INTEGER PRIMARY KEY, x)")));
            QVERIFY(db.exec(QStringLiteral("WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 300) "
                                           "INSERT INTO items(x) SELECT randomblob(3000) FROM c")));
            if (!wal) {
                // A transaction that spilled its pages into the file: its journal is hot for any
                // file it lies beside that nobody writes.
                QVERIFY(db.exec(QStringLiteral("PRAGMA cache_size=2")));
                QVERIFY(db.exec(QStringLiteral("BEGIN")));
                QVERIFY(db.exec(QStringLiteral("UPDATE items SET x = randomblob(3000)")));
            }
            QVERIFY(QFile::copy(source + (wal ? QStringLiteral("-wal") : QStringLiteral("-journal")),
                                s.f.dir.filePath(name)));
            if (!wal)
                QVERIFY(db.exec(QStringLiteral("ROLLBACK")));
        }
        QMap<QString, QByteArray> before;
        for (const QString& name : QDir(s.f.dir.path()).entryList(QDir::Files))
            before.insert(name, fileBytes(s.f.dir.filePath(name)));
        const auto folderAsBefore = [&] {
            QMap<QString, QByteArray> now;
            for (const QString& name : QDir(s.f.dir.path()).entryList(QDir::Files))
                now.insert(name, fileBytes(s.f.dir.filePath(name)));
            return now == before;
        };
        QVERIFY(s.changeWorkingDatabase());

        auto r = runLoad(s.loader, board, {});
        QVERIFY2(r->errors.isEmpty(), qPrintable(r->errors.value(0).toUntranslatedString()));
        QCOMPARE(r->events, QStringList({ "clear", "state", "item 0", "item 3" }));
        compareLoaded(s, *r);
        QVERIFY(folderAsBefore());

        // A save checks the board it replaces the same way.
        const SaveRecord saved = runSave(s.loader, board, s.loader.loadedChecksum(), s.state);
        QVERIFY2(saved.errors.isEmpty(), qPrintable(saved.errors.value(0).toUntranslatedString()));
        QVERIFY(!saved.events.contains(QStringLiteral("broken")));
        for (const QString& name : planted)
            QCOMPARE(fileBytes(s.f.dir.filePath(name)), before.value(name));
        QVERIFY(!QFile::exists(board + QStringLiteral("-shm")));
        // The saved board holds the scene, not another board's pages.
        QVERIFY(s.changeWorkingDatabase());
        auto reopened = runLoad(s.loader, board, {});
        QVERIFY2(reopened->errors.isEmpty(), qPrintable(reopened->errors.value(0).toUntranslatedString()));
        compareLoaded(s, *reopened);
    }

    // The child is killed at every notice of a load in turn: before and after the copy, between
    // the copy and the swap, after the swap and while items are delivered.
    void killedLoadLeavesFileAndWorkingDatabaseIntact()
    {
        SceneFixture s;
        QVERIFY(s.storeScene());
        const QString path = s.makeSceneFile(true);
        const QByteArray fileBefore = fileBytes(path);
        int total = -1;
        for (int killAt = 0; total < 0 || killAt <= total; ++killAt) {
            QTemporaryDir root;
            QProcess child;
            child.setStandardErrorFile(QProcess::nullDevice());
            child.start(QCoreApplication::applicationFilePath(),
                        { childFlag, root.path(), path, QString::number(killAt) });
            QVERIFY(child.waitForFinished(60000));
            const QStringList lines = QString::fromUtf8(child.readAllStandardOutput()).split('\n');
            QString working;
            for (const QString& line : lines) {
                if (line.startsWith(QStringLiteral("path ")))
                    working = line.mid(5);
                else if (line.startsWith(QStringLiteral("notices ")))
                    total = line.section(' ', 1, 1).toInt();
            }
            QCOMPARE(fileBytes(path), fileBefore);
            if (killAt == 0) {
                // The run without a kill counts the notices and must load cleanly; its clean exit
                // takes the working database along.
                QCOMPARE(child.exitCode(), 0);
                QVERIFY(total > 5);
                continue;
            }
            QCOMPARE(child.exitStatus(), QProcess::CrashExit);
            QVERIFY(QFile::exists(working));
            PlainDb plain(working); // read-write, so that a hot journal is rolled back
            QVERIFY(plain.isOpen());
            QCOMPARE(plain.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
            // Either the old working database or the whole loaded scene.
            const int items = plain.scalar(QStringLiteral("SELECT count(*) FROM items")).toInt();
            QVERIFY2(items == 1 || items == 4, qPrintable(QStringLiteral("%0 items after a kill at %1").arg(items).arg(killAt)));
        }
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc >= 6 && qstrcmp(argv[1], saveChildFlag) == 0)
        return runSaveChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                            QString::fromLocal8Bit(argv[4]), QString::fromLocal8Bit(argv[5]));
    if (argc >= 5 && qstrcmp(argv[1], childFlag) == 0)
        return runChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), atoi(argv[4]));
    TestSceneLoad test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_sceneload.moc"
