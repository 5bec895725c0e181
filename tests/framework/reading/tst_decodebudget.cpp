#include "reading/DecodeBudget.h"
#include "core/ErrorCodes.h"
#include "reading/ImageSizeBound.h"

#include <QAtomicInteger>
#include <QColor>
#include <QImage>
#include <QThread>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

const qint64 oneGib = qint64(1) << 30;

// Runs a reservation on a thread of its own (the test's main thread is the GUI thread, which
// never waits), keeping it until told to let go.
class ReservingThread
{
public:
    ReservingThread(DecodeBudget& budget, qint64 width, qint64 height, std::function<bool()> cancelled = {})
    {
        thread.reset(QThread::create([this, &budget, width, height, cancelled] {
            const DecodeContext context(cancelled);
            DecodeBudget::Reservation reservation = budget.reserve(width, height, context, &error);
            held.storeRelease(reservation.isHeld());
            done.storeRelease(true);
            while (!letGo.loadAcquire())
                QThread::msleep(5);
        }));
        thread->start();
    }
    ~ReservingThread()
    {
        letGo.storeRelease(true);
        thread->wait();
    }

    std::unique_ptr<QThread> thread;
    Error error;
    QAtomicInteger<bool> held { false };
    QAtomicInteger<bool> done { false };
    QAtomicInteger<bool> letGo { false };
};

} // namespace

class TestDecodeBudget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void capacityFollowsMemory_data();
    void capacityFollowsMemory();
    void picturesAgainstTheWholeBudget_data();
    void picturesAgainstTheWholeBudget();
    void decodeWaitsForRoomInTurn();
    void waitEnds_data();
    void waitEnds();
    void guiThreadNeverWaits();
    void nestedReservationDoesNotWaitForItself_data();
    void nestedReservationDoesNotWaitForItself();
    void reservationGivenBackOnAnotherThread();
    void foreignReservationLeavesOwnCount();
    void coversPicturesWithinItsRoom_data();
    void coversPicturesWithinItsRoom();
    void keptPicturesHoldHalfTheBudget();
    void waitForKeptRoomAlone_data();
    void waitForKeptRoomAlone();
};

void TestDecodeBudget::capacityFollowsMemory_data()
{
    QTest::addColumn<qint64>("memory");
    QTest::addColumn<qint64>("capacity");
    QTest::newRow("large machine keeps the ceiling") << 64 * oneGib << 4 * oneGib;
    QTest::newRow("ceiling reached exactly") << 16 * oneGib << 4 * oneGib;
    QTest::newRow("a quarter of a small machine") << 8 * oneGib << 2 * oneGib;
    QTest::newRow("memory unknown") << qint64(-1) << 4 * oneGib;
}

void TestDecodeBudget::capacityFollowsMemory()
{
    QFETCH(qint64, memory);
    QFETCH(qint64, capacity);
    QCOMPARE(DecodeBudget::capacityForMemory(memory), capacity);
    DecodeBudget budget(0);
    budget.setPhysicalMemory(memory);
    QCOMPARE(budget.capacity(), capacity);
}

void TestDecodeBudget::picturesAgainstTheWholeBudget_data()
{
    QTest::addColumn<qint64>("memory");
    QTest::addColumn<qint64>("side");
    QTest::addColumn<bool>("held");
    // 30000 x 30000 at four bytes a pixel is 3.6 GB.
    QTest::newRow("shown on a machine of 16 GiB") << 16 * oneGib << qint64(30000) << true;
    QTest::newRow("refused on a machine of 8 GiB") << 8 * oneGib << qint64(30000) << false;
    QTest::newRow("exactly the budget") << qint64(4) * 1000 * 1000 * 4 << qint64(1000) << true;
    QTest::newRow("one row past the budget") << qint64(4) * 1000 * 999 * 4 << qint64(1000) << false;
    // The per-picture bound holds where it is lower.
    QTest::newRow("past the pixel ceiling") << 64 * oneGib << qint64(50000) << false;
}

