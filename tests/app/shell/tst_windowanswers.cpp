// The window answers while a board of a few hundred photos comes in and is looked around: an
// import, the save, the open of the saved board, then fit all, zoom steps and drags. No turn of
// the window thread's event loop may hold the thread's own work of more than 100 ms: work that
// grows with the user's items or files belongs on another thread, or in bounded steps.
#include "helper_MainWindowFixture.h"

#include "core/Setting.h"
#include "files/SaveLoadHandler.h"
#include "images/GraphicsImageItem.h"
#include "scene/GraphicsScene.h"
#include "shell/MainWindow.h"
#include "shell/MainWindowTestAccess.h"
#include "view/GraphicsView.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QImageWriter>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <random>

#include <time.h>

namespace {

// Processor time, not the wall clock: on a busy machine the thread waits for a core between two
// turns, and that wait is the machine's, not the window's. What the thread itself spends between
// two turns of its loop is what keeps the window from answering on any machine.
qint64 threadCpuNs()
{
    timespec used {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
    return qint64(used.tv_sec) * 1000000000 + used.tv_nsec;
}

// Sanitizers make every instruction of the build several times dearer; the bound is the
// program's, so it is scaled with them.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr qint64 sanitizerFactor = 4;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(undefined_behavior_sanitizer)
constexpr qint64 sanitizerFactor = 4;
#else
constexpr qint64 sanitizerFactor = 1;
#endif
#else
constexpr qint64 sanitizerFactor = 1;
#endif

// Fires at every turn of the window thread's event loop and keeps the longest stretch of the
// thread's own processor time between two turns, with the phase it fell in.
class LoopTurnWatch
{
public:
    LoopTurnWatch()
    {
        timer.setInterval(0);
        QObject::connect(&timer, &QTimer::timeout, [this] { turn(); });
    }

    void start()
    {
        lastCpuNs = threadCpuNs();
        timer.start();
    }

    void stop()
    {
        turn();
        timer.stop();
    }

    void setPhase(const char* name)
    {
        turn();
        phase = name;
    }

    qint64 longestNs = 0;
    QByteArray longestPhase;

private:
    void turn()
    {
        const qint64 now = threadCpuNs();
        if (now - lastCpuNs > longestNs) {
            longestNs = now - lastCpuNs;
            longestPhase = phase;
        }
        lastCpuNs = now;
    }

    QTimer timer;
    qint64 lastCpuNs = 0;
    QByteArray phase = "start";
};

// Photo-like JPEGs, each its own picture: a gradient, a few shapes and noise, so that each decodes
// as a photo does and none shares a stored row with another.
QStringList writePhotos(const QString& folder, int count, quint32 seed)
{
    QDir().mkpath(folder);
    std::mt19937 random(seed);
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        QImage image(480, 360, QImage::Format_RGB32);
        QPainter painter(&image);
        QLinearGradient sky(0, 0, 0, image.height());
        sky.setColorAt(0, QColor::fromHsv(int(random() % 360), 120, 230));
        sky.setColorAt(1, QColor::fromHsv(int(random() % 360), 160, 90));
        painter.fillRect(image.rect(), sky);
        painter.setBrush(QColor::fromHsv(int(random() % 360), 200, 200));
        painter.drawEllipse(QPoint(int(random() % 480), int(random() % 360)), 40 + int(random() % 80), 30);
        painter.end();
        for (int y = 0; y < image.height(); y += 3) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                line[x] ^= random() & 0x070707;
        }
        const QString path = QDir(folder).filePath(QStringLiteral("photo%1.jpg").arg(i, 3, 10, QLatin1Char('0')));
        QImageWriter writer(path, "jpg");
        writer.setQuality(85);
        if (!writer.write(image))
            return {};
        paths << path;
    }
    return paths;
}

} // namespace

class TestWindowAnswers : public QObject
{
    Q_OBJECT

private:
    MainWindowFixture fixture;
    QPointer<MainWindow> window;

    GraphicsView* view() { return MainWindowTestAccess::view(*window); }

