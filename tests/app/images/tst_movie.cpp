#include "helper_GifWriter.h"
#include "helper_RoomHeld.h"
#include "reading/DecodeBudget.h"
#include "images/GifDecoder.h"
#include "images/GifFrameState.h"
#include "images/Movie.h"

#include <QBuffer>

#include <QSignalSpy>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QtTest>


namespace {

const QList<QRgb> moviePalette { qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255) };

QByteArray threeFrames(int firstDelay = 10, int secondDelay = 20, int thirdDelay = 0)
{
    return makeGif(QSize(2, 2), moviePalette, 0,
                   { solidFrame(0, 0, 2, 2, 0, 0, firstDelay), solidFrame(0, 0, 2, 2, 1, 0, secondDelay),
                     solidFrame(0, 0, 2, 2, 2, 0, thirdDelay) });
}

// Whole opaque frames every fifth frame, and between them small frames that keep, clear or restore
// what lies under them, some with a transparent colour.
QByteArray mixedRuns()
{
    const QList<QRgb> palette{ qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 0) };
    QList<GifTestFrame> frames;
    for (int i = 0; i < 40; ++i) {
        if (i % 5 == 0) {
            frames.append(solidFrame(0, 0, 16, 16, quint8(i % 4), i % 10 == 0 ? 3 : 1));
            continue;
        }
        GifTestFrame frame = solidFrame((i * 3) % 12, (i * 5) % 12, 4, 4, quint8((i + 1) % 4), i % 4);
        if (i % 3 == 0)
            frame.transparent = (i + 1) % 4;
        frames.append(frame);
    }
    return makeGif(QSize(16, 16), palette, 2, frames);
}

// Each frame as a decoder composes it walking the file in order.
QList<QImage> framesInOrder(const QByteArray& bytes)
{
    QBuffer device;
    device.setData(bytes);
    GifDecoder decoder(&device);
    GifFrameState state;
    QList<QImage> frames;
    for (int i = 0; i < decoder.frameCount(); ++i) {
        if (!decoder.seek(state, i, DecodeContext()))
            break;
        frames.append(state.image.convertToFormat(QImage::Format_ARGB32));
    }
    return frames;
}

struct CollectedFrames
{
    QList<QPair<QImage, int>> frames;
    int finishedCount = -1;
    // A frame came out of order, twice or after the end.
    bool outOfOrder = false;
};

// Records the frames as they come, until the end is told.
void collect(MovieFrames* movieFrames, CollectedFrames& collected)
{
    QObject::connect(movieFrames, &MovieFrames::frameReady, movieFrames,
                     [&collected](int frame, const QImage& thumbnail, int delay) {
                         collected.outOfOrder = collected.outOfOrder || collected.finishedCount >= 0
                                                || frame != collected.frames.size();
                         collected.frames.append({ thumbnail, delay });
                     });
    QObject::connect(movieFrames, &MovieFrames::finished, movieFrames, [&collected](int count) {
        collected.outOfOrder = collected.outOfOrder || collected.finishedCount >= 0;
        collected.finishedCount = count;
    });
}

// Every frame of the strip, from workers that the test's event loop receives.
QList<QPair<QImage, int>> allFrames(Movie& movie, const QSize& size)
{
    std::unique_ptr<MovieFrames> frames = movie.frames(size);
    if (!frames)
        return {};
    CollectedFrames collected;
    collect(frames.get(), collected);
    QSignalSpy finished(frames.get(), &MovieFrames::finished);
    if (!frames->isFinished() && !finished.wait(60000))
        qWarning("The frames never finished");
    if (collected.outOfOrder || collected.finishedCount != collected.frames.size())
        qWarning("The frames came out of order or miscounted");
    return collected.outOfOrder || collected.finishedCount != collected.frames.size() ? QList<QPair<QImage, int>>()
                                                                                      : collected.frames;
}

QTimer* timerOf(Movie& movie)
{
    return movie.findChild<QTimer*>();
}

