#pragma once

#include "core/Result.h"
#include "images/ResourceHandle.h"
#include "transfer/ItemStreamLoader.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QMutex>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <functional>
#include <memory>

class BaseLoader;
class GraphicsItem;
class ImageCache;
class LoadJob;
class LocalServer;
class MovieCache;
class SceneSerializerSqlite;
class SettingsHandler;
class ToastHandler;

// One instance's pipeline for loader tests: settings in a private folder (whose "tmp" folder is
// the temporary root), the local server, a real scene database, the image and movie caches
// published for the loaders, the notices, and a loader thread on which the rig runs jobs.
class SceneLoaderRig
{
public:
    using SerializerFactory = std::function<std::unique_ptr<SceneSerializerSqlite>(LocalServer&)>;
    // The factory may make a scene database of a test's own kind.
    explicit SceneLoaderRig(const SerializerFactory& makeSerializer = {});
    ~SceneLoaderRig();

    QString temporaryRoot() const;
    // Takes the loader to the loader thread and collects its generated items (moved to the GUI
    // thread) and its jobs' ends.
    void adopt(BaseLoader* loader);
    // Runs fn on the loader thread with a fresh job and waits until the job finished; false when
    // it did not within the time limit. The job stays valid until the rig goes.
    bool runJob(const std::function<void(LoadJob*)>& fn, LoadJob** job = nullptr, int timeoutMs = 60000);
    // Runs fn on a thread of its own and waits for it: the database stores images off the GUI thread.
    static void runOffThread(const std::function<void()>& fn);
    // Caches PNG bytes of the picture as a new image, off the GUI thread.
    Result<ResourceHandle> cachePicture(const QImage& picture, const QString& source);

    QList<GraphicsItem*> takeGenerated();
    QList<Error> takeNotices();
    // Log lines of every thread since the rig was made, or since the last call.
    QStringList takeLog();
    // How often each job's finished arrived.
    int finishCount(LoadJob* job);
    // Every end of a job of the adopted loaders, in order, a job as often as it ended.
    QList<LoadJob*> finishedJobs();
    // The largest progress maximum a job announced.
    int progressMaximum(LoadJob* job);

    QTemporaryDir folder;
    std::unique_ptr<SettingsHandler> settings;
    QThreadPool serverPool;
    std::unique_ptr<LocalServer> server;
    std::unique_ptr<SceneSerializerSqlite> serializer;
    std::unique_ptr<ImageCache> images;
    std::unique_ptr<MovieCache> movies;
    std::unique_ptr<ToastHandler> toasts;
    ItemStreamLoader itemStream;
    QThread loaderThread;

private:
    QMutex mutex;
    QList<GraphicsItem*> generated;
    QList<Error> notices;
    QList<LoadJob*> jobs;
    QList<LoadJob*> finished;
    QList<BaseLoader*> loaders;
    QHash<LoadJob*, int> maxima;
};

namespace Fixtures {
QByteArray pngBytes(const QImage& picture);
} // namespace Fixtures
