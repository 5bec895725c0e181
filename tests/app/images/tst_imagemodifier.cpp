/*
 * Drives ImageModifier batches against a SQLite-backed serializer and picture files in a temporary
 * rig, then checks the stored rows, the files, the job's errors and the itemModified signals. A
 * test caches records to get row ids, builds requests from those ids, passes them to run() and
 * reads the outcome back through row() and takeSignals(). init() must build the rig before the
 * modifier, because the modifier works on the rig's serializer. Signals may arrive on another
 * thread, so they are collected in a list behind a mutex.
 */
#include "helper_SceneLoaderRig.h"

#include "core/ErrorCodes.h"
#include "images/GraphicsImageItem.h"
#include "images/ImageCache.h"
#include "images/ImageData.h"
#include "images/ImageModifier.h"
#include "images/LoadJob.h"
#include "platform/LinuxFileLayer.h"
#include "storage/SceneSerializerSqlite.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

#include <atomic>
#include <cerrno>
#include <memory>

namespace {

// Reading one chosen row reports the database as locked.
class LockingImageRows : public SceneSerializerSqlite
{
public:
    using SceneSerializerSqlite::SceneSerializerSqlite;
    // Other ids fall through to the real lookup, so a batch can meet good rows on both sides of
    // the failing one.
    Result<ImageData> getImage(qint64 imageId) override
    {
        if (imageId == lockedId.load())
            return Error(Error::Inaccessible, ErrorCodes::sqliteerr, QList<QVariant> { QStringLiteral("locked") });
        return SceneSerializerSqlite::getImage(imageId);
    }
    // Atomic, so a test can set it from its own thread while getImage() reads it on another.
    std::atomic<qint64> lockedId { -2 };
};

// One received itemModified emission, without its job argument. The item pointer is not owned and
// serves only to check which item was reported.
struct ModifiedSignal
{
    GraphicsImageItem* item = nullptr;
    ResourceHandle handle;
    int option = 0;
};

// Builds a gradient, so the bytes depend on size and position and a crop or re-encode gives
// different data. The integer division keeps channels below 255: at width 40, the last column x =
// 39 gives 39 * 255 / 40 = 248.
QImage modifierPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, 60));
    return image;
}

