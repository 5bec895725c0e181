#include "helper_ItemFixture.h"
#include "helper_StorageTest.h"

#include "images/ImageData.h"
#include "images/ImageRowWriter.h"

#include <QCryptographicHash>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QTest>
#include <QThreadPool>
#include <numeric>

namespace {

// The real scene database, recording the rows of each batch it is handed.
class BatchRecordingSerializer : public SceneSerializerSqlite
{
public:
    using SceneSerializerSqlite::SceneSerializerSqlite;
    QMutex mutex;
    QList<int> batchSizes;
    QHash<qint64, QString> checksums;

    void storeImageRows(QList<ImageRow>& rows) override
    {
        {
            QMutexLocker lock(&mutex);
            batchSizes << int(rows.size());
            for (const ImageRow& row : std::as_const(rows))
                checksums.insert(row.id, row.checksum);
        }
        SceneSerializerSqlite::storeImageRows(rows);
    }
};

struct WrittenRow
{
    QString source;
    QByteArray bytes;
    qint64 id = -1;
    Error error;
    int reports = 0;
};

} // namespace

class TestImageRowWriter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowsKeepTheirOwnOutcome_data()
    {
        QTest::addColumn<QSet<int>>("refused");
        QTest::addColumn<int>("rowsPerBatch");
        QTest::newRow("all written, one batch") << QSet<int>() << 100;
        QTest::newRow("one refused in the middle of a batch") << QSet<int> { 10 } << 7;
        QTest::newRow("the first and the last refused") << QSet<int> { 0, 23 } << 5;
        QTest::newRow("every third refused, a row a batch") << QSet<int> { 0, 3, 6, 9, 12, 15, 18, 21 } << 1;
    }

    // Rows handed in from several threads are written under the ids reserved for them. A row the
    // database refuses fails alone, wherever it stands in its batch: every other row is there with
    // its own bytes and source, and each row is reported once.
    void rowsKeepTheirOwnOutcome()
    {
        QFETCH(QSet<int>, refused);
        QFETCH(int, rowsPerBatch);
        DiskFixture f;
        constexpr int count = 24;
        constexpr int blockerIds = 100000;
        QStringList refusedSources;
        constexpr int rowBytes = 1000;
        QList<WrittenRow> rows(count);
        for (int i = 0; i < count; ++i) {
            rows[i].source = QStringLiteral("/pictures/%0%1.png").arg(refused.contains(i) ? "refused" : "kept").arg(i);
            rows[i].bytes = QByteArray(rowBytes, char('a' + i));
            rows[i].id = f.serializer->reserveImageId();
            if (refused.contains(i))
                refusedSources << rows[i].source;
        }
        // A row that already holds a refused picture's source makes its insert fail, inside
        // whatever batch it is written in.
        QVERIFY(refuseImageSources(f, refusedSources, blockerIds));
        QMutex mutex;
        {
            ImageRowWriter writer(*f.serializer, qint64(rowsPerBatch) * rowBytes);
            QThreadPool producers;
            producers.setMaxThreadCount(3);
            for (int i = 0; i < count; ++i) {
                producers.start([&, i]() {
                    ImageData record;
                    record.source = rows.at(i).source;
                    record.origin = record.source;
                    record.format = QStringLiteral("PNG");
                    record.data = rows.at(i).bytes;
                    record.size = QSize(4, 4);
                    writer.write(record, rows.at(i).id, 0, [&, i](const Error& error) {
                        QMutexLocker lock(&mutex);
                        rows[i].error = error;
                        ++rows[i].reports;
                    });
                });
            }
            producers.waitForDone();
            writer.waitForDone();
            for (int i = 0; i < count; ++i)
                QCOMPARE(rows.at(i).reports, 1);
        }

        for (int i = 0; i < count; ++i) {
            const WrittenRow& row = rows.at(i);
            QCOMPARE(row.error.isSet(), refused.contains(i));
            if (row.error.isSet())
                continue;
            Result<ImageData> read;
            runOnThread([&]() { read = f.serializer->getImage(row.id); });
            QVERIFY(read.isOk());
            QCOMPARE(read.value().source, row.source);
            QCOMPARE(read.value().data, row.bytes);
        }
        QCOMPARE(imageRowsBelow(f, blockerIds), count - int(refused.size()));
        QCOMPARE(imageRowsBelow(f, blockerIds, QStringLiteral("refused")), 0);
    }

    void batchesFollowTheBytes_data()
    {
        QTest::addColumn<int>("rowsPerBatch");
        QTest::addColumn<int>("heldPerRow");
        QTest::addColumn<QList<int>>("batches");
        QTest::newRow("three rows a batch, the rest at the end") << 3 << 0 << QList<int> { 3, 3, 3, 1 };
        // The pixels held for a row count as much as its bytes.
        QTest::newRow("pixels held count too") << 4 << 1000 << QList<int> { 2, 2, 2, 2, 2 };
        QTest::newRow("more than every row") << 20 << 0 << QList<int> { 10 };
    }

    // Rows wait until they fill a batch by their bytes, and what is left goes when the writer is
    // told that no more are coming: a handful of commits, never one a row.
    void batchesFollowTheBytes()
    {
        QFETCH(int, rowsPerBatch);
        QFETCH(int, heldPerRow);
        QFETCH(QList<int>, batches);
        StorageFixture f;
        f.serializer.reset();
        auto* serializer = new BatchRecordingSerializer(*f.server);
        f.serializer.reset(serializer);
        constexpr int rowBytes = 1000;
        const int count = std::accumulate(batches.cbegin(), batches.cend(), 0);
        QList<ImageData> records(count);
        {
            ImageRowWriter writer(*serializer, qint64(rowsPerBatch) * rowBytes, qint64(1) << 30);
            for (int i = 0; i < count; ++i) {
                records[i].source = QStringLiteral("/pictures/%0.png").arg(i);
                records[i].format = QStringLiteral("PNG");
                records[i].data = QByteArray(rowBytes, char('a' + i));
                records[i].size = QSize(4, 4);
                writer.write(records.at(i), serializer->reserveImageId(), heldPerRow, [](const Error&) {});
            }
            writer.waitForDone();
        }
        QCOMPARE(serializer->batchSizes, batches);
    }

    void checksumsFollowTheirRows_data()
    {
        QTest::addColumn<QString>("kinds");
        QTest::addColumn<int>("rowsPerBatch");
        QTest::addColumn<bool>("waitForDone");
        // p: plain bytes, hashed by the writer; g: a checksum handed in; l: a linked picture.
        QTest::newRow("plain rows, batches of four") << QStringLiteral("pppppppppp") << 4 << true;
        QTest::newRow("handed-in and linked rows between plain ones") << QStringLiteral("pgplppgglp") << 3 << true;
        QTest::newRow("handed-in rows first, a batch each") << QStringLiteral("ggggpppp") << 1 << true;
        QTest::newRow("the writer goes with rows unhashed") << QStringLiteral("pppppppppppppppp") << 100 << false;
    }

    // Each row is stored with the checksum of its own bytes, or the one handed in with it, or none
    // for a linked picture, whatever the hashing thread has reached when the batch goes; batches
    // keep the sizes the bytes give them, and the writer's end writes what is still unhashed.
    void checksumsFollowTheirRows()
    {
        QFETCH(QString, kinds);
        QFETCH(int, rowsPerBatch);
        QFETCH(bool, waitForDone);
        StorageFixture f;
        f.serializer.reset();
        auto* serializer = new BatchRecordingSerializer(*f.server);
        f.serializer.reset(serializer);
        constexpr int rowBytes = 100000;
        QList<qint64> ids;
        QList<QByteArray> bytes;
        int reports = 0;
        {
            ImageRowWriter writer(*serializer, qint64(rowsPerBatch) * rowBytes, qint64(1) << 30);
            for (qsizetype i = 0; i < kinds.size(); ++i) {
                ImageData record;
                record.source = QStringLiteral("/pictures/%0.png").arg(i);
                record.format = QStringLiteral("PNG");
                record.size = QSize(4, 4);
                const QChar kind = kinds.at(i);
                if (kind == u'l') {
                    record.linked = 2;
                } else {
                    record.data = QByteArray(rowBytes, char('a' + i));
                    record.data[rowBytes / 2] = char(i);
                }
                bytes << record.data;
                ids << serializer->reserveImageId();
                const QString given = kind == u'g' ? QStringLiteral("handed-in %0").arg(i) : QString();
                writer.write(record, ids.last(), 0, [&reports](const Error&) { ++reports; }, given);
            }
            if (waitForDone)
                writer.waitForDone();
        }
        QCOMPARE(reports, int(kinds.size()));
        for (qsizetype i = 0; i < kinds.size(); ++i) {
            const QChar kind = kinds.at(i);
            const QString expected = kind == u'g' ? QStringLiteral("handed-in %0").arg(i)
                                   : kind == u'l' ? QString()
                                                  : QString::fromLatin1(QCryptographicHash::hash(bytes.at(i), QCryptographicHash::Md5).toHex());
            QCOMPARE(serializer->checksums.value(ids.at(i), QStringLiteral("not stored")), expected);
        }
        if (waitForDone) {
            QList<int> batches;
            for (qsizetype left = kinds.size(); left > 0; left -= rowsPerBatch)
                batches << int(qMin<qsizetype>(left, rowsPerBatch));
            // Linked rows hold no bytes, so they ride along with the batch they fall into.
            if (!kinds.contains(u'l'))
                QCOMPARE(serializer->batchSizes, batches);
        }
    }
};

QTEST_MAIN(TestImageRowWriter)
#include "tst_ImageRowWriter.moc"
