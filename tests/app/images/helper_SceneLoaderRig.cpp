/*
 * Sets up settings, storage, caches and notices for tests that run loaders on a thread of their
 * own, and records what the loaders report. adopt() moves a loader to that thread and connects
 * handlers that fill the lists under the mutex; runJob() posts work there and waits; the take and
 * count methods read the lists from the test's side. The constructor installs process-wide state
 * (message handler, settings pointer, caches) that the destructor takes back, so two rigs must not
 * live at once.
 */
#include "BrimlowVersion.h"
#include "helper_SceneLoaderRig.h"

#include "core/Setting.h"
#include "core/SettingsHandler.h"
#include "images/BaseLoader.h"
#include "images/ImageCache.h"
#include "images/ImageData.h"
#include "images/ImageResources.h"
#include "images/LoadJob.h"
#include "images/MovieCache.h"
#include "scene/GraphicsItem.h"
#include "scene/ToastHandler.h"
#include "storage/SceneSerializerSqlite.h"
#include "transfer/LocalServer.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMutexLocker>
#include <QTest>

namespace {

// Global because a Qt message handler is a plain function with no object to reach; the log
// therefore has its own mutex, apart from the rig's.
QMutex rigLogMutex;
QStringList rigLog;
QtMessageHandler rigPreviousHandler = nullptr;

void rigMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    {
        // The lock ends before the earlier handler is called, so slow output there does not block
        // other threads that log.
        QMutexLocker locker(&rigLogMutex);
        rigLog.append(message);
    }
    if (rigPreviousHandler)
        rigPreviousHandler(type, context, message);
}

} // namespace

SceneLoaderRig::SceneLoaderRig(const SerializerFactory& makeSerializer)
{
    {
        QMutexLocker locker(&rigLogMutex);
        rigLog.clear();
    }
    rigPreviousHandler = qInstallMessageHandler(rigMessageHandler);
    SettingsHandler::setSettingsFilePath(folder.filePath(QStringLiteral("test.ini")));
    settings = std::make_unique<SettingsHandler>(QString::fromLatin1(brimlowVersion));
    settingsHandler = settings.get();
    Setting(QStringLiteral("TemporaryDirectory"), QString(), 2, 1, QStringLiteral("General Settings"))
        .setValue(temporaryRoot());
    server = std::make_unique<LocalServer>(serverPool);
    // Without a factory the real SQLite serializer is used. The caches below take references to
    // the server and serializer, so those are made first and destroyed after them.
    serializer = makeSerializer ? makeSerializer(*server) : std::make_unique<SceneSerializerSqlite>(*server);
    images = std::make_unique<ImageCache>(*server, *serializer);
    movies = std::make_unique<MovieCache>(*serializer);
    ImageResources::setImageCache(images.get());
    ImageResources::setMovieCache(movies.get());
    toasts = std::make_unique<ToastHandler>(nullptr, nullptr);
    // A direct connection runs the lambda on whichever thread emits, so notices are gathered
    // without an event loop but need the mutex.
    QObject::connect(
        toasts.get(), &ToastHandler::errorQueued, toasts.get(),
        [this](Error error) {
            QMutexLocker locker(&mutex);
            notices.append(error);
        },
        Qt::DirectConnection);
    loaderThread.start();
}

SceneLoaderRig::~SceneLoaderRig()
{
    loaderThread.quit();
    // Once the thread has ended no loader can touch the lists, so the rest works without the
    // mutex.
    loaderThread.wait();
    // The loaders were deleted on their thread's end; what remains to go is owned here.
    for (GraphicsItem* item : std::as_const(generated))
        delete item;
    qDeleteAll(jobs);
    toasts.reset();
    // The shared pointers are cleared before the caches go, so that they never point to deleted
    // ones.
    ImageResources::setImageCache(nullptr);
    ImageResources::setMovieCache(nullptr);
    movies.reset();
    images.reset();
    serializer.reset();
    server.reset();
    settingsHandler = nullptr;
    settings.reset();
    // Put back after the teardown above, so messages logged during it still reach rigLog.
    qInstallMessageHandler(rigPreviousHandler);
    rigPreviousHandler = nullptr;
}

QString SceneLoaderRig::temporaryRoot() const
{
    return folder.filePath(QStringLiteral("tmp"));
}