// A file that cannot be opened gives an empty array, the same as an empty file. Comparing with
// non-empty expected bytes therefore fails in both cases.
QByteArray readWhole(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Every test function, and every data row of requests(), gets its own rig, serializer and modifier
// from init(), so row ids and files do not carry over.
class tst_imagemodifier : public QObject
{
    Q_OBJECT

    std::unique_ptr<SceneLoaderRig> rig;
    // Not owned: it points at the serializer that the factory in init() hands to the rig, and is
    // valid only as long as the rig lives.
    LockingImageRows* rows = nullptr;
    ImageModifier* modifier = nullptr;
    QMutex signalMutex;
    // Guarded by signalMutex, since the connected lambda appends on whichever thread emits.
    QList<ModifiedSignal> signals_;

    // Reads a row back through the serializer, not the cache. The lambda writes to a local by
    // reference, so this relies on runOffThread() returning only after the lambda is done.
    Result<ImageData> row(qint64 id)
    {
        Result<ImageData> result = Error();
        SceneLoaderRig::runOffThread([&]() { result = rig->serializer->getImage(id); });
        return result;
    }

    // Stores the record and returns its handle. A failure becomes a default handle, which is why
    // callers check isValid() before using the row id.
    ResourceHandle cacheRecord(ImageData record)
    {
        Result<ResourceHandle> result = Error();
        SceneLoaderRig::runOffThread([&]() { result = cacheImageData(record, ImageCache::CacheOptions(), DecodeContext()); });
        return result.isOk() ? result.value() : ResourceHandle();
    }

    // Runs one modify() batch as a job and returns that job, or null if it did not end. Callers
    // must check for null before reading the errors.
    LoadJob* run(const QList<ImageModifier::ImageModifyData>& requests, bool cancelFirst = false)
    {
        LoadJob* job = nullptr;
        ImageModifier* target = modifier;
        const bool ended = rig->runJob(
            [target, requests, cancelFirst](LoadJob* j) {
                // The flag is already set when modify() starts, so the cancel does not depend on
                // timing.
                if (cancelFirst)
                    j->canceled.store(true);
                target->modify(requests, j);
            },
            &job);
        return ended ? job : nullptr;
    }

    QList<ModifiedSignal> takeSignals()
    {
        // The list is swapped for an empty one under the lock, so the caller owns what it gets and
        // a later call returns only newer signals.
        QMutexLocker locker(&signalMutex);
        return std::exchange(signals_, {});
    }

private Q_SLOTS:
    void init()
    {
        rig = std::make_unique<SceneLoaderRig>([this](LocalServer& server) {
            auto made = std::make_unique<LockingImageRows>(server);
            // The raw pointer has to be taken before the return, which moves ownership out of this
            // lambda.
            rows = made.get();
            return made;
        });
        modifier = new ImageModifier(*rig->serializer);
        rig->adopt(modifier);
        // The direct connection runs the lambda inside the emit, on the emitting thread. The
        // entries are thus in the list before modify() goes on, and no event loop is needed to
        // deliver them.
        connect(
            modifier, &ImageModifier::itemModified, modifier,
            [this](GraphicsImageItem* item, ResourceHandle handle, int option, LoadJob*) {
                QMutexLocker locker(&signalMutex);
                signals_.append({ item, handle, option });
            },
            Qt::DirectConnection);
    }

    void cleanup()
    {
        // Drops the collected resource handles while the rig still exists; the borrowed pointers
        // are cleared before the reset ends what they point to.
        takeSignals();
        modifier = nullptr;
        rows = nullptr;
        rig.reset();
    }

    // In the path column, {source} and {folder} are filled in by requests(). An expectedOption of
    // 0 means no signal at all. The expectedBytes words mean: "same" the original bytes, "none" an
    // empty data field, "PNG" or "JPEG" newly encoded data, and "unchanged" a row left as it was.
    void requests_data()
    {
        QTest::addColumn<bool>("linkedSource");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("linked");
        QTest::addColumn<bool>("useRendered");
        QTest::addColumn<int>("expectedOption");
        QTest::addColumn<QString>("expectedError");
        QTest::addColumn<QString>("expectedBytes");
        QTest::addColumn<int>("expectedLinked");
        QTest::addColumn<QSize>("expectedSize");

        // An invalid QSize asks for no new size, so those rows expect the picture's own 40 by 30,
        // or the crop's 16 by 10 when the rendered item is used.
        const QSize keep(-1, -1);
        QTest::newRow("size only: same bytes, the row takes the size")
            << false << QString() << QSize(20, 15) << QString() << 0 << false << 2 << QString() << "same" << 0
            << QSize(20, 15);
        QTest::newRow("rendered crop as PNG")
            << false << "PNG" << keep << QString() << 0 << true << 1 << QString() << "PNG" << 0 << QSize(16, 10);
        QTest::newRow("re-encode to JPEG at a new size")
            << false << "JPEG" << QSize(10, 8) << QString() << 0 << false << 2 << QString() << "JPEG" << 0
            << QSize(10, 8);
        QTest::newRow("link to its own source: no file, bytes dropped")
            << false << QString() << keep << "{source}" << 1 << false << 2 << QString() << "none" << 1
            << QSize(40, 30);
        QTest::newRow("link to a new file writes it")
            << false << QString() << keep << "{folder}/out.png" << 1 << false << 2 << QString() << "none" << 1
            << QSize(40, 30);
        // The record starts with only a path, so the expected bytes can come only from the source
        // file.
        QTest::newRow("embed a linked image")
            << true << QString() << keep << QString() << 0 << false << 2 << QString() << "same" << 0 << QSize(40, 30);
        // The parent of this path is source.png, a regular file, so nothing can be created below
        // it, whatever rights the test runs with.
        QTest::newRow("unwritable folder: file error, image unchanged")
            << false << QString() << keep << "{source}/out.png" << 1 << false << 0 << "filerr" << "unchanged" << 0
            << QSize(40, 30);
    }

    void requests()
    {
        QFETCH(bool, linkedSource);
        QFETCH(QString, format);
        QFETCH(QSize, size);
        QFETCH(QString, path);
        QFETCH(int, linked);
        QFETCH(bool, useRendered);
        QFETCH(int, expectedOption);
        QFETCH(QString, expectedError);
        QFETCH(QString, expectedBytes);
        QFETCH(int, expectedLinked);
        QFETCH(QSize, expectedSize);

        const QString folder = rig->folder.filePath(QStringLiteral("pictures"));
        QVERIFY(QDir().mkpath(folder));
        const QString source = folder + QStringLiteral("/source.png");
        const QByteArray original = Fixtures::pngBytes(modifierPicture(40, 30));
        {
            // The inner block closes the file, and so flushes it, before the record is cached or
            // the modifier reads it.
            QFile file(source);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(original);
        }
        ImageData record;
        record.origin = record.source = source;
        record.format = QStringLiteral("PNG");
        record.linked = linkedSource ? 1 : 0;
        // An embedded record carries the bytes itself; a linked one is left with just its path.
        if (!linkedSource)
            record.data = original;
        const ResourceHandle handle = cacheRecord(record);
        QVERIFY(handle.isValid());
        const qint64 id = handle.resourceId();

        GraphicsImageItem item;
        item.setImage(handle);
        QPainterPath crop;
        // The crop spans -8 to 8 and -5 to 5, which gives the 16 by 10 result of the rendered row.
        crop.addRect(QRectF(-8, -5, 16, 10));
        item.setCropPath(crop);

        ImageModifier::ImageModifyData request;
        request.imageId = id;
        request.items = { &item };
        request.format = format;
        request.size = size;
        request.path = QString(path).replace(QLatin1String("{source}"), source).replace(QLatin1String("{folder}"), folder);
        request.linked = linked;
        request.useRendered = useRendered;

        LoadJob* job = run({ request });
        QVERIFY(job);
        QStringList errors;
        for (const Error& error : std::as_const(job->errors))
            errors.append(error.codeName());
        // Compares the whole list, so a surplus error fails the row just as a missing one does.
        QCOMPARE(errors, expectedError.isEmpty() ? QStringList() : QStringList { expectedError });
        // The source file is never touched.
        QCOMPARE(readWhole(source), original);

        const QList<ModifiedSignal> modified = takeSignals();
        if (expectedOption == 0) {
            QVERIFY(modified.isEmpty());
            // The failed request must leave data, link state and source alone. Comparing linked
            // with 0 works because the row that expects option 0 starts out embedded.
            const Result<ImageData> unchanged = row(id);
            QVERIFY(unchanged.isOk());
            QCOMPARE(unchanged.value().data, original);
            QCOMPARE(unchanged.value().linked, 0);
            QCOMPARE(unchanged.value().source, source);
            return;
        }
        QCOMPARE(modified.size(), 1);
        QCOMPARE(modified.first().item, &item);
        QCOMPARE(modified.first().option, expectedOption);
        // The result is looked up by the id in the signal, not by the requested one, because the
        // modifier may report a different row.
        const qint64 resultId = modified.first().handle.resourceId();
        const Result<ImageData> result = row(resultId);
        QVERIFY(result.isOk());
        const ImageData& stored = result.value();
        QCOMPARE(stored.linked, expectedLinked);
        QCOMPARE(stored.size, expectedSize);
        if (expectedBytes == QLatin1String("same")) {
            QCOMPARE(stored.data, original);
            // Embedded bytes that did not change must stay in the same row. Embedding a linked
            // image makes no such promise here.
            if (!linkedSource)
                QCOMPARE(resultId, id);
        } else if (expectedBytes == QLatin1String("none")) {
            QVERIFY(stored.data.isEmpty());
            QCOMPARE(stored.source, request.path);
            // When linking to its own source, request.path is the source file itself; otherwise it
            // is the new out.png. Either way the file must hold the original bytes.
            QCOMPARE(readWhole(request.path), original);
        } else {
            QVERIFY(stored.data != original);
            // PNG data starts with byte 0x89 and the letters PNG, JPEG data with FF D8. The hex
            // escape ends at the P, which is not a hex digit.
            const QByteArray magic = expectedBytes == QLatin1String("PNG") ? QByteArray("\x89PNG") : QByteArray("\xFF\xD8");
            QVERIFY(stored.data.startsWith(magic));
        }
        // Nothing half-written is left beside the files.
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), request.path.startsWith(folder + "/out") ? 2 : 1);
    }

    void failedWriteKeepsExistingFile()
    {
        // A linked image whose file is gone has no bytes to write: the target keeps its content.
        const QString folder = rig->folder.filePath(QStringLiteral("pictures"));
        QVERIFY(QDir().mkpath(folder));
        const QString source = folder + QStringLiteral("/gone.png");
        const QString target = folder + QStringLiteral("/keep.png");
        const QByteArray kept = Fixtures::pngBytes(modifierPicture(12, 12));
        for (const QString& path : { source, target }) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(kept);
        }
        ImageData record;
        record.origin = record.source = source;
        record.format = QStringLiteral("PNG");
        record.linked = 1;
        const ResourceHandle handle = cacheRecord(record);
        QVERIFY(handle.isValid());
        // Removed only after the record is cached, so the row is valid and the failure comes from
        // the modifier reading the link.
        QVERIFY(QFile::remove(source));

        ImageModifier::ImageModifyData request;
        request.imageId = handle.resourceId();
        request.path = target;
        request.linked = 1;
        LoadJob* job = run({ request });
        QVERIFY(job);
        QCOMPARE(job->errors.size(), 1);
        QCOMPARE(job->errors.first().codeName(), QStringLiteral("filerr"));
        QCOMPARE(readWhole(target), kept);
        // The exact list also shows that no temporary file stayed next to the target.
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList { "keep.png" });
        QVERIFY(takeSignals().isEmpty());
    }

    // The picture's file is in its place, but a crash of the system may still take it back: the
    // rewrite goes on, and says what the system did not confirm.
    void unconfirmedWriteIsWarned()
    {
        struct UnconfirmedFolderLayer : LinuxFileLayer
        {
            // Only the folder sync fails, with an errno value as its result; the other file
            // operations are inherited and really write the picture.
            int syncFolder(const QString&) override { return EIO; }
        } layer;
        modifier->setFileLayer(&layer);
        const QString folder = rig->folder.filePath(QStringLiteral("pictures"));
        QVERIFY(QDir().mkpath(folder));
        const QString target = folder + QStringLiteral("/written.png");
        ImageData record;
        record.origin = record.source = folder + QStringLiteral("/source.png");
        record.format = QStringLiteral("PNG");
        record.data = Fixtures::pngBytes(modifierPicture(12, 12));
        const ResourceHandle handle = cacheRecord(record);
        QVERIFY(handle.isValid());
        // The spy has to exist before the job runs, or it would miss the warning.
        QSignalSpy warnings(modifier, &ImageModifier::saveWarning);

        ImageModifier::ImageModifyData request;
        request.imageId = handle.resourceId();
        request.path = target;
        request.linked = 1;
        // Must be registered before the run. It also acts as a check, since QtTest fails the
        // function if no matching message appears.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Syncing the folder of .* failed")));
        LoadJob* job = run({ request });
        QVERIFY(job);
        // value(0) gives a default Error for an empty list, so the message can be built even when
        // there is nothing to report.
        QVERIFY2(job->errors.isEmpty(), qPrintable(job->errors.value(0).toUntranslatedString()));
        QCOMPARE(readWhole(target), record.data);
        // Keeps the event loop turning until the warning has arrived, in case it comes only after
        // the job has ended.
        QTRY_COMPARE(warnings.count(), 1);
        QCOMPARE(warnings.first().first().toString(),
                 QStringLiteral("%1 was saved, but the system could not confirm that it reached the disk: %2")
                     .arg(target, qt_error_string(EIO)));
        modifier->setFileLayer(nullptr);
    }

    void batchGoesOnAfterMissingRow()
    {
        const ResourceHandle handle = cacheRecord([]() {
            ImageData record;
            record.data = Fixtures::pngBytes(modifierPicture(40, 30));
            record.format = QStringLiteral("PNG");
            return record;
        }());
        QVERIFY(handle.isValid());
        ImageModifier::ImageModifyData missing;
        // An id 100 past the one row stored here, so the lookup finds nothing.
        missing.imageId = handle.resourceId() + 100;
        ImageModifier::ImageModifyData present;
        present.imageId = handle.resourceId();
        present.size = QSize(20, 15);
        LoadJob* job = run({ missing, present });
        QVERIFY(job);
        QCOMPARE(job->errors.size(), 1);
        QCOMPARE(row(handle.resourceId()).value().size, QSize(20, 15));
        // The failed request counts towards the progress maximum as well: two requests, maximum 2.
        QCOMPARE(rig->progressMaximum(job), 2);
    }

    // Unlike a missing row, an inaccessible database ends the batch: the first row is resized, the
    // second reports the error and the third is never reached.
    void lockedRowStopsBatch()
    {
        QList<qint64> ids;
        for (int i = 0; i < 3; ++i) {
            ImageData record;
            // Widths of 10, 11 and 12 make the rows differ, so an untouched third row is
            // recognised by its 12 by 10 size.
            record.data = Fixtures::pngBytes(modifierPicture(10 + i, 10));
            record.format = QStringLiteral("PNG");
            const ResourceHandle handle = cacheRecord(record);
            QVERIFY(handle.isValid());
            ids.append(handle.resourceId());
        }
        rows->lockedId = ids[1];
        QList<ImageModifier::ImageModifyData> requests;
        for (qint64 id : ids) {
            ImageModifier::ImageModifyData request;
            request.imageId = id;
            request.size = QSize(5, 5);
            requests.append(request);
        }
        LoadJob* job = run(requests);
        QVERIFY(job);
        QCOMPARE(job->errors.size(), 1);
        QCOMPARE(job->errors.first().kind(), int(Error::Inaccessible));
        // The middle row is not read back, because it is still locked and row() would return the
        // error again.
        QCOMPARE(row(ids[0]).value().size, QSize(5, 5));
        QCOMPARE(row(ids[2]).value().size, QSize(12, 10));
    }

    // The cancel flag is checked between requests, not before the first: one of three requests
    // completes and emits its signal, and stopping early adds no error.
    void cancelEndsAfterCurrentRequest()
    {
        QList<ImageModifier::ImageModifyData> requests;
        QList<std::shared_ptr<GraphicsImageItem>> items;
        for (int i = 0; i < 3; ++i) {
            ImageData record;
            record.data = Fixtures::pngBytes(modifierPicture(10 + i, 10));
            record.format = QStringLiteral("PNG");
            const ResourceHandle handle = cacheRecord(record);
            QVERIFY(handle.isValid());
            // The request keeps a raw pointer to the item. Holding items through shared pointers
            // keeps their addresses fixed while the list grows, and keeps them alive until the job
            // has ended.
            items.append(std::make_shared<GraphicsImageItem>());
            ImageModifier::ImageModifyData request;
            request.imageId = handle.resourceId();
            request.items = { items.last().get() };
            request.size = QSize(5, 5);
            requests.append(request);
        }
        LoadJob* job = run(requests, true);
        QVERIFY(job);
        QCOMPARE(takeSignals().size(), 1);
        QVERIFY(job->errors.isEmpty());
    }
};

// The moc include below is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(tst_imagemodifier)
#include "tst_imagemodifier.moc"
