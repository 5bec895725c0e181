// What a user waits for with a board of photos: the real program (its Application and main
// window, offscreen) imports 12-megapixel photo-like JPEGs given on its start-up command line, and
// a second start opens the scene it saved. Printed beside the fair floor, measured in the same run
// on the same files: the work the import cannot avoid, the larger of two figures: every file read
// and hashed as its image row is and decoded at the reduced scale the import decodes a new photo
// at, by the same decoder, on every core the process may use; and every file stored as a row of its
// own, durably, as the working copy stores it:
//   import of N photos until every image row is stored and until every picture is shown, each as
//   a ratio to the fair floor (target at most 1.5), from the process start and, for the rows,
//   from the moment the window's import began, after the program's start-up;
//   open of the saved scene: the first frame, the first visible picture after it (target 0.5 s)
//   and every picture at its smallest level after it (target 5 s);
//   the peak resident memory of each start;
//   the save of the imported board as a new file, timed from the save's start to its end;
//   on the opened board, once it is idle, a scripted pan and zoom in a 1600 x 1000 window (fit all,
//   30 zoom steps in to one picture, 18 out to about 2 x 2 pictures, 30 drags across the window's
//   width): the longest frame (a step and the synchronous repaint it causes, target 150 ms), the
//   longest pause of the event loop (target 250 ms) and the peak resident memory during them
//   (target 400 MB).
// The first picture of an open of the largest board is held to 2.0 s from the process start and to
// 1.5 times that of the smallest board of the same run.
// The first pictures are read back from the window's pixels, timed from the process start (which
// the parent notes before it starts the child), and so is every return of the picture in view to
// a placeholder or to the empty canvas. After the last picture of an import and of an open the
// child waits for the program to go idle (no timer firing on the main thread, under 1 % of a core
// for the program's own threads, for a second and until 6 s after the last picture) and reports
// how long after the last picture that began (target 1 s).
// Each start is a child process of its own, so that its peak memory is its own.
// Every figure is measured twice on the same photos, on an idle machine and on a busy one: beside
// as many busy loops as the cores the benchmark may use, on those cores, started before the floor
// and ended after the open, so that each ratio to the floor compares like with like. The end
// prints the largest board's figures beside their targets, for each mode.
// Arguments: [--idle | --busy, one mode alone] [photo counts, default "100,2000"] [parent of the
// work folder, default the temporary folder]. Run in Release, pinned with taskset to compare like
// with like; the child processes get QT_QPA_PLATFORM=offscreen, or the platform named in
// BENCH_PHOTOBOARD_QPA (xcb, to read the first pictures back from a real X server). BENCH_PHOTOBOARD_KEEP=1 keeps the work folders;
// BENCH_PHOTOBOARD_TRACE=1 has each child print, every second until its last picture, how many
// pictures show and the state of the first item still without one. BENCH_PHOTOBOARD_FIRST=1 ends
// an open child at its first picture, for opening a kept board again and again (bench_photoboard
// --child open <settings> <count> <board>, with BENCH_SPAWN_NS set as the parent sets it).

#include "BrimlowVersion.h"
#include "BenchBusyLoops.h"
#include "BenchPhotoFiles.h"
#include "BenchProgramChild.h"
#include "BenchStallMeter.h"
#include "core/FileUtils.h"
#include "reading/JpegDecoder.h"
#include "reading/JpegPicture.h"
#include "files/SaveLoadHandler.h"
#include "images/ImageCache.h"
#include "images/ImageDecoding.h"
#include "images/GraphicsImageItem.h"
#include "shell/Application.h"
#include "shell/MainWindow.h"
#include "view/GraphicsView.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QLineF>
#include <QMetaObject>
#include <QMutex>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QWindow>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <limits>
#include <cstdio>
#include <random>
#include <thread>
#include <vector>

#include <ctime>

#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr int photoWidth = 4000;
constexpr int photoHeight = 3000;
// Distinct pictures; the files beyond them differ by a comment segment, so that each is an image
// row of its own with the same decoding cost.
constexpr int basePhotoCount = 8;
constexpr int childTimeoutMs = 30 * 60 * 1000;

// The peak of this process image alone: getrusage's maximum carries over the parent's resident
// memory from the fork that started the child (the parent holds the photos it wrote), while the
// high-water mark in /proc starts again with the program's own memory at exec.
double peakRssMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
        }
    }
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// Starts the high-water mark of peakRssMb again from the memory resident now.
void resetPeakRss()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// Sky, ground, a few shapes and sensor-like noise: compresses like a photo (about 2 MB at
// quality 90) and decodes like one.
QImage photo(int seed)
{
    QImage image(photoWidth, photoHeight, QImage::Format_RGB32);
    std::mt19937 random(quint32(seed) * 7919u + 17u);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, photoHeight);
    sky.setColorAt(0, QColor::fromHsv(int(random() % 360), 120, 230));
    sky.setColorAt(0.55, QColor::fromHsv(int(random() % 360), 60, 200));
    sky.setColorAt(1, QColor::fromHsv(int(random() % 360), 160, 90));
    painter.fillRect(image.rect(), sky);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 60; ++i) {
        QRadialGradient blob(QPointF(random() % photoWidth, random() % photoHeight), 80 + random() % 600);
        blob.setColorAt(0, QColor::fromHsv(int(random() % 360), int(random() % 256), int(random() % 256), 200));
        blob.setColorAt(1, QColor(0, 0, 0, 0));
        painter.setBrush(blob);
        painter.drawEllipse(blob.center(), blob.radius(), blob.radius() * (0.4 + (random() % 100) / 80.0));
    }
    painter.end();
    for (int y = 0; y < photoHeight; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < photoWidth; ++x) {
            const quint32 r = random();
            const int n = int(r & 15) - 8;
            const QRgb p = line[x];
            line[x] = qRgb(qBound(0, qRed(p) + n, 255), qBound(0, qGreen(p) + int((r >> 4) & 15) - 8, 255),
                           qBound(0, qBlue(p) + int((r >> 8) & 15) - 8, 255));
        }
    }
    return image;
}