void TestDecodeBudget::picturesAgainstTheWholeBudget()
{
    QFETCH(qint64, memory);
    QFETCH(qint64, side);
    QFETCH(bool, held);
    DecodeBudget budget(DecodeBudget::capacityForMemory(memory));
    Error error;
    DecodeBudget::Reservation reservation = budget.reserve(side, side, DecodeContext(), &error);
    QCOMPARE(reservation.isHeld(), held);
    QCOMPARE(error.isSet(), !held);
    if (!held) {
        QCOMPARE(error.code(), ErrorCodes::imgtoolargeerr);
        QCOMPARE(budget.used(), qint64(0));
    } else {
        QCOMPARE(budget.used(), side * side * 4);
    }
    reservation.release();
    QCOMPARE(budget.used(), qint64(0));
}

void TestDecodeBudget::decodeWaitsForRoomInTurn()
{
    // Room for 100 pixels.
    DecodeBudget budget(400);
    ReservingThread first(budget, 10, 6);
    QTRY_VERIFY(first.done.loadAcquire());
    QVERIFY(first.held.loadAcquire());
    // 60 + 50 passes the budget: the second waits, and a small one that would fit waits
    // behind it rather than passing it.
    ReservingThread second(budget, 10, 5);
    QTRY_COMPARE(budget.waiting(), 1);
    ReservingThread third(budget, 2, 2);
    QTRY_COMPARE(budget.waiting(), 2);
    QVERIFY(!second.done.loadAcquire());
    QVERIFY(!third.done.loadAcquire());
    first.letGo.storeRelease(true);
    QTRY_VERIFY(second.done.loadAcquire());
    QTRY_VERIFY(third.done.loadAcquire());
    QVERIFY(second.held.loadAcquire());
    QVERIFY(third.held.loadAcquire());
    QCOMPARE(budget.waiting(), 0);
    second.letGo.storeRelease(true);
    third.letGo.storeRelease(true);
    second.thread->wait();
    third.thread->wait();
    QCOMPARE(budget.used(), qint64(0));
}

void TestDecodeBudget::waitEnds_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("cancelled");
    QTest::newRow("load cancelled") << QStringLiteral("cancel") << true;
    QTest::newRow("program closing") << QStringLiteral("close") << true;
    // A budget made too small for the picture refuses it rather than leave it waiting for ever.
    QTest::newRow("budget shrunk past the picture") << QStringLiteral("shrink") << false;
}

void TestDecodeBudget::waitEnds()
{
    QFETCH(QString, how);
    QFETCH(bool, cancelled);
    DecodeBudget budget(400);
    ReservingThread holder(budget, 10, 8);
    QTRY_VERIFY(holder.held.loadAcquire());
    auto cancel = std::make_shared<QAtomicInteger<bool>>(false);
    ReservingThread waiter(budget, 10, 5, [cancel] { return cancel->loadAcquire(); });
    QTRY_COMPARE(budget.waiting(), 1);
    if (how == QLatin1String("cancel"))
        cancel->storeRelease(true);
    else if (how == QLatin1String("close"))
        budget.close();
    else
        budget.setPhysicalMemory(4 * 40);
    // Ended while the holder still holds its room.
    QTRY_VERIFY(waiter.done.loadAcquire());
    QVERIFY(!waiter.held.loadAcquire());
    QCOMPARE(waiter.error.isCancelled(), cancelled);
    if (!cancelled)
        QCOMPARE(waiter.error.code(), ErrorCodes::imgtoolargeerr);
    QCOMPARE(budget.waiting(), 0);
    QCOMPARE(budget.used(), qint64(320));
}

void TestDecodeBudget::guiThreadNeverWaits()
{
    DecodeBudget budget(400);
    ReservingThread holder(budget, 10, 8);
    QTRY_VERIFY(holder.held.loadAcquire());
    Error error;
    const DecodeBudget::Reservation refused = budget.reserve(10, 5, DecodeContext(), &error);
    QVERIFY(!refused.isHeld());
    // Not too large: only no room now, which says so.
    QCOMPARE(error.code(), ErrorCodes::imgnoroomerr);
    QVERIFY(error.toString() != Error(ErrorCodes::imgtoolargeerr, { 10, 5 }).toString());
    QCOMPARE(budget.waiting(), 0);
    // What fits is still taken at once.
    const DecodeBudget::Reservation fits = budget.reserve(4, 5, DecodeContext(), &error);
    QVERIFY(fits.isHeld());
}

