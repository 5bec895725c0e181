#include "images/DecodeAheadQueue.h"

#include <QMutex>
#include <QThread>
#include <QThreadPool>
#include <QtTest>

#include <atomic>
#include <vector>

namespace {

// What the work of a queue saw: each index once, and how many items were started and not yet
// released by the consumer at the worst moment.
struct AheadLedger
{
    QMutex mutex;
    std::vector<int> runs;
    int started = 0;
    int released = 0;
    int mostInFlight = 0;
    std::atomic<bool> consumerDone { false };

    explicit AheadLedger(int count)
        : runs(size_t(count), 0)
    {
    }

    void ran(qsizetype index)
    {
        QMutexLocker lock(&mutex);
        ++runs[size_t(index)];
        ++started;
        mostInFlight = qMax(mostInFlight, started - released);
    }
    void release()
    {
        QMutexLocker lock(&mutex);
        ++released;
    }
};

} // namespace

class TestDecodeAhead : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void takenInOrderWithinBounds_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<qint64>("budget");
        QTest::addColumn<qint64>("expected");
        QTest::addColumn<int>("mostInFlight");
        const qint64 photo = qint64(48) << 20;
        QTest::newRow("window bounds") << 3 << (qint64(1) << 40) << photo << 3;
        QTest::newRow("memory bounds before the window") << 8 << 3 * photo << photo << 3;
        QTest::newRow("a result beyond the budget goes alone") << 8 << photo / 2 << photo << 1;
    }

    // Every item runs once, the consumer gets them in order, and the items started and not yet
    // taken never pass the window or the memory budget.
    void takenInOrderWithinBounds()
    {
        QFETCH(int, window);
        QFETCH(qint64, budget);
        QFETCH(qint64, expected);
        QFETCH(int, mostInFlight);
        const int count = 40;
        QThreadPool pool;
        pool.setMaxThreadCount(8);
        AheadLedger ledger(count);
        std::vector<int> results(size_t(count), -1);
        {
            DecodeAheadQueue queue(pool, count, window, budget, expected, [&](qsizetype i) {
                ledger.ran(i);
                results[size_t(i)] = int(i) * 3;
                return expected;
            });
            for (int i = 0; i < count; ++i) {
                queue.wait(i);
                QCOMPARE(results[size_t(i)], i * 3);
                ledger.release();
                queue.release(i);
            }
        }
        QCOMPARE(ledger.runs, std::vector<int>(size_t(count), 1));
        QVERIFY2(ledger.mostInFlight <= mostInFlight, qPrintable(QString::number(ledger.mostInFlight)));
    }

    // The caller's estimate counts only until the first result: a large picture read only into a
    // small level holds far less than its header suggests, and the files after it are read side
    // by side rather than one at a time.
    void estimateGivesWayToResults()
    {
        const int count = 12;
        QThreadPool pool;
        pool.setMaxThreadCount(4);
        AheadLedger ledger(count);
        const qint64 budget = qint64(240) << 20;
        {
            DecodeAheadQueue queue(pool, count, 4, budget, qint64(1600) << 20, [&](qsizetype i) {
                ledger.ran(i);
                QThread::msleep(20);
                return qint64(20) << 20;
            });
            for (int i = 0; i < count; ++i) {
                queue.wait(i);
                ledger.release();
                queue.release(i);
            }
        }
        QCOMPARE(ledger.runs, std::vector<int>(size_t(count), 1));
        QVERIFY2(ledger.mostInFlight > 1, qPrintable(QString::number(ledger.mostInFlight)));
        QVERIFY(ledger.mostInFlight <= 4);
    }

    // A cancel starts nothing more, waits for the work that runs, and leaves the later items
    // undone.
    void cancelStopsTheRest()
    {
        const int count = 50;
        QThreadPool pool;
        pool.setMaxThreadCount(4);
        AheadLedger ledger(count);
        std::atomic<bool> cancelled { false };
        std::atomic<int> ranAfterCancel { 0 };
        DecodeAheadQueue queue(pool, count, 2, qint64(1) << 40, 0, [&](qsizetype i) {
            ledger.ran(i);
            if (cancelled.load())
                ++ranAfterCancel;
            return qint64(1);
        });
        queue.wait(0);
        queue.cancel();
        cancelled.store(true);
        queue.wait(10);
        pool.waitForDone();
        QCOMPARE(ranAfterCancel.load(), 0);
        QVERIFY(ledger.started <= 2);
        QCOMPARE(ledger.runs.at(10), 0);
    }
};

QTEST_GUILESS_MAIN(TestDecodeAhead)
#include "tst_decodeahead.moc"