// Fires the frame timer now instead of waiting for it.
void fire(Movie& movie)
{
    QMetaObject::invokeMethod(timerOf(movie), "timeout");
}

} // namespace

class TestMovie : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { qRegisterMetaType<Movie::State>(); }
    void framesKeepDelays();
    void framesOfSeparateRunsMatchTheFramesInOrder();
    void damagedFrameEndsTheFramesEvenWithRunsAfterIt();
    void framesEndingEarlyLeaveTheRestClear();
    void startWaitsFullDelayThenDividesBySpeed();
    void pauseResumeAndStop();
    void jumpsWrapAround();
    void speedChangeRearmsRunningTimer();
    void lateTimerShortensNextFrame();
    void freshMovieShowsFirstFrame();
    void singleFrameNeverRuns();
    void damagedFrameStopsAtFirstFrame();
    void grayscaleRecomposes();
    void paintingTakesTheFrameAsItIs();
    void largeCanvasIsComposedOffTheGuiThread();
    void movieGoneBeforeItsFrameIsComposed();
    void canvasPastTheGuiThreadSizeComesFromAWorker_data();
    void canvasPastTheGuiThreadSizeComesFromAWorker();
    void framesComeWhileTheGuiThreadHoldsTheRoom_data();
    void framesComeWhileTheGuiThreadHoldsTheRoom();
    void framesGoneEndTheirWaitsForRoom();
    void movieGoneEndsItsFramesWaitForRoom();
    void framesEndWhereTheFirstCannotBeComposed_data();
    void framesEndWhereTheFirstCannotBeComposed();
    void changesWhileAWorkerWaitsForRoom_data();
    void changesWhileAWorkerWaitsForRoom();
};

void TestMovie::framesKeepDelays()
{
    Movie movie(threeFrames(0, 1, 5), "gif");
    QCOMPARE(movie.frameCount(), 3);
    const QList<QPair<QImage, int>> frames = allFrames(movie, QSize(4, 2));
    QCOMPARE(frames.size(), 3);
    QCOMPARE(frames.at(0).second, 100);
    QCOMPARE(frames.at(1).second, 100);
    QCOMPARE(frames.at(2).second, 50);
    QCOMPARE(frames.at(0).first.size(), QSize(2, 2));
    QCOMPARE(frames.at(1).first.pixel(0, 0), qRgb(0, 255, 0));
    // The playing frame is untouched.
    QCOMPARE(movie.currentFrameNumber(), -1);
}

void TestMovie::framesOfSeparateRunsMatchTheFramesInOrder()
{
    const QByteArray bytes = mixedRuns();
    const QList<QImage> expected = framesInOrder(bytes);
    QCOMPARE(expected.size(), 40);
    Movie movie(bytes, "gif");
    const QList<QPair<QImage, int>> frames = allFrames(movie, QSize(16, 16));
    QCOMPARE(frames.size(), 40);
    for (int i = 0; i < 40; ++i)
        QVERIFY2(frames.at(i).first.convertToFormat(QImage::Format_ARGB32) == expected.at(i),
                 qPrintable(QStringLiteral("frame %1").arg(i)));

    // Seeking straight to a frame composes it as walking there does, also past a frame that restores
    // what was under it right after one that clears to the background (frames 6 and 7).
    QBuffer device;
    device.setData(bytes);
    GifDecoder decoder(&device);
    for (int i : { 7, 12, 26, 39 }) {
        GifFrameState state;
        QVERIFY(decoder.seek(state, i, DecodeContext()));
        QVERIFY2(state.image.convertToFormat(QImage::Format_ARGB32) == expected.at(i), qPrintable(QString::number(i)));
    }
}

