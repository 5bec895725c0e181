/*
 * Opens scene files of the older formats through SaveFileLoader and checks what the load hands out
 * and what it leaves in the scene database. The files come from the legacy writer, at times
 * damaged afterwards, or are put together here field by field. LegacyLoadScene joins scene
 * builder, database, thread pool and loader: save() writes a file, and open() loads one while
 * direct connections gather the loader's signals in a LegacyLoadRecord under one mutex.
 * LegacyLoadSerializer sits between the loader and the real database to count stored pictures and
 * to refuse one by its size. The record owns the loaded items and must outlive their use.
 */
#include "../../framework/reading/helper_CostlyPictures.h"
#include "helper_ItemFixture.h"
#include "helper_LegacySceneBuilder.h"
#include "helper_SceneMutation.h"
#include "helper_StorageTest.h"
#include "../images/helper_RefusedRows.h"

#include "core/ErrorCodes.h"
#include "files/BackgroundChecksum.h"
#include "files/SaveFileLoader.h"
#include "images/GraphicsImageItem.h"
#include "images/ImageCache.h"
#include "images/ImageData.h"
#include "images/ImageResources.h"
#include "images/LoadJob.h"
#include "images/ResourceLoader.h"
#include "scene/GraphicsTextItem.h"
#include "storage/SceneSerializerSqlite.h"
#include "storage/SceneStateData.h"

#include <QApplication>
#include <QAtomicInt>
#include <QRegularExpression>
#include <QBuffer>
#include <QColorSpace>
#include <QCryptographicHash>
#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLoggingCategory>
#include <QMutex>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <memory>

namespace {

// The real scene database, counting the pictures stored from bytes: each is one decode.
class LegacyLoadSerializer : public SceneSerializerSqlite
{
public:
    using SceneSerializerSqlite::SceneSerializerSqlite;
    // Atomic, as stores may come from several threads. Making a scene can raise it too, so a test
    // sets it to zero before the load it wants to count.
    QAtomicInt embeddedStores;
    // Pictures of this many bytes are refused, as a database that fails to write them would.
    std::atomic<qint64> refusedSize { -1 };

    // Counts before it refuses, so a refused picture is in the count as well. Linked pictures are
    // not counted, but they can be refused like the others.
    Result<qint64> storeImage(const ImageData& data) override
    {
        if (!data.linked)
            embeddedStores.fetchAndAddRelaxed(1);
        // Only the number of bytes is compared, so a test needs a picture whose size no other one
        // shares. The default of -1 equals no size and refuses nothing.
        if (data.data.size() == refusedSize.load())
            return Error(Error::Failure, ErrorCodes::saveerr);
        return SceneSerializerSqlite::storeImage(data);
    }

    // The rows of pictures shown before they were stored: counted and refused the same way.
    void storeImageRows(QList<ImageRow>& rows) override
    {
        // The whole list is counted first and then passed on with the size to refuse, so one
        // refused row does not change the count.
        for (const ImageRow& row : std::as_const(rows)) {
            if (!row.data->linked)
                embeddedStores.fetchAndAddRelaxed(1);
        }
        storeRowsRefusingSize(*this, rows, refusedSize.load());
    }
};

// Brings both sides of a comparison to one pixel format without a colour space, so that equality
// depends on the pixels and not on how an image was stored or decoded.
QImage legacyLoadPixels(const QImage& image)
{
    QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    pixels.setColorSpace(QColorSpace());
    return pixels;
}

// The item's picture, loaded from the cache when it holds none.
QImage legacyLoadPicture(GraphicsImageItem* item)
{
    ResourceHandle handle = item->imageHandle();
    return handle.data(DecodeContext()).value<QImage>();
}

// What one load told its receivers. Items arrive and pictures are applied as the main window
// does; the scene database is discarded when the load asks for it.
struct LegacyLoadRecord
{
    // The items die with the record. A test that goes on using them, as roundTrip() does for its
    // second save, has to keep the record alive until then.
    ~LegacyLoadRecord() { deleteLoadedItems(items); }
    // Clears, the state, items, pictures, partial items and broken metadata share one list in the
    // order they came, so that a test can check what came before what. Progress, messages and
    // checksums are kept apart.
    QStringList events;
    QList<int> progress;
    QStringList messages;
    QList<GraphicsItem*> items;
    QList<Error> errors;
    SceneStateData state;
    // Counted rather than flagged, so that a load ending twice is noticed.
    int finished = 0;
    int imagesLoaded = 0;
    bool canceled = false;
    // The actual checksums handed out, and where among the events the mismatch question came.
    QStringList checksums;
    // Holds the number of events recorded so far each time the question came: 0 means that it was
    // asked before anything of the scene arrived.
    QList<qsizetype> mismatchesAt;

    QStringList errorCodes() const
    {
        QStringList codes;
        for (const Error& error : errors)
            codes << error.codeName();
        return codes;
    }
    // Looks through the children of each top-level item too, so notes on images are found. Gives
    // null for an id that was not delivered.
    GraphicsItem* item(qint64 id) const
    {
        for (GraphicsItem* item : items) {
            if (item->getId() == id)
                return item;
            for (GraphicsItem* child : item->childGraphicsItems(true)) {
                if (child->getId() == id)
                    return child;
            }
        }
        return nullptr;
    }
    // Sorted, so that a comparison says nothing about the order of delivery. recoveryScan() needs
    // that order and reads the items directly.
    QList<qint64> topLevelIds() const
    {
        QList<qint64> ids;
        for (const GraphicsItem* item : items)
            ids << item->getId();
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};

// Builds, saves and reopens legacy scenes through one loader.
struct LegacyLoadScene : LegacySceneBuilder<LegacyLoadSerializer>
{
    // Declared before the loader, which takes its address, so it is made earlier and destroyed
    // later.
    QThreadPool pool;
    SaveFileLoader loader { &pool, f.serializer.get() };

    // Several runners can be out at once; sectionsOfManySizes() sets a number of its own.
    LegacyLoadScene() { pool.setMaxThreadCount(3); }

    // Name and position follow from the id, so items that were mixed up show in a comparison: id 3
    // lies at (30, -3).
    GraphicsImageItem* image(qint64 id, const ResourceHandle& handle)
    {
        auto* item = new GraphicsImageItem(QStringLiteral("image %0").arg(id));
        item->setImage(handle);
        adopt(item, id, nullptr);
        item->setPos(double(id) * 10, -double(id));
        return item;
    }

    // Returns the checksum; encoded receives the pictures the save encoded.
    QString save(const QString& target, const QString& expected, const SceneStateData& state, QList<Error>& errors,
                 int* encoded = nullptr)
    {
        LoadJob job;
        // Stays empty when the save announces no checksum, which is how the tests notice a failed
        // save.
        QString checksum;
        // Connected without a context object, the lambda runs in the thread that emits, so the
        // checksum is there once the save has returned.
        const auto connection = QObject::connect(&loader, &SaveFileLoader::checksumSaved,
                                                 [&checksum](const QString& saved, LoadJob*) { checksum = saved; });
        const int count = countLegacyEncodings(
            [&]() { runOnThread([&]() { loader.save(target, expected, state, &job, SaveFileLoader::LegacyFormat); }); });
        // The lambda refers to a local variable and the loader outlives this call, so the
        // connection must not stay.
        QObject::disconnect(connection);
        // Replaces what the caller's list held from an earlier save.
        errors = job.errors;
        if (encoded)
            *encoded = count;
        return checksum;
    }

