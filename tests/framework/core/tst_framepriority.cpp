#include "core/FramePriority.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTest>

#include <atomic>
#include <optional>
#include <thread>

namespace {

// Waits, with a bound that only a hang reaches, until the decodes have stepped aside so often.
bool waitForSteps(quint64 steps)
{
    const QDeadlineTimer deadline(10000);
    while (FramePriority::stepsAside() < steps && !deadline.hasExpired())
        std::this_thread::yield();
    return FramePriority::stepsAside() >= steps;
}

} // namespace

class TestFramePriority : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A decode that checks in while a frame paints goes on only once the frame has ended, or once
    // it has waited its longest.
    void decodeWaitsForTheFrame()
    {
        const quint64 before = FramePriority::stepsAside();
        std::atomic<bool> frameEnded { false };
        std::atomic<bool> wentOnEarly { false };
        std::optional<FramePriority::Frame> frame(std::in_place);
        std::jthread decode([&] {
            QElapsedTimer waited;
            waited.start();
            quint64 steppedAsideFor = 0;
            FramePriority::stepAside(steppedAsideFor);
            wentOnEarly = !frameEnded && waited.elapsed() < FramePriority::longestStepAsideMs;
        });
        QVERIFY(waitForSteps(before + 1));
        QTest::qSleep(20);
        frameEnded = true;
        frame.reset();
        decode.join();
        QVERIFY(!wentOnEarly);
    }

    // A frame that paints for long holds a decode once, for the longest wait, and then lets it go
    // on between all its rows; the next frame holds it again.
    void longFrameHoldsADecodeOnce()
    {
        const quint64 before = FramePriority::stepsAside();
        std::optional<FramePriority::Frame> frame(std::in_place);
        qint64 firstWaitMs = -1;
        std::jthread decode([&] {
            QElapsedTimer waited;
            waited.start();
            quint64 steppedAsideFor = 0;
            FramePriority::stepAside(steppedAsideFor);
            firstWaitMs = waited.elapsed();
            for (int row = 0; row < 100; ++row)
                FramePriority::stepAside(steppedAsideFor);
        });
        decode.join();
        QVERIFY2(firstWaitMs >= FramePriority::longestStepAsideMs - 1, qPrintable(QString::number(firstWaitMs)));
        QCOMPARE(FramePriority::stepsAside(), before + 1);

        frame.reset();
        frame.emplace();
        std::jthread next([] {
            quint64 steppedAsideFor = 0;
            FramePriority::stepAside(steppedAsideFor);
        });
        QVERIFY(waitForSteps(before + 2));
        frame.reset();
        next.join();
    }

    // Without a frame, and on the thread that paints it, nothing waits.
    void nothingWaitsOutsideAFrameOrOnItsThread()
    {
        const quint64 before = FramePriority::stepsAside();
        quint64 steppedAsideFor = 0;
        FramePriority::stepAside(steppedAsideFor);
        {
            const FramePriority::Frame frame;
            const FramePriority::Frame nested;
            FramePriority::stepAside(steppedAsideFor);
        }
        std::jthread decode([] {
            quint64 steppedAsideFor = 0;
            FramePriority::stepAside(steppedAsideFor);
        });
        decode.join();
        QCOMPARE(FramePriority::stepsAside(), before);
    }
};

QTEST_GUILESS_MAIN(TestFramePriority)
#include "tst_framepriority.moc"
