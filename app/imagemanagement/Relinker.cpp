/*
 * Runs one relink batch as a load job: it opens the job, has the image cache load the paths in
 * list order, emits a result for each entry and closes the job. The convert rules are the only
 * state shared between threads, and a mutex guards them.
 */
#include "imagemanagement/Relinker.h"

#include "core/Error.h"
#include "core/TrString.h"
#include "images/ImageCache.h"
#include "images/ImageData.h"
#include "images/ImageResources.h"

#include <QFileInfo>
#include <QMutexLocker>

Relinker::Relinker()
{
    // Queued connections can only carry argument types registered with Qt's meta-object system,
    // and itemRelinked is received on another thread.
    qRegisterMetaType<Relinker::ItemData>("Relinker::ItemData");
    qRegisterMetaType<Error>("Error");
    qRegisterMetaType<ResourceHandle>("ResourceHandle");
}

void Relinker::setConvertRules(const ImageUtils::ImageConvertRuleList& newRules)
{
    QMutexLocker lock(&rulesMutex);
    rules = newRules;
}

ImageUtils::ImageConvertRuleList Relinker::convertRules() const
{
    QMutexLocker lock(&rulesMutex);
    return rules;
}

void Relinker::relink(QList<Relinker::ItemData> items, LoadJob* loadJob)
{
    loadJob = startJob(loadJob, TrString("Relinker", "Relinking image"));
    // An empty path never names a file: it keeps the invalid handle without a request.
    QString previousPath;
    ResourceHandle handle;
    for (const ItemData& item : std::as_const(items)) {
        // Only the previous path is remembered, so the caller has to put equal paths together: A,
        // A, B makes two requests, but A, B, A makes three.
        if (item.path != previousPath) {
            previousPath = item.path;
            handle = ResourceHandle();
            ImageData record;
            record.origin = item.path;
            record.source = item.path;
            record.format = QFileInfo(item.path).suffix();
            record.linked = item.sourceType;
            ImageCache::CacheOptions options;
            // Shared pointers: rules replaced meanwhile live on until this request is done.
            options.rules = convertRules();
            Result<ResourceHandle> cached = cacheImageData(record, options, loadJob->decodeContext());
            if (cached.isOk()) {
                handle = cached.value();
            } else {
                handle.setError(cached.error());
            }
        }
        Q_EMIT itemRelinked(item, handle, loadJob);
    }
    finishJob(loadJob);
}

#include "moc_Relinker.cpp"