void TestDecodeBudget::nestedReservationDoesNotWaitForItself_data()
{
    QTest::addColumn<int>("againHeight");
    QTest::addColumn<bool>("held");
    QTest::newRow("fits what is left") << 5 << true;
    QTest::newRow("more than is left") << 6 << false;
}

// A decode that holds room and asks again (a second decoder trying the same bytes, the saved area
// of an animation's frame) would otherwise wait for what it holds itself: it takes what fits at
// once, ahead of a decode waiting in turn, and is refused what does not, never passing the budget.
void TestDecodeBudget::nestedReservationDoesNotWaitForItself()
{
    QFETCH(int, againHeight);
    QFETCH(bool, held);
    // Room for 100 pixels: 50 held elsewhere, 25 by the nested decode, and one waiting for all.
    DecodeBudget budget(400);
    ReservingThread other(budget, 10, 5);
    QTRY_VERIFY(other.held.loadAcquire());
    QAtomicInteger<bool> outerHeld { false };
    QAtomicInteger<bool> askAgain { false };
    QAtomicInteger<bool> againHeld { false };
    Error again;
    std::unique_ptr<QThread> nested(QThread::create([&] {
        Error inner;
        const DecodeBudget::Reservation outer = budget.reserve(5, 5, DecodeContext(), &inner);
        outerHeld.storeRelease(outer.isHeld());
        while (!askAgain.loadAcquire())
            QThread::msleep(5);
        const DecodeBudget::Reservation second = budget.reserve(5, againHeight, DecodeContext(), &again);
        againHeld.storeRelease(second.isHeld());
    }));
    nested->start();
    QTRY_VERIFY(outerHeld.loadAcquire());
    ReservingThread waiting(budget, 10, 10);
    // Should a check fail, every thread still ends: closing the budget ends the waits.
    const auto release = qScopeGuard([&] {
        askAgain.storeRelease(true);
        budget.close();
        nested->wait();
    });
    QTRY_COMPARE(budget.waiting(), 1);
    askAgain.storeRelease(true);
    QVERIFY(nested->wait(30000));
    QCOMPARE(againHeld.loadAcquire(), held);
    QCOMPARE(again.isSet(), !held);
    if (!held)
        QCOMPARE(again.code(), ErrorCodes::imgnoroomerr);
    QVERIFY(budget.highWater() <= budget.capacity());
    other.letGo.storeRelease(true);
    QTRY_VERIFY(waiting.held.loadAcquire());
    waiting.letGo.storeRelease(true);
    other.thread->wait();
    waiting.thread->wait();
    QCOMPARE(budget.used(), qint64(0));
}

// A reservation handed to another thread counts for the thread that made it until it is given
// back, wherever that is. Given back elsewhere, its thread holds nothing and takes its turn again.
void TestDecodeBudget::reservationGivenBackOnAnotherThread()
{
    DecodeBudget budget(400);
    DecodeBudget::Reservation handedOver;
    QAtomicInteger<bool> handed { false };
    QAtomicInteger<bool> again { false };
    QAtomicInteger<bool> secondHeld { false };
    std::unique_ptr<QThread> maker(QThread::create([&] {
        Error error;
        handedOver = budget.reserve(10, 5, DecodeContext(), &error);
        handed.storeRelease(true);
        while (!again.loadAcquire())
            QThread::msleep(5);
        const DecodeBudget::Reservation second = budget.reserve(10, 5, DecodeContext(), &error);
        secondHeld.storeRelease(second.isHeld());
    }));
    maker->start();
    QTRY_VERIFY(handed.loadAcquire());
    QVERIFY(handedOver.isHeld());
    handedOver.release();
    QCOMPARE(budget.used(), qint64(0));
    ReservingThread other(budget, 10, 8);
    QTRY_VERIFY(other.held.loadAcquire());
    again.storeRelease(true);
    // The maker holds nothing now, so it waits in turn rather than pass the budget.
    QTRY_COMPARE(budget.waiting(), 1);
    QCOMPARE(budget.used(), qint64(320));
    other.letGo.storeRelease(true);
    QVERIFY(maker->wait(30000));
    QVERIFY(secondHeld.loadAcquire());
    QCOMPARE(budget.highWater(), qint64(320));
    other.thread->wait();
    QCOMPARE(budget.used(), qint64(0));
}

