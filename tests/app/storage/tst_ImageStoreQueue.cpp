#include "helper_ItemFixture.h"
#include "helper_StorageTest.h"

#include "images/ImageCache.h"
#include "images/ImageData.h"
#include "images/ImageStoreQueue.h"

#include <QMutex>
#include <QSet>
#include <QTest>
#include <QThreadPool>

namespace {

struct QueuedPicture
{
    QString source;
    QByteArray bytes;
    Result<ResourceHandle> outcome;
    int reports = 0;
};

} // namespace

class TestImageStoreQueue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void picturesKeepTheirOwnOutcome_data()
    {
        QTest::addColumn<QSet<int>>("refused");
        QTest::addColumn<int>("maxPending");
        QTest::newRow("all stored") << QSet<int>() << 32;
        QTest::newRow("one refused in the middle") << QSet<int> { 17 } << 32;
        QTest::newRow("the first and the last refused") << QSet<int> { 0, 39 } << 32;
        QTest::newRow("every third refused, one waiting place") << QSet<int> { 0, 3, 6, 9, 12, 15, 18, 21, 24, 27, 30, 33, 36, 39 } << 1;
    }

    // Pictures decoded on several threads and stored through the queue share commits. A row the
    // database refuses fails its own picture only, as storing one at a time would: every other
    // picture gets the row of its own bytes and source, and the refused one leaves no row.
    void picturesKeepTheirOwnOutcome()
    {
        QFETCH(QSet<int>, refused);
        QFETCH(int, maxPending);
        DiskFixture f;
        ImageCache cache(*f.server, *f.serializer);
        constexpr int count = 40;
        constexpr int blockerIds = 100000;
        QStringList refusedSources;
        QList<QueuedPicture> pictures(count);
        for (int i = 0; i < count; ++i) {
            pictures[i].source = QStringLiteral("/pictures/%0%1.png").arg(refused.contains(i) ? "refused" : "kept").arg(i);
            pictures[i].bytes = pngOf(8 + i % 5, 8, QColor::fromHsv(i * 9, 200, 200));
            if (refused.contains(i))
                refusedSources << pictures[i].source;
        }
        // A row that already holds a refused picture's source makes its insert fail, inside
        // whatever batch it is written in.
        QVERIFY(refuseImageSources(f, refusedSources, blockerIds));
        QMutex mutex;
        {
            ImageStoreQueue queue(maxPending);
            QThreadPool decoders;
            decoders.setMaxThreadCount(4);
            for (int i = 0; i < count; ++i) {
                decoders.start([&, i]() {
                    ImageData record;
                    record.source = pictures.at(i).source;
                    record.origin = record.source;
                    record.format = QStringLiteral("PNG");
                    record.data = pictures.at(i).bytes;
                    ImageCache::CacheOptions options;
                    QImage smallest;
                    Result<QImage> decoded = cache.decodeForCache(record, options, DecodeContext(), &smallest);
                    queue.store(cache, record, options, decoded, smallest, [&, i](Result<ResourceHandle> handle) {
                        QMutexLocker lock(&mutex);
                        pictures[i].outcome = std::move(handle);
                        ++pictures[i].reports;
                    });
                });
            }
            decoders.waitForDone();
            queue.waitForDone();
            // Every picture reported, once, by the time the queue is done.
            for (int i = 0; i < count; ++i)
                QCOMPARE(pictures.at(i).reports, 1);
        }

        QSet<qint64> ids;
        for (int i = 0; i < count; ++i) {
            const QueuedPicture& picture = pictures.at(i);
            if (refused.contains(i)) {
                QVERIFY2(picture.outcome.hasError(), qPrintable(picture.source));
                continue;
            }
            QVERIFY2(picture.outcome.isOk(), qPrintable(picture.source));
            const qint64 id = picture.outcome.value().resourceId();
            QVERIFY(!ids.contains(id));
            ids.insert(id);
            Result<ImageData> row;
            runOnThread([&]() { row = f.serializer->getImage(id); });
            QVERIFY(row.isOk());
            QCOMPARE(row.value().source, picture.source);
            QCOMPARE(row.value().data, picture.bytes);
            QCOMPARE(ImageCache::metadata(picture.outcome.value()).size, QSize(8 + i % 5, 8));
        }
        QCOMPARE(imageRowsBelow(f, blockerIds), count - int(refused.size()));
        QCOMPARE(imageRowsBelow(f, blockerIds, QStringLiteral("refused")), 0);
    }
};

QTEST_MAIN(TestImageStoreQueue)
#include "tst_ImageStoreQueue.moc"