void TestMovie::damagedFrameEndsTheFramesEvenWithRunsAfterIt()
{
    QByteArray bytes = mixedRuns();
    QBuffer device;
    device.setData(bytes);
    const qint64 offset = GifDecoder(&device).frames().at(17).dataOffset;
    // Codes beyond the table so far: the frame's data cannot be decoded.
    for (int i = 1; i <= 3; ++i)
        bytes[offset + i] = char(0xFF);
    Movie movie(bytes, "gif");
    QCOMPARE(movie.frameCount(), 40);
    const QList<QPair<QImage, int>> frames = allFrames(movie, QSize(16, 16));
    QCOMPARE(frames.size(), 17);
    QCOMPARE(framesInOrder(bytes).size(), 17);
}

void TestMovie::framesEndingEarlyLeaveTheRestClear()
{
    // Whole opaque frames, each a run of its own, whose data ends after fewer rows than the frame
    // before: what a frame leaves unwritten stays clear, whichever frame was composed before it.
    constexpr int count = 40;
    QList<GifTestFrame> list;
    for (int i = 0; i < count; ++i) {
        GifTestFrame frame = solidFrame(0, 0, 4, count, quint8(i % 3));
        frame.pixels.resize(4 * (count - i));
        list.append(frame);
    }
    Movie movie(makeGif(QSize(4, count), moviePalette, 0, list), "gif");
    const QList<QPair<QImage, int>> frames = allFrames(movie, QSize(4, count));
    QCOMPARE(frames.size(), count);
    for (int i = 0; i < count; ++i) {
        const QImage& image = frames.at(i).first;
        for (int y = 0; y < count; ++y) {
            const QRgb expected = y < count - i ? moviePalette.at(i % 3) : qRgb(0, 0, 0);
            QVERIFY2(image.pixel(3, y) == expected, qPrintable(QStringLiteral("frame %1, row %2").arg(i).arg(y)));
        }
    }
}

void TestMovie::startWaitsFullDelayThenDividesBySpeed()
{
    Movie movie(threeFrames(10, 20, 40), "gif");
    QSignalSpy frames(&movie, &Movie::frameChanged);
    QSignalSpy states(&movie, &Movie::stateChanged);
    QVERIFY(movie.jumpToFrame(0));
    movie.setPlaybackSpeed(2.0f);
    movie.start();
    QCOMPARE(movie.state(), Movie::Running);
    QCOMPARE(states.size(), 1);
    QTimer* timer = timerOf(movie);
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 100);

    fire(movie);
    QCOMPARE(movie.currentFrameNumber(), 1);
    QCOMPARE(frames.last().first().toInt(), 1);
    // 200 ms at double speed, less the composition time.
    QVERIFY(timer->isActive());
    QVERIFY2(timer->interval() <= 100 && timer->interval() >= 0, qPrintable(QString::number(timer->interval())));
    fire(movie);
    QVERIFY(timer->interval() <= 200);
    fire(movie);
    QCOMPARE(movie.currentFrameNumber(), 0);
    QVERIFY(timer->interval() <= 50);
    QCOMPARE(movie.state(), Movie::Running);
}

void TestMovie::pauseResumeAndStop()
{
    Movie movie(threeFrames(), "gif");
    QSignalSpy states(&movie, &Movie::stateChanged);
    QSignalSpy frames(&movie, &Movie::frameChanged);
    movie.setPaused(true);
    QCOMPARE(movie.state(), Movie::NotRunning);
    QCOMPARE(states.size(), 0);
    movie.stop();
    QCOMPARE(states.size(), 0);

    // Resuming a stopped movie starts it.
    movie.setPaused(false);
    QCOMPARE(movie.state(), Movie::Running);
    movie.start();
    QCOMPARE(states.size(), 1);
    movie.setPaused(true);
    movie.setPaused(true);
    QCOMPARE(states.size(), 3);
    QCOMPARE(states.at(2).first().value<Movie::State>(), Movie::Paused);
    QVERIFY(!timerOf(movie)->isActive());

    QVERIFY(movie.jumpToNextFrame());
    QVERIFY(movie.jumpToNextFrame());
    QCOMPARE(movie.currentFrameNumber(), 1);
    QVERIFY(!timerOf(movie)->isActive());
    frames.clear();
    movie.stop();
    QCOMPARE(movie.state(), Movie::NotRunning);
    QCOMPARE(movie.currentFrameNumber(), 0);
    QCOMPARE(frames.size(), 1);
    QCOMPARE(frames.first().first().toInt(), 0);
}