    bool allShown(int expected)
    {
        int shown = 0;
        for (QGraphicsItem* item : view()->scene()->items()) {
            auto* image = dynamic_cast<GraphicsImageItem*>(item);
            if (image && image->isMipLoaded())
                ++shown;
        }
        return shown == expected && !window->isLoading();
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(fixture.setUp());
        window = fixture.createShownWindow();
        QVERIFY(window);
    }

    void cleanup()
    {
        if (window)
            QTRY_VERIFY_WITH_TIMEOUT(!window->isLoading(), 60000);
        delete window.data();
        const QStringList asserts = fixture.asserts;
        fixture.tearDown();
        QVERIFY2(asserts.isEmpty(), qPrintable(asserts.join(QLatin1Char('\n'))));
    }

    // Import, save, open and look around, as the photo board benchmark does at a smaller size.
    void aBoardOfPhotosNeverHoldsTheWindow()
    {
        constexpr int count = 300;
        const quint32 seed = std::random_device()();
        qInfo("seed %u", seed);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QStringList photos = writePhotos(dir.filePath(QStringLiteral("photos")), count, seed);
        QCOMPARE(photos.size(), count);
        // Hangs are the fault only where a step never ends: ten times an idle run's time.
        constexpr int stepTimeoutMs = 120000;

        LoopTurnWatch watch;
        watch.start();

        watch.setPhase("import");
        QList<QUrl> urls;
        for (const QString& path : photos)
            urls << QUrl::fromLocalFile(path);
        QMimeData data;
        data.setUrls(urls);
        Q_EMIT view()->dropRequested(&data, QPointF(view()->viewport()->width() / 2, view()->viewport()->height() / 2));
        QTRY_VERIFY_WITH_TIMEOUT(allShown(count), stepTimeoutMs);

        watch.setPhase("save");
        SaveLoadHandler* saveLoad = MainWindowTestAccess::saveLoadHandler(*window);
        QSignalSpy saved(saveLoad, &SaveLoadHandler::saveFinished);
        const QString board = dir.filePath(QStringLiteral("board.brw"));
        saveLoad->save(board);
        QTRY_VERIFY_WITH_TIMEOUT(!saved.isEmpty(), stepTimeoutMs);
        QVERIFY(saved.first().at(2).toBool());

        watch.setPhase("open");
        QSignalSpy loaded(saveLoad, &SaveLoadHandler::loadFinished);
        saveLoad->load(board);
        QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), stepTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(allShown(count), stepTimeoutMs);

        watch.setPhase("pan and zoom");
        QWidget* viewport = view()->viewport();
        const auto frame = [&](const std::function<void()>& step) {
            step();
            viewport->repaint();
            QTest::qWait(5);
        };
        const QRectF everything = view()->scene()->itemsBoundingRect();
        frame([&] { view()->fitSceneRect(everything, Qt::KeepAspectRatio); });
        const QPointF middle = everything.center();
        for (int i = 0; i < 16; ++i) {
            frame([&] {
                view()->setZoomAnchor(middle);
                view()->zoomBy(0.25);
            });
        }
        for (int i = 0; i < 10; ++i) {
            frame([&] {
                view()->setZoomAnchor(middle);
                view()->zoomBy(-0.25);
            });
        }
        for (int drag = 0; drag < 6; ++drag) {
            const double step = (drag % 2 == 0 ? 1.0 : -1.0) * viewport->width() / 8.0;
            for (int move = 0; move < 8; ++move)
                frame([&] { view()->scrollBy(QPointF(step, 0)); });
        }
        // The levels the zoom asked for come in; the window answers through them too.
        QTest::qWait(500);
        watch.stop();

        const qint64 boundNs = 100 * 1000000 * sanitizerFactor;
        qInfo("longest turn of the window thread: %.1f ms of its processor time, in %s",
              double(watch.longestNs) / 1e6, watch.longestPhase.constData());
        QVERIFY2(watch.longestNs <= boundNs,
                 qPrintable(QStringLiteral("the window thread worked %1 ms without answering, in %2")
                                .arg(double(watch.longestNs) / 1e6, 0, 'f', 1)
                                .arg(QString::fromLatin1(watch.longestPhase))));
    }
};

QTEST_MAIN(TestWindowAnswers)
#include "tst_windowanswers.moc"
