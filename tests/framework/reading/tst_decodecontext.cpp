#include "core/FramePriority.h"
#include "reading/DecodeContext.h"

#include <QDeadlineTimer>
#include <QTest>

#include <atomic>
#include <optional>
#include <thread>

class TestDecodeContext : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void innerStopsWithItsOuter_data();
    void innerStopsWithItsOuter();
    void innerKeepsWhatItWasToldUntilChanged();
    void eachDecodeStepsAsideOnceAFrame();
};

void TestDecodeContext::innerStopsWithItsOuter_data()
{
    QTest::addColumn<bool>("outerSays");
    QTest::addColumn<bool>("innerSays");
    QTest::addColumn<bool>("innerStops");
    QTest::addColumn<bool>("outerStops");
    QTest::newRow("neither") << false << false << false << false;
    QTest::newRow("the outer") << true << false << true << true;
    QTest::newRow("the inner") << false << true << true << false;
}

// A decode inside another (a picture a drawing carries) stops when the decode around it stops,
// and its own cancel never stops the one around it.
void TestDecodeContext::innerStopsWithItsOuter()
{
    QFETCH(bool, outerSays);
    QFETCH(bool, innerSays);
    QFETCH(bool, innerStops);
    QFETCH(bool, outerStops);
    const DecodeContext outer([outerSays] { return outerSays; });
    const DecodeContext inner = outer.inner([innerSays] { return innerSays; });
    const DecodeContext innermost = inner.inner();
    QCOMPARE(inner.cancelled(), innerStops);
    QCOMPARE(innermost.cancelled(), innerStops);
    QCOMPARE(outer.cancelled(), outerStops);
    QVERIFY(!DecodeContext().cancelled());
}

// What the outer decode was told reaches the decodes inside it, which may change it for
// themselves without changing it for the outer one.
void TestDecodeContext::innerKeepsWhatItWasToldUntilChanged()
{
    DecodeContext outer;
    outer.ruleCopyPixels = 1200;
    outer.drawingNesting = 2;
    outer.viewLoad = true;
    outer.noDatabase = true;
    DecodeContext inner = outer.inner();
    QCOMPARE(inner.ruleCopyPixels, qint64(1200));
    QCOMPARE(inner.drawingNesting, 2);
    QVERIFY(inner.viewLoad);
    QVERIFY(inner.noDatabase);
    ++inner.drawingNesting;
    inner.ruleCopyPixels = 0;
    inner.viewLoad = false;
    QCOMPARE(outer.drawingNesting, 2);
    QCOMPARE(outer.ruleCopyPixels, qint64(1200));
    QVERIFY(outer.viewLoad);
}

// While the window paints a frame, a decode that steps aside does so once for that frame, however
// often it and the decodes inside it ask their cancel; another decode on the same thread is
// another decode, and steps aside for the frame too.
void TestDecodeContext::eachDecodeStepsAsideOnceAFrame()
{
    const auto waitForSteps = [](quint64 steps) {
        const QDeadlineTimer deadline(10000);
        while (FramePriority::stepsAside() < steps && !deadline.hasExpired())
            std::this_thread::yield();
        return FramePriority::stepsAside() >= steps;
    };
    const quint64 before = FramePriority::stepsAside();
    std::optional<FramePriority::Frame> frame(std::in_place);
    std::atomic<bool> cancelled { false };
    std::thread decodes([&] {
        DecodeContext first;
        first.stepsAside = true;
        const DecodeContext inside = first.inner();
        for (int row = 0; row < 20; ++row)
            cancelled = cancelled || first.cancelled() || inside.cancelled();
        DecodeContext second;
        second.stepsAside = true;
        for (int row = 0; row < 20; ++row)
            cancelled = cancelled || second.cancelled();
        DecodeContext unasked;
        for (int row = 0; row < 20; ++row)
            cancelled = cancelled || unasked.cancelled();
    });
    const bool stepped = waitForSteps(before + 2);
    decodes.join();
    frame.reset();
    QVERIFY(stepped);
    QCOMPARE(FramePriority::stepsAside(), before + 2);
    QVERIFY(!cancelled);
}

QTEST_GUILESS_MAIN(TestDecodeContext)
#include "tst_decodecontext.moc"