void TestMovie::jumpsWrapAround()
{
    Movie movie(threeFrames(), "gif");
    QVERIFY(movie.jumpToFrame(movie.frameCount()));
    QCOMPARE(movie.currentFrameNumber(), 0);
    QVERIFY(movie.jumpToFrame(-1));
    QCOMPARE(movie.currentFrameNumber(), 2);
    QCOMPARE(movie.currentImage().pixel(0, 0), qRgb(0, 0, 255));
    QVERIFY(movie.jumpToNextFrame());
    QCOMPARE(movie.currentFrameNumber(), 0);
    QVERIFY(movie.jumpToPreviousFrame());
    QCOMPARE(movie.currentFrameNumber(), 2);
}

void TestMovie::speedChangeRearmsRunningTimer()
{
    Movie movie(threeFrames(100, 100, 100), "gif");
    QSignalSpy speeds(&movie, &Movie::playbackSpeedChanged);
    QVERIFY(movie.jumpToFrame(0));
    movie.start();
    QCOMPARE(timerOf(movie)->interval(), 1000);
    movie.setPlaybackSpeed(4.0f);
    QCOMPARE(speeds.size(), 1);
    QVERIFY(timerOf(movie)->isActive());
    QVERIFY(timerOf(movie)->interval() <= 250);
    movie.setPaused(true);
    movie.setPlaybackSpeed(0.5f);
    QVERIFY(!timerOf(movie)->isActive());
}

void TestMovie::lateTimerShortensNextFrame()
{
    Movie movie(threeFrames(10, 10, 10), "gif");
    QVERIFY(movie.jumpToFrame(0));
    // Read at the first frame: on a loaded machine more frames may follow before the test looks.
    int firstInterval = -1;
    connect(&movie, &Movie::frameChanged, this, [&] {
        if (firstInterval < 0)
            firstInterval = timerOf(movie)->interval();
    });
    movie.start();
    // The event loop was busy for at least 150 ms: the frame due after 100 ms comes 50 ms late,
    // and the next one makes up for it.
    QThread::msleep(150);
    QTRY_VERIFY(firstInterval >= 0);
    QVERIFY2(firstInterval <= 50, qPrintable(QString::number(firstInterval)));
}

void TestMovie::freshMovieShowsFirstFrame()
{
    Movie movie(threeFrames(), "gif");
    const QImage image = movie.currentImage();
    QCOMPARE(movie.currentFrameNumber(), 0);
    QCOMPARE(image.pixel(1, 1), qRgb(255, 0, 0));
}

void TestMovie::singleFrameNeverRuns()
{
    Movie movie(makeGif(QSize(1, 1), moviePalette, 0, { solidFrame(0, 0, 1, 1, 0) }), "gif");
    QSignalSpy states(&movie, &Movie::stateChanged);
    movie.start();
    movie.setPaused(false);
    QCOMPARE(movie.state(), Movie::NotRunning);
    QVERIFY(!movie.jumpToNextFrame());
    QCOMPARE(states.size(), 0);
    QVERIFY(!movie.currentImage().isNull());
}

void TestMovie::damagedFrameStopsAtFirstFrame()
{
    const QByteArray whole = threeFrames();
    // Frame 2 loses the end of its data.
    Movie movie(whole.left(whole.size() - 6), "gif");
    QCOMPARE(movie.frameCount(), 3);
    QSignalSpy states(&movie, &Movie::stateChanged);
    QVERIFY(movie.jumpToFrame(1));
    movie.start();
    fire(movie);
    QCOMPARE(movie.state(), Movie::NotRunning);
    QCOMPARE(states.last().first().value<Movie::State>(), Movie::NotRunning);
    QCOMPARE(movie.currentFrameNumber(), 0);
    QVERIFY(!timerOf(movie)->isActive());
}