// A thread that gives back a reservation another thread made keeps counting its own: a decode
// of its own that asks again still does not wait for itself.
void TestDecodeBudget::foreignReservationLeavesOwnCount()
{
    DecodeBudget budget(400);
    Error error;
    DecodeBudget::Reservation fromHere = budget.reserve(10, 5, DecodeContext(), &error);
    QVERIFY(fromHere.isHeld());
    QAtomicInteger<bool> given { false };
    QAtomicInteger<bool> proceed { false };
    QAtomicInteger<bool> nestedHeld { false };
    QAtomicInteger<bool> nestedDone { false };
    std::unique_ptr<QThread> worker(QThread::create([&] {
        Error inner;
        const DecodeBudget::Reservation own = budget.reserve(10, 4, DecodeContext(), &inner);
        DecodeBudget::Reservation foreign = std::move(fromHere);
        foreign.release();
        given.storeRelease(true);
        while (!proceed.loadAcquire())
            QThread::msleep(5);
        const DecodeBudget::Reservation nested = budget.reserve(10, 1, DecodeContext(), &inner);
        nestedHeld.storeRelease(nested.isHeld());
        nestedDone.storeRelease(true);
    }));
    worker->start();
    QTRY_VERIFY(given.loadAcquire());
    QCOMPARE(budget.used(), qint64(160));
    // Most of the rest taken by another decode, and a third waiting for the whole budget: the
    // worker's nested decode fits what is left, and takes it ahead of the waiting one only if it
    // still counts as holding room.
    ReservingThread other(budget, 10, 5);
    QTRY_VERIFY(other.held.loadAcquire());
    ReservingThread waiting(budget, 10, 10);
    // Should a check fail, every thread still ends: closing the budget ends the waits.
    const auto release = qScopeGuard([&] {
        proceed.storeRelease(true);
        budget.close();
        worker->wait();
    });
    QTRY_COMPARE(budget.waiting(), 1);
    proceed.storeRelease(true);
    QTRY_VERIFY(nestedDone.loadAcquire());
    QVERIFY(nestedHeld.loadAcquire());
    QVERIFY(worker->wait(30000));
    other.letGo.storeRelease(true);
    QTRY_VERIFY(waiting.held.loadAcquire());
    waiting.letGo.storeRelease(true);
    other.thread->wait();
    waiting.thread->wait();
    QCOMPARE(budget.used(), qint64(0));
}

void TestDecodeBudget::coversPicturesWithinItsRoom_data()
{
    QTest::addColumn<qint64>("width");
    QTest::addColumn<qint64>("height");
    QTest::addColumn<bool>("covered");
    QTest::newRow("the same picture") << qint64(10) << qint64(5) << true;
    QTest::newRow("turned") << qint64(5) << qint64(10) << true;
    QTest::newRow("smaller") << qint64(3) << qint64(3) << true;
    QTest::newRow("one pixel more") << qint64(17) << qint64(3) << false;
    QTest::newRow("sides whose product overflows") << (qint64(1) << 40) << (qint64(1) << 40) << false;
    QTest::newRow("no picture") << qint64(0) << qint64(7) << true;
}

void TestDecodeBudget::coversPicturesWithinItsRoom()
{
    QFETCH(qint64, width);
    QFETCH(qint64, height);
    QFETCH(bool, covered);
    DecodeBudget budget(400);
    Error error;
    const DecodeBudget::Reservation reservation = budget.reserve(10, 5, DecodeContext(), &error);
    QVERIFY(reservation.isHeld());
    QCOMPARE(reservation.covers(width, height), covered);
    QVERIFY(!DecodeBudget::Reservation().covers(1, 1));
}