    // Without WaitForImages the load runs on a loader thread of its own with an event loop, so
    // that the runners' hand-backs arrive there after the load entry returned.
    std::unique_ptr<LegacyLoadRecord> open(const QString& target, SaveFileLoader::LoadOptions options,
                                           const QString& cancelAt = QString())
    {
        auto record = std::make_unique<LegacyLoadRecord>();
        LegacyLoadRecord* r = record.get();
        QThread* testThread = QThread::currentThread();
        LoadJob job;
        QMutex mutex;
        QList<QMetaObject::Connection> connections;
        // Direct connections run a slot within the emit, on whichever thread emits. So a database
        // is discarded before the load goes on, and a cancel is set before the next step. The
        // price is that the slots may run on several threads, hence the mutex in each.
        auto on = [&](auto signal, auto slot) {
            connections << QObject::connect(&loader, signal, &loader, slot, Qt::DirectConnection);
        };
        LegacyLoadSerializer* db = serializer;
        PublishedCaches* published = &caches;
        on(&SaveFileLoader::sceneClearRequested, [r, db, published, &mutex](bool clear) {
            QMutexLocker lock(&mutex);
            r->events << QStringLiteral("clear %0").arg(clear);
            // As the main window does: the new database numbers its pictures afresh.
            published->images.clear();
            published->movies.clear();
            if (clear)
                db->discard();
        });
        on(&SaveFileLoader::loadedSceneState, [r, &mutex](const SceneStateData& state, LoadJob*) {
            QMutexLocker lock(&mutex);
            r->events << QStringLiteral("state");
            r->state = state;
        });
        on(&SaveFileLoader::itemGenerated, [r, testThread, &mutex, cancelAt](GraphicsItem* item, LoadJob* j) {
            QMutexLocker lock(&mutex);
            // The cancel comes with every item, and the item is still recorded: it has been handed
            // over and needs an owner.
            if (cancelAt == QLatin1String("item"))
                j->cancel();
            r->events << QStringLiteral("item %0").arg(item->getId());
            // An object can only be pushed away by the thread it lives in, so this has to happen
            // here and not after the load.
            item->moveToThread(testThread);
            r->items << item;
        });
        on(&SaveFileLoader::itemImageLoaded,
           [r, &mutex, cancelAt](GraphicsImageItem* item, const ResourceHandle& image, LoadJob* j) {
               // The picture is put into the item from the emitting thread, while the test thread
               // only waits.
               QMutexLocker lock(&mutex);
               r->events << QStringLiteral("image %0").arg(item->getId());
               ++r->imagesLoaded;
               item->setImage(image);
               if (cancelAt == QLatin1String("image"))
                   j->cancel();
           });
        on(&SaveFileLoader::progressChanged, [r, &mutex](int value, LoadJob*) {
            QMutexLocker lock(&mutex);
            r->progress << value;
        });
        on(&SaveFileLoader::progressMessage, [r, &mutex](const QString& message, bool, LoadJob*) {
            QMutexLocker lock(&mutex);
            r->messages << message;
        });
        // Noted, but not added to the items: a recovered item is also announced through
        // itemGenerated, and listed twice it would be deleted twice.
        on(&SaveFileLoader::partialItemGenerated, [r, &mutex](GraphicsItem* item, LoadJob*) {
            QMutexLocker lock(&mutex);
            r->events << QStringLiteral("partial %0").arg(item->getId());
        });
        // Of the two checksums only the actual one, hashed from the file, is kept.
        on(&SaveFileLoader::checksumLoaded, [r, &mutex](const QString&, const QString& actual, LoadJob*) {
            QMutexLocker lock(&mutex);
            r->checksums << actual;
        });
        on(&SaveFileLoader::checksumMismatchDetected, [r, &mutex](LoadJob*, bool) {
            QMutexLocker lock(&mutex);
            // No event is added, so the position of the question can be read against the others.
            r->mismatchesAt << r->events.size();
        });
        on(&SaveFileLoader::brokenItemMetadataDetected,
           [r, &mutex](LoadJob*, bool sqlite) {
               QMutexLocker lock(&mutex);
               r->events << QStringLiteral("broken %0").arg(sqlite);
           });
        // Raised on whatever thread ends the job and read here in the wait loop, hence atomic.
        QAtomicInt finished;
        QObject::connect(&job, &LoadJob::finished, &job, [&finished]() { finished.fetchAndAddRelaxed(1); },
                         Qt::DirectConnection);
        if (options.testFlag(SaveFileLoader::WaitForImages)) {
            runOnThread([&]() { loader.load(target, &job, options); });
        } else {
            QThread thread;
            thread.start();
            // Moved before the call is queued, so that the load runs in the new thread's event
            // loop. The move has to start from the thread the loader lives in, which is this one.
            loader.moveToThread(&thread);
            QMetaObject::invokeMethod(&loader, [&]() { loader.load(target, &job, options); }, Qt::QueuedConnection);
            // Gives up after about 60 seconds, in steps of 10 ms. The tests then find a finish
            // count of 0 instead of hanging here.
            for (int waited = 0; finished.loadRelaxed() == 0 && waited < 60000; waited += 10)
                QTest::qWait(10);
            // Only its own thread can give the loader back, so the move runs there. The call
            // blocks until it is done, because the thread is stopped next and the loader would be
            // left without an event loop.
            QMetaObject::invokeMethod(&loader, [&]() { loader.moveToThread(testThread); },
                                      Qt::BlockingQueuedConnection);
            thread.quit();
            thread.wait();
        }
        // The slots refer to the mutex and other locals of this call, and the loader is used again
        // for the next open.
        for (const auto& connection : std::as_const(connections))
            QObject::disconnect(connection);
        // Late hand-backs of an aborted load would arrive after this: there must be none.
        QTest::qWait(0);
        // Read after the last turn of the event loop, so that a second, late finish would be
        // counted too.
        record->finished = finished.loadRelaxed();
        record->canceled = job.isCanceled();
        record->errors = job.errors;
        return record;
    }
};

// Big-endian fields patched into a written file.
bool legacyLoadPatch(const QString& path, qint64 at, const QByteArray& bytes)
{
    // ReadWrite keeps what the file holds; WriteOnly alone would truncate it. Bytes are
    // overwritten in place, so the offsets of everything behind the patch still hold.
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.seek(at) && file.write(bytes) == bytes.size();
}

// QDataStream writes big-endian by default and gives a field its full width: qint16(4) becomes the
// bytes 0 and 4, a qint64 takes eight.
template <typename T> QByteArray legacyLoadField(T value)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << value;
    return bytes;
}

// One raw-pixel record of the oldest generations, as they wrote it.
struct LegacyRawRecord
{
    QString name;
    // Its bytes are written whole whatever the fields below claim, so claim and content can
    // differ.
    QImage image;
    // Overrides of what the record claims, to damage it.
    qint32 format = -1;
    // A negative value takes the image's own; the same goes for the other two claims.
    qint32 width = -1;
    qint32 byteCount = -1;
    // A point count for the crop polygon of a "1.3" record, which then holds one point only.
    quint32 cropPoints = 0;
};

// A "1.2" or "1.3" file: header, view state and records, field by field.
QByteArray legacyRawFile(const QString& version, const QList<LegacyRawRecord>& records)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(19);
    out << version << qint32(records.size());
    // The stream version changes after the header. The order of these calls is part of the layout
    // being written.
    out.setVersion(17);
    out << QRectF(0, 0, 640, 480) << QTransform::fromTranslate(3, 4) << qint32(11) << qint32(12);
    for (qsizetype i = 0; i < records.size(); ++i) {
        const LegacyRawRecord& record = records.at(i);
        // All bytes of the image including the padding at the end of each line: an RGB888 image 3
        // wide has 9 bytes a line, padded to 12, so two lines give 24.
        const QByteArray pixels(reinterpret_cast<const char*>(record.image.constBits()), record.image.sizeInBytes());
        // The offset grows by 100 with each record, so that a picture can be matched to its index
        // afterwards.
        out << record.name << float(0.5) << QTransform::fromTranslate(double(i) * 100, 7)
            << qint32(record.byteCount >= 0 ? record.byteCount : pixels.size())
            << qint32(record.width >= 0 ? record.width : record.image.width()) << qint32(record.image.height())
            << qint32(record.format >= 0 ? record.format : int(record.image.format()));
        // A polygon is stored as a point count followed by the points. Writing the count by hand
        // with a single point behind it makes a claim that the data does not meet. Records of
        // "1.2" have no polygon at all.
        if (version.startsWith(QLatin1String("1.3")) && record.cropPoints > 0)
            out << record.cropPoints << QPointF(1, 1);
        else if (version.startsWith(QLatin1String("1.3")))
            out << QPolygonF(QRectF(1, 1, 2, 2));
        // Written without a length of its own: a reader has just the byte count from the record to
        // find the next one.
        out.writeRawData(pixels.constData(), int(pixels.size()));
    }
    return bytes;
}

// Drawn in ARGB32 and converted last, so each format starts from the same colours. The values
// depend on the place, which shows swapped lines or channels: (2, 1) gets red 80, green 60 and
// blue 60.
QImage legacyRawImage(QImage::Format format, int width, int height, bool zeroFirst)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixelColor(x, y, QColor(x * 40 % 256, y * 60 % 256, (x + y) * 20 % 256));
    }
    image = image.convertToFormat(format);
    // Changes the first byte of the first line in the target format, after the conversion that
    // would otherwise rewrite it.
    if (zeroFirst)
        image.bits()[0] = 0;
    return image;
}

} // namespace