void TestMovie::grayscaleRecomposes()
{
    Movie movie(threeFrames(), "gif");
    QVERIFY(movie.jumpToFrame(0));
    QSignalSpy frames(&movie, &Movie::frameChanged);
    movie.setGrayscale(true);
    QCOMPARE(frames.size(), 1);
    QCOMPARE(movie.currentImage().pixel(0, 0), qRgb(87, 87, 87));
}

void TestMovie::paintingTakesTheFrameAsItIs()
{
    // A frame with a transparent corner, so the canvas has an alpha channel to premultiply.
    GifTestFrame first = solidFrame(0, 0, 2, 2, 0);
    first.transparent = 2;
    first.pixels = { 0, 0, 0, 2 };
    Movie movie(makeGif(QSize(2, 2), moviePalette, 0, { first, solidFrame(0, 0, 2, 2, 1) }), "gif");

    // Every paint asks for the image: the same pixels come back each time, already in the
    // format the painter draws without converting.
    const QImage shown = movie.currentImage();
    QCOMPARE(shown.format(), QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(shown.pixel(0, 0), qRgb(255, 0, 0));
    QCOMPARE(shown.pixel(1, 1), 0u);
    for (int paint = 0; paint < 3; ++paint) {
        const QImage again = movie.currentImage();
        QCOMPARE(again.cacheKey(), shown.cacheKey());
        QCOMPARE(again.constBits(), shown.constBits());
    }

    // A new frame replaces it, and the image held from the last paint keeps its pixels.
    QVERIFY(movie.jumpToNextFrame());
    const QImage next = movie.currentImage();
    QVERIFY(next.cacheKey() != shown.cacheKey());
    QCOMPARE(next.pixel(1, 1), qRgb(0, 255, 0));
    QCOMPARE(shown.pixel(1, 1), 0u);
}

void TestMovie::largeCanvasIsComposedOffTheGuiThread()
{
    // Frames of five seconds: only the test makes the timer fire.
    const QSize screen(1024, 1024);
    Movie movie(makeGif(screen, moviePalette, 0,
                        { solidFrame(0, 0, 1024, 1024, 0, 0, 500), solidFrame(0, 0, 1024, 1024, 1, 0, 500) }),
                "gif");
    const QImage first = movie.currentImage();
    QSignalSpy frames(&movie, &Movie::frameChanged);
    movie.start();
    timerOf(movie)->stop();
    fire(movie);
    // The timer's slot returns before the frame is composed: it arrives later, as an event, and
    // until then the frame shown stays whole.
    QCOMPARE(movie.currentFrameNumber(), 0);
    QCOMPARE(frames.size(), 0);
    QCOMPARE(movie.currentImage().pixel(5, 5), qRgb(255, 0, 0));
    QTRY_VERIFY(!frames.isEmpty());
    QCOMPARE(frames.first().first().toInt(), 1);
    movie.stop();
    QCOMPARE(first.pixel(1000, 1000), qRgb(255, 0, 0));

    // A jump while a frame is being composed wins over it.
    movie.start();
    timerOf(movie)->stop();
    fire(movie);
    QVERIFY(movie.jumpToFrame(0));
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    QCOMPARE(movie.currentFrameNumber(), 0);
    QCOMPARE(movie.currentImage().pixel(5, 5), qRgb(255, 0, 0));
    // And the animation goes on from there.
    QCOMPARE(movie.state(), Movie::Running);
    QVERIFY(timerOf(movie)->isActive());
}

void TestMovie::movieGoneBeforeItsFrameIsComposed()
{
    auto* movie = new Movie(makeGif(QSize(1024, 1024), moviePalette, 0,
                                    { solidFrame(0, 0, 1024, 1024, 0), solidFrame(0, 0, 1024, 1024, 1) }),
                            "gif");
    movie->start();
    fire(*movie);
    delete movie;
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
}

void TestMovie::canvasPastTheGuiThreadSizeComesFromAWorker_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<qint64>("memory");
    QTest::addColumn<bool>("shown");
    // Screens ten times their frames, which the decoder keeps: the canvas is the screen.
    QTest::newRow("canvas within the budget") << 3000 << (qint64(16) << 30) << true;
    // A gigabyte of canvas on a machine whose budget is a quarter of that: never allocated.
    QTest::newRow("16383 squared past the budget") << 16383 << (qint64(1) << 30) << false;
}