// Pixels kept after their decode (the levels shown) hold room while any copy of them lives, all
// of them within half the budget; decodes find the other half, and nothing passes the whole.
void TestDecodeBudget::keptPicturesHoldHalfTheBudget()
{
    DecodeBudget budget(qint64(64) << 20);
    const qint64 quarter = qint64(16) << 20;
    QImage first(2048, 2048, QImage::Format_ARGB32_Premultiplied);
    first.fill(Qt::red);
    QVERIFY(budget.keepPicture(first));
    QCOMPARE(budget.kept(), quarter);
    QCOMPARE(first.pixel(5, 5), QColor(Qt::red).rgb());
    // A copy shares the pixels and their room.
    QImage copy = first;
    QVERIFY(budget.holdsRoom(copy));
    QVERIFY(budget.keepPicture(copy));
    QCOMPARE(budget.kept(), quarter);
    QImage second(2048, 2048, QImage::Format_ARGB32_Premultiplied);
    second.fill(Qt::blue);
    QVERIFY(budget.keepPicture(second));
    QCOMPARE(budget.kept(), 2 * quarter);
    // Past half the budget: refused, the picture left as it was.
    QImage third(16, 16, QImage::Format_ARGB32_Premultiplied);
    third.fill(Qt::green);
    QVERIFY(!budget.keepPicture(third));
    QVERIFY(!budget.holdsRoom(third));
    QCOMPARE(budget.kept(), 2 * quarter);
    // The other half is the decodes', whichever thread kept pictures.
    Error error;
    DecodeBudget::Reservation decode = budget.reserve(2048, 4096, DecodeContext(), &error);
    QVERIFY2(decode.isHeld(), qPrintable(error.toString()));
    QVERIFY(!budget.reserve(1, 1, DecodeContext(), &error).isHeld());
    decode.release();
    // A changed copy has pixels of its own, which hold nothing.
    QImage changed = second;
    changed.setPixel(0, 0, 0);
    QVERIFY(!budget.holdsRoom(changed));
    QVERIFY(budget.holdsRoom(second));
    // The room goes with the last copy.
    first = QImage();
    QCOMPARE(budget.kept(), 2 * quarter);
    copy = QImage();
    QCOMPARE(budget.kept(), quarter);
    second = QImage();
    QCOMPARE(budget.kept(), qint64(0));
    QCOMPARE(budget.used(), qint64(0));
}

void TestDecodeBudget::waitForKeptRoomAlone_data()
{
    QTest::addColumn<bool>("decodeUnderWay");
    QTest::newRow("nothing under way") << false;
    QTest::newRow("a decode under way") << true;
}

// A decode waits for room that decodes under way give back, never for room that only kept
// pictures hold: nothing but their pictures letting go frees that, so it would wait for good, and
// every decode in turn behind it too. It is refused for now, as a finer level without room is.
void TestDecodeBudget::waitForKeptRoomAlone()
{
    QFETCH(bool, decodeUnderWay);
    // Room for 100 pixels, 25 of them kept.
    DecodeBudget budget(400);
    QImage kept(5, 5, QImage::Format_ARGB32_Premultiplied);
    kept.fill(Qt::red);
    QVERIFY(budget.keepPicture(kept));
    std::unique_ptr<ReservingThread> underWay;
    if (decodeUnderWay) {
        underWay = std::make_unique<ReservingThread>(budget, 10, 6);
        QTRY_VERIFY(underWay->held.loadAcquire());
        // 70 pixels fit beside the kept 25 once the decode under way is done: they wait for it.
        ReservingThread waiter(budget, 10, 7);
        QTRY_COMPARE(budget.waiting(), 1);
        QVERIFY(!waiter.done.loadAcquire());
        underWay->letGo.storeRelease(true);
        QTRY_VERIFY(waiter.done.loadAcquire());
        QVERIFY(waiter.held.loadAcquire());
    } else {
        // 80 pixels never fit beside the kept 25.
        ReservingThread waiter(budget, 10, 8);
        QTRY_VERIFY(waiter.done.loadAcquire());
        QVERIFY(!waiter.held.loadAcquire());
        QCOMPARE(waiter.error.code(), ErrorCodes::imgnoroomerr);
    }
    QCOMPARE(budget.waiting(), 0);
}

QTEST_GUILESS_MAIN(TestDecodeBudget)
#include "tst_decodebudget.moc"