QByteArray jpeg(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpg");
    writer.setQuality(90);
    writer.write(image);
    return bytes;
}

QStringList makePhotos(const QString& folder, int count)
{
    QDir().mkpath(folder);
    std::vector<QByteArray> bases(basePhotoCount);
    std::vector<std::thread> threads;
    for (int i = 0; i < basePhotoCount; ++i)
        threads.emplace_back([&bases, i] { bases[size_t(i)] = jpeg(photo(i)); });
    for (std::thread& thread : threads)
        thread.join();
    QStringList files;
    for (int i = 0; i < count; ++i) {
        const QString path = QStringLiteral("%1/img_%2.jpg").arg(folder).arg(i + 1, 4, 10, QLatin1Char('0'));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(jpegWithComment(bases[size_t(i % basePhotoCount)], "photo " + QByteArray::number(i))) < 0)
            return {};
        files.append(path);
    }
    return files;
}

// The floor: the work the import cannot avoid, on as many threads as the machine (or the
// affinity it is started with) gives: every file read and hashed as the image rows are, and
// decoded at the reduced scale the import decodes a new photo at, by the same decoder.
struct Floor
{
    double readHashSeconds = 0;
    double seconds = 0;
    QSize decodedSize;
};

Floor fairFloor(const QStringList& files)
{
    QThreadPool pool;
    pool.setMaxThreadCount(QThread::idealThreadCount());
    std::atomic<int> failed { 0 };
    const auto readAndHash = [&failed](const QString& path) {
        QFile file(path);
        QByteArray bytes;
        if (file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
        if (bytes.isEmpty() || md5Hex(bytes).isEmpty())
            ++failed;
        return bytes;
    };
    Floor floor;
    QElapsedTimer timer;
    timer.start();
    for (const QString& path : files)
        pool.start([path, &readAndHash] { readAndHash(path); });
    pool.waitForDone();
    floor.readHashSeconds = double(timer.nsecsElapsed()) / 1e9;

    QMutex sizeLock;
    timer.restart();
    for (const QString& path : files) {
        pool.start([path, &readAndHash, &failed, &floor, &sizeLock] {
            const QByteArray bytes = readAndHash(path);
            // The smallest level, either way up, as the import asks for it.
            const QSize header = JpegDecoder::headerSize(bytes);
            const QSize smallest = ImageCache::mipSize(header, ImageCache::mipCountForSize(header) - 1);
            const QImage image = JpegPicture::decode(bytes, JpegPicture::Shown::OnCanvas, &ImageDecoding::colourManagement(), DecodeContext(),
                                                     smallest.expandedTo(smallest.transposed()))
                                     .value();
            if (image.isNull()) {
                ++failed;
                return;
            }
            QMutexLocker locker(&sizeLock);
            floor.decodedSize = image.size();
        });
    }
    pool.waitForDone();
    floor.seconds = double(timer.nsecsElapsed()) / 1e9;
    if (failed.load())
        std::printf("  (%d files failed to read or decode)\n", failed.load());
    return floor;
}

// The other half of the import's floor: each file's bytes stored as a row of its own, durably,
// in a database set up as the working copy is (4 KB pages, a rollback journal, synchronous
// EXTRA), one transaction a row, as the import keeps no item before its picture's row is on the
// disk. One connection writes, as the program's does. Returns the seconds, or -1 on a failure.
double durableWriteSeconds(const QStringList& files, const QString& databasePath)
{
    const QString connection = QStringLiteral("bench-photoboard-durable");
    double seconds = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(databasePath);
        if (db.open()) {
            QSqlQuery query(db);
            bool ok = query.exec(QStringLiteral("PRAGMA page_size = 4096"))
                && query.exec(QStringLiteral("PRAGMA journal_mode = DELETE"))
                && query.exec(QStringLiteral("PRAGMA synchronous = EXTRA"))
                && query.exec(QStringLiteral("CREATE TABLE images (id INTEGER PRIMARY KEY, checksum TEXT, data BLOB)"));
            QElapsedTimer timer;
            timer.start();
            QSqlQuery insert(db);
            ok = ok && insert.prepare(QStringLiteral("INSERT INTO images (checksum, data) VALUES (?, ?)"));
            for (const QString& path : files) {
                if (!ok)
                    break;
                QFile file(path);
                const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
                insert.addBindValue(md5Hex(bytes));
                insert.addBindValue(bytes);
                ok = !bytes.isEmpty() && db.transaction() && insert.exec() && db.commit();
            }
            if (ok)
                seconds = double(timer.nsecsElapsed()) / 1e9;
            else
                std::printf("  (the durable write failed: %s)\n", qPrintable(db.lastError().text()));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    QFile::remove(databasePath);
    return seconds;
}

// ---- The child: one start of the program.

qint64 monotonicNs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

double cpuClockSeconds(clockid_t clock)
{
    timespec used {};
    clock_gettime(clock, &used);
    return double(used.tv_sec) + double(used.tv_nsec) / 1e9;
}

// The processor time of the program's threads, those that have ended included, less that of the
// calling thread: the benchmark's idle watch, which runs on a thread of its own, so that what it
// spends itself (more on a busy machine) is not taken for the program waking.
double programCpuSeconds()
{
    return cpuClockSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpuClockSeconds(CLOCK_THREAD_CPUTIME_ID);
}

// Whether a photo shows in a block of the viewport as it is on screen: a photo varies down each
// column, while the loading gradient, the placeholder's fill and the empty canvas are the same
// all the way down (the gradient runs across).
bool pictureOnScreen(QWidget* viewport)
{
    QWidget* top = viewport->window();
    QWindow* handle = top->windowHandle();
    if (!handle || !handle->screen() || viewport->width() < 16 || viewport->height() < 16)
        return false;
    const int side = qMin(48, qMin(viewport->width(), viewport->height()) / 2);
    const QPoint centre = viewport->mapTo(top, QPoint(viewport->width() / 2, viewport->height() / 3));
    const QImage shot = handle->screen()
                            ->grabWindow(top->winId(), centre.x() - side / 2, centre.y() - side / 2, side, side)
                            .toImage()
                            .convertToFormat(QImage::Format_RGB32);
    if (shot.isNull())
        return false;
    int varied = 0;
    for (int x = 0; x < shot.width(); x += 4) {
        for (int y = 1; y < shot.height(); ++y) {
            const QRgb a = shot.pixel(x, y - 1);
            const QRgb b = shot.pixel(x, y);
            if (qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b)) > 6)
                ++varied;
        }
    }
    return varied * 20 > shot.width() / 4 * shot.height();
}