// No frame of a canvas larger than the GUI thread decodes for notes is composed there, not even
// the first one a paint asks for: each comes from a worker, within the decode budget.
void TestMovie::canvasPastTheGuiThreadSizeComesFromAWorker()
{
    QFETCH(int, side);
    QFETCH(qint64, memory);
    QFETCH(bool, shown);
    DecodeBudget::shared().setPhysicalMemory(memory);
    const auto restore = qScopeGuard([] { DecodeBudget::shared().setPhysicalMemory(-1); });
    const int frameSide = side / 10;
    GifTestFrame first = solidFrame(0, 0, frameSide, frameSide, 0, 0, 500);
    first.compressed = true;
    GifTestFrame second = solidFrame(frameSide, frameSide, frameSide, frameSide, 1, 0, 500);
    second.compressed = true;
    Movie movie(makeGif(QSize(side, side), moviePalette, 2, { first, second }), "gif");
    QCOMPARE(movie.frameCount(), 2);
    QSignalSpy frames(&movie, &Movie::frameChanged);

    // A paint gets nothing yet rather than wait for the canvas.
    QVERIFY(movie.currentImage().isNull());
    QVERIFY(movie.currentImage().isNull());
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    QCOMPARE(DecodeBudget::shared().used(), qint64(0));
    if (!shown) {
        QCOMPARE(frames.size(), 0);
        QVERIFY(movie.currentImage().isNull());
        QThreadPool::globalInstance()->waitForDone();
        QCOMPARE(DecodeBudget::shared().highWater(), qint64(0));
        return;
    }
    QCOMPARE(frames.size(), 1);
    QCOMPARE(movie.currentFrameNumber(), 0);
    QCOMPARE(movie.currentImage().size(), QSize(side, side));
    QCOMPARE(movie.currentImage().pixel(1, 1), qRgb(255, 0, 0));
    QVERIFY(DecodeBudget::shared().highWater() >= qint64(side) * side * 4);

    // A jump returns at once as well; its frame follows.
    QVERIFY(movie.jumpToFrame(1));
    QCOMPARE(movie.currentFrameNumber(), 0);
    QTRY_COMPARE(movie.currentFrameNumber(), 1);
    QCOMPARE(movie.currentImage().pixel(frameSide + 1, frameSide + 1), qRgb(0, 255, 0));
    QThreadPool::globalInstance()->waitForDone();
    QCOMPARE(DecodeBudget::shared().used(), qint64(0));
}

void TestMovie::framesComeWhileTheGuiThreadHoldsTheRoom_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("runs on several workers") << mixedRuns();
    // Frames over a transparent canvas: none starts afresh, so one worker composes them all.
    QList<GifTestFrame> overlaid;
    for (int i = 0; i < 6; ++i) {
        GifTestFrame frame = solidFrame(i, i, 4, 4, quint8(i % 3));
        frame.transparent = 2;
        overlaid.append(frame);
    }
    QTest::newRow("one run") << makeGif(QSize(16, 16), moviePalette, 0, overlaid);
}