// Each test makes its own LegacyLoadScene, so loader, pool and database are not carried from one
// row to the next. The pace of BackgroundChecksum is set for the whole class, and
// checksumRecorded() has to set it back.
class TestLegacyLoad : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_data()
    {
        QTest::addColumn<bool>("wait");
        QTest::newRow("waiting for the pictures") << true;
        QTest::newRow("pictures after the items") << false;
    }

    // The writer's scene opens with the same items, transforms, notes, view state and pixels; a
    // shared picture is decoded once; saving the opened scene after deleting an image updates the
    // file in place, and that file opens again.
    void roundTrip()
    {
        QFETCH(bool, wait);
        const SaveFileLoader::LoadOptions options = wait ? SaveFileLoader::WaitForImages : SaveFileLoader::LoadOptions();
        LegacyLoadScene s;
        // Given to items 1 and 3, so that a single decode should serve both.
        const ResourceHandle red = s.png(30, 20, Qt::red);
        GraphicsImageItem* first = s.image(1, red);
        first->setRotation(30);
        s.note(2, first);
        s.image(3, red);
        s.image(4, s.png(20, 30, Qt::green));
        s.note(5);
        s.image(6, s.linked(QStringLiteral("kept.png"), Qt::yellow));
        s.image(7, s.png(9, 9, Qt::blue));
        QMap<qint64, QVariantMap> described;
        for (const auto& item : s.top) {
            // Takes each top-level item together with all below it, which brings in note 2 on item
            // 1.
            for (GraphicsItem* one : QList<GraphicsItem*> { item.get() } + item->childGraphicsItems(true)) {
                QVariantMap map = describe(one);
                // Stacking values and picture ids are left out of the comparison; pictures are
                // compared by their pixels further down.
                map.remove(QStringLiteral("z"));
                map.remove(QStringLiteral("image"));
                described.insert(one->getId(), map);
            }
        }
        const QString path = s.path(QStringLiteral("scene.brw"));
        QList<Error> errors;
        // The empty string stands for no expected checksum, as the file does not exist yet.
        const QString written = s.save(path, QString(), s.state(), errors);
        QVERIFY(errors.isEmpty());
        QVERIFY(!written.isEmpty());

        // From here on only the load's own stores count.
        s.serializer->embeddedStores.storeRelaxed(0);
        auto loaded = s.open(path, options);
        QCOMPARE(loaded->errorCodes(), QStringList());
        QCOMPARE(loaded->finished, 1);
        // Note 2 is missing here because it belongs to item 1, not to the scene itself.
        QCOMPARE(loaded->topLevelIds(), (QList<qint64> { 1, 3, 4, 5, 6, 7 }));
        QCOMPARE(loaded->events.first(), QStringLiteral("clear 1"));
        // Every item is handed out before the first picture arrives.
        const qsizetype firstImage = loaded->events.indexOf(QRegularExpression(QStringLiteral("image \\d+")));
        // Items 1, 3, 4, 6 and 7 have pictures. If the first of their five events stands five from
        // the end, nothing else came between or after them.
        QCOMPARE(firstImage, qsizetype(loaded->events.size() - 5));
        QCOMPARE(loaded->imagesLoaded, 5);
        // Red, green and blue: red is shared by two items and stored once, and the yellow picture
        // is linked, so it is not counted.
        QCOMPARE(s.serializer->embeddedStores.loadRelaxed(), 3);
        // One more than the highest id in the file, 7.
        QCOMPARE(loaded->state.nextItemId, qint64(8));
        QCOMPARE(loaded->state.sceneRect, QRectF(-10, -20, 400, 300));
        QCOMPARE(loaded->state.viewTransform, QTransform::fromScale(2, 2));
        QCOMPARE(loaded->state.horizontalScroll, 5);
        QCOMPARE(loaded->state.verticalScroll, -7);
        for (auto it = described.cbegin(); it != described.cend(); ++it) {
            GraphicsItem* item = loaded->item(it.key());
            QVERIFY2(item, qPrintable(QString::number(it.key())));
            QVariantMap map = describe(item);
            map.remove(QStringLiteral("z"));
            map.remove(QStringLiteral("image"));
            QVariantMap expected = it.value();
            // A note's text colour travels in its HTML.
            map.remove(QStringLiteral("textColor"));
            expected.remove(QStringLiteral("textColor"));
            QCOMPARE(map, expected);
        }
        // The parent is checked by itself, as the note must hang on the loaded image and not lie
        // in the scene.
        QCOMPARE(loaded->item(2)->parentGraphicsItem(), loaded->item(1));
        const QList<std::pair<qint64, QByteArray>> pixels {
            { 1, pngOf(30, 20, Qt::red) }, { 3, pngOf(30, 20, Qt::red) }, { 4, pngOf(20, 30, Qt::green) },
            { 6, pngOf(5, 5, Qt::yellow) }, { 7, pngOf(9, 9, Qt::blue) } };
        for (const auto& [id, expected] : pixels) {
            auto* image = qobject_cast<GraphicsImageItem*>(loaded->item(id));
            QVERIFY(image);
            QCOMPARE(legacyLoadPixels(legacyLoadPicture(image)), legacyLoadPixels(QImage::fromData(expected)));
        }
        // Equal pixels would not prove sharing; the same row id for both items does.
        QCOMPARE(qobject_cast<GraphicsImageItem*>(loaded->item(3))->imageHandle().resourceId(),
                 qobject_cast<GraphicsImageItem*>(loaded->item(1))->imageHandle().resourceId());
        QCOMPARE(s.loader.loadedChecksum(), written);

        // The opened scene, less one image, saved over its file: updated in place.
        QList<GraphicsItem*> kept;
        // These pointers belong to the first record, which therefore stays alive through the
        // second save.
        for (GraphicsItem* item : loaded->items) {
            if (item->getId() != 4)
                kept << item;
        }
        // Starts at -1, so a count that was never set cannot pass for the expected 0.
        int encoded = -1;
        // The checksum from the load goes in as the expected one, telling the save that the file
        // is still the one that was opened.
        const QString updated =
            s.save(path, s.loader.loadedChecksum(), LegacyLoadScene::stateOf(kept), errors, &encoded);
        QVERIFY(errors.isEmpty());
        // No picture is encoded again, since those that remain are already in the file.
        QCOMPARE(encoded, 0);
        auto reopened = s.open(path, options);
        QCOMPARE(reopened->errorCodes(), QStringList());
        QCOMPARE(reopened->topLevelIds(), (QList<qint64> { 1, 3, 5, 6, 7 }));
        // After the reopening, the loader knows the file by the checksum that the update in place
        // gave out.
        QCOMPARE(s.loader.loadedChecksum(), updated);
        for (const auto& [id, expected] : pixels) {
            if (id == 4)
                continue;
            auto* image = qobject_cast<GraphicsImageItem*>(reopened->item(id));
            QVERIFY(image);
            QCOMPARE(legacyLoadPixels(legacyLoadPicture(image)), legacyLoadPixels(QImage::fromData(expected)));
        }
    }

    void damage_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<int>("options");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<bool>("broken");
        // Tells whether the load got as far as emptying the scene database. A load that stops at
        // the header or the table must leave the open scene as it was.
        QTest::addColumn<bool>("cleared");
        QTest::addColumn<QList<qint64>>("items");
        QTest::addColumn<int>("images");
        const QList<qint64> all { 1, 2, 3 };
        // No error is reported in this row: the load ends with the question about broken metadata,
        // and nothing is delivered.
        QTest::newRow("entry past the end") << "past end" << 0 << QStringList() << true << false << QList<qint64>() << 0;
        QTest::newRow("count differs from the table")
            << "count" << 0 << QStringList { "metadataerr2" } << false << false << QList<qint64>() << 0;
        // Here the database is cleared before the damage is met, as the records are read later
        // than the header and the table.
        QTest::newRow("broken records") << "records" << 0 << QStringList { "loadcorrupt" } << true << true
                                        << QList<qint64>() << 0;
        // The items come from their records and all arrive; of their pictures only one does,
        // because the second of the three sections fails.
        QTest::newRow("one undecodable section")
            << "section" << int(SaveFileLoader::WaitForImages) << QStringList { "loaderr" } << false << true << all << 1;
        // Stored beside the pictures decoded with it, the refused one fails alone: the one before
        // it keeps its row, as when each picture was stored on its own.
        QTest::newRow("one picture the database refuses")
            << "refused" << int(SaveFileLoader::WaitForImages) << QStringList { "loaderr" } << false << true << all << 1;
        // The damaged entry is the first one, so no picture arrives, though forcing the load still
        // brings every item.
        QTest::newRow("forced past a table that leaves the file")
            << "past end" << int(SaveFileLoader::BruteForce | SaveFileLoader::WaitForImages)
            << QStringList { "loaderr" } << false << true << all << 0;
        // The table itself is whole, so with the count ignored all three pictures are found.
        QTest::newRow("forced past a count that differs from the table")
            << "image count" << int(SaveFileLoader::IgnoreHeaderErrors | SaveFileLoader::WaitForImages)
            << QStringList() << false << true << all << 3;
        QTest::newRow("version below the oldest")
            << "version" << 0 << QStringList { "loadunknown" } << false << false << QList<qint64>() << 0;
    }

    // Damaged files end the load once, with the error the damage calls for; what was delivered
    // stays, and a section is read only within the file.
    void damage()
    {
        QFETCH(QString, damage);
        QFETCH(int, options);
        QFETCH(QStringList, codes);
        QFETCH(bool, broken);
        QFETCH(bool, cleared);
        QFETCH(QList<qint64>, items);
        QFETCH(int, images);
        LegacyLoadScene s;
        s.image(1, s.png(30, 20, Qt::red));
        s.image(2, s.png(20, 30, Qt::green));
        s.image(3, s.png(10, 10, Qt::blue));
        const QString path = s.path(QStringLiteral("scene.brw"));
        QList<Error> errors;
        QVERIFY(!s.save(path, QString(), s.state(), errors).isEmpty());
        // Read from the file while it is intact, because the patches below need the true offsets.
        SaveFileLoader::SaveMetadata metadata;
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            runOnThread([&]() { metadata = s.loader.readMetadata(&file); });
        }
        QCOMPARE(metadata.imageSections.size(), 3);
        // The size before any patch; the entry made to leave the file will claim to end 1000 bytes
        // behind it.
        const qint64 size = QFileInfo(path).size();
        // The header: the version "1.10" (4 + 8 bytes), the item count, the image count.
        if (damage == QLatin1String("past end")) {
            // The first entry's end: the records behind the last section are still found.
            QVERIFY(legacyLoadPatch(path, metadata.tableOffset + 12, legacyLoadField(qint64(size + 1000))));
        } else if (damage == QLatin1String("image count")) {
            // The image count lies at byte 14: 12 bytes of version and two of item count come
            // before it. It now says 4 where the table has three entries.
            QVERIFY(legacyLoadPatch(path, 14, legacyLoadField(qint16(4))));
        } else if (damage == QLatin1String("count")) {
            // Both counts go to 4, so they agree with each other and only the table contradicts
            // them.
            QVERIFY(legacyLoadPatch(path, 14, legacyLoadField(qint16(4))));
            QVERIFY(legacyLoadPatch(path, 12, legacyLoadField(qint16(4))));
        } else if (damage == QLatin1String("records")) {
            // The first record's class name, after its end offset and the name's length.
            QVERIFY(legacyLoadPatch(path, metadata.imageSections.last().end + 8 + 4, QByteArray("\0X", 2)));
        } else if (damage == QLatin1String("section")) {
            const auto& second = metadata.imageSections.at(1);
            // The eight bytes of the PNG signature stay and the rest is overwritten at the same
            // length, so the section still looks like a PNG but cannot be decoded, and the
            // sections around it keep their places.
            QVERIFY(legacyLoadPatch(path, second.start + 8, QByteArray(int(second.end - second.start - 8), 'x')));
        } else if (damage == QLatin1String("refused")) {
            const auto& second = metadata.imageSections.at(1);
            // The database tells the picture by its number of bytes, which is the length of its
            // section. The three pictures differ in size and colour, so the other two should not
            // match.
            s.serializer->refusedSize = second.end - second.start;
        } else if (damage == QLatin1String("version")) {
            // "0.10".
            QVERIFY(legacyLoadPatch(path, 4, legacyLoadField(QChar(u'0'))));
        }

        auto loaded = s.open(path, SaveFileLoader::LoadOptions(options));
        QCOMPARE(loaded->errorCodes(), codes);
        QCOMPARE(loaded->finished, 1);
        QCOMPARE(loaded->events.contains(QStringLiteral("broken 0")), broken);
        QCOMPARE(loaded->events.contains(QStringLiteral("clear 1")), cleared);
        QCOMPARE(loaded->topLevelIds(), items);
        QCOMPARE(loaded->imagesLoaded, images);
        // Every picture that arrived is its own item's, read back from its row.
        for (GraphicsItem* item : std::as_const(loaded->items)) {
            auto* image = qobject_cast<GraphicsImageItem*>(item);
            // An item whose picture was refused has no valid handle, so there is no row to read
            // for it.
            if (!image || !image->imageHandle().isValid() || damage != QLatin1String("refused"))
                continue;
            Result<ImageData> row;
            runOnThread([&]() { row = s.serializer->getImage(image->imageHandle().resourceId()); });
            QVERIFY(row.isOk());
            // Item 3 is the only one expected besides item 1. Should item 2 get here with its 20 x
            // 30 picture, the comparison fails.
            QCOMPARE(QImage::fromData(row.value().data).size(), image->getId() == 1 ? QSize(30, 20) : QSize(10, 10));
        }
        // The outer error wraps the one that says what is wrong with the metadata, so the detail
        // is checked as well.
        if (codes == QStringList { QStringLiteral("metadataerr2") })
            QCOMPARE(loaded->errors.first().details().first().codeName(), QStringLiteral("metadataerr"));
    }

    void cancel_data()
    {
        QTest::addColumn<bool>("wait");
        QTest::addColumn<QString>("cancelAt");
        // An upper bound and not an exact count: how far the runners get before the cancel depends
        // on timing. Cancelling at the first picture lets that one through.
        QTest::addColumn<int>("mostImages");
        QTest::newRow("at an item, waiting") << true << "item" << 0;
        QTest::newRow("at an item") << false << "item" << 0;
        QTest::newRow("at the first picture, waiting") << true << "image" << 1;
        QTest::newRow("at the first picture") << false << "image" << 1;
    }

    // Cancelling with runners out ends the job once; the items delivered stay.
    void cancel()
    {
        QFETCH(bool, wait);
        QFETCH(QString, cancelAt);
        QFETCH(int, mostImages);
        LegacyLoadScene s;
        // Each picture has its own width and hue, so none is shared and there are six separate
        // ones to decode.
        for (int id = 1; id <= 6; ++id)
            s.image(id, s.png(20 + id, 20, QColor::fromHsv(id * 50, 255, 255)));
        const QString path = s.path(QStringLiteral("scene.brw"));
        QList<Error> errors;
        QVERIFY(!s.save(path, QString(), s.state(), errors).isEmpty());
        auto loaded = s.open(path, wait ? SaveFileLoader::WaitForImages : SaveFileLoader::LoadOptions(), cancelAt);
        QCOMPARE(loaded->finished, 1);
        QVERIFY(loaded->canceled);
        // A cancelled load is no failed load, so it reports no error.
        QCOMPARE(loaded->errorCodes(), QStringList());
        // All six arrive even when the cancel came with the first item: a cancel ends the
        // pictures, not the delivery of the items already read.
        QCOMPARE(loaded->topLevelIds(), (QList<qint64> { 1, 2, 3, 4, 5, 6 }));
        QVERIFY2(loaded->imagesLoaded <= mostImages, qPrintable(QString::number(loaded->imagesLoaded)));
    }

    void picturesBeforeRows_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("pictures kept in memory") << int(ImageCache::InMemory);
        // Nothing holds the pixels: until the row is written, they come from the bytes it will hold.
        QTest::newRow("no cache") << int(ImageCache::NoCache);
    }

    // A picture shows as soon as it is decoded, before its row is written; the load ends with
    // every row written, and the rows give the same pixels.
    void picturesBeforeRows()
    {
        QFETCH(int, mode);
        LegacyLoadScene s;
        QMap<qint64, QByteArray> expected;
        for (int id = 1; id <= 4; ++id) {
            const QColor color = QColor::fromHsv(id * 70, 255, 255);
            s.image(id, s.png(20 + id, 10, color));
            expected.insert(id, pngOf(20 + id, 10, color));
        }
        const QString path = s.path(QStringLiteral("scene.brw"));
        QList<Error> errors;
        QVERIFY(!s.save(path, QString(), s.state(), errors).isEmpty());
        // Set before the load, so that its pictures are cached in this mode from the start.
        s.caches.images.setCacheMode(ImageCache::CacheMode(mode));

        // What could be seen of a picture at the moment it was announced. It is taken within the
        // signal, because by the end of the load the rows are written and the difference is gone.
        struct ShownPicture
        {
            qint64 item = -1;
            bool rowWritten = false;
            QImage pixels;
        };
        QList<ShownPicture> shown;
        QMutex mutex;
        LegacyLoadSerializer* db = s.serializer;
        // Connected before open() makes its own connections, so this slot runs first and sees the
        // handle before the item has it. It is direct, since a queued one would look too late.
        const auto connection = QObject::connect(
            &s.loader, &SaveFileLoader::itemImageLoaded, &s.loader,
            [&, db](GraphicsImageItem* item, const ResourceHandle& image, LoadJob*) {
                const Result<ImageData> row = db->getImage(image.resourceId());
                ResourceHandle handle = image;
                const QImage pixels = handle.data(DecodeContext()).value<QImage>();
                // Only the list needs the lock; the row and the pixels are fetched before it is
                // taken.
                QMutexLocker lock(&mutex);
                shown << ShownPicture { item->getId(), row.isOk() && !row.value().data.isEmpty(), pixels };
            },
            Qt::DirectConnection);
        auto loaded = s.open(path, {});
        QObject::disconnect(connection);
        QCOMPARE(loaded->errorCodes(), QStringList());
        QCOMPARE(loaded->finished, 1);
        // Four signals for four items; the checks below rely on the list not being empty.
        QCOMPARE(shown.size(), 4);
        // The rows of so few pictures wait for the last of them.
        QVERIFY(!shown.first().rowWritten);
        for (const ShownPicture& picture : std::as_const(shown))
            QCOMPARE(legacyLoadPixels(picture.pixels), legacyLoadPixels(QImage::fromData(expected.value(picture.item))));
        // Once the load has ended, the row has to exist and give the same pixels twice: decoded
        // from the stored bytes, and through the item's handle.
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            auto* image = qobject_cast<GraphicsImageItem*>(loaded->item(it.key()));
            QVERIFY(image);
            Result<ImageData> row;
            runOnThread([&]() { row = s.serializer->getImage(image->imageHandle().resourceId()); });
            QVERIFY(row.isOk());
            QCOMPARE(legacyLoadPixels(QImage::fromData(row.value().data)), legacyLoadPixels(QImage::fromData(it.value())));
            QCOMPARE(legacyLoadPixels(legacyLoadPicture(image)), legacyLoadPixels(QImage::fromData(it.value())));
        }
    }

    void rowsAtTheEnd_data()
    {
        // The id of the item whose picture is refused, or -1 for none.
        QTest::addColumn<int>("refused");
        QTest::addColumn<QString>("cancelAt");
        QTest::addColumn<QStringList>("codes");
        // Every picture is shown before the rows of all five are written together.
        QTest::newRow("a row refused in the middle of the batch") << 2 << QString() << QStringList { "loaderr" };
        QTest::newRow("cancelled with rows unwritten") << -1 << "image" << QStringList();
    }

    // However the rows end, the scene database holds no row that no item shows and no item that
    // shows a row it lacks; a refused row takes its picture from its item, the others keep theirs.
    void rowsAtTheEnd()
    {
        QFETCH(int, refused);
        QFETCH(QString, cancelAt);
        QFETCH(QStringList, codes);
        LegacyLoadScene s;
        // Sizes of their own, so that the refused picture's bytes are its own too.
        for (int id = 1; id <= 5; ++id)
            s.image(id, s.png(8 * id, 6 * id, QColor::fromHsv(id * 60, 255, 255)));
        // Saved before any size is refused, so that the save itself meets no failure.
        const QString path = s.path(QStringLiteral("scene.brw"));
        QList<Error> errors;
        QVERIFY(!s.save(path, QString(), s.state(), errors).isEmpty());
        if (refused > 0) {
            SaveFileLoader::SaveMetadata metadata;
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            runOnThread([&]() { metadata = s.loader.readMetadata(&file); });
            // Ids start at 1 and sections at 0, and the sections follow the ids here: item 2 has
            // section 1.
            const auto& section = metadata.imageSections.at(refused - 1);
            s.serializer->refusedSize = section.end - section.start;
        }

        auto loaded = s.open(path, {}, cancelAt);
        QCOMPARE(loaded->errorCodes(), codes);
        QCOMPARE(loaded->finished, 1);
        // The items stay in either case; only their pictures can be lost.
        QCOMPARE(loaded->topLevelIds(), (QList<qint64> { 1, 2, 3, 4, 5 }));
        int pictures = 0;
        for (GraphicsItem* item : std::as_const(loaded->items)) {
            auto* image = qobject_cast<GraphicsImageItem*>(item);
            QVERIFY(image);
            if (image->getId() == refused) {
                // A handle left on this item would point to a row that was never written.
                QVERIFY(!image->imageHandle().isValid());
                continue;
            }
            // After a cancel some items never got a picture. They are passed over and not counted.
            if (!image->imageHandle().isValid())
                continue;
            ++pictures;
            Result<ImageData> row;
            runOnThread([&]() { row = s.serializer->getImage(image->imageHandle().resourceId()); });
            QVERIFY(row.isOk());
            // The size tells whose picture the row holds: item 3 has 24 x 18.
            QCOMPARE(QImage::fromData(row.value().data).size(), QSize(8, 6) * int(image->getId()));
        }
        // The number is known only for the refused row. After a cancel it depends on timing, and
        // the count of rows below is compared with whatever was found.
        if (refused > 0)
            QCOMPARE(pictures, 4);
        // Brings the pending writes to the database file before a second connection reads it.
        QVERIFY(syncOffThread(*s.serializer).isOk());
        PlainDb disk(s.serializer->tempDbPath(), true);
        // First direction: a row that no item refers to would stay in the scene as dead weight.
        QCOMPARE(disk.scalar(QStringLiteral("SELECT count(*) FROM images WHERE id NOT IN "
                                            "(SELECT image FROM items_images)")).toInt(),
                 0);
        // The other direction: an item that names a picture without a row. Negative values are
        // passed over, as they name no row.
        QCOMPARE(disk.scalar(QStringLiteral("SELECT count(*) FROM items_images WHERE image >= 0 AND image NOT IN "
                                            "(SELECT id FROM images)")).toInt(),
                 0);
        // Together with the two queries above, this ties each row to one picture that was found on
        // an item.
        QCOMPARE(disk.scalar(QStringLiteral("SELECT count(*) FROM images")).toInt(), pictures);
    }
    void sectionsOfManySizes_data()
    {
        QTest::addColumn<int>("threads");
        // One pool thread reads every section into the same buffer, a larger one before a smaller.
        QTest::newRow("one thread") << 1;
        QTest::newRow("three threads") << 3;
    }

    // Pictures of many sizes, some large enough for pixels of their own mapping, open with their
    // own pixels, and their rows hold their own bytes and those bytes' checksum, whichever buffer
    // or mapping a picture before them used.
    void sectionsOfManySizes()
    {
        QFETCH(int, threads);
        LegacyLoadScene s;
        // Replaces the three threads set by the constructor before the first load hands out work.
        s.pool.setMaxThreadCount(threads);
        // Large and small alternate, and the first and fifth have the same size with different
        // content, so bytes left over from an earlier picture would show.
        const QList<QSize> sizes { { 800, 700 }, { 30, 20 }, { 700, 800 }, { 400, 300 }, { 800, 700 }, { 9, 9 } };
        QMap<qint64, QByteArray> expected;
        for (qsizetype i = 0; i < sizes.size(); ++i) {
            QImage noise(sizes.at(i), QImage::Format_RGB32);
            // A seed for each picture makes them differ, and a fixed one makes a failure
            // repeatable. Noise hardly compresses, so the sections stay large: 800 x 700 pixels of
            // four bytes are 2240000 bytes before encoding.
            QRandomGenerator generator(quint32(i) + 1);
            for (int y = 0; y < noise.height(); ++y)
                generator.fillRange(reinterpret_cast<quint32*>(noise.scanLine(y)), noise.width());
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            QVERIFY(noise.save(&buffer, "PNG"));
            const qint64 id = i + 1;
            ImageData data = embeddedImage(bytes, QStringLiteral("noise%0.png").arg(id));
            data.size = noise.size();
            s.image(id, s.cache(data));
            expected.insert(id, bytes);
        }
        const QString path = s.path(QStringLiteral("scene.brw"));
        QList<Error> errors;
        QVERIFY(!s.save(path, QString(), s.state(), errors).isEmpty());

        // The bytes of every section, as the save wrote them.
        QSet<QByteArray> sections;
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            SaveFileLoader::SaveMetadata metadata;
            runOnThread([&]() { metadata = s.loader.readMetadata(&file); });
            // Reading the metadata has moved the position, and readAll() starts from where the
            // file stands.
            QVERIFY(file.seek(0));
            const QByteArray whole = file.readAll();
            // The save may have written other bytes than the PNG made above. So stored bytes are
            // compared with these sections, and pixels with the pictures as made.
            for (const auto& section : std::as_const(metadata.imageSections))
                sections.insert(whole.mid(section.start, section.end - section.start));
            // A set keeps equal sections once; the full number shows that no two are the same and
            // that none was lost.
            QCOMPARE(sections.size(), sizes.size());
        }

        auto loaded = s.open(path, {});
        QCOMPARE(loaded->errorCodes(), QStringList());
        QCOMPARE(loaded->imagesLoaded, int(sizes.size()));
        // The rows are read through a connection of their own below, so they have to be in the
        // file first.
        QVERIFY(syncOffThread(*s.serializer).isOk());
        PlainDb disk(s.serializer->tempDbPath(), true);
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            auto* image = qobject_cast<GraphicsImageItem*>(loaded->item(it.key()));
            QVERIFY(image);
            QCOMPARE(legacyLoadPixels(legacyLoadPicture(image)), legacyLoadPixels(QImage::fromData(it.value())));
            const qint64 row = image->imageHandle().resourceId();
            const QByteArray stored =
                disk.scalar(QStringLiteral("SELECT data FROM images WHERE id = %0").arg(row)).toByteArray();
            // This says only that the bytes are those of some section; the pixels in the next
            // check tie them to this item.
            QVERIFY(sections.contains(stored));
            QCOMPARE(legacyLoadPixels(QImage::fromData(stored)), legacyLoadPixels(QImage::fromData(it.value())));
            // Hashed here from the stored bytes, so a checksum taken over another picture or over
            // too long a buffer would differ.
            QCOMPARE(disk.scalar(QStringLiteral("SELECT checksum FROM images WHERE id = %0").arg(row)).toString(),
                     QString::fromLatin1(QCryptographicHash::hash(stored, QCryptographicHash::Md5).toHex()));
        }
    }

    void checksumRecorded_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("wait");
        QTest::addColumn<QString>("cancelAt");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<BackgroundChecksum::Pace>("pace");
        // Free leaves the timing between hash and load alone; the other two force the hash to be
        // ready before the load ends or to be taken at its end, which free running would reach
        // only by chance.
        const auto free = BackgroundChecksum::Pace::Free;
        const auto first = BackgroundChecksum::Pace::HashFirst;
        const auto last = BackgroundChecksum::Pace::HashLast;
        QTest::newRow("older file, waiting") << "1.9" << true << QString() << QStringList() << free;
        QTest::newRow("older file") << "1.9" << false << QString() << QStringList() << free;
        QTest::newRow("older file, hashed before the load ends")
            << "1.9" << false << QString() << QStringList() << first;
        QTest::newRow("older file, hashed at the load's end") << "1.9" << false << QString() << QStringList() << last;
        QTest::newRow("older file with an undecodable picture")
            << "1.9 undecodable" << false << QString() << QStringList { "loaderr" } << free;
        QTest::newRow("older file with an undecodable picture, hashed before the load ends")
            << "1.9 undecodable" << false << QString() << QStringList { "loaderr" } << first;
        QTest::newRow("older file with an undecodable picture, hashed at the load's end")
            << "1.9 undecodable" << false << QString() << QStringList { "loaderr" } << last;
        QTest::newRow("older file, cancelled at an item") << "1.9" << false << "item" << QStringList() << free;
        QTest::newRow("older file, cancelled at a picture") << "1.9" << false << "image" << QStringList() << free;
        QTest::newRow("older file, cancelled at a picture, hashed at the load's end")
            << "1.9" << false << "image" << QStringList() << last;
        QTest::newRow("older file, cancelled at a picture, waiting")
            << "1.9" << true << "image" << QStringList() << free;
        QTest::newRow("file with its checksum") << "1.10" << false << QString() << QStringList() << free;
        QTest::newRow("file changed since its checksum")
            << "1.10 changed" << false << QString() << QStringList() << free;
    }

    // Whenever the file's checksum is hashed, the load records and hands out the checksum of the
    // whole file, and asks about a mismatch before anything of the scene arrives, however far the
    // hash beside the load has got when the load ends, also when a picture fails after the load
    // recorded itself; a cancelled load records the whole file's checksum or none.
    void checksumRecorded()
    {
        QFETCH(QString, file);
        QFETCH(bool, wait);
        QFETCH(QString, cancelAt);
        QFETCH(QStringList, codes);
        QFETCH(BackgroundChecksum::Pace, pace);
        LegacyLoadScene s;
        const QString path = s.path(QStringLiteral("scene.brw"));
        if (file.startsWith(QLatin1String("1.9"))) {
            QList<std::pair<qint32, QByteArray>> pictures;
            for (qint32 id = 1; id <= 6; ++id)
                pictures.append({ id, pngOf(40 + id, 30, QColor::fromHsv(id * 50, 255, 255)) });
            // Replaces the third picture, id 3, with bytes that are no image. The file is hashed
            // as it stands, so its checksum is still that of the whole.
            if (file.endsWith(QLatin1String("undecodable")))
                pictures[2].second = QByteArray(300, 'x');
            QVERIFY(putBytes(path, legacyVersion19File(pictures)));
        } else {
            for (int id = 1; id <= 3; ++id)
                s.image(id, s.png(20 + id, 20, QColor::fromHsv(id * 50, 255, 255)));
            QList<Error> errors;
            QVERIFY(!s.save(path, QString(), s.state(), errors).isEmpty());
            if (file.endsWith(QLatin1String("changed"))) {
                QFile changed(path);
                QVERIFY(changed.open(QIODevice::Append));
                // One byte at the end changes the checksum but moves nothing in the file, so the
                // scene still loads without an error and only the question about the mismatch
                // remains.
                QCOMPARE(changed.write("!"), qint64(1));
            }
        }
        SaveFileLoader::SaveMetadata metadata;
        {
            QFile read(path);
            QVERIFY(read.open(QIODevice::ReadOnly));
            runOnThread([&]() { metadata = s.loader.readMetadata(&read); });
        }
        // The checksum the loader itself computes from the finished file, taken before the load
        // under test, is the value that load has to reach.
        const QString whole = metadata.actualChecksum;
        QVERIFY(!whole.isEmpty());
        // An older file must not count as mismatched either: its two checksums have to be equal
        // here, and only the file with the added byte differs.
        const bool mismatch = metadata.loadedChecksum != whole;
        QCOMPARE(mismatch, file.endsWith(QLatin1String("changed")));

        BackgroundChecksum::setPace(pace);
        auto loaded = s.open(path, wait ? SaveFileLoader::WaitForImages : SaveFileLoader::LoadOptions(), cancelAt);
        // Set back before the first check, because a failing check leaves the function at once and
        // would pass the pace on to the rows after it.
        BackgroundChecksum::setPace(BackgroundChecksum::Pace::Free);
        QCOMPARE(loaded->finished, 1);
        QCOMPARE(loaded->errorCodes(), codes);
        // Position 0 means that the question came before the clear, the state and any item.
        QCOMPARE(loaded->mismatchesAt, mismatch ? QList<qsizetype> { 0 } : QList<qsizetype>());
        Result<QString> stored;
        runOnThread([&]() { stored = s.serializer->getLastLoadChecksum(); });
        QVERIFY(stored.isOk());
        if (cancelAt.isEmpty()) {
            QCOMPARE(stored.value(), whole);
            QCOMPARE(s.loader.loadedChecksum(), whole);
            // Handed out exactly once, besides being stored in the database and kept by the
            // loader.
            QCOMPARE(loaded->checksums, QStringList { whole });
        } else {
            QVERIFY(loaded->canceled);
            // A cancel may come before or after the hash is complete, so both outcomes are
            // allowed, but a hash over part of the file is not.
            QVERIFY2(stored.value().isEmpty() || stored.value() == whole, qPrintable(stored.value()));
            QVERIFY(loaded->checksums.isEmpty() || loaded->checksums == QStringList { whole });
        }
    }

    // Closing the window with runners out: the job is cancelled, the loader deleted on its thread
    // as that thread ends, and its hand-backs are never delivered. The job still ends once.
    void closingWithRunnersOut()
    {
        LegacyLoadScene s;
        for (int id = 1; id <= 6; ++id)
            s.image(id, s.png(200 + id, 200, QColor::fromHsv(id * 50, 255, 255)));
        const QString path = s.path(QStringLiteral("scene.brw"));
        QList<Error> errors;
        QVERIFY(!s.save(path, QString(), s.state(), errors).isEmpty());
        QThreadPool pool;
        // With one thread for six pictures, runners are likely to be still waiting or at work when
        // the window closes.
        pool.setMaxThreadCount(1);
        // A loader of its own and not the one in the scene, because this one is deleted on its
        // thread during the test. It still writes to the scene's database.
        auto* loader = new SaveFileLoader(&pool, s.serializer);
        QThread thread;
        thread.start();
        loader->moveToThread(&thread);
        LoadJob job;
        QAtomicInt finished;
        QAtomicInt items;
        QList<GraphicsItem*> delivered;
        QMutex mutex;
        // Direct, so that the end of the job is counted on whichever thread brings it about,
        // without this thread's event loop.
        QObject::connect(&job, &LoadJob::finished, &job, [&finished]() { finished.fetchAndAddRelaxed(1); },
                         Qt::DirectConnection);
        QObject::connect(loader, &SaveFileLoader::itemGenerated, loader,
                         [&](GraphicsItem* item, LoadJob*) {
                             QMutexLocker lock(&mutex);
                             delivered << item;
                             // Raised after the item is in the list, so a count of six means that
                             // the list is complete.
                             items.fetchAndAddRelaxed(1);
                         },
                         Qt::DirectConnection);
        QObject::connect(loader, &SaveFileLoader::sceneClearRequested, loader,
                         [&s](bool clear) {
                             // Done within the signal, as in open(), so that the database is empty
                             // before the load writes to it.
                             if (clear)
                                 s.serializer->discard();
                         },
                         Qt::DirectConnection);
        QMetaObject::invokeMethod(loader, [&]() { loader->load(path, &job, {}); }, Qt::QueuedConnection);
        // The window is closed only once every item is out, the point at which the load has left
        // the pictures to its runners.
        QTRY_COMPARE(items.loadRelaxed(), 6);
        // As the window closes: every job cancelled, each loader deleted as its thread ends.
        job.cancel();
        // Queued before the thread is told to quit. Deferred deletes still pending when a thread
        // finishes are carried out then, so the loader is destroyed on the thread it lives in.
        loader->deleteLater();
        thread.quit();
        QVERIFY(thread.wait(60000));
        // The hand-backs to the deleted loader are lost, yet the job must have ended by now, and
        // only once.
        QCOMPARE(finished.loadRelaxed(), 1);
        for (GraphicsItem* item : std::as_const(delivered))
            item->moveToThread(QThread::currentThread());
        deleteLoadedItems(delivered);
    }

    void rawPixelRecords_data()
    {
        QTest::addColumn<QString>("version");
        QTest::newRow("1.2") << "1.2";
        QTest::newRow("1.3") << "1.3";
        // Versions between generations have the fields of the older one.
        QTest::newRow("1.2.5") << "1.2.5";
        QTest::newRow("1.3.0.1") << "1.3.0.1";
    }

    // The oldest records in several pixel formats, one starting with a zero byte; records whose
    // format is unknown or whose bytes cannot fill the claimed image give no item, and the others
    // keep their index as id.
    void rawPixelRecords()
    {
        QFETCH(QString, version);
        LegacyLoadScene s;
        // The fifth record claims a format of 999. The sixth claims a width of 100000: with two
        // lines of four-byte pixels that needs 800000 bytes, but the record holds 16. The others
        // are intact and include lines with padding.
        QList<LegacyRawRecord> records {
            { QStringLiteral("argb"), legacyRawImage(QImage::Format_ARGB32, 4, 3, false) },
            { QStringLiteral("rgb888 padded"), legacyRawImage(QImage::Format_RGB888, 3, 2, false) },
            { QStringLiteral("zero first"), legacyRawImage(QImage::Format_RGB32, 2, 2, true) },
            { QStringLiteral("grey"), legacyRawImage(QImage::Format_Grayscale8, 5, 4, false) },
            { QStringLiteral("unknown format"), legacyRawImage(QImage::Format_RGB32, 2, 2, false), 999 },
            { QStringLiteral("too few bytes"), legacyRawImage(QImage::Format_RGB32, 2, 2, false), -1, 100000 },
            { QStringLiteral("rgb16"), legacyRawImage(QImage::Format_RGB16, 3, 3, false) },
        };
        const QString path = s.path(QStringLiteral("old.brw"));
        QVERIFY(putBytes(path, legacyRawFile(version, records)));
        auto loaded = s.open(path, {});
        QCOMPARE(loaded->errorCodes(), QStringList());
        QCOMPARE(loaded->finished, 1);
        // Records 4 and 5 give no item and leave their numbers unused, so the last one is still 6.
        QCOMPARE(loaded->topLevelIds(), (QList<qint64> { 0, 1, 2, 3, 6 }));
        QCOMPARE(loaded->state.sceneRect, QRectF(0, 0, 640, 480));
        // One above the highest id in use, so new items cannot collide with the loaded ones.
        QCOMPARE(loaded->state.nextItemId, qint64(7));
        for (qint64 id : loaded->topLevelIds()) {
            auto* image = qobject_cast<GraphicsImageItem*>(loaded->item(id));
            QVERIFY(image);
            // The id is the index of the record, so it leads straight to the source of each item.
            QCOMPARE(image->name(), records.at(id).name);
            QCOMPARE(image->opacity(), 0.5);
            QCOMPARE(image->transform(), QTransform::fromTranslate(double(id) * 100, 7));
            QCOMPARE(legacyLoadPixels(legacyLoadPicture(image)), legacyLoadPixels(records.at(id).image));
            // Only "1.3" records carry a crop polygon; without one the whole picture shows.
            QCOMPARE(image->cropPath().boundingRect() == QRectF(1, 1, 2, 2), version.startsWith(QLatin1String("1.3")));
        }
    }

    void rawPixelClaims_data()
    {
        QTest::addColumn<qint32>("byteCount");
        QTest::addColumn<quint32>("cropPoints");
        // Each row inflates one claim and leaves the other as it is: a crop count of 0 writes the
        // normal polygon, and a byte count of -1 writes the true one.
        QTest::newRow("pixel bytes") << qint32(0x7fffffff) << quint32(0);
        QTest::newRow("crop points") << qint32(-1) << quint32(0x7fffffff);
    }

    // Claims that the file cannot hold end the load as damage before anything is allocated.
    void rawPixelClaims()
    {
        QFETCH(qint32, byteCount);
        QFETCH(quint32, cropPoints);
        LegacyLoadScene s;
        LegacyRawRecord huge { QStringLiteral("huge"), legacyRawImage(QImage::Format_RGB32, 2, 2, false), -1, -1,
                               byteCount };
        huge.cropPoints = cropPoints;
        // An intact record stands before the huge one, which shows that the load gets as far as
        // the damage.
        QByteArray bytes = legacyRawFile(
            QStringLiteral("1.3"), { { QStringLiteral("kept"), legacyRawImage(QImage::Format_RGB32, 2, 2, false) }, huge });
        const QString path = s.path(QStringLiteral("old.brw"));
        QVERIFY(putBytes(path, bytes));
        auto loaded = s.open(path, {});
        QCOMPARE(loaded->errorCodes(), QStringList { QStringLiteral("loadcorrupt") });
        QCOMPARE(loaded->finished, 1);
        // The item read before the damage stays delivered, although the load ends with an error.
        QCOMPARE(loaded->topLevelIds(), QList<qint64> { 0 });
    }

    void version15_data()
    {
        QTest::addColumn<QString>("version");
        QTest::newRow("1.5") << "1.5";
        QTest::newRow("1.5.2") << "1.5.2";
    }

    // A "1.5" file written field by field: an image with a note, one that refers to its picture
    // and one linked to a file.
    void version15()
    {
        QFETCH(QString, version);
        LegacyLoadScene s;
        const QString linkedPath = s.path(QStringLiteral("linked.png"));
        // The linked picture has to be on disk before the load, since the scene file holds only
        // its path.
        QVERIFY(putBytes(linkedPath, pngOf(6, 6, Qt::yellow)));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        // The buffer is both sink and position counter: its position gives the offsets, and it is
        // sought back at the end to fill in where the table lies.
        QVERIFY(buffer.open(QIODevice::ReadWrite));
        QDataStream out(&buffer);
        out.setVersion(19);
        out << version << qint32(3);
        // The table comes last, so its offset is unknown here. Eight bytes of zero keep the place
        // and are overwritten below with a value of the same width.
        const qint64 tableField = buffer.pos();
        out << qint64(0);
        out << qint32(4) << QRectF(0, 0, 100, 100) << QTransform() << qint32(1) << qint32(2);
        QList<std::tuple<qint32, qint64, qint64>> table;
        qint64 start = buffer.pos();
        out.writeRawData(pngOf(8, 5, Qt::red).constData(), int(pngOf(8, 5, Qt::red).size()));
        table.append({ 1, start, buffer.pos() });
        start = buffer.pos();
        // Instead of a picture, this section holds the id of the item that has it: item 2 shows
        // the picture of item 1.
        out << qint32(1);
        table.append({ 2, start, buffer.pos() });
        start = buffer.pos();
        // A reference of -1 says that there is no picture in the file; it comes from the path in
        // the item's record.
        out << qint32(-1);
        table.append({ 3, start, buffer.pos() });
        // Writes the fixed part of an item in field order. The notes have to follow directly, as
        // many as announced: the first item says 1 and is followed by one note.
        auto record = [&](const QString& source, const QString& name, qint32 id, int notes) {
            out << source << name << float(1) << QTransform::fromTranslate(id * 50, 0) << id << double(id)
                << QPointF(2, 1) << QPolygonF(QRectF(0, 0, 3, 3)) << qint32(notes);
        };
        record(QString(), QStringLiteral("first"), 1, 1);
        out << QStringLiteral("old note") << QTransform::fromTranslate(1, 1) << QColor(122, 122, 122, 255)
            << QColor(10, 20, 30, 40);
        record(QString(), QStringLiteral("second"), 2, 0);
        record(linkedPath, QStringLiteral("third"), 3, 0);
        // Stands between the last record and the table.
        out << QStringLiteral("/old/folder");
        const qint64 tableOffset = buffer.pos();
        for (const auto& [id, from, to] : table)
            out << id << from << to;
        // The stream writes straight to the buffer, so after the seek the next field lands in the
        // place kept for it.
        buffer.seek(tableField);
        out << tableOffset;
        const QString path = s.path(QStringLiteral("old.brw"));
        QVERIFY(putBytes(path, bytes));

        auto loaded = s.open(path, {});
        QCOMPARE(loaded->errorCodes(), QStringList());
        QCOMPARE(loaded->finished, 1);
        QCOMPARE(loaded->topLevelIds(), (QList<qint64> { 1, 2, 3 }));
        // Item 2 is expected to show the pixels of item 1, although its own section is four bytes
        // long.
        const QList<std::pair<qint64, QByteArray>> pixels { { 1, pngOf(8, 5, Qt::red) },
                                                            { 2, pngOf(8, 5, Qt::red) },
                                                            { 3, pngOf(6, 6, Qt::yellow) } };
        for (const auto& [id, expected] : pixels) {
            auto* image = qobject_cast<GraphicsImageItem*>(loaded->item(id));
            QVERIFY(image);
            // The point (2, 1) in the record ends up as a shift of the picture by its negative.
            QCOMPARE(image->imageTransform(), QTransform::fromTranslate(-2, -1));
            QCOMPARE(legacyLoadPixels(legacyLoadPicture(image)), legacyLoadPixels(QImage::fromData(expected)));
        }
        QCOMPARE(loaded->item(1)->name(), QStringLiteral("first"));
        QList<GraphicsItem*> children = loaded->item(1)->childGraphicsItems(false);
        QCOMPARE(children.size(), 1);
        auto* note = qobject_cast<GraphicsTextItem*>(children.first());
        QVERIFY(note);
        QCOMPARE(note->toPlainText(), QStringLiteral("old note"));
        QCOMPARE(note->backgroundColor(), QColor(10, 20, 30, 40));
        // The grey written for the text is not kept, while the background above comes through
        // unchanged.
        QVERIFY(note->textColor() != QColor(122, 122, 122, 255));
        QString folder;
        runOnThread([&]() { folder = s.serializer->getLastSavePath().value(); });
        QCOMPARE(folder, QStringLiteral("/old/folder"));
    }

    void recoveryScan_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("options");
        QTest::addColumn<QStringList>("pictures");
        QTest::addColumn<QStringList>("codes");
        // Compared with the kind of the outer error and of its first detail. It has no meaning in
        // the rows without an error.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QList<int>>("progress");
        QTest::addColumn<QStringList>("messages");
        // The forced rows need no usable header; the rows with Recover alone start from a file
        // that the reader recognises.
        const int forced = int(SaveFileLoader::Recover | SaveFileLoader::BruteForce);
        const int recover = int(SaveFileLoader::Recover);
        const QString scanning = QStringLiteral("Scanning for images");
        const QString attempting = QStringLiteral("Attempting to recover images");
        QTest::newRow("a PNG plus garbage, no header")
            << "png garbage" << forced << QStringList { "red" } << QStringList() << 0 << QList<int> { 0 }
            << QStringList { scanning };
        QTest::newRow("garbage around a PNG, no header")
            << "garbage png garbage" << forced << QStringList { "red" } << QStringList() << 0
            << QList<int> { 0, 1, 2, 2 } << QStringList { scanning };
        QTest::newRow("two PNGs back to back, no header")
            << "png png" << forced << QStringList { "red", "green" } << QStringList() << 0 << QList<int> { 0, 0 }
            << QStringList { scanning };
        QTest::newRow("garbage only, no header")
            << "garbage" << forced << QStringList() << QStringList { "recovererror2", "forceloadcompleteerr" } << 4
            << QList<int> { 0, 1 } << QStringList { scanning };
        // The file is valid and has nothing to recover, so the errors are those of garbage, but
        // neither progress nor a message is expected.
        QTest::newRow("a known header without items")
            << "empty scene" << recover << QStringList() << QStringList { "recovererror2", "forceloadcompleteerr" }
            << 4 << QList<int>() << QStringList();
        QTest::newRow("a version below the oldest, forced")
            << "old version" << forced << QStringList { "red", "green" } << QStringList() << 0 << QList<int> { 1, 2 }
            << QStringList();
        QTest::newRow("a destroyed second PNG, then ten million bytes")
            << "destroyed long" << recover << QStringList { "red" }
            << QStringList { "recovererror2", "forceloadpartialerr", "forcepartialdetailserr" } << 2
            << QList<int> { 1, 2 } << QStringList { attempting };
        // The last length that is still accepted: after ten million positions without a picture
        // the scan ends quietly. The next row adds one position and gets the error for a partial
        // recovery.
        QTest::newRow("ten million positions without an image")
            << "misses 10000000" << forced << QStringList { "red" } << QStringList() << 0 << QList<int> { 1 }
            << QStringList { attempting };
        QTest::newRow("one position more")
            << "misses 10000001" << forced << QStringList { "red" }
            << QStringList { "recovererror2", "forceloadpartialerr", "forcepartialdetailserr" } << 2
            << QList<int> { 1, 2 } << QStringList { attempting };
        // The second picture is lost here too, but the file ends long before the limit, so no
        // error follows.
        QTest::newRow("a destroyed second PNG near the end")
            << "destroyed short" << recover << QStringList { "red" } << QStringList() << 0 << QList<int> { 1 }
            << QStringList();
    }

    // The scan keeps every PNG it finds, in file order, as "BruteForceLoaded" items, and gives up
    // only after a long run without one when the header said how many there were.
    void recoveryScan()
    {
        QFETCH(QString, file);
        QFETCH(int, options);
        QFETCH(QStringList, pictures);
        QFETCH(QStringList, codes);
        QFETCH(int, kind);
        QFETCH(QList<int>, progress);
        QFETCH(QStringList, messages);
        LegacyLoadScene s;
        const QMap<QString, QByteArray> pngs { { QStringLiteral("red"), pngOf(30, 20, Qt::red) },
                                               { QStringLiteral("green"), pngOf(20, 30, Qt::green) } };
        const QString path = s.path(QStringLiteral("damaged.brw"));
        const QByteArray garbage(250000, 'x');
        if (file == QLatin1String("png garbage")) {
            QVERIFY(putBytes(path, pngs["red"] + QByteArray(3000, 'x')));
        } else if (file == QLatin1String("garbage png garbage")) {
            QVERIFY(putBytes(path, garbage + pngs["red"] + QByteArray(500, 'x')));
        } else if (file == QLatin1String("png png")) {
            // With no byte between them, the second picture is found only if the scan goes on
            // exactly where the first one ends.
            QVERIFY(putBytes(path, pngs["red"] + pngs["green"]));
        } else if (file == QLatin1String("garbage")) {
            QVERIFY(putBytes(path, QByteArray(150000, 'x')));
        } else if (file.startsWith(QLatin1String("misses"))) {
            QByteArray bytes;
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out << QStringLiteral("1.1") << qint32(2);
            // The header announces two pictures and only one follows, so the scan goes on looking
            // through the zeros. Their number stands in the row's text behind "misses ", which is
            // seven characters long.
            QVERIFY(putBytes(path, bytes + pngs["red"] + QByteArray(file.mid(7).toInt(), '\0')));
        } else if (file == QLatin1String("old version")) {
            // A header of a generation older than any reader, announcing two images.
            QByteArray bytes;
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out << QStringLiteral("1.1") << qint32(2);
            QVERIFY(putBytes(path, bytes + pngs["red"] + QByteArray(10, 'x') + pngs["green"]));
        } else {
            if (file != QLatin1String("empty scene")) {
                // Without these two the save below writes the scene without items.
                s.image(1, s.png(30, 20, Qt::red));
                s.image(2, s.png(20, 30, Qt::green));
            }
            QList<Error> errors;
            QVERIFY(!s.save(path, QString(), s.state(), errors).isEmpty());
            QFile out(path);
            QVERIFY(out.open(QIODevice::ReadWrite));
            if (file.startsWith(QLatin1String("destroyed"))) {
                SaveFileLoader::SaveMetadata metadata;
                runOnThread([&]() { metadata = s.loader.readMetadata(&out); });
                QCOMPARE(metadata.imageSections.size(), 2);
                // The signature stays, so a decode is tried there and fails.
                const auto& second = metadata.imageSections.at(1);
                QVERIFY(out.seek(second.start + 8));
                QVERIFY(out.write(QByteArray(int(second.end - second.start - 8), 'x')) > 0);
                // The overwritten section leaves the position inside the file, and the tail has to
                // go behind everything else.
                QVERIFY(out.seek(out.size()));
                const qint64 tail = file == QLatin1String("destroyed long") ? 10000000 : 1000;
                QVERIFY(out.write(QByteArray(tail, '\0')) == tail);
            }
        }

        auto loaded = s.open(path, SaveFileLoader::LoadOptions(options));
        QCOMPARE(loaded->finished, 1);
        QStringList found;
        const QList<Error> errors = loaded->errors;
        // Lays the chain of nested errors out flat, following the first detail at each level. So
        // one list shows the order from the outermost to the innermost.
        for (const Error& error : errors) {
            found << error.codeName();
            for (Error detail = error; !detail.details().isEmpty();) {
                detail = detail.details().first();
                found << detail.codeName();
            }
        }
        QCOMPARE(found, codes);
        if (!errors.isEmpty()) {
            QCOMPARE(errors.first().kind(), kind);
            QCOMPARE(errors.first().details().first().kind(), kind);
            QVERIFY(errors.first().toUntranslatedString().contains(QStringLiteral("damaged.brw")));
        }
        if (codes.contains(QStringLiteral("forcepartialdetailserr")))
            QCOMPARE(errors.first().details().first().details().first().args(), QList<QVariant> { 1 });
        QCOMPARE(loaded->items.size(), pictures.size());
        // The scene in the database is given up only once a scan has something to do; the valid
        // file without items leaves it alone.
        QCOMPARE(loaded->events.contains(QStringLiteral("clear 1")), file != QLatin1String("empty scene"));
        for (qsizetype i = 0; i < pictures.size(); ++i) {
            // Taken by position and not by id, because the order in the file is what is checked.
            auto* image = qobject_cast<GraphicsImageItem*>(loaded->items.at(i));
            QVERIFY(image);
            QCOMPARE(image->name(), QStringLiteral("BruteForceLoaded"));
            QVERIFY(loaded->events.contains(QStringLiteral("partial %0").arg(image->getId())));
            QCOMPARE(legacyLoadPixels(legacyLoadPicture(image)),
                     legacyLoadPixels(QImage::fromData(pngs.value(pictures.at(i)))));
        }
        QCOMPARE(loaded->progress, progress);
        // The pattern matches any character, so empty messages are dropped and only those with
        // text are compared.
        QCOMPARE(loaded->messages.filter(QRegularExpression(QStringLiteral("."))), messages);
        // The recovered scene belongs to no file yet.
        QCOMPARE(s.loader.loadedPath(), QString());
    }

    // Forced open, a file that starts as a scene database goes to the database, however broken.
    void recoveryScanSparesDatabases()
    {
        LegacyLoadScene s;
        const QString path = s.path(QStringLiteral("broken.sqlite"));
        // The first 16 bytes of an SQLite file are this text and a zero byte, added separately
        // because a literal ends at its terminator. The PNG behind them is what a scan would find.
        QVERIFY(putBytes(path, QByteArray("SQLite format 3") + QByteArray(1, '\0') + pngOf(30, 20, Qt::red)));
        auto loaded = s.open(path, SaveFileLoader::Recover | SaveFileLoader::BruteForce);
        QCOMPARE(loaded->finished, 1);
        QVERIFY(loaded->items.isEmpty());
        // Which error the database gives is left open; it just must not be the one of the scan.
        QVERIFY(!loaded->errorCodes().isEmpty());
        QVERIFY(!loaded->errorCodes().contains(QStringLiteral("recovererror2")));
    }

    void version14_data()
    {
        QTest::addColumn<QString>("version");
        // Text chunks in each picture that unpack to 280 MiB, before and after its pixels.
        QTest::addColumn<bool>("text");
        QTest::newRow("1.4") << "1.4" << false;
        QTest::newRow("1.4.1") << "1.4.1" << false;
        QTest::newRow("1.4, pictures with text") << "1.4" << true;
    }

    // A "1.4" file written field by field: each record's PNG inline, found by where it ends; text
    // in them is never unpacked on the way.
    void version14()
    {
        QFETCH(QString, version);
        QFETCH(bool, text);
        LegacyLoadScene s;
        QByteArray bytes;
        QBuffer buffer(&bytes);
        QVERIFY(buffer.open(QIODevice::ReadWrite));
        QDataStream out(&buffer);
        out.setVersion(19);
        out << version << qint32(2);
        const qint64 tableField = buffer.pos();
        out << qint64(0);
        // The records use another stream version than the header and the table, so it is switched
        // here and back again before the table.
        out.setVersion(17);
        out << qint32(9) << QRectF(0, 0, 100, 100) << QTransform() << qint32(1) << qint32(2);
        QList<std::tuple<qint32, qint64, qint64>> table;
        const QList<std::pair<qint32, QByteArray>> pictures { { 5, pngOf(7, 3, Qt::red) },
                                                              { 8, pngOf(4, 9, Qt::cyan) } };
        for (const auto& [id, picture] : pictures) {
            const QByteArray png =
                text ? CostlyPictures::pngWithText(QImage::fromData(picture), 20, 1, 20, 1) : picture;
            out << QStringLiteral("src%0.png").arg(id) << QStringLiteral("picture %0").arg(id) << float(0.75)
                << QTransform::fromTranslate(id, id) << QPolygonF(QRectF(0, 0, 2, 2)) << id;
            // Taken after the record's leading fields, so the table entry covers the PNG alone
            // although it lies inside the record.
            const qint64 start = buffer.pos();
            out.writeRawData(png.constData(), int(png.size()));
            table.append({ id, start, buffer.pos() });
            // The number of notes follows the picture, so a reader finds it only by knowing where
            // the PNG ends.
            out << qint32(id == 8 ? 2 : 0);
            if (id == 8) {
                // The first note has the grey and the faint black that are expected to be
                // replaced; the second has colours of its own, which must stay.
                out << QStringLiteral("grey default") << QTransform() << QColor(122, 122, 122, 255)
                    << QColor(0, 0, 0, 51);
                out << QStringLiteral("own colours") << QTransform() << QColor(1, 2, 3) << QColor(4, 5, 6, 7);
            }
        }
        out.setVersion(19);
        const qint64 tableOffset = buffer.pos();
        for (const auto& [id, from, to] : table)
            out << id << from << to;
        buffer.seek(tableField);
        out << tableOffset;
        const QString path = s.path(QStringLiteral("old.brw"));
        QVERIFY(putBytes(path, bytes));

        // Made after the file has been built, so that the memory spent on building it is not held
        // against the load.
        const CostlyPictures::PeakMemory peak;
        auto loaded = s.open(path, {});
        QCOMPARE(loaded->errorCodes(), QStringList());
        QCOMPARE(loaded->finished, 1);
        // Far below the 280 MiB that unpacking the text of one picture would take.
        QVERIFY2(peak.grownMegabytes() < 64, qPrintable(QStringLiteral("%1 MiB").arg(peak.grownMegabytes())));
        QCOMPARE(loaded->topLevelIds(), (QList<qint64> { 5, 8 }));
        for (const auto& [id, png] : pictures) {
            auto* image = qobject_cast<GraphicsImageItem*>(loaded->item(id));
            QVERIFY(image);
            QCOMPARE(image->name(), QStringLiteral("picture %0").arg(id));
            QCOMPARE(image->opacity(), 0.75);
            QCOMPARE(image->transform(), QTransform::fromTranslate(id, id));
            // Compared with the plain picture without the text chunks, which must not change the
            // pixels.
            QCOMPARE(legacyLoadPixels(legacyLoadPicture(image)), legacyLoadPixels(QImage::fromData(png)));
        }
        // The notes are read in the order they were written, so the one with the default colours
        // comes first.
        const QList<GraphicsItem*> notes = loaded->item(8)->childGraphicsItems(false);
        QCOMPARE(notes.size(), 2);
        auto* own = qobject_cast<GraphicsTextItem*>(notes.at(1));
        QVERIFY(own);
        QCOMPARE(own->textColor(), QColor(1, 2, 3));
        QCOMPARE(own->backgroundColor(), QColor(4, 5, 6, 7));
        auto* grey = qobject_cast<GraphicsTextItem*>(notes.at(0));
        QVERIFY(grey->textColor() != QColor(122, 122, 122, 255));
        QVERIFY(grey->backgroundColor() != QColor(0, 0, 0, 51));
    }
};

// The application object is made first and destroyed last, since the items need it for fonts and
// text. The result of qExec() is the exit code, 0 only when nothing failed.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TestLegacyLoad test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_legacyload.moc"