struct Watch
{
    QElapsedTimer clock;
    int expected = 0;
    double firstFrame = -1;
    double firstPicture = -1;
    double allStored = -1;
    double allShown = -1;
    // When the window first had a job running: the start-up before it is the program's, not the
    // import's.
    double loadBegan = -1;
    // From the process start, read from the window's pixels.
    double firstPictureSeen = -1;
    double idle = -1;
    // The program's processor time when every picture first showed, and when the open's job
    // ended (its copy, checks and hash done), with that moment.
    double cpuAllShown = -1;
    double openEnded = -1;
    double cpuOpenEnded = -1;
    bool openEndWatched = false;
    qint64 spawnNs = 0;
    bool pictureSeen = false;
    int placeholderReturns = 0;
    bool saving = false;
    double saveSeconds = -1;
    int stored = 0;
    int shown = 0;
    QGraphicsView* view = nullptr;
};

class FramePainted : public QObject
{
public:
    explicit FramePainted(Watch& watch)
        : watch(watch)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watch.firstFrame < 0 && watch.view && watch.view->scene()) {
            const QList<QGraphicsItem*> items = watch.view->scene()->items();
            for (QGraphicsItem* item : items) {
                if (dynamic_cast<GraphicsImageItem*>(item)) {
                    // After the paint: the frame is what the user sees.
                    QTimer::singleShot(0, watched, [this] {
                        if (watch.firstFrame < 0)
                            watch.firstFrame = double(watch.clock.nsecsElapsed()) / 1e9;
                    });
                    break;
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    Watch& watch;
};

// Every timer that fires on the main thread, but the benchmark's own poll: a process that shows
// its pictures and then keeps a timer going wakes the machine for as long as the window is open.
class TimerWatch : public QObject
{
public:
    TimerWatch(const QElapsedTimer& clock, const QObject* own)
        : clock(clock)
        , own(own)
    {
    }

    // Read by the idle watch's thread.
    std::atomic<double> lastFired { -1 };
    QByteArray lastFiredBy;
    // Firings after this time: a single late flush differs from a timer that keeps going.
    double lateFrom = -1;
    int lateFirings = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Timer && watched != own) {
            const double now = double(clock.nsecsElapsed()) / 1e9;
            lastFired = now;
            if (lateFrom >= 0 && now > lateFrom)
                ++lateFirings;
            // A timer object names little; its owner names the part that keeps it going.
            const QObject* owner = watched->parent() ? watched->parent() : watched;
            lastFiredBy = QByteArray(watched->metaObject()->className()) + '@' + owner->metaObject()->className();
            if (!owner->objectName().isEmpty())
                lastFiredBy += '(' + owner->objectName().toUtf8() + ')';
            if (logFirings) {
                QByteArray chain;
                for (const QObject* above = owner->parent(); above; above = above->parent())
                    chain += QByteArray(" in ") + above->metaObject()->className() + '('
                        + above->objectName().toUtf8() + ')';
                std::printf("timer %.3f s: %s%s\n", now, lastFiredBy.constData(), chain.constData());
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    const QElapsedTimer& clock;
    const QObject* own;
    // BENCH_PHOTOBOARD_TIMERS=1 lists every firing after the last picture, to find what keeps the
    // process awake.
    const bool logFirings = qEnvironmentVariableIntValue("BENCH_PHOTOBOARD_TIMERS") == 1;
};

// The scripted pan and zoom over the opened board, as a user would look around it once it shows.
struct PanZoomFigures
{
    double longestFrameMs = 0;
    double longestPauseMs = 0;
    double peakMb = 0;
};

PanZoomFigures panAndZoom(MainWindow* window, GraphicsView* view)
{
    // A user's next wheel step or mouse move comes a moment after the last one showed.
    constexpr int stepGapMs = 40;
    PanZoomFigures figures;
    QWidget* viewport = view->viewport();
    StallMeter stalls;
    resetPeakRss();
    stalls.start();
    QElapsedTimer frameClock;
    // BENCH_PHOTOBOARD_FRAMES=<ms> lists every frame of the script that took longer, by its number.
    const int listFramesOverMs = qEnvironmentVariableIntValue("BENCH_PHOTOBOARD_FRAMES");
    int frameNumber = 0;
    const auto frame = [&](const std::function<void()>& step) {
        frameClock.start();
        step();
        const qint64 stepNs = frameClock.nsecsElapsed();
        viewport->repaint();
        const double frameMs = double(frameClock.nsecsElapsed()) / 1e6;
        figures.longestFrameMs = std::max(figures.longestFrameMs, frameMs);
        if (listFramesOverMs > 0 && frameMs > listFramesOverMs)
            std::fprintf(stderr, "frame %d took %.1f ms (its step %.1f ms)\n", frameNumber, frameMs, double(stepNs) / 1e6);
        ++frameNumber;
        QElapsedTimer between;
        between.start();
        while (between.elapsed() < stepGapMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    };

    const QRectF board = view->scene()->itemsBoundingRect();
    // The picture nearest the board's middle is the one zoomed in to.
    QRectF picture;
    double nearest = std::numeric_limits<double>::max();
    for (QGraphicsItem* item : view->scene()->items()) {
        if (!dynamic_cast<GraphicsImageItem*>(item))
            continue;
        const QRectF rect = item->sceneBoundingRect();
        const double distance = QLineF(rect.center(), board.center()).length();
        if (distance < nearest) {
            nearest = distance;
            picture = rect;
        }
    }
    frame([&] { view->fitSceneRect(board, Qt::KeepAspectRatio); });
    frame([&] { view->centerOn(picture.center()); });
    const auto zoomSteps = [&](double toScale, int steps) {
        const double from = view->transform().m11();
        const double factor = std::pow(toScale / from, 1.0 / steps);
        const double amount = factor >= 1 ? factor - 1 : -(1 / factor - 1);
        for (int i = 0; i < steps; ++i) {
            frame([&] {
                view->setZoomAnchor(picture.center());
                view->zoomBy(amount);
            });
        }
    };
    const double onePicture = std::min(viewport->width() / picture.width(), viewport->height() / picture.height());
    zoomSteps(onePicture, 30);
    zoomSteps(onePicture / 2, 18);
    // Each drag crosses the window's width in a dozen moves, one way and then back.
    for (int drag = 0; drag < 30; ++drag) {
        const double step = (drag % 2 == 0 ? 1.0 : -1.0) * viewport->width() / 12.0;
        for (int move = 0; move < 12; ++move)
            frame([&] { view->scrollBy(QPointF(step, 0)); });
    }
    stalls.stop();
    figures.longestPauseMs = stalls.longest;
    figures.peakMb = peakRssMb();
    Q_UNUSED(window);
    return figures;
}

int runChild(int argc, char** argv)
{
    // bench_photoboard --child import|open <settings> <expected count> <scene> [files...]
    const QString mode = QString::fromLocal8Bit(argv[2]);
    const int expected = QByteArray(argv[4]).toInt();
    const QString scenePath = QString::fromLocal8Bit(argv[5]);
    std::vector<char*> programArgs { argv[0] };
    QByteArray settingsOption = "--settings";
    programArgs.push_back(settingsOption.data());
    programArgs.push_back(argv[3]);
    if (mode == QLatin1String("open"))
        programArgs.push_back(argv[5]);
    for (int i = 6; i < argc; ++i)
        programArgs.push_back(argv[i]);
    int programArgc = int(programArgs.size());
    programArgs.push_back(nullptr);

    Watch watch;
    watch.clock.start();
    watch.spawnNs = qEnvironmentVariable("BENCH_SPAWN_NS").toLongLong();
    // Where the child's own clock starts, from the process start.
    const double clockStart = double(monotonicNs() - watch.spawnNs) / 1e9;
    watch.expected = expected;
    QImageReader::setAllocationLimit(0);
    prepareProgramIdentity();
    Application application(programArgc, programArgs.data());
    setUpProgramUi(application);

    FramePainted painted(watch);
    const auto report = [&] {
        if (mode == QLatin1String("import")) {
            std::printf("RESULT import stored=%.3f shown=%.3f rss=%.0f seen=%.3f returns=%d idle=%.3f began=%.3f\n",
                        watch.allStored, watch.allShown, peakRssMb(), watch.firstPictureSeen,
                        watch.placeholderReturns, watch.idle, watch.loadBegan);
        } else {
            std::printf("RESULT open frame=%.3f picture=%.3f smallest=%.3f rss=%.0f seen=%.3f returns=%d idle=%.3f "
                        "clockstart=%.3f cpu=%.3f ended=%.3f endcpu=%.3f\n",
                        watch.firstFrame, watch.firstPicture, watch.allShown, peakRssMb(), watch.firstPictureSeen,
                        watch.placeholderReturns, watch.idle, clockStart, watch.cpuAllShown, watch.openEnded,
                        watch.cpuOpenEnded);
        }
        std::fflush(stdout);
        // The work folder goes with the parent; the program's own shut-down is not measured.
        _exit(0);
    };

    QTimer poll;
    poll.setInterval(10);
    TimerWatch timers(watch.clock, &poll);
    std::thread idleWatch;
    // What the idle watch's thread spent itself, left out of the program's figure.
    double watchCpu = 0;
    // Once the last picture shows, the poll stops and a thread of the benchmark's own watches the
    // program go idle: no timer firing and under 1 % of a core for a second, and still so 6 s after
    // the last picture, past the autosave's delays (2 s to store a change, 2 s more to flush it),
    // so that a process waking once more later is not taken for idle. It counts the program's
    // threads only, and wakes nothing of the program's.
    const auto idleReached = [&](double idle) {
        QCoreApplication::instance()->removeEventFilter(&timers);
        watch.idle = idle;
        std::printf("%s: the idle watch itself took %.1f ms of processor time, left out\n", qPrintable(mode),
                    watchCpu * 1000);
        if (idle >= 999) {
            std::printf("%s: not idle within 10 s, last timer fired by %s; %d timer firings later than 1 s "
                        "after the last picture\n",
                        qPrintable(mode), timers.lastFiredBy.constData(), timers.lateFirings);
        } else if (timers.lastFired >= watch.allShown) {
            std::printf("%s: last timer before idle fired by %s, %.2f s after the last picture; "
                        "%d timer firings later than 1 s after it\n",
                        qPrintable(mode), timers.lastFiredBy.constData(), timers.lastFired - watch.allShown,
                        timers.lateFirings);
        }
        if (mode != QLatin1String("import")) {
            MainWindow* window = findProgramWindow();
            auto* view = qobject_cast<GraphicsView*>(watch.view);
            if (window && view) {
                const double peakBefore = peakRssMb();
                const PanZoomFigures pan = panAndZoom(window, view);
                std::printf("RESULT panzoom panframe=%.1f panpause=%.1f panpeak=%.0f openpeak=%.0f\n", pan.longestFrameMs,
                            pan.longestPauseMs, pan.peakMb, peakBefore);
            }
            report();
        }
        poll.setInterval(10);
        poll.start();
    };
    const auto watchIdle = [&] {
        double windowStart = -1;
        double windowCpu = 0;
        for (;;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const double now = double(watch.clock.nsecsElapsed()) / 1e9;
            const double cpu = programCpuSeconds();
            const double fired = timers.lastFired;
            double idle = -1;
            // Under 1 % of a core over the quiet stretch so far, however long it has lasted.
            if (windowStart < 0 || cpu - windowCpu > 0.01 * qMax(1.0, now - windowStart)) {
                windowStart = now;
                windowCpu = cpu;
            } else if (fired > windowStart) {
                windowStart = fired;
                windowCpu = cpu;
            } else if (now - windowStart >= 1.0 && now - watch.allShown >= 6.0) {
                idle = qMax(0.0, windowStart - watch.allShown);
            }
            // Ten times what is asked is enough to tell a process that stays awake.
            if (idle < 0 && now - watch.allShown > 10)
                idle = 999;
            if (idle >= 0) {
                watchCpu = cpuClockSeconds(CLOCK_THREAD_CPUTIME_ID);
                QMetaObject::invokeMethod(&application, [&, idle] { idleReached(idle); }, Qt::QueuedConnection);
                return;
            }
        }
    };
    QObject::connect(&poll, &QTimer::timeout, &application, [&] {
        if (watch.allShown >= 0 && watch.idle < 0)
            return;
        MainWindow* window = findProgramWindow();
        if (!window)
            return;
        if (!watch.view) {
            // The window the pan and zoom figures are asked for, from the first picture on.
            window->resize(1600, 1000);
            watch.view = window->findChild<QGraphicsView*>();
            if (!watch.view)
                return;
            watch.view->viewport()->installEventFilter(&painted);
        }
        if (mode == QLatin1String("open") && !watch.openEndWatched) {
            if (auto* saveLoad = window->findChild<SaveLoadHandler*>()) {
                watch.openEndWatched = true;
                QObject::connect(saveLoad, &SaveLoadHandler::loadFinished, &application, [&watch] {
                    if (watch.openEnded < 0) {
                        watch.openEnded = double(watch.clock.nsecsElapsed()) / 1e9;
                        watch.cpuOpenEnded = programCpuSeconds();
                    }
                });
            }
        }
        if (watch.loadBegan < 0 && window->isLoading())
            watch.loadBegan = double(watch.clock.nsecsElapsed()) / 1e9;
        if (!watch.view->scene() || watch.saving)
            return;
        int stored = 0;
        int shown = 0;
        int images = 0;
        for (QGraphicsItem* item : watch.view->scene()->items()) {
            auto* image = dynamic_cast<GraphicsImageItem*>(item);
            if (image)
                ++images;
            if (!image || image->getId() < 0)
                continue;
            ++stored;
            if (image->isMipLoaded())
                ++shown;
        }
        watch.stored = stored;
        watch.shown = shown;
        if (qEnvironmentVariableIntValue("BENCH_PHOTOBOARD_TRACE") == 1) {
            static int tick = 0;
            if (++tick % 100 == 0) {
                std::printf("trace %.1f s: %d images, %d stored, %d shown, loading %d\n",
                            double(watch.clock.nsecsElapsed()) / 1e9, images, stored, shown, int(window->isLoading()));
                for (QGraphicsItem* item : watch.view->scene()->items()) {
                    auto* image = dynamic_cast<GraphicsImageItem*>(item);
                    if (image && !image->isMipLoaded()) {
                        std::printf("  not shown: level %d of %d, needs %d, pending %d, running %d, error %d\n",
                                    image->requestedLevel(), image->maxMipCount(), int(image->needsRequest()),
                                    int(image->isRequestPending()), int(image->isRequestRunning()),
                                    image->loadErrorKind());
                        break;
                    }
                }
            }
        }
        const double now = double(watch.clock.nsecsElapsed()) / 1e9;
        // Until the idle wait: the picture in view as the screen has it.
        // The empty board's hint and the recent scenes vary down their columns too.
        if (watch.allShown < 0 && images > 0) {
            const bool picture = pictureOnScreen(watch.view->viewport());
            if (picture && !watch.pictureSeen && watch.firstPictureSeen < 0) {
                watch.firstPictureSeen = double(monotonicNs() - watch.spawnNs) / 1e9;
                if (mode == QLatin1String("open") && qEnvironmentVariableIntValue("BENCH_PHOTOBOARD_FIRST") == 1) {
                    std::printf("RESULT first seen=%.3f\n", watch.firstPictureSeen);
                    std::fflush(stdout);
                    std::_Exit(0);
                }
            }
            if (!picture && watch.pictureSeen)
                ++watch.placeholderReturns;
            watch.pictureSeen = picture;
        }
        if (shown > 0 && watch.firstPicture < 0 && watch.firstFrame >= 0)
            watch.firstPicture = now;
        if (stored >= watch.expected && watch.allStored < 0)
            watch.allStored = now;
        if (stored >= watch.expected && shown >= watch.expected && watch.allShown < 0) {
            watch.allShown = now;
            watch.cpuAllShown = programCpuSeconds();
            if (qEnvironmentVariableIntValue("BENCH_PHOTOBOARD_TIMERS") == 1)
                std::printf("all shown %.3f s\n", now);
            timers.lateFrom = now + 1.0;
            QCoreApplication::instance()->installEventFilter(&timers);
            poll.stop();
            idleWatch = std::thread(watchIdle);
            return;
        }
        if (mode == QLatin1String("import") && watch.idle >= 0 && !watch.saving) {
            if (scenePath.isEmpty())
                report();
            watch.saving = true;
            std::printf("RESULT import stored=%.3f shown=%.3f rss=%.0f seen=%.3f returns=%d idle=%.3f began=%.3f\n",
                        watch.allStored, watch.allShown, peakRssMb(), watch.firstPictureSeen,
                        watch.placeholderReturns, watch.idle, watch.loadBegan);
            std::fflush(stdout);
            // The scene is saved as the user would before closing.
            auto* saveLoad = window->findChild<SaveLoadHandler*>();
            if (!saveLoad) {
                std::printf("no save handler\n");
                _exit(1);
            }
            // A save as a new file, from its start to the file in place on the disk.
            auto* saveClock = new QElapsedTimer;
            QObject::connect(saveLoad, &SaveLoadHandler::saveFinished, &application,
                             [saveClock](const QString&, qint64, bool success) {
                                 std::printf("RESULT save seconds=%.3f saved=%d\n",
                                             double(saveClock->nsecsElapsed()) / 1e9, int(success));
                                 std::fflush(stdout);
                                 _exit(0);
                             });
            saveClock->start();
            saveLoad->save(scenePath);
        }
    });
    poll.start();
    QObject::connect(&application, &QCoreApplication::aboutToQuit, &application, [&] { report(); });
    QTimer::singleShot(childTimeoutMs, &application, [&] {
        std::printf("timed out with %d of %d stored and %d shown\n", watch.stored, watch.expected, watch.shown);
        report();
    });
    const int status = QApplication::exec();
    if (idleWatch.joinable())
        idleWatch.join();
    return status;
}

// ---- The parent.

ProgramChildResult runStart(const QString& workFolder, const QString& mode, int count, const QString& scene,
                            const QStringList& files)
{
    const QString settings = workFolder + QStringLiteral("/settings-%1.ini").arg(mode);
    {
        QSettings ini(settings, QSettings::IniFormat);
        ini.setValue(QStringLiteral("Analytics_Settings/AllowAnalytics"), false);
        ini.setValue(QStringLiteral("General_Settings/TemporaryDirectory"), QString(workFolder + QStringLiteral("/temp")));
        ini.sync();
    }
    QProcess child;
    QProcessEnvironment env = programChildEnvironment(workFolder, qEnvironmentVariable("BENCH_PHOTOBOARD_QPA"));
    env.insert(QStringLiteral("BENCH_SPAWN_NS"), QString::number(monotonicNs()));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList arguments { QStringLiteral("--child"), mode, settings, QString::number(count), scene };
    arguments += files;
    child.start(QCoreApplication::applicationFilePath(), arguments);
    if (!child.waitForFinished(childTimeoutMs + 60000)) {
        child.kill();
        child.waitForFinished();
        return {};
    }
    return readProgramChildResult(child.readAllStandardOutput());
}

struct ModeFigures
{
    // By photo count.
    QMap<int, double> openSeen;
    QMap<int, double> firstLevelsRatio;
    QMap<int, double> panFrame;
    QMap<int, double> panPause;
    QMap<int, double> panPeak;
};

const char* verdict(bool met)
{
    return met ? "met" : "NOT met";
}

// One mode's import and open of the photos, printed as they come.
void runMode(const QString& label, const QTemporaryDir& work, const QStringList& files, qint64 bytes,
             ModeFigures& figures)
{
    const int count = int(files.size());
    Floor floor = fairFloor(files);
    const double decodeSeconds = floor.seconds;
    const double writeSeconds = durableWriteSeconds(files, work.filePath(QStringLiteral("durable.db")));
    floor.seconds = std::max(decodeSeconds, writeSeconds);
    const QString scene = work.filePath(QStringLiteral("board-%1.brw").arg(label));
    QDir(work.filePath(QStringLiteral("temp"))).removeRecursively();
    const ProgramChildResult imported = runStart(work.path(), QStringLiteral("import"), count, scene, files);
    // The import ends without the program's shut-down, which deletes its working copy and its
    // caches: the open meets the temporary folder as a closed program leaves it, not a crashed one.
    QDir(work.filePath(QStringLiteral("temp"))).removeRecursively();
    const ProgramChildResult opened = runStart(work.path(), QStringLiteral("open"), count, scene, {});
    std::printf("%s, %d photos (%.1f MB each):\n", qPrintable(label), count, double(bytes) / count / 1e6);
    std::printf("  floor: read and hash every file           %8.2f s\n", floor.readHashSeconds);
    std::printf("  floor: read, hash and decode at %dx%d %8.2f s (the decode floor)\n", floor.decodedSize.width(),
                floor.decodedSize.height(), decodeSeconds);
    std::printf("  floor: store every file durably           %8.2f s\n", writeSeconds);
    std::printf("  the fair floor, the larger of the two     %8.2f s\n", floor.seconds);
    if (!imported.ok) {
        std::printf("  import failed\n");
        return;
    }
    const double stored = imported.values.value(QStringLiteral("stored"));
    const double shown = imported.values.value(QStringLiteral("shown"));
    const auto ratio = [&floor](double seconds) { return floor.seconds > 0 ? seconds / floor.seconds : 0.0; };
    std::printf("  import: all rows stored       %8.2f s   %.2f x the fair floor (target <= 1.5)\n", stored,
                ratio(stored));
    std::printf("  import: every picture shown   %8.2f s   %.2f x the fair floor (target <= 1.5)\n", shown,
                ratio(shown));
    // Both figures run from the process start; the part before the import began is the
    // program's start-up, which the floor does not hold.
    const double began = imported.values.value(QStringLiteral("began"));
    std::printf("  import: began                 %8.2f s   from the process start; rows stored %.2f s after "
                "(%.2f x the fair floor)\n",
                began, stored - began, ratio(stored - began));
    std::printf("  import: peak RSS              %8.0f MB  (target <= 200 for 500)\n",
                imported.values.value(QStringLiteral("rss")));
    const double importSeen = imported.values.value(QStringLiteral("seen"));
    std::printf("  import: first picture on screen %6.2f s from the process start, %.2f s after the import began\n",
                importSeen, importSeen - began);
    std::printf("  import: returns to placeholder %7.0f     (target 0)\n",
                imported.values.value(QStringLiteral("returns")));
    std::printf("  import: last picture to idle  %8.2f s   (target <= 1, no timer firing)\n",
                imported.values.value(QStringLiteral("idle")));
    std::printf("  save as a new file            %8.2f s\n", imported.values.value(QStringLiteral("seconds"), -1));
    if (!opened.ok) {
        std::printf("  open failed\n");
        return;
    }
    const double frame = opened.values.value(QStringLiteral("frame"));
    const double seen = opened.values.value(QStringLiteral("seen"));
    figures.openSeen.insert(count, seen);
    std::printf("  open: first picture on screen %8.2f s from the process start (target <= 2.0): %s\n", seen,
                verdict(seen > 0 && seen <= 2.0));
    const double firstLevels =
        opened.values.value(QStringLiteral("smallest")) + opened.values.value(QStringLiteral("clockstart"));
    const double levelsRatio = decodeSeconds > 0 ? firstLevels / decodeSeconds : 0.0;
    figures.firstLevelsRatio.insert(count, levelsRatio);
    std::printf("  open: all at their first level %7.2f s from the process start, %.2f x the decode floor "
                "(target <= 2): %s\n",
                firstLevels, levelsRatio, verdict(levelsRatio > 0 && levelsRatio <= 2.0));
    std::printf("  open: processor time until all at their first level %.2f s\n",
                opened.values.value(QStringLiteral("cpu")));
    std::printf("  open: job ended (copy, checks, hash) %6.2f s from the process start, %.2f s of processor "
                "time\n",
                opened.values.value(QStringLiteral("ended")) + opened.values.value(QStringLiteral("clockstart")),
                opened.values.value(QStringLiteral("endcpu")));
    std::printf("  open: first frame             %8.2f s\n", frame);
    std::printf("  open: first visible picture   %8.2f s after it (target <= 0.5)\n",
                opened.values.value(QStringLiteral("picture")) - frame);
    std::printf("  open: all smallest levels     %8.2f s after it (target <= 5)\n",
                opened.values.value(QStringLiteral("smallest")) - frame);
    // Before the pan and zoom, when it ran.
    std::printf("  open: peak RSS                %8.0f MB  (target <= 1024)\n",
                opened.values.value(QStringLiteral("openpeak"), opened.values.value(QStringLiteral("rss"))));
    std::printf("  open: returns to placeholder  %8.0f     (target 0)\n", opened.values.value(QStringLiteral("returns")));
    std::printf("  open: last picture to idle    %8.2f s   (target <= 1, no timer firing)\n",
                opened.values.value(QStringLiteral("idle")));
    if (opened.values.contains(QStringLiteral("panpause"))) {
        const double panFrame = opened.values.value(QStringLiteral("panframe"));
        const double panPause = opened.values.value(QStringLiteral("panpause"));
        const double panPeak = opened.values.value(QStringLiteral("panpeak"));
        figures.panFrame.insert(count, panFrame);
        figures.panPause.insert(count, panPause);
        figures.panPeak.insert(count, panPeak);
        std::printf("  pan and zoom: longest frame   %8.0f ms  (target <= 150): %s\n", panFrame, verdict(panFrame <= 150));
        std::printf("  pan and zoom: longest pause   %8.0f ms  (target <= 250): %s\n", panPause, verdict(panPause <= 250));
        std::printf("  pan and zoom: peak RSS        %8.0f MB  (target <= 400; the open's peak before it %.0f MB): "
                    "%s\n",
                    panPeak, opened.values.value(QStringLiteral("openpeak")), verdict(panPeak <= 400));
    }
    std::fflush(stdout);
}

// The figures of the largest board beside their targets, one line each, for one mode.
void printSummary(const QString& label, const ModeFigures& figures)
{
    if (figures.openSeen.isEmpty())
        return;
    const int largest = figures.openSeen.lastKey();
    std::printf("%s, %d photos:\n", qPrintable(label), largest);
    const double seen = figures.openSeen.last();
    std::printf("  first picture of the open     %8.2f s   (target <= 2.0): %s\n", seen, verdict(seen > 0 && seen <= 2.0));
    if (figures.openSeen.size() >= 2) {
        const double smallest = figures.openSeen.first();
        const double times = smallest > 0 ? seen / smallest : 0.0;
        std::printf("  beside %d photos (%.2f s)     %8.2f x   (target <= 1.5): %s\n", figures.openSeen.firstKey(),
                    smallest, times, verdict(times > 0 && times <= 1.5));
    }
    const double levels = figures.firstLevelsRatio.value(largest);
    std::printf("  all first levels              %8.2f x the decode floor (target <= 2): %s\n", levels,
                verdict(levels > 0 && levels <= 2.0));
    if (figures.panFrame.contains(largest)) {
        const double frame = figures.panFrame.value(largest);
        const double pause = figures.panPause.value(largest);
        const double peak = figures.panPeak.value(largest);
        std::printf("  pan and zoom: longest frame   %8.0f ms  (target <= 150): %s\n", frame, verdict(frame <= 150));
        std::printf("  pan and zoom: longest pause   %8.0f ms  (target <= 250): %s\n", pause, verdict(pause <= 250));
        std::printf("  pan and zoom: peak RSS        %8.0f MB  (target <= 400): %s\n", peak, verdict(peak <= 400));
    } else {
        std::printf("  pan and zoom: did not run\n");
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 6 && QByteArray(argv[1]) == "--child")
        return runChild(argc, argv);

    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    // --idle or --busy runs one mode alone; by default both run, on the same photos.
    bool idle = true;
    bool busy = true;
    if (args.removeAll(QStringLiteral("--idle")) > 0)
        busy = args.removeAll(QStringLiteral("--busy")) > 0;
    else if (args.removeAll(QStringLiteral("--busy")) > 0)
        idle = false;
    QList<int> counts { 100, 2000 };
    if (args.size() > 1) {
        counts.clear();
        for (const QString& part : args.at(1).split(QLatin1Char(',')))
            counts.append(part.toInt());
    }
    const QString parent = args.size() > 2 ? args.at(2) : QDir::tempPath();
    const int cores = BenchBusyLoops::usableCores();
    std::printf("photo board: %dx%d JPEGs, %d cores; modes:%s%s\n", photoWidth, photoHeight, cores,
                idle ? " idle" : "", busy ? " busy (as many busy loops as cores, on the same cores)" : "");

    QList<QString> labels;
    if (idle)
        labels.append(QStringLiteral("idle"));
    if (busy)
        labels.append(QStringLiteral("busy"));
    QMap<QString, ModeFigures> figures;
    for (int count : std::as_const(counts)) {
        QTemporaryDir work(parent + QStringLiteral("/bench-photoboard-XXXXXX"));
        if (!work.isValid()) {
            std::printf("no work folder under %s\n", qPrintable(parent));
            return 1;
        }
        // BENCH_PHOTOBOARD_KEEP=1 keeps the photos and the saved boards, to try them by hand.
        if (qEnvironmentVariableIntValue("BENCH_PHOTOBOARD_KEEP") == 1) {
            work.setAutoRemove(false);
            std::printf("keeping %s\n", qPrintable(work.path()));
        }
        const QStringList files = makePhotos(work.filePath(QStringLiteral("photos")), count);
        if (files.size() != count) {
            std::printf("could not write the photos\n");
            return 1;
        }
        qint64 bytes = 0;
        for (const QString& file : files)
            bytes += QFileInfo(file).size();
        for (const QString& label : std::as_const(labels)) {
            // The floor is measured beside the same loops, so that each ratio compares like with like.
            BenchBusyLoops loops;
            if (label == QLatin1String("busy"))
                loops.start(cores);
            runMode(label, work, files, bytes, figures[label]);
        }
    }
    std::printf("\nthe largest board beside its targets\n");
    for (const QString& label : std::as_const(labels))
        printSummary(label, figures.value(label));
    return 0;
}