// The room the frames need is given back only by the GUI thread, as when the decode holding it asks
// a question there: the strip's request returns at once and its workers wait, and once the GUI
// thread gives the room back every frame comes as walking the file composes it.
void TestMovie::framesComeWhileTheGuiThreadHoldsTheRoom()
{
    QFETCH(QByteArray, bytes);
    const QList<QImage> expected = framesInOrder(bytes);
    DecodeBudget::shared().setPhysicalMemory(qint64(64) << 20);
    const auto restore = qScopeGuard([] { DecodeBudget::shared().setPhysicalMemory(-1); });
    RoomHeld held;
    QVERIFY(held.isHeld());
    Movie movie(bytes, "gif");
    std::unique_ptr<MovieFrames> frames = movie.frames(QSize(16, 16));
    QVERIFY(frames);
    QCOMPARE(frames->frameCount(), expected.size());
    QCOMPARE(frames->thumbnailSize(), QSize(16, 16));
    CollectedFrames collected;
    collect(frames.get(), collected);
    // The workers wait for room while the GUI thread goes on receiving events.
    QTRY_VERIFY(DecodeBudget::shared().waiting() > 0);
    QCoreApplication::processEvents();
    QVERIFY(collected.frames.isEmpty());
    QVERIFY2(held.release(), "the GUI thread waited for room that only it could give back");

    QTRY_VERIFY_WITH_TIMEOUT(frames->isFinished(), 60000);
    QVERIFY(!collected.outOfOrder);
    QCOMPARE(collected.finishedCount, int(expected.size()));
    QCOMPARE(collected.frames.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        QVERIFY2(collected.frames.at(i).first.convertToFormat(QImage::Format_ARGB32) == expected.at(i),
                 qPrintable(QStringLiteral("frame %1").arg(i)));
    QThreadPool::globalInstance()->waitForDone();
    QCOMPARE(DecodeBudget::shared().used(), qint64(0));
}

// Frames no longer wanted end their workers' waits without the room being given back, and
// nothing of them arrives afterwards, also when the movie goes first.
void TestMovie::framesGoneEndTheirWaitsForRoom()
{
    DecodeBudget::shared().setPhysicalMemory(qint64(64) << 20);
    const auto restore = qScopeGuard([] { DecodeBudget::shared().setPhysicalMemory(-1); });
    RoomHeld held;
    auto movie = std::make_unique<Movie>(mixedRuns(), "gif");
    std::unique_ptr<MovieFrames> frames = movie->frames(QSize(16, 16));
    QTRY_VERIFY(DecodeBudget::shared().waiting() > 0);
    movie.reset();
    frames.reset();
    QTRY_COMPARE(DecodeBudget::shared().waiting(), 0);
    QVERIFY(held.isHeld());
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    QVERIFY(held.release());
}

// A movie that goes (its item deleted, the scene cleared, the program closing) ends the wait of
// the frame a worker composes for it, without the room being given back.
void TestMovie::movieGoneEndsItsFramesWaitForRoom()
{
    DecodeBudget::shared().setPhysicalMemory(qint64(64) << 20);
    const auto restore = qScopeGuard([] { DecodeBudget::shared().setPhysicalMemory(-1); });
    auto movie = std::make_unique<Movie>(makeGif(QSize(1024, 1024), moviePalette, 0,
                                                 { solidFrame(0, 0, 1024, 1024, 0, 0, 500),
                                                   solidFrame(0, 0, 1024, 1024, 1, 0, 500) }),
                                         "gif");
    RoomHeld held;
    QVERIFY(held.isHeld());
    movie->start();
    timerOf(*movie)->stop();
    fire(*movie);
    QTRY_VERIFY(DecodeBudget::shared().waiting() > 0);
    movie.reset();
    QTRY_COMPARE(DecodeBudget::shared().waiting(), 0);
    QVERIFY(held.isHeld());
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    QVERIFY(held.release());
}

void TestMovie::framesEndWhereTheFirstCannotBeComposed_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("memory");
    QTest::addColumn<int>("count");
    QByteArray damaged = mixedRuns();
    QBuffer device(&damaged);
    const qint64 offset = GifDecoder(&device).frames().at(0).dataOffset;
    // Codes beyond the table so far: the frame's data cannot be decoded.
    for (int i = 1; i <= 3; ++i)
        damaged[offset + i] = char(0xFF);
    // Its own run and later runs are whole, but nothing comes past a frame that cannot be composed.
    QTest::newRow("first frame damaged") << damaged << qint64(-1) << 0;
    // A quarter-gigapixel canvas on a machine whose budget is a quarter of a gigabyte.
    GifTestFrame small = solidFrame(0, 0, 1600, 1600, 0);
    small.compressed = true;
    QTest::newRow("canvas past the budget")
        << makeGif(QSize(16000, 16000), moviePalette, 0, { small, small }) << (qint64(1) << 30) << 0;
}