void SceneLoaderRig::adopt(BaseLoader* loader)
{
    loaders.append(loader);
    // The loader must have no parent and belong to the calling thread, or Qt refuses the move.
    // From here its thread's end deletes it, not the caller.
    loader->moveToThread(&loaderThread);
    QObject::connect(&loaderThread, &QThread::finished, loader, &QObject::deleteLater);
    QObject::connect(
        loader, &BaseLoader::itemGenerated, loader,
        [this](GraphicsItem* item, LoadJob*) {
            // An object can only be moved away by the thread it lives on, so this happens in the
            // direct call on the loader thread. It comes before the append, so whoever takes the
            // item finds it already on the application's thread.
            item->moveToThread(qApp->thread());
            QMutexLocker locker(&mutex);
            generated.append(item);
        },
        Qt::DirectConnection);
    QObject::connect(
        loader, &BaseLoader::progressRangeChanged, loader,
        [this](int, int max, LoadJob* job) {
            QMutexLocker locker(&mutex);
            // Keeps the largest maximum reported: 10 followed by 4 stays 10.
            maxima[job] = qMax(maxima.value(job), max);
        },
        Qt::DirectConnection);
    QObject::connect(
        loader, &BaseLoader::finished, loader,
        [this](LoadJob* job) {
            QMutexLocker locker(&mutex);
            finished.append(job);
            // runJob() has listed its own jobs already; others are added once, so the destructor
            // deletes each a single time.
            if (!jobs.contains(job))
                jobs.append(job);
        },
        Qt::DirectConnection);
}

bool SceneLoaderRig::runJob(const std::function<void(LoadJob*)>& fn, LoadJob** jobOut, int timeoutMs)
{
    auto* job = new LoadJob();
    {
        QMutexLocker locker(&mutex);
        jobs.append(job);
    }
    if (jobOut)
        *jobOut = job;
    // A bare object living on the loader thread, there only so that calls queued to it run on that
    // thread.
    QObject context;
    context.moveToThread(&loaderThread);
    QMetaObject::invokeMethod(&context, [fn, job]() { fn(job); }, Qt::QueuedConnection);
    QElapsedTimer timer;
    timer.start();
    // qWait() keeps this thread's events running, so work the loader thread posts here is handled
    // meanwhile.
    while (finishCount(job) == 0 && timer.elapsed() < timeoutMs)
        QTest::qWait(5);
    // Deleted only with the rig; the queued call must have run before context goes.
    QMetaObject::invokeMethod(&context, []() { }, Qt::BlockingQueuedConnection);
    // Counted anew, since after a timeout the job may still have finished during the blocking
    // call.
    return finishCount(job) > 0;
}

void SceneLoaderRig::runOffThread(const std::function<void()>& fn)
{
    QThread* thread = QThread::create(fn);
    thread->start();
    // Blocks without running events, so fn must not wait for the calling thread's event loop.
    thread->wait();
    delete thread;
}

Result<ResourceHandle> SceneLoaderRig::cachePicture(const QImage& picture, const QString& source)
{
    Result<ResourceHandle> result = Error();
    // Capturing by reference works because the call returns only after the thread has ended.
    runOffThread([&]() {
        ImageData record;
        record.data = Fixtures::pngBytes(picture);
        record.format = QStringLiteral("PNG");
        record.origin = record.source = source;
        result = cacheImageData(record, ImageCache::CacheOptions(), DecodeContext());
    });
    return result;
}

QList<GraphicsItem*> SceneLoaderRig::takeGenerated()
{
    QMutexLocker locker(&mutex);
    // Empties the rig's list, so the items now belong to the caller and the destructor no longer
    // deletes them.
    return std::exchange(generated, {});
}

QList<Error> SceneLoaderRig::takeNotices()
{
    QMutexLocker locker(&mutex);
    return std::exchange(notices, {});
}

QStringList SceneLoaderRig::takeLog()
{
    QMutexLocker locker(&rigLogMutex);
    return std::exchange(rigLog, {});
}

int SceneLoaderRig::finishCount(LoadJob* job)
{
    QMutexLocker locker(&mutex);
    // A count and not a flag, so a test can notice a job that finished twice.
    return int(finished.count(job));
}

QList<LoadJob*> SceneLoaderRig::finishedJobs()
{
    QMutexLocker locker(&mutex);
    return finished;
}

int SceneLoaderRig::progressMaximum(LoadJob* job)
{
    QMutexLocker locker(&mutex);
    // Zero for a job that reported no range.
    return maxima.value(job);
}

namespace Fixtures {

QByteArray pngBytes(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

} // namespace Fixtures