void TestMovie::framesEndWhereTheFirstCannotBeComposed()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, memory);
    QFETCH(int, count);
    DecodeBudget::shared().setPhysicalMemory(memory);
    const auto restore = qScopeGuard([] { DecodeBudget::shared().setPhysicalMemory(-1); });
    Movie movie(bytes, "gif");
    QVERIFY(movie.frameCount() > 0);
    std::unique_ptr<MovieFrames> frames = movie.frames(QSize(70, 70));
    CollectedFrames collected;
    collect(frames.get(), collected);
    QTRY_VERIFY_WITH_TIMEOUT(frames->isFinished(), 60000);
    QCOMPARE(collected.finishedCount, count);
    QCOMPARE(collected.frames.size(), count);
    QThreadPool::globalInstance()->waitForDone();
    QCOMPARE(DecodeBudget::shared().used(), qint64(0));
}

void TestMovie::changesWhileAWorkerWaitsForRoom_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("frame");
    QTest::addColumn<QRgb>("colour");
    QTest::newRow("next frame") << QStringLiteral("next") << 1 << qRgb(0, 255, 0);
    QTest::newRow("jump") << QStringLiteral("jump") << 2 << qRgb(0, 0, 255);
    QTest::newRow("stop") << QStringLiteral("stop") << 0 << qRgb(255, 0, 0);
    QTest::newRow("gray") << QStringLiteral("gray") << 0 << qRgb(87, 87, 87);
}

// A canvas the GUI thread composes itself, but whose playing frames a worker composes: while that
// worker waits for room that only the GUI thread gives back, the GUI thread's own changes of frame
// go to a worker too rather than wait for the decoder.
void TestMovie::changesWhileAWorkerWaitsForRoom()
{
    QFETCH(QString, change);
    QFETCH(int, frame);
    QFETCH(QRgb, colour);
    DecodeBudget::shared().setPhysicalMemory(qint64(64) << 20);
    const auto restore = qScopeGuard([] { DecodeBudget::shared().setPhysicalMemory(-1); });
    // Frames of five seconds: only the test makes the timer fire.
    Movie movie(makeGif(QSize(1024, 1024), moviePalette, 0,
                        { solidFrame(0, 0, 1024, 1024, 0, 0, 500), solidFrame(0, 0, 1024, 1024, 1, 0, 500),
                          solidFrame(0, 0, 1024, 1024, 2, 0, 500) }),
                "gif");
    QCOMPARE(movie.currentImage().pixel(5, 5), qRgb(255, 0, 0));
    RoomHeld held;
    QVERIFY(held.isHeld());
    movie.start();
    timerOf(movie)->stop();
    fire(movie);
    QTRY_VERIFY(DecodeBudget::shared().waiting() > 0);

    if (change == QLatin1String("next"))
        QVERIFY(movie.jumpToNextFrame());
    else if (change == QLatin1String("jump"))
        QVERIFY(movie.jumpToFrame(2));
    else if (change == QLatin1String("stop"))
        movie.stop();
    else
        movie.setGrayscale(true);
    QVERIFY2(held.release(), "the GUI thread waited for a decoder that waited for room only it could give back");

    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    QCOMPARE(movie.currentFrameNumber(), frame);
    QCOMPARE(movie.currentImage().pixel(5, 5), colour);
    QCOMPARE(DecodeBudget::shared().used(), qint64(0));
}

QTEST_GUILESS_MAIN(TestMovie)
#include "tst_movie.moc"
